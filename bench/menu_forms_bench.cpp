// The menu plan of 300 dishes (ten pages of ОП-2) and the requisition of 300
// products (six pages of ОП-3), each read from its table and printed to the
// "PDF-файл" device, beside a bare sqlite3 read of the same rows and the same
// marks drawn straight with QPainter on a QPdfWriter, in one iteration.

#include "platform/msgbox.h"
#include "platform/print_devices.h"
#include "platform/print_recorder.h"
#include "print/forms/op2.h"
#include "print/forms/op3.h"
#include "store/schema.h"

#include <QFile>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <functional>
#include <sqlite3.h>

namespace {

constexpr int Dishes = 300;
constexpr int Products = 300;
// Names the plan, and through Database::docTable also the table that holds its dish rows. The
// inserts and the raw query both use that table.
const QString PlanNumber = QStringLiteral("ПМ00001");

// A main database holding one menu plan and its requisition.
struct KitchenTables {
    // Declared before database because members are built in declaration order, so the directory
    // exists when database's initializer opens BG.mdb inside it. They are also destroyed in
    // reverse order, so the database is closed before the directory goes away.
    QTemporaryDir dir;
    Database database = Database::open(dir.filePath(QStringLiteral("BG.mdb")));

    KitchenTables()
    {
        Schema::createMainTables(database);
        // The inserts below leave id out, so the database fills it in. Every other column is set
        // explicitly in each row.
        database.createTable({PlanNumber,
                              {{QStringLiteral("id"), FieldType::Long, 0, true},
                               {QStringLiteral("name"), FieldType::Text, 50},
                               {QStringLiteral("numttk"), FieldType::Text, 10},
                               {QStringLiteral("vihod"), FieldType::Text, 10},
                               {QStringLiteral("col"), FieldType::Text, 10},
                               {QStringLiteral("cena"), FieldType::Currency},
                               {QStringLiteral("summa"), FieldType::Currency},
                               {QStringLiteral("numkk"), FieldType::Text, 10}}});
        // The requisition's rows go in treb, which the bare query for the requisition reads as
        // well.
        database.createTable({QStringLiteral("treb"),
                              {{QStringLiteral("id"), FieldType::Long, 0, true},
                               {QStringLiteral("name"), FieldType::Text, 30},
                               {QStringLiteral("col"), FieldType::Text, 12}}});
        // One transaction around all 600 inserts, committed once at the end, so they are not
        // written one statement at a time.
        Transaction transaction = database.transaction();
        // Row i gets numttk 100 + i and a raw summa of 5460000 + i, so dish 1 has numttk "101" and
        // a raw sum of 5460001. All other fields are the same in each row.
        for (int i = 1; i <= Dishes; ++i)
            database.execute(QStringLiteral("INSERT INTO ") + Database::docTable(PlanNumber)
                                 + QStringLiteral(" (name, numttk, vihod, col, cena, summa, numkk) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                             {QStringLiteral("КОТЛЕТА РУБЛЕННАЯ ИЗ ГОВЯДИНЫ %1").arg(i), QString::number(100 + i),
                              QStringLiteral("250"), QStringLiteral("12"), Money::fromRaw(455000),
                              Money::fromRaw(5460000 + i), QStringLiteral("КК00001")});
        // Product i gets the quantity text "i.23456", so product 7 reads "7.23456".
        for (int i = 1; i <= Products; ++i)
            database.execute(QStringLiteral("INSERT INTO treb (name, col) VALUES (?, ?)"),
                             {QStringLiteral("КАРТОФЕЛЬ СВЕЖИЙ %1").arg(i), QStringLiteral("%1.23456").arg(i)});
        transaction.commit();
    }
};

// The rows read through the bare engine, every field as the print needs it.
int readRaw(sqlite3* db, const char* sql)
{
    // Steps through every row of sql, taking integer columns as int64 and decoding every other
    // column's text from UTF-8 into QString. It returns the number of rows read.
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    int rows = 0;
    std::vector<QString> texts;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        ++rows;
        for (int column = 0; column < sqlite3_column_count(statement); ++column) {
            if (sqlite3_column_type(statement, column) == SQLITE_INTEGER)
                benchmark::DoNotOptimize(sqlite3_column_int64(statement, column));
            else
                texts.push_back(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, column))));
        }
    }
    sqlite3_finalize(statement);
    // Passing the collected strings to DoNotOptimize keeps the compiler from dropping the
    // conversions as unused work.
    benchmark::DoNotOptimize(texts.data());
    return rows;
}

