// The start of the program on a storeroom of some years: the build-or-check of both files, the
// indexes and the first read of the stock list, on a file of 10,000 document tables beside the
// same file without them. Beside each start, the bare engine opens the same file and answers one
// query. The document tables make every connection read a larger schema: the counter
// "added_ratio" is what they add to the program's start over what they add to the bare open.
// The file is built as a run before the counters of applied documents were forgotten left it:
// "first_start_10k_ms" is the one start that forgets them, before the starts compared.

#include "document_tables.h"

#include "app/databases.h"
#include "app/startup.h"
#include "invoices/grid_window.h"
#include "platform/datagrid.h"
#include "platform/paths.h"
#include "store/fixtures.h"
#include "store/product_groups.h"

#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <sqlite3.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int DocumentTables = 10000;

// A data folder of its own for each storeroom: the start finds its file where it always does.
QString dataHome(int tables) { return QDir::homePath() + QStringLiteral("/start_bench/t%1").arg(tables); }

void useDataHome(int tables) { qputenv("XDG_DATA_HOME", dataHome(tables).toUtf8()); }

// 10,000 lots and 100,000 movements; with `tables` posted outgoing invoices of three lines.
void buildStoreroom(int tables)
{
    useDataHome(tables);
    QDir(dataHome(tables)).removeRecursively();
    Paths::ensureFolder(Paths::mainDatabaseFolder());
    Database db = Fixtures::createMainDatabase(Paths::mainDatabasePath(),
        Fixtures::Options { .lots = 10000, .movements = 100000, .staff = 6, .seed = 5, .names = 1500 });
    bench::addPostedOutgoingInvoices(db, tables);
}

// The program's start up to the main window's stock list.
Clock::duration programStart(DataGrid& list)
{
    closeDatabases();
    const auto start = Clock::now();
    if (!PrepareDatabases())
        throw std::runtime_error("the start refused its files");
    invoices::bindStock(&list, ProductGroups::All, {});
    const auto end = Clock::now();
    if (list.RowCount() == 0)
        throw std::runtime_error("the stock list stayed empty");
    closeDatabases();
    return end - start;
}

// The bare engine opens the file and reads the stock list as texts.
Clock::duration bareOpen()
{
    const QByteArray path = QFile::encodeName(Paths::mainDatabasePath());
    const auto start = Clock::now();
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    // The schema names the collation of the texts; a plain comparison stands in for the program's.
    sqlite3_create_collation(db, "RU", SQLITE_UTF8, nullptr, [](void*, int n1, const void* a, int n2, const void* b) {
        const int common = std::memcmp(a, b, std::size_t(std::min(n1, n2)));
        return common != 0 ? common : n1 - n2;
    });
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM sklad ORDER BY name, id", -1, &statement, nullptr);
    std::vector<QString> texts;
    const int columns = sqlite3_column_count(statement);
    while (sqlite3_step(statement) == SQLITE_ROW)
        for (int c = 0; c < columns; ++c)
            texts.push_back(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, c)),
                sqlite3_column_bytes(statement, c)));
    sqlite3_finalize(statement);
    sqlite3_close_v2(db);
    const auto end = Clock::now();
    if (texts.empty())
        throw std::runtime_error("the bare engine read no stock");
    benchmark::DoNotOptimize(texts);
    return end - start;
}

void BM_StartAtDocumentTables(benchmark::State& state)
{
    const QByteArray home = qgetenv("XDG_DATA_HOME");
    for (int tables : { 0, DocumentTables })
        buildStoreroom(tables);
    DataGrid list(nullptr);
    useDataHome(DocumentTables);
    const Clock::duration firstStart = programStart(list);
    Clock::duration program[2] {}, bare[2] {};
    int round = 0;
    for (auto _ : state) {
        // The two take turns at going first, so that neither always meets the pages the other read.
        const bool bareFirst = (++round % 2) == 0;
        for (int file = 0; file < 2; ++file) {
            useDataHome(file == 0 ? 0 : DocumentTables);
            if (bareFirst)
                bare[file] += bareOpen();
            program[file] += programStart(list);
            if (!bareFirst)
                bare[file] += bareOpen();
        }
    }
    qputenv("XDG_DATA_HOME", home);
    const auto ms = [&](Clock::duration d) {
        return std::chrono::duration<double, std::milli>(d).count() / double(state.iterations());
    };
    state.counters["start_0_ms"] = ms(program[0]);
    state.counters["start_10k_ms"] = ms(program[1]);
    state.counters["bare_0_ms"] = ms(bare[0]);
    state.counters["bare_10k_ms"] = ms(bare[1]);
    state.counters["first_start_10k_ms"] = std::chrono::duration<double, std::milli>(firstStart).count();
    state.counters["added_ratio"] = (ms(program[1]) - ms(program[0])) / (ms(bare[1]) - ms(bare[0]));
}
BENCHMARK(BM_StartAtDocumentTables)->Unit(benchmark::kMillisecond)->Iterations(10);

}
