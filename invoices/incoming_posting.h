#pragma once
// Posting of an incoming invoice: its lines are received into the stock batches, one receipt
// is recorded per line, the header is completed and the invoice is booked in the shift journal.

#include "invoices/refusal.h"
#include "store/database.h"
#include "store/date.h"

#include <QString>

namespace invoices {

// Characters of the header's texts: the supplier's number (pnakl.num) and each party
// (otpr, poluchat, cherez).
inline constexpr int kSupplierNumberSize = 10;
inline constexpr int kIncomingPartySize = 50;

// The header as the invoice window holds it.
struct IncomingInvoiceHeader {
    QString number; // the invoice's own number, also the name of its line table
    QString supplierNumber; // the supplier's document number
    QString supplier;
    QString receiver;
    QString forwarder;
};

// Checks everything first, then writes all of the posting in one transaction; `postingDay`
// dates the receipts. A refusal leaves every table as it was. Database failures throw after
// the transaction has been rolled back.
Outcome postIncomingInvoice(Database& db, const IncomingInvoiceHeader& header, const Date& postingDay);

}
