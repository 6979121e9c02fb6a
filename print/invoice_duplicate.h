#pragma once
// The duplicate of an applied incoming invoice: supplier, receiver and forwarder,
// the supplier's number and the date, the table of lines, the total in figures and
// in words and two signature blocks. A long invoice continues on further pages,
// each with the column header again.

#include "store/date.h"
#include "store/money.h"

#include <QString>
#include <optional>
#include <vector>

class Database;
class PrintJob;

namespace InvoiceDuplicate {

struct Line {
    QString name;
    QString unit;
    QString packageGrams; // grams of one unit as typed; empty for "кг" and "шт"
    QString quantity;     // decimal text in the line's unit, printed as stored
    Money price;
    Money sum;            // as stored; printed to kopecks (documentLineAmount)
};

struct Invoice {
    QString supplier;
    QString receiver;
    QString forwarder;
    QString supplierNumber;
    Date date;
    Money total;          // the sum of the line amounts as printed
    std::vector<Line> lines; // in stored order
};

// The invoice of a document number ("ПН00012"), or nothing when there is no such
// invoice or it has no lines.
std::optional<Invoice> readInvoice(Database& db, const QString& documentNumber);

// The number the duplicate goes by: the supplier's number, which it prints in its number box
// and heading; the invoice's own number where the supplier gave none, as the list of invoices
// shows it. The document number itself when there is no such invoice.
QString listedNumber(Database& db, const QString& documentNumber);

} // namespace InvoiceDuplicate

// Print routine of the key "Приходная накладная (дубликат)": the invoice whose
// document number the job's inputs carry. An unknown invoice, or one without lines,
// is refused with a message before the job begins.
void PrintIncomingInvoiceDuplicate(PrintJob& job);
// Registers it with the print dispatcher under "Приходная накладная (дубликат)".
void RegisterIncomingInvoiceDuplicate();
