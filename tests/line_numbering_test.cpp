// The counters that number the lines of documents: an applied document's counter is forgotten in
// its own apply, a document being formed keeps numbering on across restarts, and the start forgets
// the counters that files written before kept for applied documents.

#include "invoice_testing.h"
#include "kitchen_testing.h"

#include "app/startup.h"
#include "invoices/incoming_lines.h"
#include "invoices/incoming_posting.h"
#include "invoices/invoice_document.h"
#include "invoices/outgoing_lines.h"
#include "invoices/outgoing_posting.h"
#include "kitchen/card_tables.h"
#include "kitchen/menu_plan.h"
#include "kitchen/withdrawal_sheet.h"
#include "shift/shift_report.h"
#include "shift/transfer_act.h"
#include "store/schema.h"

#include <functional>
#include <iterator>
#include <gtest/gtest.h>

using namespace invoice_testing;

namespace {

// A fixed date, so every document in these tests is formed and applied on the same day.
const Date kToday = Date::fromYmd(2026, 3, 5);
const QString kGroup = QStringLiteral("ОВОЩИ И ФРУКТЫ");

// The line counters the file keeps for tables other than the main ones, by name.
QStringList documentCounters(Database& db)
{
    // Names of the main tables, whose counters are left out so that only counters of document
    // tables remain.
    QStringList main;
    for (const TableDef& table : Schema::mainTables())
        main << table.name;
    QStringList names;
    // SQLite keeps one sqlite_sequence row per AUTOINCREMENT table that has had a row. The ORDER
    // BY makes the result comparable with a sorted list.
    for (auto rs = db.openRecordset(QStringLiteral("SELECT name FROM sqlite_sequence ORDER BY name")); !rs.eof();
         rs.MoveNext())
        if (!main.contains(rs.text(0)))
            names << rs.text(0);
    return names;
}

// The program's start on the file as it is, after a run that ended without closing anything.
void restart()
{
    // Closes without tidying anything first, so PrepareDatabases meets the counters exactly as the
    // last run left them.
    closeDatabases();
    ASSERT_TRUE(PrepareDatabases());
}

QString incomingLine(Database& db, const QString& number, const char* quantity)
{
    // A line of two inputs: ЛУК in kGroup, кг, price 30, and the quantity the caller gives.
    const invoices::IncomingLineEntry entry { QStringLiteral("ЛУК"), kGroup, QStringLiteral("кг"), QString(),
        QStringLiteral("30"), QString::fromUtf8(quantity) };
    EXPECT_FALSE(invoices::addIncomingLine(db, number, invoices::convertIncomingLine(entry)));
    // The id the table's counter gave the new line, as text, so callers can check numbering, for
    // example "1", "2", "3" in a fresh document.
    return QString::number(db.lastInsertId());
}

// ---- each apply forgets the counter of the document it applies --------------------------------

struct ApplyCase {
    const char* what;
    // Forms a document of some lines and applies it; returns its number.
    std::function<QString(Database&)> formAndApply;
};

void PrintTo(const ApplyCase& c, std::ostream* out)
{
    *out << c.what;
}

// Each case forms and applies one kind of document, then checks that its counter is gone from
// sqlite_sequence.
class AppliedDocument : public ::testing::TestWithParam<ApplyCase> { };

TEST_P(AppliedDocument, KeepsNoLineCounter)
{
    Database db = freshMainDatabase();
    const QString number = GetParam().formAndApply(db);
    ASSERT_FALSE(number.isEmpty());
    // Rows must survive the apply; otherwise a missing counter could just mean the lines were
    // never written.
    EXPECT_FALSE(rows(db, number).isEmpty()) << "the document was applied with its lines";
    EXPECT_FALSE(documentCounters(db).contains(number)) << documentCounters(db).join(u' ').toStdString();
}

// Cases are named by index because their descriptions hold spaces.
INSTANTIATE_TEST_SUITE_P(Kinds, AppliedDocument,
    ::testing::Values(
        ApplyCase { "incoming invoice",
            [](Database& db) {
                const QString number = beginDocument(db, invoices::incomingInvoice(), kToday);
                incomingLine(db, number, "2");
                incomingLine(db, number, "3");
                // Two lines were written first, so the counter exists before the post, and the
                // test shows that the post removes it.
                EXPECT_FALSE(invoices::postIncomingInvoice(db,
                    { number, QStringLiteral("17"), QStringLiteral("ОВОЩЕБАЗА"), QStringLiteral("СТОЛОВАЯ"),
                        QStringLiteral("ПЕТРОВ") },
                    kToday));
                return number;
            } },
        ApplyCase { "outgoing invoice",
            [](Database& db) {
                // Stock of ЛУК at 30 is booked first, so the outgoing line has a batch to issue
                // its 2 кг from.
                addBatch(db, QStringLiteral("ЛУК"), QStringLiteral("кг"), {}, QStringLiteral("30"), QStringLiteral("30"),
                    QStringLiteral("9"));
                const QString number = beginDocument(db, invoices::outgoingInvoice(), kToday);
                const invoices::IssueBatch batch { QStringLiteral("ЛУК"), QStringLiteral("кг"), QString(),
                    Money::fromRubles(30) };
                EXPECT_FALSE(invoices::storeOutgoingLine(db, number, batch, QStringLiteral("2")));
                EXPECT_FALSE(invoices::postOutgoingInvoice(db, { number, QStringLiteral("КУХНЯ"), QStringLiteral("ПЕТРОВ") }));
                return number;
            } },
        ApplyCase { "withdrawal sheet",
            [](Database& db) {
                // Flour is stocked and a card needing 100 of it per portion is added, so a sheet
                // of 3 portions of БЛИНЫ can be planned against stock.
                addBatch(db, QStringLiteral("МУКА"), QStringLiteral("кг"), {}, QStringLiteral("10"), QStringLiteral("10"),
                    QStringLiteral("5"));
                kitchen_testing::addCard(db, QStringLiteral("КК00001"), QStringLiteral("БЛИНЫ"), { { "МУКА", "100", "кг" } });
                // std::get throws if the begin or plan call answered its other alternative, which
                // fails the case.
                const QString number = std::get<QString>(kitchen::beginWithdrawalSheet(db, kToday));
                EXPECT_FALSE(kitchen::addSheetDish(db, number,
                    { QStringLiteral("КК00001"), QStringLiteral("БЛИНЫ"), Money::fromRubles(12), Money::fromRubles(20) },
                    QStringLiteral("3")));
                auto planned = kitchen::planWithdrawal(
                    db, { number, QStringLiteral("КУХНЯ"), QStringLiteral("ИВАНОВА А.А.") });
                kitchen::postWithdrawal(db, std::get<kitchen::WithdrawalPlan>(planned));
                return number;
            } },
        ApplyCase { "transfer act",
            [](Database& db) {
                QString number;
                EXPECT_FALSE(shift::beginTransferAct(db, kToday, number));
                EXPECT_FALSE(shift::addTransferActLine(db, number,
                    { QStringLiteral("ЛУК"), kGroup, QStringLiteral("кг"), QString(), QStringLiteral("30"),
                        QStringLiteral("2") }));
                EXPECT_FALSE(shift::applyTransferAct(
                    db, { number, QStringLiteral("ИВАНОВ И.И."), QStringLiteral("ПЕТРОВ П.П."), shift::ActBooking::Issue }));
                return number;
            } },
        ApplyCase { "closed shift's archive",
            [](Database& db) {
                // A row in the current report gives the closing shift something to archive.
                // closeShift writes the archive's number into `number`.
                db.execute(QStringLiteral("INSERT INTO tekotchet (name, date, vnum, summa, option) VALUES (?, ?, ?, ?, ?)"),
                    { QStringLiteral("НАКЛАДНАЯ"), kToday, QStringLiteral("17"), Money::fromRubles(100),
                        QStringLiteral("приход") });
                QString number;
                EXPECT_FALSE(shift::closeShift(
                    db, shift::ReportChoice::openShift(), QStringLiteral("ПЕТРОВ П.П."), kToday, &number));
                return number;
            } }),
    [](const auto& info) { return std::to_string(info.index); });

// ---- a document being formed numbers on ----------------------------------------------------

TEST(LineNumbering, ADocumentBeingFormedNumbersOnAfterARestartWithoutReusingANumber)
{
    // Only the file is wanted here. The test then works through mainDatabase() as opened by the
    // start.
    freshMainDatabase();
    restart();
    Database& db = mainDatabase();
    // An invoice posted beside it, whose counter goes.
    const QString posted = beginDocument(db, invoices::incomingInvoice(), kToday);
    incomingLine(db, posted, "1");
    ASSERT_FALSE(invoices::postIncomingInvoice(db,
        { posted, QStringLiteral("17"), QStringLiteral("ОВОЩЕБАЗА"), QStringLiteral("СТОЛОВАЯ"), QStringLiteral("ПЕТРОВ") },
        kToday));

    const QString number = beginDocument(mainDatabase(), invoices::incomingInvoice(), kToday);
    // Each document table has its own counter, so this invoice starts at 1 despite the posted one.
    EXPECT_EQ(incomingLine(mainDatabase(), number, "1"), QStringLiteral("1"));
    EXPECT_EQ(incomingLine(mainDatabase(), number, "2"), QStringLiteral("2"));
    EXPECT_EQ(incomingLine(mainDatabase(), number, "3"), QStringLiteral("3"));
    deleteDocumentLine(mainDatabase(), number, 3); // the newest line, taken back
    restart();
    // Only the invoice still being formed keeps a counter after the start; the posted one's
    // counter is gone.
    EXPECT_EQ(documentCounters(mainDatabase()), QStringList { number });
    EXPECT_EQ(incomingLine(mainDatabase(), number, "4"), QStringLiteral("4"));
    restart();
    EXPECT_EQ(incomingLine(mainDatabase(), number, "5"), QStringLiteral("5"));
    EXPECT_EQ(rows(mainDatabase(), number).size(), 4);
}

// ---- the start tidies a file written before -------------------------------------------------

struct OldDocument {
    const char* number;
    // The header decides whether the start treats the document as applied: a sum or closing fields
    // mark it so.
    const char* header; // the header's insert, with the number as its one parameter; none for a lost table
    TableDef (*lines)(const QString&);
    // True for documents still written to, whose counter the start must keep.
    bool kept; // its counter stays: it is still written to
};

// Wraps the invoice kinds' line tables to fit the plain function pointer in OldDocument.
TableDef incomingLines(const QString& number) { return invoices::incomingInvoice().lineTable(number); }
TableDef outgoingLines(const QString& number) { return invoices::outgoingInvoice().lineTable(number); }

// Twelve documents. The seven with kept true are those with only a date and number (ПН00002,
// РН00002, ЗЛ00002, АП00002) and the card, tech card and menu plan.
const OldDocument kOldDocuments[] = {
    { "ПН00001", "INSERT INTO pnakl (date, vnum, summa) VALUES ('2025-01-10', ?, 100)", incomingLines, false },
    { "ПН00002", "INSERT INTO pnakl (date, vnum) VALUES ('2025-01-11', ?)", incomingLines, true },
    { "РН00001", "INSERT INTO rnakl (date, vnum, summa) VALUES ('2025-01-10', ?, 100)", outgoingLines, false },
    { "РН00002", "INSERT INTO rnakl (date, vnum) VALUES ('2025-01-11', ?)", outgoingLines, true },
    { "ЗЛ00001", "INSERT INTO zabor (date, vnum, summa, summap) VALUES ('2025-01-10', ?, 10, 20)",
        kitchen::withdrawalSheetLinesTable, false },
    { "ЗЛ00002", "INSERT INTO zabor (date, vnum) VALUES ('2025-01-11', ?)", kitchen::withdrawalSheetLinesTable, true },
    { "АП00001", "INSERT INTO smena (date, vnum, summa, sdal, prin) VALUES ('2025-01-10', ?, 10, 'А', 'Б')",
        shift::transferActLineTable, false },
    { "АП00002", "INSERT INTO smena (date, vnum) VALUES ('2025-01-11', ?)", shift::transferActLineTable, true },
    { "ТО00001", "INSERT INTO tot (date, vnum, mol) VALUES ('2025-01-10', ?, 'А')", shift::shiftJournalArchiveTable,
        false },
    { "КК00001", "INSERT INTO kkarta (date, vnum, name) VALUES ('2025-01-10', ?, 'БЛИНЫ')", kitchen::calcCardLines,
        true },
    { "ТК00001", "INSERT INTO tkarta (date, vnum, name) VALUES ('2025-01-10', ?, 'БЛИНЫ')", kitchen::techCardLines,
        true },
    { "ПМ00001", "INSERT INTO menu (date, vnum) VALUES ('2025-01-10', ?)", kitchen::menuPlanLinesTable, true },
};

TEST(LineNumbering, TheStartForgetsTheCountersOfAppliedDocumentsAndOfLostTables)
{
    Database db = freshMainDatabase();
    QStringList kept;
    for (const OldDocument& document : kOldDocuments) {
        const QString number = QString::fromUtf8(document.number);
        db.execute(QString::fromUtf8(document.header), { number });
        db.createTable(document.lines(number));
        // A line written and taken back: the counter is all that keeps its number.
        db.execute(QStringLiteral("INSERT INTO %1 (id) VALUES (7)").arg(Database::docTable(number)));
        db.execute(QStringLiteral("DELETE FROM %1").arg(Database::docTable(number)));
        if (document.kept)
            kept << number;
    }
    // The counter of a table removed by another tool.
    db.execute(QStringLiteral("INSERT INTO sqlite_sequence (name, seq) VALUES ('ПН00077', 3)"));
    // Counters before the start, minus the twelve document tables and the orphan, leaves those of
    // the main tables. Headers inserted above are already counted in it.
    const int mainCounters = db.openRecordset(QStringLiteral("SELECT COUNT(*) FROM sqlite_sequence")).longValue(0)
        - int(std::size(kOldDocuments)) - 1;
    // Sorted so it compares equal to documentCounters, which returns names in ORDER BY name.
    kept.sort();

    restart();
    Database& started = mainDatabase();
    EXPECT_EQ(documentCounters(started), kept);
    // The main tables' counters survive unchanged, plus the seven kept ones.
    EXPECT_EQ(started.openRecordset(QStringLiteral("SELECT COUNT(*) FROM sqlite_sequence")).longValue(0),
        mainCounters + kept.size());
    // The invoice being formed numbers on after the line taken back.
    EXPECT_EQ(incomingLine(started, QStringLiteral("ПН00002"), "1"), QStringLiteral("8"));
}

}
