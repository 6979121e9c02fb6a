#pragma once
// The goods-issue invoice on the unified form ОП-4: blank for filling in by
// hand, or filled from one stored outgoing invoice. One portrait page: the
// unified header, the title block, the 14-column table (30 empty rows on the
// blank, one row per invoice line on the filled form), the totals row, the
// total in words and the four signature blocks.

#include "print/forms/unified_header.h"
#include "store/database.h"

#include <QString>
#include <optional>
#include <vector>

// One line of an outgoing invoice as its line table keeps it.
struct IssueInvoiceLine {
    QString name;
    QString unit;          // "кг", "шт", "бан", "бут" or "уп"
    QString quantity;      // DecimalText, in the line's unit
    QString packageGrams;  // mass of one package, packaged units only
    Money price;
    Money sum;             // as stored; printed to kopecks (documentLineAmount)
};

// What the filled form prints of one outgoing invoice.
struct IssueInvoice {
    QString number;         // "РН00012"
    Date date;
    QString receivingUnit;  // "Подразделение получатель"
    QString throughWhom;    // "Через"
    QString total;          // the sum of the line amounts as printed, as the window shows it: "1234,50"
    std::vector<IssueInvoiceLine> lines;
};

// The stored invoice of this number with its lines in the order of entry;
// nullopt when no invoice has this number. An invoice whose line table is
// missing comes back without lines.
std::optional<IssueInvoice> loadIssueInvoice(Database& database, const QString& number);

// The table of the form: fourteen columns between 4 and 96, open at both sides.
const ColumnGrid& IssueColumnGrid();

// The blank form for filling in by hand, the print routine of the key
// "Накладная на отпуск товара".
void PrintIssueInvoiceBlank(PrintJob& job);
// The filled form of one invoice.
void printIssueInvoice(PrintJob& job, const IssueInvoice& invoice);

// Prints the stored invoice of this number. An invoice that is missing or has
// no lines is refused with a message before the job begins.
void printStoredIssueInvoice(PrintJob& job, Database& database, const QString& number);
// The print routine of the key "Расходная накладная": the invoice whose number
// the outgoing invoice window showed when it asked for the print.
void PrintIssueInvoice(PrintJob& job);
// Registers both routines with the print dispatcher.
void RegisterIssueInvoice();
