// The storeroom of some years: 10,000 lots of about 1,500 products, 1,000,000 movements and up to
// 30,000 document tables. The actions a user repeats all day (a pick in the stock list, a reload
// of the list, entering an outgoing line, posting an invoice) timed on such files, each beside the
// same action on a smaller file and beside the same reads and writes straight through SQLite, in
// the same iteration. Counters ending in "_ms" are milliseconds per action.

#include "document_tables.h"
#include "tries.h"

#include "app/product_card.h"
#include "invoices/invoice_document.h"
#include "invoices/outgoing_lines.h"
#include "invoices/outgoing_posting.h"
#include "invoices/stock.h"
#include "platform/datagrid.h"
#include "store/fixtures.h"
#include "store/recordset.h"
#include "store/schema.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <map>
#include <sqlite3.h>

namespace {

using Clock = std::chrono::steady_clock;
using namespace invoices;

constexpr int Lots = 10000;
constexpr int Names = 1500;

using bench::medianMs;
using bench::ms;

QString folder()
{
    static const QString path = [] {
        const QString dir = QDir::homePath() + QStringLiteral("/engine_bench");
        QDir().mkpath(dir);
        return dir;
    }();
    return path;
}

// A storeroom file of 10,000 lots and `movements` movements, built once per run.
QString storeroom(int movements)
{
    static std::map<int, QString> built;
    if (auto found = built.find(movements); found != built.end())
        return found->second;
    const QString path = folder() + QStringLiteral("/m%1.mdb").arg(movements);
    Fixtures::createMainDatabase(path,
        Fixtures::Options { .lots = Lots, .movements = movements, .staff = 6, .seed = 3, .names = Names });
    return built[movements] = path;
}

// The same storeroom with `tables` posted outgoing invoices of three lines, each in its table, as
// the program leaves the file from its first start on.
QString withDocumentTables(int movements, int tables)
{
    static std::map<std::pair<int, int>, QString> built;
    if (auto found = built.find({ movements, tables }); found != built.end())
        return found->second;
    const QString path = folder() + QStringLiteral("/m%1_t%2.mdb").arg(movements).arg(tables);
    QFile::remove(path);
    QFile::copy(storeroom(movements), path);
    Database db = Database::open(path);
    bench::addPostedOutgoingInvoices(db, tables);
    Schema::dropFinishedNumbering(db);
    return built[{ movements, tables }] = path;
}

// ---- the bare engine -------------------------------------------------------------------------

class Statement {
public:
    Statement(sqlite3* db, const QString& sql)
    {
        const QByteArray utf8 = sql.toUtf8();
        sqlite3_prepare_v2(db, utf8.constData(), -1, &m_statement, nullptr);
    }
    ~Statement() { sqlite3_finalize(m_statement); }
    Statement& bind(int index, const QString& text)
    {
        const QByteArray utf8 = text.toUtf8();
        sqlite3_bind_text(m_statement, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& bind(int index, std::int64_t value)
    {
        sqlite3_bind_int64(m_statement, index, value);
        return *this;
    }
    bool step() { return sqlite3_step(m_statement) == SQLITE_ROW; }
    void run()
    {
        sqlite3_step(m_statement);
        sqlite3_reset(m_statement);
    }
    void reset() { sqlite3_reset(m_statement); }
    QString text(int column) const
    {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column)),
            sqlite3_column_bytes(m_statement, column));
    }
    std::int64_t integer(int column) const { return sqlite3_column_int64(m_statement, column); }
    // Every row as the texts of its columns, as a grid keeps them.
    int readAll()
    {
        std::vector<QString> texts;
        const int columns = sqlite3_column_count(m_statement);
        int rows = 0;
        while (step()) {
            for (int c = 0; c < columns; ++c)
                texts.push_back(text(c));
            ++rows;
        }
        reset();
        benchmark::DoNotOptimize(texts);
        return rows;
    }

private:
    sqlite3_stmt* m_statement = nullptr;
};

// ---- the actions -----------------------------------------------------------------------------

// Lots of "кг" with enough on hand, one per product name, spread over the stock.
std::vector<IssueBatch> batchesToIssue(Database& db, int count)
{
    std::vector<IssueBatch> batches;
    QStringList names;
    for (const StockLot& lot : readStockLots(db)) {
        if (lot.unit != QStringLiteral("кг") || lot.onHand() < Quantity::fromInt(5) || names.contains(lot.name))
            continue;
        names << lot.name;
        batches.push_back({ lot.name, lot.unit, lot.grams, lot.unitPrice });
        if (int(batches.size()) == count)
            break;
    }
    return batches;
}

// A pick in the stock list: the lot, the card and both movement grids, as the main window fills them.
struct CardPick {
    DataGrid receipts { nullptr };
    DataGrid issues { nullptr };
    void operator()(Database& db, qint64 lotId)
    {
        const std::optional<StockLot> lot = readStockLot(db, lotId);
        benchmark::DoNotOptimize(ProductCardFor(*lot));
        for (auto [grid, table] : { std::pair { &receipts, "prihod" }, std::pair { &issues, "rashod" } })
            grid->bind(db.openRecordset(
                QStringLiteral("SELECT * FROM %1 WHERE name=? ORDER BY date DESC, id").arg(QLatin1String(table)),
                { lot->name }));
    }
};

