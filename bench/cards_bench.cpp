// "ПЕРЕРАСЧЕТ   ВСЕХ   БЛЮД": every calculation card repriced from the stock, 500 cards of
// 15 lines against 10,000 lots, beside the same reads and writes done straight through SQLite.

#include "kitchen/calc_cards.h"
#include "kitchen/card_fixtures.h"
#include "kitchen/costing.h"
#include "app/databases.h"
#include "platform/paths.h"
#include "store/fixtures.h"
#include "store/recordset.h"

#include <QSet>
#include <benchmark/benchmark.h>
#include <chrono>
#include "raw_engine.h"

#include <sqlite3.h>

namespace {

using raw::Statement;
using raw::exec;

using namespace kitchen;

constexpr int Lots = 10000;
constexpr int Cards = 500;
constexpr int Lines = 15;



// The same run through the bare engine in one transaction: the stock, the headers and the change
// list read once, then per card the lines read and repriced, and the header and the change list
// written.
void rawRecalculation(sqlite3* db)
{
    exec(db, "BEGIN");
    QHash<QString, std::int64_t> weighed, pieces;
    {
        Statement lots(db, QStringLiteral("SELECT name, ei, kc FROM sklad"));
        while (lots.step()) {
            auto& prices = lots.text(1) == QStringLiteral("шт") ? pieces : weighed;
            const QString key = lots.text(0).toUpper();
            const std::int64_t price = lots.integer(2);
            auto found = prices.find(key);
            if (found == prices.end())
                prices.insert(key, price);
            else if (*found < price)
                *found = price;
        }
    }
    struct Header {
        QString number;
        QString markup;
        bool rubles;
        std::int64_t cost, price;
    };
    std::vector<Header> headers;
    {
        Statement rows(db, QStringLiteral("SELECT vnum, nac, round, ssn, cenap FROM kkarta ORDER BY id"));
        while (rows.step())
            headers.push_back({ rows.text(0), rows.text(1), rows.integer(2) == 1, rows.integer(3), rows.integer(4) });
    }
    QSet<QString> listed;
    {
        Statement rows(db, QStringLiteral("SELECT vnum FROM izmen"));
        while (rows.step())
            listed.insert(rows.text(0));
    }
    Statement header(db, QStringLiteral("UPDATE kkarta SET nac=?, round=?, snac=?, ssn=?, cenap=? WHERE vnum=?"));
    Statement relist(db, QStringLiteral("UPDATE izmen SET nac=? WHERE vnum=?"));
    Statement list(db, QStringLiteral("INSERT INTO izmen (name, vnum, vihod, nac) VALUES (?, ?, ?, ?)"));
    for (const Header& card : headers) {
        const QString table = Database::docTable(card.number);
        Statement lines(db, QStringLiteral("SELECT id, name, norm, cena, summa, ei FROM ") + table);
        Statement update(db, QStringLiteral("UPDATE %1 SET cena=?, summa=? WHERE id=?").arg(table));
        Money cost;
        while (lines.step()) {
            const QString unit = lines.text(5);
            const auto& prices = unit == QStringLiteral("шт") ? pieces : weighed;
            Money sum = Money::fromRaw(lines.integer(4));
            const auto found = prices.constFind(lines.text(1).toUpper());
            if (found != prices.constEnd()) {
                const Money price = Money::fromRaw(*found);
                const Money newSum = lineSum(price, normOf(lines.text(2)), unit);
                if (price.raw() != lines.integer(3) || newSum != sum)
                    update.bind(1, price.raw()).bind(2, newSum.raw()).bind(3, lines.integer(0)).run();
                sum = newSum;
            }
            cost += sum;
        }
        const Costing costing = costCard(cost, *Markup::parse(card.markup), card.rubles);
        if (costing.cost.raw() != card.cost || costing.salePrice.raw() != card.price) {
            header.bind(1, card.markup)
                .bind(2, std::int64_t(card.rubles ? 1 : 0))
                .bind(3, costing.texts().markupSum)
                .bind(4, costing.cost.raw())
                .bind(5, costing.salePrice.raw())
                .bind(6, card.number)
                .run();
            if (listed.contains(card.number))
                relist.bind(1, card.markup).bind(2, card.number).run();
            else
                list.bind(1, QStringLiteral("БЛЮДО")).bind(2, card.number).bind(3, QStringLiteral("250")).bind(4, card.markup).run();
        }
    }
    exec(db, "COMMIT");
}

// Every lot a kopeck dearer: every line of every card is repriced by the next run.
void raisePrices(Database& db) { db.execute(QStringLiteral("UPDATE sklad SET kc = kc + 100")); }

// Each iteration raises the prices and recalculates every card through the program, then raises
// them again and does the same work through the bare engine. The counter "ratio" is the program's
// time over the engine's.
void BM_RecalculateAllCardsVsRaw(benchmark::State& state)
{
    // The program's connection, left open by an earlier benchmark, would name a file replaced here.
    closeDatabases();
    Paths::ensureFolder(Paths::mainDatabaseFolder());
    Database db = Fixtures::createMainDatabase(Paths::mainDatabasePath(), Fixtures::Options { Lots, 2000, 6, 11 });
    Fixtures::fillCards(db, { Cards, Lines, 5 });
    using Clock = std::chrono::steady_clock;
    Clock::duration program {}, raw {};
    for (auto _ : state) {
        state.PauseTiming();
        raisePrices(db);
        state.ResumeTiming();
        auto start = Clock::now();
        auto run = recalculateAllCards(db);
        program += Clock::now() - start;
        if (!std::holds_alternative<RecalculationRun>(run) || std::get<RecalculationRun>(run).changed != Cards)
            state.SkipWithError("the run did not reprice every card");

        state.PauseTiming();
        raisePrices(db);
        state.ResumeTiming();
        start = Clock::now();
        rawRecalculation(db.handle());
        raw += Clock::now() - start;
    }
    const auto ms = [&](Clock::duration d) {
        return std::chrono::duration<double, std::milli>(d).count() / double(state.iterations());
    };
    state.counters["program_ms"] = ms(program);
    state.counters["raw_ms"] = ms(raw);
    state.counters["ratio"] = ms(program) / ms(raw);
}
BENCHMARK(BM_RecalculateAllCardsVsRaw)->Unit(benchmark::kMillisecond)->Iterations(5);

}
