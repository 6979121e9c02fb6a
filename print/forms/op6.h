#pragma once
// The daily withdrawal sheet on the unified form ОП-6: blank for filling in
// by hand, or filled from one withdrawal sheet. The unified header, the
// responsible person and the head's and chief accountant's signature lines,
// the seventeen-column table of the dishes issued (25 rows on page 1, up to 45
// on each later page under the line that names the sheet and the repeated
// head), the totals and hand-over rows,
// the day's portions and amount in words and the signatures.

#include "print/forms/unified_header.h"
#include "store/database.h"
#include "store/quantity.h"

#include <QString>
#include <functional>
#include <vector>

// One dish issued, as the sheet's line table keeps it.
struct WithdrawalSheetLine {
    QString name;
    QString kol;  // the portions as typed (DecimalText)
    Money cena;   // at accounting prices
    Money summa;
    Money cena1;  // at sale prices
    Money summa1;
};

// What the filled form prints of one withdrawal sheet.
struct WithdrawalSheetPrint {
    QString number;  // "ЗЛ00012"
    Date date;
    QString receivingUnit;
    QString person;           // the materially responsible person
    QString totalAccounting;  // the sum of the lines' amounts as printed: "123,45"
    QString totalSale;
    std::vector<WithdrawalSheetLine> lines;  // in the order of entry
};

// The lines of the sheet of this number in the order of entry; none when the
// sheet has no line table.
std::vector<WithdrawalSheetLine> loadWithdrawalSheetLines(Database& database, const QString& number);

// The day's portions: the exact sum of the lines' portions, rounded to one
// decimal, half away from zero.
Quantity PortionTotal(const std::vector<WithdrawalSheetLine>& lines);
// The portions in words as the sheet prints them: the words of the whole
// portions (" Шесть ", "Ноль "); empty when they cannot be spelled, after the
// words' own message.
QString PortionTotalInWords(const Quantity& total);

// What the withdrawal sheet window shows of its sheet when the print is asked for.
struct WithdrawalSheetWindowValues {
    QString date;           // dd.mm.yyyy
    QString receivingUnit;  // as edited in the window
    QString person;
};

// The table of the form: seventeen columns between 4 and 96, open at both sides.
const ColumnGrid& Op6CellGrid();

// The blank form, the print routine of the key "Дневной заборный лист".
void PrintWithdrawalSheetBlank(PrintJob& job);
// The filled form; the sheet has at least one line. Portions that cannot be
// spelled stop the print before its job begins (refusePrint's PrintRefused).
void printWithdrawalSheet(PrintJob& job, const WithdrawalSheetPrint& sheet);
// Prints the sheet of this number with the window's date, department and
// person and the totals of its stored line amounts (those the window shows and
// the journal books), or refuses it (refusePrint) before the job begins: a
// date that does not read, a sheet without lines.
void printStoredWithdrawalSheet(PrintJob& job, Database& database, const QString& number,
                                const WithdrawalSheetWindowValues& window);

// The withdrawal sheet window hands the print the reading of its boxes while
// it is loaded (and an empty function when it unloads).
void setWithdrawalSheetWindowReader(std::function<WithdrawalSheetWindowValues()> reader);
// The print routine of the key "Дневной заборный лист_": the sheet whose number
// the window showed when it asked for the print, with the window's boxes as
// they are now (a department or person edited after the sheet was applied
// prints as edited).
void PrintWithdrawalSheet(PrintJob& job);
// Registers both routines with the print dialog.
void RegisterWithdrawalSheet();
