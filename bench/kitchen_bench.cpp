// The kitchen's two heavy actions beside the same reads and writes done straight through
// SQLite in one transaction: the storeroom requisition of a menu plan of 100 dishes, and the
// apply of a withdrawal sheet of 25 dishes against 10,000 stock lots.

#include "kitchen/card_tables.h"
#include "kitchen/menu_plan.h"
#include "kitchen/requisition.h"
#include "kitchen/withdrawal_sheet.h"
#include "app/databases.h"
#include "platform/paths.h"
#include "store/fixtures.h"
#include "store/recordset.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include "raw_engine.h"

#include <sqlite3.h>
#include <unordered_map>
#include <unordered_set>

namespace {

using raw::exec;

using Clock = std::chrono::steady_clock;

// Products are named ПРОДУКТ 000 to ПРОДУКТ 299; both closing checks expect one row per product.
constexpr int Products = 300;
constexpr int CardLines = 20;

// A prepared statement of the bare engine.
class Raw {
public:
    // A length of -1 makes SQLite read the UTF-16 text up to its terminator.
    Raw(sqlite3* db, const QString& sql) { sqlite3_prepare16_v2(db, sql.utf16(), -1, &m_statement, nullptr); }
    ~Raw() { sqlite3_finalize(m_statement); }
    Raw& bind(int index, const QString& text)
    {
        // The byte length is twice the count of UTF-16 units. SQLITE_TRANSIENT makes SQLite copy
        // the text, which is needed because the argument may be a temporary gone once bind
        // returns.
        sqlite3_bind_text16(m_statement, index, text.utf16(), int(text.size() * 2), SQLITE_TRANSIENT);
        return *this;
    }
    Raw& bind(int index, std::int64_t value)
    {
        sqlite3_bind_int64(m_statement, index, value);
        return *this;
    }
    // True only when a row is ready; SQLITE_DONE and errors both give false.
    bool step() { return sqlite3_step(m_statement) == SQLITE_ROW; }
    void reset() { sqlite3_reset(m_statement); }
    std::int64_t integer(int column) const { return sqlite3_column_int64(m_statement, column); }
    // For writes: one step, then a reset so the statement can be rebound right away.
    void run()
    {
        sqlite3_step(m_statement);
        sqlite3_reset(m_statement);
    }
    QString text(int column) const
    {
        // SQLite's text pointer stays valid only until the next step or reset, so it is copied
        // into a QString at once.
        return QString::fromUtf16(static_cast<const char16_t*>(sqlite3_column_text16(m_statement, column)));
    }

private:
    sqlite3_stmt* m_statement = nullptr;
};


QString productName(int index)
{
    // The number is zero-padded to three digits, for example 7 gives "ПРОДУКТ 007".
    return QStringLiteral("ПРОДУКТ %1").arg(index, 3, 10, QLatin1Char('0'));
}

QString cardNumber(int index)
{
    // Counts from 1 with five digits: index 0 gives "КК00001", and index 24 gives "КК00025".
    return QStringLiteral("КК%1").arg(index + 1, 5, 10, QLatin1Char('0'));
}

// `count` cards of twenty products each, drawn from three hundred; one product in ten in pieces.
void addCards(Database& db, int count, int spread = 15)
{
    // All headers and lines go in under one transaction, committed at the end.
    auto transaction = db.transaction();
    for (int card = 0; card < count; ++card) {
        const QString number = cardNumber(card);
        db.execute(QStringLiteral("INSERT INTO kkarta (date, vnum, numttk, name, vihod, nac, snac, ssn, kat, round, "
                                  "cenap) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            { Date::today(), number, QStringLiteral("1/2007"), QStringLiteral("БЛЮДО %1").arg(card),
                QStringLiteral("250"), QStringLiteral("50"), QStringLiteral("20"), Money::fromRubles(40),
                QStringLiteral("ВТОРЫЕ БЛЮДА"), std::int64_t(0), Money::fromRubles(60) });
        // Each card gets its own lines table, named by Database::docTable of the card number.
        db.createTable(kitchen::calcCardLines(number));
        for (int line = 0; line < CardLines; ++line) {
            const int product = (card * 7 + line * spread) % Products;
            // Every tenth product, 000 and 010 among them, counts in pieces with norm "1". The
            // others have norms "10.5" to "29.5" in кг.
            const bool pieces = product % 10 == 0;
            db.execute(QStringLiteral("INSERT INTO %1 (name, norm, ei) VALUES (?, ?, ?)").arg(Database::docTable(number)),
                { productName(product), pieces ? QStringLiteral("1") : QStringLiteral("%1.5").arg(10 + line),
                    pieces ? QStringLiteral("шт") : QStringLiteral("кг") });
        }
    }
    transaction.commit();
}

// The requisition's table as the program defines it, field rules and collation included.
const char* const kRequisitionTableSql = "CREATE TABLE \"treb\" ("
    "\"id\" INTEGER PRIMARY KEY AUTOINCREMENT CONSTRAINT \"type:id\" CHECK (typeof(\"id\") IN ('integer','null')), "
    "\"name\" TEXT(30) COLLATE RU CONSTRAINT \"size:name\" CHECK (length(\"name\") <= 30) "
    "CONSTRAINT \"empty:name\" CHECK (length(\"name\") > 0), "
    "\"col\" TEXT(12) COLLATE RU CONSTRAINT \"size:col\" CHECK (length(\"col\") <= 12) "
    "CONSTRAINT \"empty:col\" CHECK (length(\"col\") > 0))";

QString requisitionTableSql(Database& db)
{
    // sqlite_master keeps each CREATE statement as written, so equal texts mean both ways built
    // the same table.
    return db.openRecordset(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'treb'")).text(0);
}

// Builds the requisition by hand in one transaction. It reads the plan's dishes, checks each card
// exists, sums each product's need over all cards, and rewrites treb with one row per product.
void rawRequisition(sqlite3* db, const QString& plan)
{
    exec(db, "BEGIN");
    // The dish's name names it in a refusal; a dish whose card has no header is refused.
    Raw dishes(db, QStringLiteral("SELECT name, numkk, col FROM %1 ORDER BY id").arg(Database::docTable(plan)));
    std::vector<std::pair<QString, QString>> lines;
    std::vector<QString> dishNames;
    while (dishes.step()) {
        dishNames.push_back(dishes.text(0));
        lines.emplace_back(dishes.text(1), dishes.text(2));
    }
    // Every card number goes into a set, and a plan line whose card is missing throws instead of
    // being skipped.
    Raw headers(db, QStringLiteral("SELECT vnum FROM kkarta"));
    std::unordered_set<std::u16string> cards;
    while (headers.step())
        cards.insert(headers.text(0).toStdU16String());
    for (const auto& line : lines)
        if (!cards.contains(line.first.toStdU16String()))
            throw std::runtime_error("a dish's card is gone");
    // Needs keep the order in which products are first met; found maps a name to its index in
    // needs.
    struct Need {
        QString name;
        double total;
    };
    std::vector<Need> needs;
    std::unordered_map<std::u16string, std::size_t> found;
    for (const auto& [card, portions] : lines) {
        Raw cardLines(db, QStringLiteral("SELECT name, norm, ei FROM ") + Database::docTable(card));
        const double count = DecimalText::read(portions);
        while (cardLines.step()) {
            const QString name = cardLines.text(0);
            // amount = norm × portions × 1 for шт, or × 0.001 otherwise. For example, norm "10.5"
            // over 35 portions gives 367.5 × 0.001 = 0.3675.
            const double amount = DecimalText::read(cardLines.text(1)) * count
                * (cardLines.text(2) == QStringLiteral("шт") ? 1.0 : 0.001);
            // Keyed by name alone, so all cards' lines for one product add into a single need.
            auto [at, added] = found.try_emplace(name.toStdU16String(), needs.size());
            if (added)
                needs.push_back({ name, 0.0 });
            needs[at->second].total += amount;
        }
    }
    // Dropped and recreated on each run, so treb holds only this run's rows, and its stored
    // definition comes from kRequisitionTableSql.
    exec(db, "DROP TABLE IF EXISTS treb");
    exec(db, kRequisitionTableSql);
    Raw insert(db, QStringLiteral("INSERT INTO treb (name, col) VALUES (?, ?)"));
    for (const Need& need : needs)
        insert.bind(1, need.name).bind(2, DecimalText::write(need.total)).run();
    exec(db, "COMMIT");
}

double perIteration(Clock::duration total, const benchmark::State& state)
{
    return std::chrono::duration<double, std::milli>(total).count() / double(state.iterations());
}

// Each iteration builds the requisition of a plan of 100 dishes through the program and once
// more through the bare engine. The counter "ratio" is the program's time over the engine's.
void BM_RequisitionVsRaw(benchmark::State& state)
{
    // The program's connection, left open by an earlier benchmark, would name a file replaced here.
    closeDatabases();
    Paths::ensureFolder(Paths::mainDatabaseFolder());
    // The lot count is kept small here; the requisition reads only the cards and the plan.
    Database db = Fixtures::createMainDatabase(Paths::mainDatabasePath(), Fixtures::Options { 2000, 400, 6, 5 });
    constexpr int Dishes = 100;
    addCards(db, Dishes);
    const QString plan = kitchen::beginMenuPlan(db, Date::today());
    for (int dish = 0; dish < Dishes; ++dish)
        if (kitchen::addMenuDish(db, plan,
                { QStringLiteral("БЛЮДО %1").arg(dish), QStringLiteral("1/2007"), QStringLiteral("250"),
                    cardNumber(dish), QStringLiteral("ВТОРЫЕ БЛЮДА"), Money::fromRubles(60) },
                QStringLiteral("35")))
            state.SkipWithError("a dish was refused");

    Clock::duration program {}, raw {};
    // Both ways rewrite the same treb table, so each run replaces what the other wrote.
    for (auto _ : state) {
        auto start = Clock::now();
        if (kitchen::buildRequisition(db, plan))
            state.SkipWithError("the requisition was refused");
        program += Clock::now() - start;
        // The program's definition is read outside the timing, before the raw run drops the table.
        state.PauseTiming();
        const QString programTable = requisitionTableSql(db);
        state.ResumeTiming();
        start = Clock::now();
        rawRequisition(db.handle(), plan);
        raw += Clock::now() - start;
        state.PauseTiming();
        if (requisitionTableSql(db) != programTable)
            state.SkipWithError("the engine wrote another table than the program");
        state.ResumeTiming();
    }
    // treb now holds the last raw run's rows, which must be one per product.
    if (db.openRecordset(QStringLiteral("SELECT COUNT(*) FROM treb")).longValue(0) != Products)
        state.SkipWithError("the requisition does not hold every product");
    state.counters["program_ms"] = perIteration(program, state);
    state.counters["raw_ms"] = perIteration(raw, state);
    state.counters["ratio"] = perIteration(program, state) / perIteration(raw, state);
}
BENCHMARK(BM_RequisitionVsRaw)->Unit(benchmark::kMillisecond)->Iterations(30);


// Dishes per sheet, using cards КК00001 to КК00025.
constexpr int SheetLines = 25;
// Lots per product; 300 × 3 = 900 lots are added by stockProducts.
constexpr int LotsPerProduct = 3;

// Three lots of each of the sheet's products, the first two too small for a day's issue, so
// that every write-off empties two lots and takes from the third.
void stockProducts(Database& db)
{
    auto transaction = db.transaction();
    // Clears every product lot left by the previous apply, partly used ones included, so each
    // apply starts from the same stock.
    db.execute(QStringLiteral("DELETE FROM sklad WHERE name LIKE 'ПРОДУКТ %'"));
    for (int lot = 0; lot < LotsPerProduct; ++lot)
        for (int product = 0; product < Products; ++product) {
            const bool pieces = product % 10 == 0;
            db.execute(QStringLiteral("INSERT INTO sklad (name, ei, ec, kc, kk, kat) VALUES (?, ?, ?, ?, ?, ?)"),
                { productName(product), pieces ? QStringLiteral("шт") : QStringLiteral("кг"), Money::fromRubles(50),
                    Money::fromRubles(50), lot < 2 ? QStringLiteral("0.125") : QStringLiteral("10000"),
                    QStringLiteral("СЫПУЧИЕ ПРОДУКТЫ") });
        }
    transaction.commit();
}

QString sheetDraft(Database& db)
{
    // std::get throws if the variant holds anything other than the sheet number.
    const QString number = std::get<QString>(kitchen::beginWithdrawalSheet(db, Date::today()));
    for (int dish = 0; dish < SheetLines; ++dish)
        if (kitchen::addSheetDish(db, number,
                { cardNumber(dish), QStringLiteral("БЛЮДО %1").arg(dish), Money::fromRaw(123456), Money::fromRubles(60) },
                QStringLiteral("12")))
            throw std::runtime_error("a dish was refused");
    return number;
}

void rawWithdrawal(sqlite3* db, const QString& number)
{
    exec(db, "BEGIN");
    // The statement is stepped once inside the transaction, so its read is part of the raw timing.
    Raw act(db, QStringLiteral("SELECT id FROM tekotchet WHERE name='АКТ ПЕРЕДАЧИ' AND option='расход'"));
    act.step();
    Raw header(db, QStringLiteral("SELECT date FROM zabor WHERE vnum=?"));
    header.bind(1, number).step();
    const QString date = header.text(0);
    // The columns are the card number, the portions, the cost and the sale sum; the two sums are
    // added as raw money.
    Raw dishes(db, QStringLiteral("SELECT vnum, kol, summa, summa1 FROM ") + Database::docTable(number));
    std::vector<std::pair<QString, double>> lines;
    Money cost, sale;
    while (dishes.step()) {
        lines.emplace_back(dishes.text(0), DecimalText::read(dishes.text(1)));
        cost += Money::fromRaw(dishes.integer(2));
        sale += Money::fromRaw(dishes.integer(3));
    }
    struct Need {
        QString name;
        bool pieces;
        double total;
        double remaining;
    };
    std::vector<Need> needs;
    std::unordered_map<std::u16string, std::size_t> found;
    for (const auto& [card, portions] : lines) {
        Raw cardLines(db, QStringLiteral("SELECT name, norm, ei FROM ") + Database::docTable(card));
        while (cardLines.step()) {
            const QString name = cardLines.text(0);
            const bool pieces = cardLines.text(2) == QStringLiteral("шт");
            const double amount = DecimalText::read(cardLines.text(1)) * portions * (pieces ? 1.0 : 0.001);
            // The key is the name plus '1' for pieces or '0' otherwise, so one name counted in two
            // ways gets two needs.
            auto [at, added] = found.try_emplace((name + (pieces ? u'1' : u'0')).toStdU16String(), needs.size());
            if (added)
                needs.push_back({ name, pieces, 0.0, 0.0 });
            needs[at->second].total += amount;
        }
    }
    // remaining starts at the total and falls as lots are taken.
    for (Need& need : needs)
        need.remaining = need.total;
    QStringList marks;
    for (std::size_t i = 0; i < needs.size(); ++i)
        marks << QStringLiteral("?");
    // One placeholder per need. ORDER BY id takes the oldest lots first.
    Raw stock(db, QStringLiteral("SELECT id, name, ei, kk FROM sklad WHERE name IN (%1) ORDER BY id").arg(marks.join(u',')));
    for (std::size_t i = 0; i < needs.size(); ++i)
        stock.bind(int(i) + 1, needs[i].name);
    Raw update(db, QStringLiteral("UPDATE sklad SET kk=? WHERE id=?"));
    Raw remove(db, QStringLiteral("DELETE FROM sklad WHERE id=?"));
    std::vector<std::pair<std::int64_t, double>> after;
    while (stock.step()) {
        const auto at = found.find((stock.text(1) + (stock.text(2) == QStringLiteral("шт") ? u'1' : u'0')).toStdU16String());
        // Lots of an unneeded unit, or of a need already met, are left untouched.
        if (at == found.end() || needs[at->second].remaining <= 0)
            continue;
        Need& need = needs[at->second];
        const double onHand = DecimalText::read(stock.text(3));
        // For example, a need of 0.3 against lots of 0.125, 0.125 and 10000 takes 0.125, 0.125 and
        // then 0.05. That leaves 0, 0 and 9999.95.
        const double taken = std::min(onHand, need.remaining);
        need.remaining -= taken;
        // The writes are collected and applied after the scan, so no sklad row changes while the
        // SELECT still steps over the table.
        after.emplace_back(stock.integer(0), onHand - taken);
    }
    // The reset ends the read on sklad before the updates and deletes run.
    stock.reset();
    for (const auto& [id, onHand] : after) {
        // Lots taken down to zero or below are deleted; the rest get their new quantity as decimal
        // text.
        if (onHand <= 0)
            remove.bind(1, id).run();
        else
            update.bind(1, DecimalText::write(onHand)).bind(2, id).run();
    }
    // Also removes any lot whose kk text is exactly '0', whether or not this sheet touched it.
    exec(db, "DELETE FROM sklad WHERE kk='0'");
    Raw issue(db, QStringLiteral("INSERT INTO rashod (date, doc, num, name, kol, vnum) VALUES (?, ?, ?, ?, ?, ?)"));
    // One rashod row per need, carrying the total need rather than one row per lot taken.
    for (const Need& need : needs)
        issue.bind(1, date)
            .bind(2, QStringLiteral("ЗАБОРНЫЙ ЛИСТ"))
            .bind(3, number)
            .bind(4, need.name)
            .bind(5, DecimalText::write(need.total))
            .bind(6, number)
            .run();
    Raw journal(
        db, QStringLiteral("INSERT INTO tekotchet (name, date, vnum, summa, option) VALUES (?, ?, ?, ?, ?)"));
    journal.bind(1, QStringLiteral("ЗАБОРНЫЙ ЛИСТ"))
        .bind(2, date)
        .bind(3, number)
        .bind(4, cost.round2().raw())
        .bind(5, QStringLiteral("расход"))
        .run();
    // The header gets the cost and sale totals, rounded to two places, as raw money.
    Raw complete(db, QStringLiteral("UPDATE zabor SET poluchat=?, mol=?, summa=?, summap=? WHERE vnum=?"));
    complete.bind(1, QStringLiteral("КУХНЯ"))
        .bind(2, QStringLiteral("ИВАНОВА"))
        .bind(3, cost.round2().raw())
        .bind(4, sale.round2().raw())
        .bind(5, number)
        .run();
    exec(db, "COMMIT");
}

// Each iteration applies a withdrawal sheet of 25 dishes through the program and another, of
// the same dishes against the same stock, through the bare engine. The counter "ratio" is the
// program's time over the engine's.
void BM_WithdrawalVsRaw(benchmark::State& state)
{
    // The program's connection, left open by an earlier benchmark, would name a file replaced here.
    closeDatabases();
    Paths::ensureFolder(Paths::mainDatabaseFolder());
    Database db = Fixtures::createMainDatabase(
        Paths::mainDatabasePath(), Fixtures::Options { 10000 - Products * LotsPerProduct, 2000, 6, 7 });
    // A spread of 23 spreads the 25 cards' lines differently from the requisition's cards.
    addCards(db, SheetLines, 23);
    Clock::duration program {}, raw {};
    for (auto _ : state) {
        state.PauseTiming();
        // The stock is reset before each apply, so the program and the engine each start from the
        // same lots.
        stockProducts(db);
        const QString sheet = sheetDraft(db);
        state.ResumeTiming();
        auto start = Clock::now();
        // Planning and posting are both timed. A refused sheet is marked skipped, and its time is
        // still counted.
        auto planned = kitchen::planWithdrawal(db, { sheet, QStringLiteral("КУХНЯ"), QStringLiteral("ИВАНОВА") });
        if (auto* plan = std::get_if<kitchen::WithdrawalPlan>(&planned))
            kitchen::postWithdrawal(db, *plan);
        else
            state.SkipWithError("the sheet was refused");
        program += Clock::now() - start;

        state.PauseTiming();
        stockProducts(db);
        // A fresh draft gives the raw apply its own sheet number, with the same dishes and
        // portions.
        const QString rawSheet = sheetDraft(db);
        state.ResumeTiming();
        start = Clock::now();
        rawWithdrawal(db.handle(), rawSheet);
        raw += Clock::now() - start;
    }
    // Both ways wrote the same issues: one per product and way of counting.
    if (db.openRecordset(QStringLiteral("SELECT COUNT(*) FROM rashod WHERE vnum=?"), { QStringLiteral("ЗЛ00001") })
            .longValue(0)
        != Products)
        state.SkipWithError("the sheet did not write off every product");
    state.counters["program_ms"] = perIteration(program, state);
    state.counters["raw_ms"] = perIteration(raw, state);
    // A value above 1 means the program's apply was slower than the bare engine's.
    state.counters["ratio"] = perIteration(program, state) / perIteration(raw, state);
}
BENCHMARK(BM_WithdrawalVsRaw)->Unit(benchmark::kMillisecond)->Iterations(20);

}