// The recorded marks drawn without the page model and the printer service.
void drawDirectly(const RecordedJob& job, const QString& path)
{
    // Replays the marks on an A4 portrait page at 1200 dpi with 5 mm margins, starting a new PDF
    // page for each recorded page after the first.
    QPdfWriter writer(path);
    writer.setResolution(1200);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(5, 5, 5, 5),
                                     QPageLayout::Millimeter));
    QPainter painter(&writer);
    // Turns recorded coordinates into device dots: 1440 recorded units become 1200 dots, which is
    // one inch at this resolution.
    const double scale = 1200.0 / 1440.0;
    QPen pen(Qt::black);
    // Every line is drawn with this one pen, two dots wide, whatever width the mark recorded.
    pen.setWidthF(2);
    painter.setPen(pen);
    PrinterFont current;
    double ascent = 0;
    for (size_t p = 0; p < job.pages.size(); ++p) {
        if (p > 0)
            writer.newPage();
        for (const PrintMark& mark : job.pages[p].marks) {
            if (mark.kind == PrintMark::Kind::Line) {
                painter.drawLine(QPointF(mark.x1 * scale, mark.y1 * scale), QPointF(mark.x2 * scale, mark.y2 * scale));
                continue;
            }
            // The font and its ascent are measured again only when a text mark's font differs from
            // the previous one, so a run of marks in the same font costs one setFont.
            if (!(mark.font == current)) {
                current = mark.font;
                painter.setFont(toQFont(current));
                ascent = QFontMetricsF(painter.font(), &writer).ascent();
            }
            // drawText takes a baseline, so the recorded y is moved down by the font's ascent in
            // device units.
            painter.drawText(QPointF(mark.x1 * scale, mark.y1 * scale + ascent), mark.text);
        }
    }
}

double seconds(std::chrono::steady_clock::duration d)
{
    // Gives a steady_clock span as floating seconds, so 1500 ms becomes 1.5.
    return std::chrono::duration<double>(d).count();
}

// Times the program's print (read and PDF) and the bare read plus the direct
// drawing of the same marks, in the same iteration; reports the ratio.
void compare(benchmark::State& state, const std::function<void(PrintJob&)>& print, const char* rawQuery,
             sqlite3* handle)
{
    QTemporaryDir dir;
    RecordedJob marks;
    {
        // While this scope lasts, printer 0 is the recorder. The first job it captured is kept in
        // marks before the scope closes.
        ScopedPrinters recording;
        MsgBoxScript notice;
        // Supplies the vbOK answer to the print's notice, so the print does not wait on a message
        // box.
        notice.expect(vbOK);
        PrintJob job(PrintInputs{.printerIndex = 0});
        print(job);
        marks = recording.recorder().jobs.front();
    }
    ScopedPrinters pdf({std::make_shared<PdfFileDevice>()});
    auto& opener = PdfFileDevice::opener();
    const auto savedOpener = opener;
    // The opener is replaced by one that does nothing, so no PDF is opened after each print. The
    // saved opener is put back after the loop.
    opener = [](const QString&) {};
    double program = 0;
    double bare = 0;
    for (auto _ : state) {
        MsgBoxScript notice;
        notice.expect(vbOK);
        const auto start = std::chrono::steady_clock::now();
        PrintJob job(PrintInputs{.printerIndex = 0});
        print(job);
        const auto programEnd = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(readRaw(handle, rawQuery));
        drawDirectly(marks, dir.filePath(QStringLiteral("direct.pdf")));
        const auto bareEnd = std::chrono::steady_clock::now();
        program += seconds(programEnd - start);
        bare += seconds(bareEnd - programEnd);
        // With UseManualTime, only the program's span is reported as the iteration time. The bare
        // span goes into the bare_s counter.
        state.SetIterationTime(seconds(programEnd - start));
        // Deletes the PDF this iteration's print wrote, so files do not pile up across iterations.
        QFile::remove(PdfFileDevice::lastFile());
    }
    opener = savedOpener;
    state.counters["pages"] = benchmark::Counter(double(marks.pages.size()));
    state.counters["bare_s"] = benchmark::Counter(bare / double(state.iterations()));
    // Total program time over total bare time: 2.0 s against 0.5 s over the five iterations
    // reports 4.
    state.counters["ratio"] = benchmark::Counter(program / bare);
}

void BM_MenuPlanOf300DishesToPdfVsBareReadAndQPainter(benchmark::State& state)
{
    KitchenTables kitchen;
    // Kept as a QByteArray for the whole benchmark because compare receives only a pointer to its
    // bytes.
    const QByteArray query = (QStringLiteral("SELECT * FROM ") + Database::docTable(PlanNumber)
                              + QStringLiteral(" ORDER BY id"))
                                 .toUtf8();
    compare(
        state,
        [&](PrintJob& job) {
            printStoredMenuPlan(job, kitchen.database, PlanNumber,
                                {.made = QStringLiteral("01.03.2007"), .menuDate = QStringLiteral("05.03.2007"),
                                 .author = QStringLiteral("ИВАНОВА Е.А."), .withoutPrices = false});
        },
        query.constData(), kitchen.database.handle());
}

void BM_RequisitionOf300ProductsToPdfVsBareReadAndQPainter(benchmark::State& state)
{
    KitchenTables kitchen;
    compare(
        state,
        [&](PrintJob& job) {
            printStoredRequisition(job, kitchen.database,
                                   {.menuDate = QStringLiteral("05.03.2007"), .requester = QStringLiteral("ИВАНОВА Е.А.")});
        },
        "SELECT * FROM treb", kitchen.database.handle());
}

}

// Each benchmark runs exactly five iterations, and its reported time is the one passed to
// SetIterationTime.
BENCHMARK(BM_MenuPlanOf300DishesToPdfVsBareReadAndQPainter)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK(BM_RequisitionOf300ProductsToPdfVsBareReadAndQPainter)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
