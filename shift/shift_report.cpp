/*
 * Computes the shift goods report's figures and closes the open shift. shiftFigures sends an
 * open-shift choice to openShiftFigures, which sums receipts and issues from the tekotchet journal
 * and takes the opening balance from the newest tot row. It sends a stored choice to
 * storedFigures, which reads the figures back from that report's tot row and counts the rows of
 * the archive table named after the report. closeShift recomputes the open figures inside its
 * transaction, writes them to tot, copies the journal into a new archive, empties tekotchet and
 * books the first applied transfer act again as a receipt. The list helpers build and split
 * entries on kEntrySeparator.
 */
#include "shift/shift_report.h"

#include "invoices/typed_text.h"
#include "store/documents.h"
#include "store/recordset.h"

namespace shift {
namespace {

// Joins day and number in a list entry; reportOfEntry, reportEntry and recordedReport all split or
// append on this same text, so they must stay in agreement.
const QString kEntrySeparator = QStringLiteral(" / ");
// closeShift refuses a close whose openingText is longer than this, before anything is written.
constexpr int kOpeningSize = 15; // tot.nost

// The table name is pasted into the SQL text, so callers pass a literal or an already quoted
// archive name; only the option is bound as a parameter.
Money sumOf(Database& db, const QString& table, const QString& option)
{
    auto rows = db.openRecordset(QStringLiteral("SELECT SUM(summa) AS total FROM %1 WHERE option=?").arg(table), { option });
    return rows.money(QStringLiteral("total"));
}

// True when the table holds at least one transfer act booked as an issue; LIMIT 1 stops at the
// first match.
bool holdsAppliedAct(Database& db, const QString& table)
{
    return !db.openRecordset(QStringLiteral("SELECT id FROM %1 WHERE name=? AND option=? LIMIT 1").arg(table),
                  { kTransferActEntry, kIssue })
                .eof();
}

// Counts every row whatever its option, so receipts and issues both count as documents.
int entryCount(Database& db, const QString& table)
{
    return int(db.openRecordset(QStringLiteral("SELECT COUNT(*) AS n FROM ") + table).longValue(QStringLiteral("n")));
}

ShiftFigures openShiftFigures(Database& db)
{
    ShiftFigures figures;
    // The shift opens with the last report's actual balance, unless that shift ended with a
    // handover: then the act itself was carried into this shift as its first receipt.
    figures.openingText = QStringLiteral("0,00");
    // previous is empty when tot has no rows, and then the opening keeps its default value and the
    // text 0,00.
    const QString previous = newestReportNumber(db);
    if (!previous.isEmpty()) {
        const QString archive = Database::docTable(previous);
        // A report without an archive table cannot hold an act, so its fost is carried. The
        // archive is searched only when that table exists.
        if (!db.tableExists(previous) || !holdsAppliedAct(db, archive)) {
            // Takes the newest tot row of that number by id, in case more than one row carries it.
            auto report = db.openRecordset(QStringLiteral("SELECT fost FROM tot WHERE vnum=? ORDER BY id DESC LIMIT 1"),
                { previous });
            // round2 keeps the opening in whole kopecks, so the sums below add up the way
            // ShiftFigures requires.
            figures.opening = report.money(QStringLiteral("fost")).round2();
            figures.openingText = figures.opening.plainText();
        }
    }
    const QString journal = QStringLiteral("tekotchet");
    figures.receipts = sumOf(db, journal, kReceipt).round2();
    figures.issues = sumOf(db, journal, kIssue).round2();
    figures.withOpening = figures.opening + figures.receipts;
    figures.bookClosing = figures.withOpening - figures.issues;
    // A transfer act counted and handed over the whole stock: nothing is left after it.
    figures.actualClosing = holdsAppliedAct(db, journal) ? Money() : figures.bookClosing;
    // Example: with a book closing of 120,00 and an applied act, actualClosing is zero and the
    // difference is -120,00, so shortage becomes 120,00 and surplus stays zero; without an act the
    // difference is zero and both stay zero.
    const Money difference = figures.actualClosing - figures.bookClosing;
    if (difference < Money())
        figures.shortage = -difference;
    else
        figures.surplus = difference;
    figures.documents = entryCount(db, journal);
    return figures;
}

std::optional<ShiftFigures> storedFigures(Database& db, const QString& number)
{
    // Reads the first tot row of the number by id; a number with no row gives nullopt.
    auto report = db.openRecordset(QStringLiteral("SELECT * FROM tot WHERE vnum=? ORDER BY id LIMIT 1"), { number });
    if (report.eof())
        return std::nullopt;
    ShiftFigures figures;
    // nost is stored as text; text that does not parse becomes zero instead of failing the read,
    // and format00 then shows it with two decimals.
    figures.opening = Money::parse(report.text(QStringLiteral("nost"))).value_or(Money());
    figures.openingText = figures.opening.format00();
    figures.receipts = report.money(QStringLiteral("prihod"));
    figures.withOpening = report.money(QStringLiteral("itogp"));
    figures.issues = report.money(QStringLiteral("rashod"));
    figures.bookClosing = report.money(QStringLiteral("kost"));
    figures.actualClosing = report.money(QStringLiteral("fost"));
    figures.surplus = report.money(QStringLiteral("izl"));
    figures.shortage = report.money(QStringLiteral("nedost"));
    figures.number = number;
    figures.date = report.date(QStringLiteral("date"));
    figures.person = report.text(QStringLiteral("mol"));
    // A report whose archive table is missing counts zero entries instead of querying a table that
    // is not there.
    figures.documents = db.tableExists(number) ? entryCount(db, Database::docTable(number)) : 0;
    return figures;
}

// A number is taken if an archive table or a tot row already uses it, so closeShift reuses neither
// a table nor a report row.
bool reportNumberTaken(Database& db, const QString& number)
{
    return db.tableExists(number)
        || !db.openRecordset(QStringLiteral("SELECT id FROM tot WHERE vnum=? LIMIT 1"), { number }).eof();
}

}

TableDef shiftJournalArchiveTable(const QString& reportNumber)
{
    // The name, date, vnum, summa and option columns receive the journal copy in closeShift; date
    // is text of width 10, enough for dd.mm.yyyy.
    return { reportNumber,
        { { QStringLiteral("id"), FieldType::Long, 0, true }, { QStringLiteral("name"), FieldType::Text, 30 },
            { QStringLiteral("date"), FieldType::Text, 10 }, { QStringLiteral("vnum"), FieldType::Text, 10 },
            { QStringLiteral("summa"), FieldType::Currency }, { QStringLiteral("option"), FieldType::Text, 15 } } };
}

std::optional<ShiftFigures> shiftFigures(Database& db, const ReportChoice& choice)
{
    if (choice.isOpenShift())
        return openShiftFigures(db);
    return storedFigures(db, choice.storedNumber);
}

QString journalTableOf(const ReportChoice& choice)
{
    return choice.isOpenShift() ? QStringLiteral("tekotchet") : Database::docTable(choice.storedNumber);
}

QString newestReportNumber(Database& db)
{
    // Newest by id, that is by insertion order, not by the date column, so a report stored with an
    // earlier date can still be the newest.
    auto newest = db.openRecordset(QStringLiteral("SELECT vnum FROM tot ORDER BY id DESC LIMIT 1"));
    return newest.eof() ? QString() : newest.text(QStringLiteral("vnum"));
}

QStringList storedReportEntries(Database& db)
{
    QStringList entries;
    // Ordered by date and then by id, so this list's first entry can differ from what
    // newestReportNumber returns.
    for (auto rows = db.openRecordset(QStringLiteral("SELECT date, vnum FROM tot ORDER BY date DESC, id DESC"));
         !rows.eof(); rows.MoveNext())
        entries << reportEntry(rows.date(QStringLiteral("date")), rows.text(QStringLiteral("vnum")));
    return entries;
}

ReportChoice reportOfEntry(const QString& entry)
{
    if (entry == kOpenShift)
        return ReportChoice::openShift();
    // The number is what follows the separator: from ТО100000 on it is longer than seven characters.
    return ReportChoice::stored(entry.section(kEntrySeparator, -1));
}

QString reportEntry(const Date& date, const QString& number)
{
    return date.text() + kEntrySeparator + number;
}

QString recordedReport(Database& db, const ReportChoice& choice)
{
    if (!choice.isOpenShift())
        return choice.storedNumber;
    const QString previous = newestReportNumber(db);
    // Example: with newest report ТО00007 this gives ТЕКУЩАЯ СМЕНА / ТО00007. recordedReportChoice
    // maps any text that starts with kOpenShift back to the open shift, so the suffix only records
    // which report the shift followed.
    return previous.isEmpty() ? kOpenShift : kOpenShift + kEntrySeparator + previous;
}

ReportChoice recordedReportChoice(const QString& recorded)
{
    if (recorded.startsWith(kOpenShift))
        return ReportChoice::openShift();
    return ReportChoice::stored(recorded);
}

invoices::Refusal storedReportCloseRefusal()
{
    return { QStringLiteral("Этот отчет уже проведен.\r\nДля закрытия смены выберите \"ТЕКУЩАЯ СМЕНА\""),
        QStringLiteral("ОТМЕНА ОПЕРАЦИИ") };
}

invoices::Outcome closeShift(
    Database& db, const ReportChoice& shown, const QString& typedPerson, const Date& today, QString* number)
{
    // The typed person goes through invoices::typedName first; that result is what every check
    // sees and what is stored in mol.
    const QString person = invoices::typedName(typedPerson);
    if (!shown.isOpenShift())
        return storedReportCloseRefusal();
    // The checks read in the transaction that writes, so they see exactly what it changes.
    auto transaction = db.transaction();
    // The figures are computed inside the transaction, so the stored report matches the journal it
    // archives.
    const ShiftFigures figures = openShiftFigures(db);
    if (figures.documents == 0)
        return invoices::Refusal { QStringLiteral("Нельзя проводить пустой отчет"), QStringLiteral("ОТМЕНА ОПЕРАЦИИ") };
    if (invoices::isBlank(person))
        return invoices::Refusal { QStringLiteral("Введите фамилию, и. о. мат. ответственного лица"),
            QStringLiteral("НЕПОЛНЫЕ ДАННЫЕ") };
    if (auto refusal
        = invoices::checkTypedText(QStringLiteral("Материально ответственное лицо"), person, kReportPersonSize))
        return refusal;
    // The check is on the opening text, because that text is what goes into nost; every refusal
    // returns before any write.
    if (figures.openingText.size() > kOpeningSize)
        return invoices::Refusal { QStringLiteral("Остаток на начало дня (%1) не умещается в %2 знаков !")
                                       .arg(figures.openingText)
                                       .arg(kOpeningSize),
            QStringLiteral("НЕДОПУСТИМАЯ ОПЕРАЦИЯ") };

    // Starts after the newest report's number and moves on while a table or a tot row already
    // holds the candidate.
    QString reportNumber = nextDocumentNumber(kReportPrefix, newestReportNumber(db));
    while (reportNumberTaken(db, reportNumber))
        reportNumber = nextDocumentNumber(kReportPrefix, reportNumber);

    // The first applied act by id is found before the journal is emptied; only its date, number
    // and sum are booked again.
    auto act = db.openRecordset(
        QStringLiteral("SELECT date, vnum, summa FROM tekotchet WHERE name=? AND option=? ORDER BY id LIMIT 1"),
        { kTransferActEntry, kIssue });

    db.execute(QStringLiteral("INSERT INTO tot (date, vnum, nost, prihod, itogp, rashod, kost, fost, izl, nedost, mol) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        { today, reportNumber, figures.openingText, figures.receipts, figures.withOpening, figures.issues,
            figures.bookClosing, figures.actualClosing, figures.surplus, figures.shortage, person });
    // The archive is created after the tot row, inside the same transaction.
    db.createTable(shiftJournalArchiveTable(reportNumber));
    // The archive keeps the journal in booking order, each day as the text dd.mm.yyyy.
    db.execute(QStringLiteral("INSERT INTO %1 (name, date, vnum, summa, option) "
                              "SELECT name, substr(date, 9, 2) || '.' || substr(date, 6, 2) || '.' || substr(date, 1, 4), "
                              "vnum, summa, option FROM tekotchet ORDER BY id")
                   .arg(Database::docTable(reportNumber)));
    // The archive is complete: nothing is added to a closed shift.
    closeLineNumbering(db, reportNumber);
    // Emptying comes after the archive copy and closeLineNumbering; the act found earlier then
    // becomes the new shift's first row, as a receipt.
    db.execute(QStringLiteral("DELETE FROM tekotchet"));
    // The stock the act handed over is where the new shift begins.
    if (!act.eof())
        db.execute(QStringLiteral("INSERT INTO tekotchet (name, date, vnum, summa, option) VALUES (?, ?, ?, ?, ?)"),
            { kTransferActEntry, act.field(QStringLiteral("date")), act.field(QStringLiteral("vnum")),
                act.field(QStringLiteral("summa")), kReceipt });
    // Commit comes last: a refusal returns before any write, and a throw before this point leaves
    // tot, the archive and the journal unchanged.
    transaction.commit();
    // number is optional, and the caller may pass null.
    if (number)
        *number = reportNumber;
    return std::nullopt;
}

}
