// The kitchen's two heavy actions beside the same reads and writes done straight through
// SQLite in one transaction: the storeroom requisition of a menu plan of 100 dishes.

#include "kitchen/card_tables.h"
#include "kitchen/menu_plan.h"
#include "kitchen/requisition.h"
#include "platform/paths.h"
#include "store/fixtures.h"
#include "store/recordset.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <sqlite3.h>
#include <unordered_map>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int Products = 300;
constexpr int CardLines = 20;

// A prepared statement of the bare engine.
class Raw {
public:
    Raw(sqlite3* db, const QString& sql) { sqlite3_prepare16_v2(db, sql.utf16(), -1, &m_statement, nullptr); }
    ~Raw() { sqlite3_finalize(m_statement); }
    Raw& bind(int index, const QString& text)
    {
        sqlite3_bind_text16(m_statement, index, text.utf16(), int(text.size() * 2), SQLITE_TRANSIENT);
        return *this;
    }
    bool step() { return sqlite3_step(m_statement) == SQLITE_ROW; }
    void run()
    {
        sqlite3_step(m_statement);
        sqlite3_reset(m_statement);
    }
    QString text(int column) const
    {
        return QString::fromUtf16(static_cast<const char16_t*>(sqlite3_column_text16(m_statement, column)));
    }

private:
    sqlite3_stmt* m_statement = nullptr;
};

void exec(sqlite3* db, const char* sql)
{
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

QString productName(int index)
{
    return QStringLiteral("ПРОДУКТ %1").arg(index, 3, 10, QLatin1Char('0'));
}

QString cardNumber(int index)
{
    return QStringLiteral("КК%1").arg(index + 1, 5, 10, QLatin1Char('0'));
}

// `count` cards of twenty products each, drawn from three hundred; one product in ten in pieces.
void addCards(Database& db, int count)
{
    auto transaction = db.transaction();
    for (int card = 0; card < count; ++card) {
        const QString number = cardNumber(card);
        db.execute(QStringLiteral("INSERT INTO kkarta (date, vnum, numttk, name, vihod, nac, snac, ssn, kat, round, "
                                  "cenap) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            { Date::today(), number, QStringLiteral("1/2007"), QStringLiteral("БЛЮДО %1").arg(card),
                QStringLiteral("250"), QStringLiteral("50"), QStringLiteral("20"), Money::fromRubles(40),
                QStringLiteral("ВТОРЫЕ БЛЮДА"), std::int64_t(0), Money::fromRubles(60) });
        db.createTable(kitchen::calcCardLines(number));
        for (int line = 0; line < CardLines; ++line) {
            const int product = (card * 7 + line * 15) % Products;
            const bool pieces = product % 10 == 0;
            db.execute(QStringLiteral("INSERT INTO %1 (name, norm, ei) VALUES (?, ?, ?)").arg(Database::docTable(number)),
                { productName(product), pieces ? QStringLiteral("1") : QStringLiteral("%1.5").arg(10 + line),
                    pieces ? QStringLiteral("шт") : QStringLiteral("кг") });
        }
    }
    transaction.commit();
}

void rawRequisition(sqlite3* db, const QString& plan)
{
    exec(db, "BEGIN");
    Raw dishes(db, QStringLiteral("SELECT numkk, col FROM %1 ORDER BY id").arg(Database::docTable(plan)));
    std::vector<std::pair<QString, QString>> lines;
    while (dishes.step())
        lines.emplace_back(dishes.text(0), dishes.text(1));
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
            const double amount = DecimalText::read(cardLines.text(1)) * count
                * (cardLines.text(2) == QStringLiteral("шт") ? 1.0 : 0.001);
            auto [at, added] = found.try_emplace(name.toStdU16String(), needs.size());
            if (added)
                needs.push_back({ name, 0.0 });
            needs[at->second].total += amount;
        }
    }
    exec(db, "DROP TABLE IF EXISTS treb");
    exec(db, "CREATE TABLE treb (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT, col TEXT)");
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
    Paths::ensureFolder(Paths::mainDatabaseFolder());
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
    for (auto _ : state) {
        auto start = Clock::now();
        if (kitchen::buildRequisition(db, plan))
            state.SkipWithError("the requisition was refused");
        program += Clock::now() - start;
        start = Clock::now();
        rawRequisition(db.handle(), plan);
        raw += Clock::now() - start;
    }
    if (db.openRecordset(QStringLiteral("SELECT COUNT(*) FROM treb")).longValue(0) != Products)
        state.SkipWithError("the requisition does not hold every product");
    state.counters["program_ms"] = perIteration(program, state);
    state.counters["raw_ms"] = perIteration(raw, state);
    state.counters["ratio"] = perIteration(program, state) / perIteration(raw, state);
}
BENCHMARK(BM_RequisitionVsRaw)->Unit(benchmark::kMillisecond)->Iterations(30);

}
