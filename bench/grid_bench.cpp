// Rebinding a grid to 10,000 stock rows, as every reload of the main window's
// product list does: the query, the snapshot of display texts and the layout; and the
// stock signal reloading every open window that lists the stock.

#include "raw_engine.h"
#include "tries.h"

#include "app/data_signals.h"
#include "app/databases.h"
#include "app/form1.h"
#include "app/modules.h"
#include "invoices/form17.h"
#include "invoices/form7.h"
#include "platform/datagrid.h"
#include "platform/paths.h"
#include "store/fixtures.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <vector>

static void BM_GridRebindSklad10k(benchmark::State& state)
{
    QTemporaryDir dir;
    Fixtures::Options options;
    options.lots = 10000;
    options.movements = 0;
    Database db = Fixtures::createMainDatabase(dir.filePath("BG.mdb"), options);
    DataGrid grid(nullptr);
    grid.resize(537, 641);
    grid.show();
    for (auto _ : state) {
        grid.bind(db.openRecordset("SELECT * FROM sklad ORDER BY name"));
        grid.Columns(3).setWidth(0);
        grid.Columns(5).setCaption("цена за кг(шт)").setWidth(900);
        grid.repaint();
    }
    state.counters["rows"] = grid.RowCount();
}
BENCHMARK(BM_GridRebindSklad10k)->Unit(benchmark::kMillisecond);

// The stock signal over a storeroom of 10,000 lots with three windows open that list the stock:
// the main window, the incoming and the issue invoice windows. Each reloads its list with one
// query; the raw baseline reads the same query's texts once per window through the bare engine,
// in the same iteration. The counter "ratio" is the signal's time over the baseline's.
namespace {

int readStockTexts(sqlite3* db)
{
    return raw::readAllTexts(db, "SELECT * FROM sklad ORDER BY name, id");
}

// The windows alive that list the stock: an unloaded window that the event loop has not yet
// deleted still listens to the stock signal and would be measured too.
int stockListWindows()
{
    int windows = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (qobject_cast<Form1*>(widget) || qobject_cast<Form7*>(widget) || qobject_cast<Form17*>(widget))
            ++windows;
    return windows;
}

}

static void BM_StockSignalOpenWindows10kVsRaw(benchmark::State& state)
{
    // The same storeroom as the main window's own benchmarks, at the program's path; a main
    // window they opened is taken over as it is.
    if (!Forms::find<Form1>()) {
        closeDatabases();
        QDir(Paths::dataFolder()).removeRecursively();
        Модуль3::CreateSettingsStore();
        Fixtures::createMainDatabase(Paths::mainDatabasePath(), Fixtures::Options { 10000, 100000, 6, 1 });
    }
    Form1* main = Forms::get<Form1>();
    Form7* incoming = Forms::get<Form7>();
    Form17* issue = Forms::get<Form17>();
    if (!incoming || !issue) {
        state.SkipWithError("a window refused to open");
        return;
    }
    if (stockListWindows() != 3) {
        state.SkipWithError("other windows than the three listen to the stock signal");
        return;
    }
    Database& db = mainDatabase();
    bench::Clock::duration signal {}, raw {};
    for (auto _ : state) {
        const auto start = bench::Clock::now();
        announceStockChanged();
        const auto middle = bench::Clock::now();
        int rows = 0;
        for (int window = 0; window < 3; ++window)
            rows = readStockTexts(db.handle());
        const auto end = bench::Clock::now();
        for (DataGrid* grid : { main->DataGrid1, incoming->DataGrid1, issue->DataGrid1 })
            if (grid->RowCount() != rows)
                state.SkipWithError("a window's list differs from the stock");
        signal += middle - start;
        raw += end - middle;
    }
    const double iterations = double(state.iterations());
    state.counters["signal_ms"] = bench::ms(signal) / iterations;
    state.counters["raw_ms"] = bench::ms(raw) / iterations;
    state.counters["ratio"] = bench::ms(signal) / bench::ms(raw);
    state.counters["rows"] = main->DataGrid1->RowCount();
    state.counters["windows"] = stockListWindows();
    // The event loop deletes an unloaded window as soon as it runs; here none runs between the
    // repetitions, so the deletions are let through at once.
    incoming->Unload();
    issue->Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(BM_StockSignalOpenWindows10kVsRaw)->Unit(benchmark::kMillisecond)->Iterations(10);
