/*
 * Reads what the shift window shows: a transfer act's header from its first smena row together
 * with its lines, and a report's figures together with grid snapshots of its receipt and issue
 * rows, taken from the journal or from the report's archive.
 */
#include "shift/shown_shift_window.h"

#include "store/recordset.h"

namespace shift {

TransferActShown readTransferActShown(Database& db, const QString& number)
{
    TransferActShown act;
    auto header = db.openRecordset(
        QStringLiteral("SELECT date, summa, sdal, prin FROM smena WHERE vnum=? ORDER BY id LIMIT 1"), { number });
    // A number with no smena row leaves the day, both persons and the total empty, but its lines
    // are still read.
    if (!header.eof()) {
        act.day = header.date(QStringLiteral("date")).text();
        act.handedOver = header.text(QStringLiteral("sdal"));
        act.takenOver = header.text(QStringLiteral("prin"));
        // A null summa leaves the total empty instead of showing zero.
        if (!header.isNull(QStringLiteral("summa")))
            act.total = header.money(QStringLiteral("summa")).plainText();
    }
    act.lines = invoices::documentLines(db, number);
    return act;
}

ShiftReportShown readShiftReportShown(Database& db, const ReportChoice& choice)
{
    ShiftReportShown report;
    report.figures = shiftFigures(db, choice);
    // A stored report whose archive table is gone keeps its figures but shows no rows; otherwise
    // the table is queried once for each option.
    if (!report.figures || (!choice.isOpenShift() && !db.tableExists(choice.storedNumber)))
        return report;
    const QString query = QStringLiteral("SELECT * FROM %1 WHERE option=? ORDER BY id").arg(journalTableOf(choice));
    auto receipts = db.openRecordset(query, { kReceipt });
    report.receipts = DataGrid::snapshotOf(receipts);
    auto issues = db.openRecordset(query, { kIssue });
    report.issues = DataGrid::snapshotOf(issues);
    return report;
}

}
