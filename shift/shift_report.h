#pragma once
// The shift goods report: the figures of the open shift, computed from the shift journal, or of
// a stored report, read back from its tot row; and the close of the shift, which stores the
// report, archives and empties the journal and carries an applied transfer act into the new shift.

#include "invoices/refusal.h"
#include "store/database.h"
#include "store/date.h"
#include "store/money.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace shift {

// The document kind of the shift goods report: numbers "ТО" + five digits, stored in tot.
inline const QString kReportPrefix = QStringLiteral("ТО");
// The entry of the report list that stands for the open shift.
inline const QString kOpenShift = QStringLiteral("ТЕКУЩАЯ СМЕНА");
// The journal entry of a transfer act.
inline const QString kTransferActEntry = QStringLiteral("АКТ ПЕРЕДАЧИ");
inline const QString kReceipt = QStringLiteral("приход");
inline const QString kIssue = QStringLiteral("расход");
// Characters of the report's materially responsible person (tot.mol).
inline constexpr int kReportPersonSize = 30;

// A stored report's copy of its shift's journal, in booking order, its date kept as text dd.mm.yyyy.
TableDef shiftJournalArchiveTable(const QString& reportNumber);

// Which report is meant: the open shift, or the stored report of a number.
struct ReportChoice {
    QString storedNumber; // empty: the open shift

    bool isOpenShift() const { return storedNumber.isEmpty(); }
    static ReportChoice openShift() { return {}; }
    static ReportChoice stored(const QString& number) { return { number }; }
};

// The figures of a report. Every amount is in whole kopecks, so that the form adds up:
// withOpening = opening + receipts, bookClosing = withOpening - issues, and
// surplus - shortage = actualClosing - bookClosing.
struct ShiftFigures {
    Money opening; // I. balance at the start of the shift
    Money receipts; // II. receipts
    Money withOpening; // opening balance and receipts
    Money issues; // III. issues
    Money bookClosing; // IV. balance at the end by the books
    Money actualClosing; // balance found at the end
    Money surplus;
    Money shortage;
    int documents = 0; // entries of the shift's journal
    // How the opening balance reads on the open shift's form: "0,00" when the shift opened with a
    // handed-over stock or there is no report before it, else the last report's actual balance in
    // its plain form ("1500", "1234,5"). A stored report shows it with two decimals.
    QString openingText;
    // A stored report only: its number, the day it was stored and its materially responsible person.
    QString number;
    Date date;
    QString person;
};

// The figures of the report meant, as the database holds them now: the open shift's computed
// from the shift journal and the newest stored report, a stored report's read from its tot row
// (and its archive for the count of entries). None when the stored report is not in the database.
std::optional<ShiftFigures> shiftFigures(Database& db, const ReportChoice& choice);

// The table that holds the journal entries of the report meant: tekotchet for the open shift,
// else the report's archive (quoted for SQL).
QString journalTableOf(const ReportChoice& choice);

// The number of the newest stored report (by the order of storing); empty when there is none.
QString newestReportNumber(Database& db);

// One entry per stored report, newest day first (reports of one day newest first):
// "dd.mm.yyyy / ТО00001". The number is what follows " / ".
QStringList storedReportEntries(Database& db);
// The report an entry of the report list stands for.
ReportChoice reportOfEntry(const QString& entry);
// The entry of the report list of a stored report.
QString reportEntry(const Date& date, const QString& number);

// What a print request records of the report shown: a stored report's number; for the open
// shift, its list entry followed by " / " and the newest stored report's number (the open shift
// follows that report, so a close in between changes what is recorded).
QString recordedReport(Database& db, const ReportChoice& choice);
// The report a print request recorded.
ReportChoice recordedReportChoice(const QString& recorded);

// The refusal of a close while a stored report is shown: only the open shift is closed.
invoices::Refusal storedReportCloseRefusal();

// Closes the open shift on `today` under the materially responsible person `person`. Refuses an
// empty journal, a missing or too long person, and a stored report shown in `shown`. Checks
// everything first, then in one transaction stores the report under the next free "ТО" number
// with the figures as they are computed now, archives the journal in booking order, empties it
// and books its first applied transfer act again as the first receipt of the new shift. On success
// `number` holds the new report's number. Database failures throw after the rollback.
invoices::Outcome closeShift(Database& db, const ReportChoice& shown, const QString& person, const Date& today,
    QString* number = nullptr);

}
