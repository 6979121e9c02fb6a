#pragma once
// The shift goods report on the unified form ОП-14 ("ВЕДОМОСТЬ УЧЕТА ДВИЖЕНИЯ
// ПРОДУКТОВ И ТАРЫ НА КУХНЕ"): blank for filling in by hand, or filled with
// one shift. The front carries the header, the materially responsible person,
// the opening balance and the receipts with their totals; the back the issues,
// the closing balances, the count of attached documents and the signatures.
// A long shift goes on over further pages, each under the table's head.

#include "print/forms/unified_header.h"
#include "print/staff_lookup.h"
#include "shift/shift_report.h"
#include "store/database.h"

#include <QString>
#include <optional>
#include <vector>

// One journal entry as the report lists it.
struct GoodsReportEntry {
    QString date;    // as printed: the open shift's dd.mm.yyyy, an archive's stored text
    QString number;  // the document's number (an incoming invoice's: the supplier's)
    Money sum;
};

// What the filled form prints of one shift.
struct GoodsReport {
    QString number;  // the stored report's; empty for the open shift
    Date date;       // the stored report's; the day of printing for the open shift
    QString person;  // the materially responsible person as the reports window names them
    std::optional<StaffEntry> staff;  // that person in the staff list
    shift::ShiftFigures figures;
    std::vector<GoodsReportEntry> receipts;  // in journal order
    std::vector<GoodsReportEntry> issues;
};

// The ten columns of the report's table, between 4 and 96, open at both sides.
const ColumnGrid& GoodsReportColumns();

// The receipts and issues of the report meant, in journal order: the open
// shift's journal or the stored report's archive.
void loadJournalEntries(Database& database, const shift::ReportChoice& choice, GoodsReport& report);

// What the reports window records with its print request: the report it shows
// (the open shift with the newest stored report it follows) and the materially
// responsible person it names.
QString recordedGoodsReport(Database& database, const shift::ReportChoice& choice, const QString& person);

// The number of the stored report a print request recorded; empty for the open
// shift, which has none until it is closed.
QString recordedGoodsReportNumber(const QString& recorded);

// The report a print request recorded, as the database holds it now: the open
// shift's figures computed when the job runs and dated that day, a stored
// report's read from its row. Nullopt when the recorded report is no longer
// the one meant: the open shift closed since, or the stored report gone.
std::optional<GoodsReport> loadGoodsReport(Database& database, const QString& recorded, const Date& today);

// The number of attached documents as the report spells it: " Три ", "Ноль ".
QString AttachedCountInWords(int count);

// The blank for filling in by hand, the print routine of the key "Товарный отчет".
void PrintGoodsReportBlank(PrintJob& job);
// The filled form of one shift, the two-sided notice first on a printer that
// prints both sides.
void printGoodsReport(PrintJob& job, const GoodsReport& report);

// Prints the report a request recorded. A report closed or gone since the
// request is refused with a message before the notice.
void printRecordedGoodsReport(PrintJob& job, Database& database, const QString& recorded);
// The print routine of the key "Товарный отчет за смену": the report and the
// person the reports window showed when it asked for the print.
void PrintShiftGoodsReport(PrintJob& job);
// Registers the routines with the print dispatcher.
void RegisterGoodsReport();
