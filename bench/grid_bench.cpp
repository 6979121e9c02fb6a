// Rebinding a grid to 10,000 stock rows, as every reload of the main window's
// product list does: the query, the snapshot of display texts and the layout.

#include "platform/datagrid.h"
#include "store/fixtures.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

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
