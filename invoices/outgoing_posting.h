#pragma once
// Posting of an outgoing invoice: the header is completed, one issue is recorded per line,
// every line is taken off its stock batch and the invoice is booked in the shift journal.

#include "invoices/refusal.h"
#include "store/database.h"

#include <QString>

namespace invoices {

// Characters of the receiving department and of "through whom" (rnakl.poluchat, cherez).
inline constexpr int kOutgoingPartySize = 50;

// The header as the invoice window holds it.
struct OutgoingInvoiceHeader {
    QString number; // the invoice's number, also the name of its line table
    QString department; // the receiving department
    QString through; // through whom
};

// Checks everything first, the stock over all lines included, then writes all of the posting
// in one transaction. A refusal leaves every table as it was. Database failures throw after
// the transaction has been rolled back.
Outcome postOutgoingInvoice(Database& db, const OutgoingInvoiceHeader& header);

}
