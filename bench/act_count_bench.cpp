// A count changed in the transfer act window on an act of 2,000 lines: "ИЗМЕНИТЬ" of the line
// dialog writes the line, reads the act's lines anew keeping the line just counted, and shows the
// act's total. The bare engine's baseline, timed in the same iteration, updates that line in a
// transaction, reads the list's texts and sums the total.

#include "raw_engine.h"
#include "tries.h"

#include "app/databases.h"
#include "app/form1.h"
#include "app/modules.h"
#include "platform/paths.h"
#include "shift/form10.h"
#include "shift/form9.h"
#include "store/fixtures.h"

#include <QCoreApplication>
#include <QDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

constexpr int kActLines = 2000;
constexpr int kCountedRow = 1200;

void rawCount(sqlite3* db, const QString& table, qint64 lineId, const char* quantity)
{
    raw::exec(db, "BEGIN");
    const QByteArray select = QStringLiteral("SELECT kc FROM %1 WHERE id=?").arg(table).toUtf8();
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, select.constData(), -1, &statement, nullptr);
    sqlite3_bind_int64(statement, 1, lineId);
    const sqlite3_int64 price = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : 0;
    sqlite3_finalize(statement);
    const QByteArray update = QStringLiteral("UPDATE %1 SET kk=?, summa=? WHERE id=?").arg(table).toUtf8();
    sqlite3_prepare_v2(db, update.constData(), -1, &statement, nullptr);
    sqlite3_bind_text(statement, 1, quantity, -1, SQLITE_STATIC);
    sqlite3_bind_int64(statement, 2, price * 3);
    sqlite3_bind_int64(statement, 3, lineId);
    sqlite3_step(statement);
    sqlite3_finalize(statement);
    raw::exec(db, "COMMIT");
    raw::readAllTexts(db, QStringLiteral("SELECT * FROM %1 ORDER BY id").arg(table).toUtf8().constData());
    raw::readAllTexts(db, QStringLiteral("SELECT SUM(summa) FROM %1").arg(table).toUtf8().constData());
}

}

static void BM_ActCountKeptVsRaw(benchmark::State& state)
{
    Forms::unloadAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    closeDatabases();
    QDir(Paths::dataFolder()).removeRecursively();
    Модуль3::CreateSettingsStore();
    Fixtures::Options options;
    options.lots = kActLines * 3 / 2;
    options.movements = 0;
    Fixtures::createMainDatabase(Paths::mainDatabasePath(), options);
    Forms::get<Form1>();
    Form9* window = Forms::get<Form9>();
    window->Show();
    window->Command1_Click(); // "НОВЫЙ ДОКУМЕНТ"
    window->Command5_Click(); // "ЗАПОЛНИТЬ": a line per lot
    const QString number = window->Label1->Caption();
    const QString table = Database::docTable(number);
    // The stock gives somewhat more lines than the act is to have: the rest are let go.
    mainDatabase().execute(QStringLiteral("DELETE FROM %1 WHERE id NOT IN (SELECT id FROM %1 ORDER BY id LIMIT %2)")
                               .arg(table)
                               .arg(kActLines));
    window->Label1->setCaption(QString());
    window->Label1->setCaption(number);
    DataGrid* lines = window->DataGrid1;
    if (lines->RowCount() != kActLines) {
        state.SkipWithError("the act was not filled with the stock");
        return;
    }
    sqlite3* db = mainDatabase().handle();
    std::vector<bench::Clock::duration> program, bare;
    bool kept = true;
    for (auto _ : state) {
        // The dialog is opened on the line as Enter opens it; only its "ИЗМЕНИТЬ" is timed.
        lines->pickRow(kCountedRow);
        Form10* dialog = Forms::find<Form10>();
        if (!dialog) {
            state.SkipWithError("the line dialog did not open");
            return;
        }
        const qint64 lineId = dialog->Label2->Caption().toLongLong();
        dialog->Text4->setText(QStringLiteral("2"));
        const auto start = bench::Clock::now();
        dialog->Command1_Click();
        const auto middle = bench::Clock::now();
        rawCount(db, table, lineId, "3");
        const auto end = bench::Clock::now();
        kept = kept && lines->Row() == kCountedRow;
        program.push_back(middle - start);
        bare.push_back(end - middle);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    if (!kept)
        state.SkipWithError("the counted line was not kept current");
    const double programMs = bench::medianMs(program);
    const double bareMs = bench::medianMs(bare);
    state.counters["program_ms"] = programMs;
    state.counters["raw_ms"] = bareMs;
    state.counters["ratio"] = programMs / bareMs;
    state.counters["lines"] = lines->RowCount();
    // The act is given up, so that no later benchmark finds it begun.
    window->Command3_Click();
    window->Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(BM_ActCountKeptVsRaw)->Unit(benchmark::kMillisecond)->Iterations(20);
