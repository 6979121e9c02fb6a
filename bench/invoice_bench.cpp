// Posting an incoming and an outgoing invoice of 30 lines against 10,000 stock lots, beside
// the same reads and writes done straight through SQLite in one transaction each.

#include "invoices/incoming_lines.h"
#include "invoices/incoming_posting.h"
#include "invoices/invoice_document.h"
#include "invoices/outgoing_lines.h"
#include "invoices/outgoing_posting.h"
#include "invoices/units.h"
#include "app/databases.h"
#include "platform/paths.h"
#include "store/fixtures.h"
#include "store/recordset.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include "raw_engine.h"

#include <sqlite3.h>

namespace {

using raw::Statement;
using raw::exec;

using namespace invoices;

// The stock size the fixture is asked for and the row count the closing check expects in sklad
// once all postings are done.
constexpr int Lots = 10000;
// Lines per invoice; someLots steps through the ids by Lots / Lines = 10000 / 30 = 333 in integer
// division.
constexpr int Lines = 30;

// The fields of a stock row needed to write invoice lines for it: name, the ei unit, the em
// weight, the kat group and the ec price.
struct Lot {
    QString name;
    QString unit;
    QString grams;
    QString group;
    Money unitPrice;
};

// Lots spread over the whole stock, so that finding each one reads through the table.
std::vector<Lot> someLots(Database& db)
{
    std::vector<Lot> lots;
    // If the ids run from 1 to 10,000, the rows matched are 333, 666 and so on up to 9990, 30 in
    // all; the LIMIT keeps at most 30 even when more ids match.
    auto rows = db.openRecordset(QStringLiteral("SELECT * FROM sklad WHERE id % ? = 0 ORDER BY id LIMIT ?"),
        { std::int64_t(Lots / Lines), std::int64_t(Lines) });
    for (; !rows.eof(); rows.MoveNext())
        lots.push_back({ rows.text(QStringLiteral("name")), rows.text(QStringLiteral("ei")),
            rows.text(QStringLiteral("em")), rows.text(QStringLiteral("kat")), rows.money(QStringLiteral("ec")) });
    return lots;
}

// An incoming invoice receiving two units of each lot.
QString incomingDraft(Database& db, const std::vector<Lot>& lots)
{
    // The returned number names the draft, and Database::docTable(number) is the table that the
    // raw postings read its lines from.
    const QString number = beginDocument(db, incomingInvoice(), Date::today());
    // One line per lot with quantity "2", built from the lot's own texts so that the posting's
    // lookup finds that lot again.
    for (const Lot& lot : lots)
        appendIncomingLine(db, number,
            convertIncomingLine(
                { lot.name, lot.group, lot.unit, lot.grams, lot.unitPrice.plainText(), QStringLiteral("2") }));
    return number;
}

// An outgoing invoice issuing one unit of each lot.
QString outgoingDraft(Database& db, const std::vector<Lot>& lots)
{
    const QString number = beginDocument(db, outgoingInvoice(), Date::today());
    // A result that converts to true is taken as a refusal; the throw ends the run, since a short
    // invoice would make the two ways do different work.
    for (const Lot& lot : lots)
        if (storeOutgoingLine(db, number, { lot.name, lot.unit, lot.grams, lot.unitPrice }, QStringLiteral("1")))
            throw std::runtime_error("the stock does not cover the outgoing invoice");
    return number;
}



// %1 names the price column: kc for receipts, ec for issues. The query takes the lowest-id lot
// matching name, price, unit and weight. COALESCE lets a NULL em match the empty text bound for
// units that are not packaged.
const QString kFindBatch = QStringLiteral(
    "SELECT id, kk, ei, em FROM sklad WHERE name=? AND %1=? AND ei=? AND COALESCE(em, '')=? ORDER BY id LIMIT 1");

// The journal row of a posted invoice: "приход" or "расход" as `option`.
void rawJournal(sqlite3* db, const QString& date, const QString& number, Money total, const QString& option)
{
    // Prepared anew on each call, once per posting, so its cost is counted inside the raw timing.
    Statement journal(
        db, QStringLiteral("INSERT INTO tekotchet (name, date, vnum, summa, option) VALUES (?, ?, ?, ?, ?)"));
    journal.bind(1, QStringLiteral("НАКЛАДНАЯ"))
        .bind(2, date)
        .bind(3, number)
        .bind(4, total.round2().raw())
        .bind(5, option)
        .run();
}

// Posts an incoming draft by hand in one transaction. For each line it adds kolk to the matching
// lot's kk and writes a prihod row. It then fills the pnakl header and the journal with the summed
// total.
void rawIncomingPosting(sqlite3* db, const QString& number)
{
    // The same supplier number the benchmark passes to postIncomingInvoice, so that both ways
    // write the same header and journal values.
    const QString supplierNumber = QStringLiteral("17");
    exec(db, "BEGIN");
    Statement lines(
        db, QStringLiteral("SELECT name, ei, em, kol, cenak, kolk, summa FROM ") + Database::docTable(number));
    Statement find(db, kFindBatch.arg(QStringLiteral("kc")));
    Statement update(db, QStringLiteral("UPDATE sklad SET kk=? WHERE id=?"));
    Statement receipt(
        db, QStringLiteral("INSERT INTO prihod (date, doc, num, name, kol, vnum) VALUES (?, ?, ?, ?, ?, ?)"));
    Money total;
    const QString today = Date::today().isoText();
    // The lines' columns by index: 0 name, 1 ei, 2 em, 3 kol, 4 cenak, 5 kolk, 6 summa.
    while (lines.step()) {
        const QString unit = lines.text(1);
        // The weight is matched only for packaged units; for the others the empty text meets the
        // COALESCE in kFindBatch.
        find.bind(1, lines.text(0))
            .bind(2, lines.integer(4))
            .bind(3, unit)
            .bind(4, isPackagedUnit(unit) ? lines.text(2) : QString());
        // When no lot matches, the stock is left as it is, but the receipt row and the total are
        // still written.
        if (find.step()) {
            // kk is kept as decimal text: it is parsed together with the line's kolk, summed, and
            // written back as text.
            const Quantity onHand = Quantity::fromDecimalText(find.text(1)) + Quantity::fromDecimalText(lines.text(5));
            update.bind(1, onHand.toDecimalText()).bind(2, find.integer(0)).run();
        }
        // Rebinding the lookup for the next line needs the statement reset after its step.
        find.reset();
        receipt.bind(1, today)
            .bind(2, QStringLiteral("НАКЛАДНАЯ"))
            .bind(3, supplierNumber)
            .bind(4, lines.text(0))
            .bind(5, lines.text(3))
            .bind(6, number)
            .run();
        // summa is read as a raw money integer, so the total is summed without converting to
        // floating point.
        total += Money::fromRaw(lines.integer(6));
    }
    // The header is written after the loop because it needs the full total.
    Statement header(db, QStringLiteral("UPDATE pnakl SET num=?, otpr=?, poluchat=?, cherez=?, summa=? WHERE vnum=?"));
    header.bind(1, supplierNumber)
        .bind(2, QStringLiteral("ОВОЩБАЗА"))
        .bind(3, QStringLiteral("СТОЛОВАЯ"))
        .bind(4, QStringLiteral("ИВАНОВ"))
        .bind(5, total.round2().raw())
        .bind(6, number)
        .run();
    // The journal row carries the supplier's number, not the internal draft number.
    rawJournal(db, today, supplierNumber, total, QStringLiteral("приход"));
    exec(db, "COMMIT");
}

// Posts an outgoing draft by hand in one transaction, in three passes over the lines. The first
// sums the total for the header, the second writes a rashod row per line, and the third lowers or
// deletes the matching lots.
void rawOutgoingPosting(sqlite3* db, const QString& number)
{
    exec(db, "BEGIN");
    Statement day(db, QStringLiteral("SELECT date FROM rnakl WHERE vnum=?"));
    // The draft header's date is used for every rashod row and for the journal.
    day.bind(1, number).step();
    const QString date = day.text(0);
    Statement lines(db, QStringLiteral("SELECT name, ei, em, cena, col, summa FROM ") + Database::docTable(number));
    Money total;
    while (lines.step())
        total += Money::fromRaw(lines.integer(5));
    // The reset lets the same lines statement be walked again from its first row in the next pass.
    lines.reset();
    Statement header(db, QStringLiteral("UPDATE rnakl SET poluchat=?, cherez=?, summa=? WHERE vnum=?"));
    header.bind(1, QStringLiteral("КУХНЯ"))
        .bind(2, QStringLiteral("ПЕТРОВ"))
        .bind(3, total.round2().raw())
        .bind(4, number)
        .run();
    Statement issue(
        db, QStringLiteral("INSERT INTO rashod (date, doc, num, name, kol, vnum) VALUES (?, ?, ?, ?, ?, ?)"));
    while (lines.step())
        issue.bind(1, date)
            .bind(2, QStringLiteral("НАКЛАДНАЯ"))
            .bind(3, number)
            .bind(4, lines.text(0))
            .bind(5, lines.text(4))
            .bind(6, number)
            .run();
    lines.reset();
    // Issues match the lot on ec against the line's cena, where receipts use kc against cenak.
    Statement find(db, kFindBatch.arg(QStringLiteral("ec")));
    Statement update(db, QStringLiteral("UPDATE sklad SET kk=? WHERE id=?"));
    Statement remove(db, QStringLiteral("DELETE FROM sklad WHERE id=?"));
    while (lines.step()) {
        const QString unit = lines.text(1);
        find.bind(1, lines.text(0))
            .bind(2, lines.integer(3))
            .bind(3, unit)
            .bind(4, isPackagedUnit(unit) ? lines.text(2) : QString());
        if (find.step()) {
            // inStockMeasure turns the line's col into the lot's own measure, using the lot's ei
            // and em from columns 2 and 3 of the lookup.
            const Quantity left = Quantity::fromDecimalText(find.text(1))
                - inStockMeasure(find.text(2), find.text(3), Quantity::fromDecimalText(lines.text(4)));
            // A lot brought exactly to zero is deleted rather than kept with a zero quantity.
            if (left.isZero())
                remove.bind(1, find.integer(0)).run();
            else
                update.bind(1, left.toDecimalText()).bind(2, find.integer(0)).run();
        }
        find.reset();
    }
    rawJournal(db, date, number, total, QStringLiteral("расход"));
    exec(db, "COMMIT");
}

// Each iteration posts one incoming and one outgoing invoice through the program's postings and
// another pair, of the same lines, through the bare engine. The counter "ratio" is the postings'
// time over the engine's.
void BM_InvoicePostingsVsRaw(benchmark::State& state)
{
    // The program's connection, left open by an earlier benchmark, would name a file replaced here.
    closeDatabases();
    // The folder must exist before the fixture can create the database file in it.
    Paths::ensureFolder(Paths::mainDatabaseFolder());
    Database db = Fixtures::createMainDatabase(Paths::mainDatabasePath(), Fixtures::Options { Lots, 2000, 6, 11 });
    // Read once and reused each iteration. Each round adds 2 units to a lot twice and takes 1 away
    // twice, a net gain of 2, so no lot is ever emptied.
    const std::vector<Lot> lots = someLots(db);
    using Clock = std::chrono::steady_clock;
    Clock::duration postings {}, raw {};
    int round = 0;
    for (auto _ : state) {
        // The drafts are built outside the timing; both drafts of a pair hold the same lines.
        state.PauseTiming();
        const QString incoming = incomingDraft(db, lots);
        const QString rawIncoming = incomingDraft(db, lots);
        state.ResumeTiming();

        // Whichever commits first also flushes what the drafts left unwritten: the two take
        // turns at going first.
        const bool rawFirst = (++round % 2) == 0;
        Clock::time_point start;
        if (rawFirst) {
            start = Clock::now();
            rawIncomingPosting(db.handle(), rawIncoming);
            raw += Clock::now() - start;
        }
        start = Clock::now();
        // A true result is a refusal. The run is then marked skipped, but its time is still added.
        if (postIncomingInvoice(db,
                { incoming, QStringLiteral("17"), QStringLiteral("ОВОЩБАЗА"), QStringLiteral("СТОЛОВАЯ"),
                    QStringLiteral("ИВАНОВ") },
                Date::today()))
            state.SkipWithError("the incoming invoice was refused");
        postings += Clock::now() - start;
        if (!rawFirst) {
            start = Clock::now();
            rawIncomingPosting(db.handle(), rawIncoming);
            raw += Clock::now() - start;
        }

        // The outgoing drafts are made only after both receipts are posted, so the lots already
        // hold the units those receipts added.
        state.PauseTiming();
        const QString outgoing = outgoingDraft(db, lots);
        const QString rawOutgoing = outgoingDraft(db, lots);
        state.ResumeTiming();

        if (rawFirst) {
            start = Clock::now();
            rawOutgoingPosting(db.handle(), rawOutgoing);
            raw += Clock::now() - start;
        }
        start = Clock::now();
        if (postOutgoingInvoice(db, { outgoing, QStringLiteral("КУХНЯ"), QStringLiteral("ПЕТРОВ") }))
            state.SkipWithError("the outgoing invoice was refused");
        postings += Clock::now() - start;
        if (!rawFirst) {
            start = Clock::now();
            rawOutgoingPosting(db.handle(), rawOutgoing);
            raw += Clock::now() - start;
        }
    }
    // Every receipt went into its lot and no issue emptied one: both ways did the same work.
    if (db.openRecordset(QStringLiteral("SELECT COUNT(*) AS n FROM sklad")).longValue(QStringLiteral("n")) != Lots)
        state.SkipWithError("the postings did not find their lots");
    // Turns a summed duration into milliseconds per iteration, for example 600 ms over 20
    // iterations gives 30.
    const auto ms = [&](Clock::duration d) {
        return std::chrono::duration<double, std::milli>(d).count() / double(state.iterations());
    };
    state.counters["postings_ms"] = ms(postings);
    state.counters["raw_ms"] = ms(raw);
    // A value above 1 means the program's postings were slower; for example 30 ms against 10 ms
    // gives 3.
    state.counters["ratio"] = ms(postings) / ms(raw);
}
// The fixed iteration count makes the first-to-commit alternation even.
BENCHMARK(BM_InvoicePostingsVsRaw)->Unit(benchmark::kMillisecond)->Iterations(20);

}
