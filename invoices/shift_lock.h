#pragma once
// The lock a transfer act puts on the storeroom: once the act is booked in the shift journal
// as "расход", no document is begun or posted until the shift report is made.

#include "store/database.h"

namespace invoices {

// True while the shift journal holds the transfer act booked as "расход"; read through the
// caller's connection (inside its transaction, when one runs).
bool transferActAwaitsReport(Database& db);

}
