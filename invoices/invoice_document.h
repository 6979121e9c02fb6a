#pragma once
// The life of a storeroom invoice before its posting: the number it gets, its header row,
// its own table of lines, and the cancelling of an unfinished invoice.

#include "store/database.h"
#include "store/date.h"
#include "store/money.h"

#include <QString>
#include <optional>

namespace invoices {

struct InvoiceKind {
    QString headerTable; // the table of the invoices' headers
    QString prefix; // the two letters that begin every number of this kind
    TableDef (*lineTable)(const QString& number);
    Money (*roundTotal)(Money sum); // the sum of the lines to whole kopecks
};

// Incoming invoices: headers in pnakl, numbers "ПН" + five digits.
const InvoiceKind& incomingInvoice();
// Outgoing invoices: headers in rnakl, numbers "РН" + five digits.
const InvoiceKind& outgoingInvoice();

// The number that follows `lastNumber`; the first number of a kind when there is none.
// The digits grow past five when they must: ПН99999 is followed by ПН100000.
QString nextDocumentNumber(const QString& prefix, const QString& lastNumber);

// Begins an invoice dated `today`: takes the number after the newest one (skipping a number
// whose header row or line table exists already), writes the header row and creates the line
// table, all or nothing. Returns the new number.
QString beginInvoice(Database& db, const InvoiceKind& kind, const Date& today);

// Removes an unfinished invoice, its line table and its header row, all or nothing.
void cancelInvoice(Database& db, const InvoiceKind& kind, const QString& number);

void deleteInvoiceLine(Database& db, const QString& number, qint64 lineId);

// Number of lines of the invoice.
int lineCount(Database& db, const QString& number);

// Total of the invoice: the sum of its lines rounded to kopecks as its kind rounds them;
// none while it has no line.
std::optional<Money> linesTotal(Database& db, const InvoiceKind& kind, const QString& number);

}