struct RawCardPick {
    Statement lot, receipts, issues;
    explicit RawCardPick(sqlite3* db)
        : lot(db, QStringLiteral("SELECT id, name, ei, em, ec, kc, kk, kat FROM sklad WHERE id=?"))
        , receipts(db, QStringLiteral("SELECT * FROM prihod WHERE name=? ORDER BY date DESC, id"))
        , issues(db, QStringLiteral("SELECT * FROM rashod WHERE name=? ORDER BY date DESC, id"))
    {
    }
    void operator()(qint64 lotId)
    {
        lot.bind(1, std::int64_t(lotId));
        lot.step();
        const QString name = lot.text(1);
        lot.reset();
        receipts.bind(1, name).readAll();
        issues.bind(1, name).readAll();
    }
};

// A reload of the whole stock list.
void reloadList(Database& db, DataGrid& grid)
{
    grid.bind(db.openRecordset(QStringLiteral("SELECT * FROM sklad ORDER BY name, id")));
}

// Lines of an outgoing invoice entered one after another, each checked against the stock.
Clock::duration enterLines(Database& db, const QString& number, const std::vector<IssueBatch>& batches, int count)
{
    const auto start = Clock::now();
    for (int i = 0; i < count; ++i)
        if (storeOutgoingLine(db, number, batches[std::size_t(i)], QStringLiteral("0.001")))
            throw std::runtime_error("a line was refused");
    return Clock::now() - start;
}

// The same reads and writes for each line through the bare engine: the invoice's lines, the
// lots of the product, the new line.
Clock::duration rawEnterLines(sqlite3* db, const QString& number, const std::vector<IssueBatch>& batches, int count)
{
    const QString table = Database::docTable(number);
    Statement lines(db, QStringLiteral("SELECT id, name, ei, col, em, cena, summa FROM %1 ORDER BY id").arg(table));
    Statement lots(db, QStringLiteral("SELECT id, name, ei, em, ec, kc, kk, kat FROM sklad WHERE name IN (?) ORDER BY id"));
    Statement insert(db,
        QStringLiteral("INSERT INTO %1 (name, ei, col, em, cena, summa) VALUES (?, ?, ?, NULL, ?, ?)").arg(table));
    const auto start = Clock::now();
    for (int i = 0; i < count; ++i) {
        const IssueBatch& batch = batches[std::size_t(i)];
        lines.readAll();
        lots.bind(1, batch.name);
        Quantity onHand;
        while (lots.step())
            if (lots.integer(4) == batch.unitPrice.raw())
                onHand = Quantity::fromDecimalText(lots.text(6));
        lots.reset();
        if (onHand < Quantity::fromRaw(1000))
            throw std::runtime_error("no stock");
        insert.bind(1, batch.name)
            .bind(2, batch.unit)
            .bind(3, QStringLiteral("0.001"))
            .bind(4, batch.unitPrice.raw())
            .bind(5, batch.unitPrice.times(Quantity::fromRaw(1000), 2, Rounding::HalfToEven).raw())
            .run();
    }
    return Clock::now() - start;
}

Clock::duration postOutgoing(Database& db, const std::vector<IssueBatch>& batches)
{
    const QString number = beginDocument(db, outgoingInvoice(), Date::today());
    enterLines(db, number, batches, int(batches.size()));
    const auto start = Clock::now();
    if (postOutgoingInvoice(db, { number, QStringLiteral("КУХНЯ"), QStringLiteral("ПЕТРОВ") }))
        throw std::runtime_error("the invoice was refused");
    return Clock::now() - start;
}

// ---- benchmarks ------------------------------------------------------------------------------

