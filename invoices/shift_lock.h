#pragma once
// The locks a transfer act puts on the storeroom. While an act is being formed the stock it counts
// must stand still: no goods are received, issued or written off until the act is applied or
// cancelled. Once the act is booked in the shift journal as "расход", no document is begun or
// posted until the shift report is made.

#include "invoices/refusal.h"
#include "store/database.h"
#include "store/date.h"
#include "store/documents.h"

#include <QString>
#include <optional>

namespace invoices {

// True while the shift journal holds the transfer act booked as "расход"; read through the
// caller's connection (inside its transaction, when one runs).
bool transferActAwaitsReport(Database& db);

// The number of a transfer act begun and not applied, the oldest first: one being formed in its
// window, or one a run left unfinished when it ended abruptly. None when there is no such act.
// Read through the caller's connection, like transferActAwaitsReport.
std::optional<QString> transferActInProgress(Database& db);

// The refusal of a document that moves goods (an incoming or an issue invoice, a withdrawal
// sheet), begun or posted now: while an applied act waits for its shift report, or while an act
// is being formed. None when the goods may move.
Outcome goodsMovementRefusal(Database& db);

// Begins a document of `kind` dated `today` unless goodsMovementRefusal refuses; `number` then
// holds its number. All or nothing.
Outcome beginGoodsDocument(Database& db, const DocumentKind& kind, const Date& today, QString& number);

}
