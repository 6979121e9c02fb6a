/*
 * Times a full read of the stock table of a new file of 10,000 lots in two ways in each iteration:
 * through the program's Recordset layer and through plain SQLite calls on the same connection.
 * Both readers fold every row into the same LotTotals, so the benchmark can compare the two
 * results and mark the run failed when they disagree, instead of timing two different reads. The
 * counters report each path's mean milliseconds per iteration and their ratio.
 */
#include "store/fixtures.h"
#include "store/recordset.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <sqlite3.h>

namespace {

constexpr int Lots = 10000;

// What a window takes from each stock lot: the texts, the money and the quantity.
struct LotTotals {
    std::int64_t ids = 0;
    std::int64_t textChars = 0;
    Money value;
};

// Reads columns by position: 0 is summed as an id, and 1, 2, 3 and 7 are counted as text lengths.
// Value adds money(5) times quantity(6), plus money(4).
LotTotals readThroughRecordset(Database& db)
{
    LotTotals totals;
    Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM sklad"));
    for (; !rs.eof(); rs.MoveNext()) {
        totals.ids += rs.longValue(0);
        totals.textChars += rs.text(1).size() + rs.text(2).size() + rs.text(3).size() + rs.text(7).size();
        totals.value += rs.money(5).times(rs.quantity(6)) + rs.money(4);
    }
    return totals;
}

// Folds the rows exactly as readThroughRecordset does, but with raw calls. Money columns come in
// as raw integers through Money::fromRaw, and column 6 is parsed from its decimal text.
LotTotals readThroughSqlite(sqlite3* db)
{
    LotTotals totals;
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM sklad", -1, &statement, nullptr);
    // Passing the byte count converts the UTF-8 column without depending on a terminator, and it
    // yields an empty text for NULL.
    const auto text = [&](int column) {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)),
                                 sqlite3_column_bytes(statement, column));
    };
    while (sqlite3_step(statement) == SQLITE_ROW) {
        totals.ids += sqlite3_column_int64(statement, 0);
        totals.textChars += text(1).size() + text(2).size() + text(3).size() + text(7).size();
        totals.value += Money::fromRaw(sqlite3_column_int64(statement, 5)).times(Quantity::fromDecimalText(text(6)))
            + Money::fromRaw(sqlite3_column_int64(statement, 4));
    }
    sqlite3_finalize(statement);
    return totals;
}

// Reading 10,000 stock lots through Recordset and through the bare engine in the same run;
// the counter "ratio" is the layer's time over the engine's.
void BM_ReadSkladRecordsetVsRaw(benchmark::State& state)
{
    // The folder and the BG.mdb file in it are removed when dir leaves scope at the end of the
    // benchmark.
    QTemporaryDir dir;
    Database db = Fixtures::createMainDatabase(dir.filePath(QStringLiteral("BG.mdb")),
                                               Fixtures::Options{Lots, 0, 0, 7});
    using Clock = std::chrono::steady_clock;
    Clock::duration layer{}, raw{};
    for (auto _ : state) {
        auto start = Clock::now();
        LotTotals viaLayer = readThroughRecordset(db);
        auto middle = Clock::now();
        LotTotals viaEngine = readThroughSqlite(db.handle());
        auto end = Clock::now();
        benchmark::DoNotOptimize(viaLayer);
        benchmark::DoNotOptimize(viaEngine);
        // Only value and text length are compared. The summed ids are carried in LotTotals but are
        // not checked.
        if (viaLayer.value != viaEngine.value || viaLayer.textChars != viaEngine.textChars)
            state.SkipWithError("the two reads differ");
        layer += middle - start;
        raw += end - middle;
    }
    // Gives the mean per iteration. For example, 500 ms in total over 10 iterations reports 50.
    const auto ms = [&](Clock::duration d) {
        return std::chrono::duration<double, std::milli>(d).count() / double(state.iterations());
    };
    state.counters["recordset_ms"] = ms(layer);
    state.counters["raw_ms"] = ms(raw);
    state.counters["ratio"] = ms(layer) / ms(raw);
}
BENCHMARK(BM_ReadSkladRecordsetVsRaw)->Unit(benchmark::kMillisecond);

}
