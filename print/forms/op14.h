#pragma once
// The shift goods report on the unified form ОП-14 ("ВЕДОМОСТЬ УЧЕТА ДВИЖЕНИЯ
// ПРОДУКТОВ И ТАРЫ НА КУХНЕ"): blank for filling in by hand, or filled with
// one shift. The front carries the header, the materially responsible person,
// the opening balance and the receipts with their totals; the back the issues,
// the closing balances, the count of attached documents and the signatures.
// A long shift goes on over further pages, each under the table's head.

#include "print/forms/unified_header.h"
#include "print/staff_lookup.h"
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

// The shift's figures as the report states them.
struct GoodsReportFigures {
    Money openingBalance;
    Money receipts;
    Money withOpeningBalance;  // the opening balance and the receipts
    Money issues;
    Money bookClosing;
    Money actualClosing;
    Money surplus;
    Money shortage;
};

// What the filled form prints of one shift.
struct GoodsReport {
    QString number;  // the stored report's; empty for the open shift
    Date date;       // the stored report's; the day of printing for the open shift
    QString person;  // the materially responsible person as the reports window names them
    std::optional<StaffEntry> staff;  // that person in the staff list
    GoodsReportFigures figures;
    std::vector<GoodsReportEntry> receipts;  // in journal order
    std::vector<GoodsReportEntry> issues;
};

// The ten columns of the report's table, between 4 and 96, open at both sides.
const ColumnGrid& GoodsReportColumns();

// The receipts and issues of a shift in journal order: of the open shift's
// journal when `archive` is empty, else of the stored report's archive of
// that number.
void loadJournalEntries(Database& database, const QString& archive, GoodsReport& report);

// The number of attached documents as the report spells it: " Три ", "Ноль ".
QString AttachedCountInWords(int count);

// The blank for filling in by hand, the print routine of the key "Товарный отчет".
void PrintGoodsReportBlank(PrintJob& job);
// The filled form of one shift, the two-sided notice first.
void printGoodsReport(PrintJob& job, const GoodsReport& report);

// Registers the routines with the print dispatcher.
void RegisterGoodsReport();
