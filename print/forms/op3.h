#pragma once
// The storeroom requisition on the unified form ОП-3: blank for filling in by
// hand, or filled with the products a menu plan needs, worked out into the
// scratch table "treb" by the menu plan window. The unified header with the
// menu date, the seven-column table (39 products on page 1, 61 on each later
// page under the repeated head), and the signatures of the person who
// requests the products and of the head who allows their issue.

#include "print/forms/unified_header.h"
#include "store/database.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

// One product of a requisition as "treb" keeps it.
struct RequisitionLine {
    QString name;
    QString col;  // DecimalText: kilograms, or pieces
};

// What the filled form prints.
struct RequisitionPrint {
    Date menuDate;
    QString requester;  // the plan's author, "Затребовал"
    std::vector<RequisitionLine> lines;  // in the order the products were first met
};

// The lines of "treb" in their stored order.
std::vector<RequisitionLine> loadRequisitionLines(Database& database);

// The quantity as the form prints it: the stored decimal rounded to three
// decimals, half to even.
double requisitionQuantity(const QString& col);

// What the menu plan window shows when the print is asked for.
struct RequisitionWindowValues {
    QString menuDate;   // "Меню на (дата)", dd.mm.yyyy, editable
    QString requester;  // "Составил"
};

// The table of the form: seven columns between 4 and 96, open at both sides.
const ColumnGrid& RequisitionColumnGrid();

// The blank form, the print routine of the key "Требование в кладовую".
void PrintRequisitionBlank(PrintJob& job);
// The filled form; the requisition has at least one line.
void printRequisition(PrintJob& job, const RequisitionPrint& requisition);
// Prints the requisition in "treb" as the window shows its plan. A menu date
// that is missing or not a day is refused with the dialog left open
// (refusePrint); an empty requisition is refused and the routine returns, so
// that the clean-up drops the table.
void printStoredRequisition(PrintJob& job, Database& database, const RequisitionWindowValues& window);

// The menu plan window hands the print the reading of its boxes while it is
// loaded (and an empty function when it unloads).
void setRequisitionWindowReader(std::function<RequisitionWindowValues()> reader);
// The print routine of the key "Требование в кладовую_": the requisition the
// menu plan window has just built, with the window's boxes as they are now.
void PrintRequisition(PrintJob& job);
// Registers both routines with the print dialog; the filled one's clean-up
// drops "treb".
void RegisterRequisition();