// Every action on a file of `tables` document tables beside the same action on the file without
// them (both with 1,000,000 movements), and beside the bare engine on the larger file. Each
// counter compares the middle tries of the two.
void BM_ActionsAtDocumentTables(benchmark::State& state)
{
    const int tables = int(state.range(0));
    Database none = Database::open(withDocumentTables(1000000, 0));
    Database many = Database::open(withDocumentTables(1000000, tables));
    const std::vector<IssueBatch> batches = batchesToIssue(none, 30);
    const std::vector<StockLot> lots = readStockLots(none);
    CardPick pick;
    RawCardPick rawPick(many.handle());
    DataGrid list(nullptr);
    enum { Pick, Reload, Entry, Posting, Count };
    std::vector<Clock::duration> onNone[Count], onMany[Count], raw[Count], warmPick;
    std::size_t next = 0;
    for (auto _ : state) {
        const qint64 lotId = lots[(next++ * 7919) % lots.size()].id;
        // The two files take turns at going first.
        Database* const turns[2] = { next % 2 ? &none : &many, next % 2 ? &many : &none };
        for (Database* db : turns) {
            std::vector<Clock::duration>* into = db == &none ? onNone : onMany;
            auto start = Clock::now();
            pick(*db, lotId);
            into[Pick].push_back(Clock::now() - start);
            start = Clock::now();
            reloadList(*db, list);
            into[Reload].push_back(Clock::now() - start);
            const QString number = beginDocument(*db, outgoingInvoice(), Date::today());
            enterLines(*db, number, batches, 29);
            into[Entry].push_back(enterLines(*db, number, { batches.begin() + 29, batches.end() }, 1));
            cancelDocument(*db, outgoingInvoice(), number);
            into[Posting].push_back(postOutgoing(*db, batches));
        }
        // The bare engine reads the lot the program has just read; the program then reads it
        // again, so that both are compared on pages equally warm.
        auto start = Clock::now();
        rawPick(lotId);
        raw[Pick].push_back(Clock::now() - start);
        start = Clock::now();
        pick(many, lotId);
        warmPick.push_back(Clock::now() - start);
        Statement wholeList(many.handle(), QStringLiteral("SELECT * FROM sklad ORDER BY name, id"));
        start = Clock::now();
        wholeList.readAll();
        raw[Reload].push_back(Clock::now() - start);
        const QString number = beginDocument(many, outgoingInvoice(), Date::today());
        enterLines(many, number, batches, 29);
        raw[Entry].push_back(rawEnterLines(many.handle(), number, { batches.begin() + 29, batches.end() }, 1));
        cancelDocument(many, outgoingInvoice(), number);
    }
    const char* names[Count] = { "pick", "reload", "entry", "posting" };
    for (int a = 0; a < Count; ++a) {
        state.counters[std::string(names[a]) + "_ms"] = medianMs(onMany[a]);
        state.counters[std::string(names[a]) + "_vs_none"] = medianMs(onMany[a]) / medianMs(onNone[a]);
        if (a != Posting && a != Pick)
            state.counters[std::string(names[a]) + "_vs_raw"] = medianMs(onMany[a]) / medianMs(raw[a]);
    }
    state.counters["pick_vs_raw"] = medianMs(warmPick) / medianMs(raw[Pick]);
}
BENCHMARK(BM_ActionsAtDocumentTables)->Arg(10000)->Arg(30000)->Unit(benchmark::kMillisecond)->Iterations(40);

// A pick in the stock list at 1,000,000 movements beside the same pick at 100,000, and beside the
// bare engine at 1,000,000.
void BM_CardPickAtMovements(benchmark::State& state)
{
    Database small = Database::open(storeroom(100000));
    Database large = Database::open(storeroom(1000000));
    const std::vector<StockLot> lots = readStockLots(large);
    CardPick pick;
    RawCardPick rawPick(large.handle());
    Clock::duration onSmall {}, onLarge {}, raw {}, warm {};
    std::size_t next = 0;
    for (auto _ : state) {
        const qint64 lotId = lots[(next++ * 7919) % lots.size()].id;
        auto start = Clock::now();
        pick(small, lotId);
        onSmall += Clock::now() - start;
        start = Clock::now();
        pick(large, lotId);
        onLarge += Clock::now() - start;
        start = Clock::now();
        rawPick(lotId);
        raw += Clock::now() - start;
        start = Clock::now();
        pick(large, lotId);
        warm += Clock::now() - start;
    }
    const double n = double(state.iterations());
    state.counters["pick_100k_ms"] = ms(onSmall) / n;
    state.counters["pick_1m_ms"] = ms(onLarge) / n;
    state.counters["1m_vs_100k"] = ms(onLarge) / ms(onSmall);
    state.counters["1m_vs_raw"] = ms(warm) / ms(raw); // both on the pages the first pick read
}
BENCHMARK(BM_CardPickAtMovements)->Unit(benchmark::kMillisecond)->Iterations(200);

// Entering the lines of an outgoing invoice of 30 lines beside one of 3, at 10,000 lots and
// 10,000 document tables: each line costs about the same however many came before it.
void BM_OutgoingLineEntry(benchmark::State& state)
{
    Database db = Database::open(withDocumentTables(1000000, 10000));
    const std::vector<IssueBatch> batches = batchesToIssue(db, 30);
    Clock::duration three {}, thirty {}, rawThirty {};
    for (auto _ : state) {
        for (auto [count, into] : { std::pair { 3, &three }, std::pair { 30, &thirty } }) {
            const QString number = beginDocument(db, outgoingInvoice(), Date::today());
            *into += enterLines(db, number, batches, count);
            cancelDocument(db, outgoingInvoice(), number);
        }
        const QString number = beginDocument(db, outgoingInvoice(), Date::today());
        rawThirty += rawEnterLines(db.handle(), number, batches, 30);
        cancelDocument(db, outgoingInvoice(), number);
    }
    const double n = double(state.iterations());
    state.counters["3_lines_ms"] = ms(three) / n;
    state.counters["30_lines_ms"] = ms(thirty) / n;
    state.counters["30_vs_3"] = ms(thirty) / ms(three);
    state.counters["30_vs_raw"] = ms(thirty) / ms(rawThirty);
}
BENCHMARK(BM_OutgoingLineEntry)->Unit(benchmark::kMillisecond)->Iterations(40);

}
