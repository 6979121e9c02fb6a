// The main window's stock list reload and product card pick over a large
// storeroom, beside the same queries through the bare engine in one run.
// The counter "ratio" is the window's time over the engine's.

#include "raw_engine.h"

#include "app/form1.h"
#include "app/databases.h"
#include "app/modules.h"
#include "platform/paths.h"
#include "store/fixtures.h"

#include <QDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <sqlite3.h>

namespace {

using Clock = std::chrono::steady_clock;

// A storeroom of 10,000 lots and 100,000 movements at the program's own path.
Form1* mainWindowOverLargeStore()
{
    static Form1* main = [] {
        // The program's connection, left open by an earlier benchmark, would name a file replaced here.
        closeDatabases();
        QDir(Paths::dataFolder()).removeRecursively();
        Модуль3::CreateSettingsStore();
        Fixtures::createMainDatabase(Paths::mainDatabasePath(), Fixtures::Options{10000, 100000, 6, 1});
        return Forms::get<Form1>();
    }();
    return main;
}

struct Timing {
    Clock::duration window{};
    Clock::duration raw{};
    void report(benchmark::State& state) const
    {
        const auto ms = [&](Clock::duration d) {
            return std::chrono::duration<double, std::milli>(d).count() / double(state.iterations());
        };
        state.counters["window_ms"] = ms(window);
        state.counters["raw_ms"] = ms(raw);
        state.counters["ratio"] = ms(window) / ms(raw);
    }
};

void BM_ProductListReloadVsRaw(benchmark::State& state)
{
    Form1* main = mainWindowOverLargeStore();
    Database& db = mainDatabase();
    Timing timing;
    for (auto _ : state) {
        const auto start = Clock::now();
        main->ReloadProductGrid();
        const auto middle = Clock::now();
        const int rows = raw::readAllTexts(db.handle(), "SELECT * FROM sklad ORDER BY name, id");
        const auto end = Clock::now();
        if (rows != main->DataGrid1->RowCount())
            state.SkipWithError("the two reads differ");
        timing.window += middle - start;
        timing.raw += end - middle;
    }
    timing.report(state);
}
BENCHMARK(BM_ProductListReloadVsRaw)->Unit(benchmark::kMillisecond);

void BM_ProductCardPickVsRaw(benchmark::State& state)
{
    Form1* main = mainWindowOverLargeStore();
    Database& db = mainDatabase();
    Timing timing;
    int row = 0;
    for (auto _ : state) {
        row = (row + 997) % main->DataGrid1->RowCount();
        main->DataGrid1->pickRow(row);
        const QString id = main->DataGrid1->cellText(0);
        const QString name = main->DataGrid1->cellText(1);
        const auto start = Clock::now();
        main->ShowProductCard();
        const auto middle = Clock::now();
        raw::readAllTexts(db.handle(), "SELECT * FROM sklad WHERE id=?", id);
        // The day's movements in the order they were booked, as the card lists them.
        const int receipts
            = raw::readAllTexts(db.handle(), "SELECT * FROM prihod WHERE name=? ORDER BY date DESC, id", name);
        raw::readAllTexts(db.handle(), "SELECT * FROM rashod WHERE name=? ORDER BY date DESC, id", name);
        const auto end = Clock::now();
        if (receipts != main->DataGrid2->RowCount())
            state.SkipWithError("the two reads differ");
        timing.window += middle - start;
        timing.raw += end - middle;
    }
    timing.report(state);
}
BENCHMARK(BM_ProductCardPickVsRaw)->Unit(benchmark::kMillisecond);

}
