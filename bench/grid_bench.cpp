// Rebinding a grid to a result of 10,000 stock rows, as every reload of the
// main window's product list does.

#include "platform/datagrid.h"

#include <benchmark/benchmark.h>

static GridSnapshot stockRows(int rows)
{
    GridSnapshot s;
    s.fields = {"id", "name", "ei", "em", "ec", "kc", "kk", "kat"};
    s.cells.reserve(size_t(rows) * 8);
    for (int i = 1; i <= rows; ++i)
        s.addRow({QString::number(i), QStringLiteral("ПРОДУКТ %1").arg(i), "кг", "", "12,5", "12,5", "3.25",
                  "ОВОЩИ И ФРУКТЫ"});
    return s;
}

static void BM_GridRebind10k(benchmark::State& state)
{
    DataGrid grid(nullptr);
    grid.resize(537, 641);
    grid.show();
    const GridSnapshot rows = stockRows(10000);
    for (auto _ : state) {
        grid.setSnapshot(rows);
        grid.Columns(3).setWidth(0);
        grid.Columns(5).setCaption("цена за кг(шт)").setWidth(900);
        grid.repaint();
    }
}
BENCHMARK(BM_GridRebind10k)->Unit(benchmark::kMillisecond);
