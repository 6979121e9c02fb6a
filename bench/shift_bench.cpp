// Applying a transfer act of 2,000 lines and closing a shift of 5,000 journal entries, each
// beside the same reads and writes done straight through SQLite in one transaction; an act of
// 20,000 lots applied beside one of 2,000; an act filled from a stock of 2,000 lots on a file of
// many posted documents beside the same on a file without them.

#include "document_tables.h"
#include "tries.h"

#include "app/databases.h"
#include "invoices/units.h"
#include "platform/paths.h"
#include "shift/shift_report.h"
#include "shift/transfer_act.h"
#include "store/fixtures.h"
#include "store/recordset.h"
#include "store/schema.h"

#include <QDir>
#include <QFile>

#include <QHash>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <map>
#include "raw_engine.h"

#include <sqlite3.h>

namespace {

using raw::Statement;
using raw::exec;

using namespace shift;
using Clock = std::chrono::steady_clock;

constexpr int ActLines = 2000;
constexpr int JournalEntries = 5000;



Database freshDatabase()
{
    closeDatabases();
    Paths::ensureFolder(Paths::mainDatabaseFolder());
    Fixtures::createMainDatabase(Paths::mainDatabasePath(), Fixtures::Options { 200, 0, 6, 3 });
    return mainDatabase();
}

using bench::medianMs;
using bench::ms;

// An act counting `lines` products (2,000 unless told): kilograms, pieces and packages, a few of
// them twice.
QString actDraft(Database& db, int lines = ActLines)
{
    QString number;
    if (beginTransferAct(db, Date::today(), number))
        throw std::runtime_error("the act was refused");
    const QString table = Database::docTable(number);
    auto transaction = db.transaction();
    const char* units[] = { "кг", "шт", "уп", "бан" };
    const int names = lines / 20 * 19;
    for (int i = 0; i < lines; ++i) {
        const QString unit = QString::fromUtf8(units[i % 4]);
        const bool packaged = i % 4 >= 2;
        const Money price = Money::fromRaw(100000 + 137 * i);
        const Quantity quantity = Quantity::fromRaw(1500000 + 1000 * i);
        db.execute(QStringLiteral("INSERT INTO %1 (name, ei, em, ec, kc, kk, kat, summa) VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
                       .arg(table),
            { QStringLiteral("ТОВАР %1").arg(i % names, 5, 10, QLatin1Char('0')), unit,
                packaged ? Value(QStringLiteral("500")) : Value(), price, price, quantity.toDecimalText(),
                QStringLiteral("ОВОЩИ И ФРУКТЫ"), lineSum(price, quantity) });
    }
    transaction.commit();
    return number;
}

// The same apply done straight: read the lines, merge them by name, unit and price per
// kilogram, replace the stock, complete the header, book the act.
void rawApply(sqlite3* db, const QString& number)
{
    exec(db, QStringLiteral("BEGIN"));
    struct Lot {
        QString name, unit, grams, group;
        std::int64_t unitPrice, perKilogram;
        Quantity onHand;
    };
    std::vector<Lot> lots;
    QHash<QString, int> index;
    Money total;
    Statement header(db, QStringLiteral("SELECT date FROM smena WHERE vnum=?"));
    header.bind(1, number).step();
    const QString day = header.text(0);
    Statement lines(db, QStringLiteral("SELECT name, ei, em, ec, kc, kk, kat, summa FROM %1 ORDER BY id")
                            .arg(Database::docTable(number)));
    while (lines.step()) {
        const QString unit = lines.text(1);
        const QString grams = lines.text(2);
        const bool packaged = !grams.isEmpty();
        const Money unitPrice = Money::fromRaw(lines.integer(3));
        const Money perKilogram = packaged ? invoices::pricePerKilogram(unitPrice, grams.toLongLong())
                                           : Money::fromRaw(lines.integer(4));
        const Quantity counted = Quantity::fromDecimalText(lines.text(5));
        const Quantity onHand = packaged ? invoices::kilogramsOf(grams.toLongLong(), counted) : counted;
        total += Money::fromRaw(lines.integer(7));
        const QString key = lines.text(0).toUpper() + u'|' + unit + u'|' + grams + u'|'
            + QString::number(perKilogram.raw());
        const auto found = index.constFind(key);
        if (found != index.constEnd()) {
            lots[*found].onHand += onHand;
            continue;
        }
        index.insert(key, int(lots.size()));
        lots.push_back({ lines.text(0), unit, grams, lines.text(6), unitPrice.raw(), perKilogram.raw(), onHand });
    }
    exec(db, QStringLiteral("DELETE FROM sklad"));
    Statement insert(db, QStringLiteral("INSERT INTO sklad (name, ei, em, ec, kc, kk, kat) VALUES (?, ?, ?, ?, ?, ?, ?)"));
    for (const Lot& lot : lots) {
        insert.bind(1, lot.name).bind(2, lot.unit);
        if (lot.grams.isEmpty())
            insert.bindNull(3);
        else
            insert.bind(3, lot.grams);
        insert.bind(4, lot.unitPrice).bind(5, lot.perKilogram).bind(6, lot.onHand.toDecimalText()).bind(7, lot.group).run();
    }
    Statement complete(db, QStringLiteral("UPDATE smena SET summa=?, sdal=?, prin=? WHERE vnum=?"));
    complete.bind(1, total.raw()).bind(2, QStringLiteral("ИВАНОВ")).bind(3, QStringLiteral("ПЕТРОВ")).bind(4, number).run();
    Statement journal(db, QStringLiteral("INSERT INTO tekotchet (name, date, vnum, summa, option) VALUES (?, ?, ?, ?, ?)"));
    journal.bind(1, QStringLiteral("АКТ ПЕРЕДАЧИ")).bind(2, day).bind(3, number).bind(4, total.raw())
        .bind(5, QStringLiteral("приход")).run();
    exec(db, QStringLiteral("COMMIT"));
}

// Each iteration applies one act through the program and another, of the same lines, through
// the bare engine. The counter "ratio" is the program's time over the engine's.
void BM_ApplyActVsRaw(benchmark::State& state)
{
    Database db = freshDatabase();
    Clock::duration program {}, raw {};
    for (auto _ : state) {
        // One act at a time: the engine's act is drafted once the program's has been applied.
        state.PauseTiming();
        const QString act = actDraft(db);
        state.ResumeTiming();
        auto start = Clock::now();
        if (applyTransferAct(db, { act, QStringLiteral("ИВАНОВ"), QStringLiteral("ПЕТРОВ"), ActBooking::Receipt }))
            state.SkipWithError("the act was refused");
        program += Clock::now() - start;

        state.PauseTiming();
        const QString rawAct = actDraft(db);
        state.ResumeTiming();
        start = Clock::now();
        rawApply(db.handle(), rawAct);
        raw += Clock::now() - start;
    }
    const auto ms = [&](Clock::duration d) {
        return std::chrono::duration<double, std::milli>(d).count() / double(state.iterations());
    };
    state.counters["program_ms"] = ms(program);
    state.counters["raw_ms"] = ms(raw);
    state.counters["ratio"] = ms(program) / ms(raw);
}
BENCHMARK(BM_ApplyActVsRaw)->Unit(benchmark::kMillisecond)->Iterations(10);

// Acts of 2,000 and of 20,000 lots applied in turns, each onto the same stock of 200 lots: the
// apply grows with its lines. The counter "20000_vs_2000" compares the middle tries.
void BM_ApplyActOfLots(benchmark::State& state)
{
    Database db = freshDatabase();
    std::map<int, std::vector<Clock::duration>> tries;
    for (auto _ : state) {
        for (int lines : { 2000, 20000 }) {
            state.PauseTiming();
            db.execute(QStringLiteral("DELETE FROM sklad"));
            Fixtures::fill(db, Fixtures::Options { 200, 0, 0, 3 });
            const QString act = actDraft(db, lines);
            state.ResumeTiming();
            const auto start = Clock::now();
            if (applyTransferAct(db, { act, QStringLiteral("ИВАНОВ"), QStringLiteral("ПЕТРОВ"), ActBooking::Receipt }))
                state.SkipWithError("the act was refused");
            tries[lines].push_back(Clock::now() - start);
        }
    }
    state.counters["2000_ms"] = medianMs(tries[2000]);
    state.counters["20000_ms"] = medianMs(tries[20000]);
    state.counters["20000_vs_2000"] = medianMs(tries[20000]) / medianMs(tries[2000]);
}
BENCHMARK(BM_ApplyActOfLots)->Unit(benchmark::kMillisecond)->Iterations(7);

// A storeroom of 2,000 lots with `documents` posted outgoing invoices, as the program leaves the
// file from its first start on; built once per run.
QString lotsAndDocuments(int documents)
{
    static std::map<int, QString> built;
    if (auto found = built.find(documents); found != built.end())
        return found->second;
    const QString folder = QDir::homePath() + QStringLiteral("/shift_bench");
    QDir().mkpath(folder);
    const QString path = folder + QStringLiteral("/lots2000_t%1.mdb").arg(documents);
    Database db = Fixtures::createMainDatabase(
        path, Fixtures::Options { .lots = 2000, .movements = 20000, .staff = 6, .seed = 7, .names = 1500 });
    bench::addPostedOutgoingInvoices(db, documents);
    Schema::dropFinishedNumbering(db);
    return built[documents] = path;
}

// An act filled from the stock of 2,000 lots ("ЗАПОЛНИТЬ") on a file of `range(0)` posted
// documents beside the same on the file without them, the two in turns; the act is cancelled
// after each fill. The counter "fill_vs_none" compares the middle tries.
void BM_FillActAtDocumentTables(benchmark::State& state)
{
    Database none = Database::open(lotsAndDocuments(0));
    Database many = Database::open(lotsAndDocuments(int(state.range(0))));
    std::vector<Clock::duration> onNone, onMany;
    bool manyFirst = false;
    for (auto _ : state) {
        manyFirst = !manyFirst;
        for (Database* db : { manyFirst ? &many : &none, manyFirst ? &none : &many }) {
            QString number;
            if (beginTransferAct(*db, Date::today(), number))
                state.SkipWithError("the act was refused");
            const auto start = Clock::now();
            if (fillTransferActFromStock(*db, number))
                state.SkipWithError("the fill was refused");
            (db == &none ? onNone : onMany).push_back(Clock::now() - start);
            cancelTransferAct(*db, number);
        }
    }
    state.counters["fill_none_ms"] = medianMs(onNone);
    state.counters["fill_ms"] = medianMs(onMany);
    state.counters["fill_vs_none"] = medianMs(onMany) / medianMs(onNone);
}
BENCHMARK(BM_FillActAtDocumentTables)->Arg(10000)->Arg(30000)->Unit(benchmark::kMillisecond)->Iterations(20);

// A shift of 5,000 entries: invoices, withdrawal sheets and one applied act.
void fillJournal(Database& db)
{
    auto transaction = db.transaction();
    for (int i = 0; i < JournalEntries; ++i) {
        const bool act = i == JournalEntries - 1;
        db.execute(QStringLiteral("INSERT INTO tekotchet (name, date, vnum, summa, option) VALUES (?, ?, ?, ?, ?)"),
            { act ? kTransferActEntry : QString::fromUtf8(i % 3 ? "НАКЛАДНАЯ" : "ЗАБОРНЫЙ ЛИСТ"),
                Date::fromYmd(2026, 3, 1 + i % 28), QString::number(i), Money::fromRaw(1234500 + 17 * i),
                act || i % 2 ? kIssue : kReceipt });
    }
    transaction.commit();
}

// The same close done straight: the sums, the report row, the archive, the emptied journal
// and the carried act.
void rawClose(sqlite3* db, const QString& number, const QString& archiveSql)
{
    exec(db, QStringLiteral("BEGIN"));
    Statement sums(db, QStringLiteral("SELECT SUM(CASE WHEN option='приход' THEN summa ELSE 0 END), "
                                      "SUM(CASE WHEN option='расход' THEN summa ELSE 0 END), COUNT(*) FROM tekotchet"));
    sums.step();
    const Money receipts = Money::fromRaw(sums.integer(0)).round2();
    const Money issues = Money::fromRaw(sums.integer(1)).round2();
    Statement act(db, QStringLiteral("SELECT date, vnum, summa FROM tekotchet WHERE name='АКТ ПЕРЕДАЧИ' AND "
                                     "option='расход' ORDER BY id LIMIT 1"));
    const bool handedOver = act.step();
    const Money book = receipts - issues;
    const Money actual = handedOver ? Money() : book;
    Statement report(db, QStringLiteral("INSERT INTO tot (date, vnum, nost, prihod, itogp, rashod, kost, fost, izl, "
                                        "nedost, mol) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    report.bind(1, Date::today().isoText()).bind(2, number).bind(3, QStringLiteral("0,00")).bind(4, receipts.raw())
        .bind(5, receipts.raw()).bind(6, issues.raw()).bind(7, book.raw()).bind(8, actual.raw())
        .bind(9, std::max<std::int64_t>(0, (actual - book).raw())).bind(10, std::max<std::int64_t>(0, (book - actual).raw()))
        .bind(11, QStringLiteral("ИВАНОВ")).run();
    exec(db, archiveSql);
    exec(db, QStringLiteral("INSERT INTO %1 (name, date, vnum, summa, option) SELECT name, substr(date, 9, 2) || '.' || "
                            "substr(date, 6, 2) || '.' || substr(date, 1, 4), vnum, summa, option FROM tekotchet ORDER BY id")
                 .arg(Database::docTable(number)));
    const QString day = act.text(0), actNumber = act.text(1);
    const std::int64_t amount = act.integer(2);
    exec(db, QStringLiteral("DELETE FROM tekotchet"));
    if (handedOver) {
        Statement carry(db, QStringLiteral("INSERT INTO tekotchet (name, date, vnum, summa, option) VALUES (?, ?, ?, ?, ?)"));
        carry.bind(1, QStringLiteral("АКТ ПЕРЕДАЧИ")).bind(2, day).bind(3, actNumber).bind(4, amount)
            .bind(5, QStringLiteral("приход")).run();
    }
    exec(db, QStringLiteral("COMMIT"));
}

void BM_CloseShiftVsRaw(benchmark::State& state)
{
    Database db = freshDatabase();
    Clock::duration program {}, raw {};
    int reports = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fillJournal(db);
        state.ResumeTiming();

        auto start = Clock::now();
        QString number;
        if (closeShift(db, ReportChoice::openShift(), QStringLiteral("ИВАНОВ"), Date::today(), &number))
            state.SkipWithError("the close was refused");
        program += Clock::now() - start;

        state.PauseTiming();
        db.execute(QStringLiteral("DELETE FROM tekotchet"));
        fillJournal(db);
        ++reports;
        const QString rawNumber = QStringLiteral("ТО9%1").arg(reports, 4, 10, QLatin1Char('0'));
        // The archive made exactly as the program makes it, under the raw close's own number.
        auto definition = db.openRecordset(QStringLiteral("SELECT sql FROM sqlite_master WHERE name=?"), { number });
        QString archiveSql = definition.text(0);
        archiveSql.replace(Database::quoteName(number), Database::quoteName(rawNumber));
        state.ResumeTiming();

        start = Clock::now();
        rawClose(db.handle(), rawNumber, archiveSql);
        raw += Clock::now() - start;

        state.PauseTiming();
        db.execute(QStringLiteral("DELETE FROM tekotchet"));
        db.execute(QStringLiteral("DELETE FROM tot WHERE vnum=?"), { rawNumber });
        state.ResumeTiming();
    }
    const auto ms = [&](Clock::duration d) {
        return std::chrono::duration<double, std::milli>(d).count() / double(state.iterations());
    };
    state.counters["program_ms"] = ms(program);
    state.counters["raw_ms"] = ms(raw);
    state.counters["ratio"] = ms(program) / ms(raw);
}
BENCHMARK(BM_CloseShiftVsRaw)->Unit(benchmark::kMillisecond)->Iterations(10);

}
