// A long document through the page model to the "PDF-файл" device, beside the
// same marks drawn straight with QPainter on a QPdfWriter: the page model and
// the recording of the job should cost little over the drawing itself.

#include "platform/print_devices.h"
#include "platform/print_recorder.h"
#include "platform/msgbox.h"
#include "platform/sound.h"
#include "print/forms/op14.h"
#include "print/forms/op18.h"
#include "print/page_model.h"

#include <QFile>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>

namespace {

constexpr int Pages = 100;
// Each page gets RowsPerPage - 1 body rows (65), so the 100 pages carry 6500 rows.
constexpr int RowsPerPage = 66;

// Inner column positions handed to every BodyRow. The texts below are placed on these same
// positions, for example the unit between 32 and 40.
const ColumnGrid Grid{.inner = {7, 32, 40, 48, 56, 64, 72, 80, 88}};

// 100 pages of 66 ruled rows of ten texts at the body pitch of 1.5 %.
void synthesiseJob()
{
    // Printer 0 is whichever device ScopedPrinters has installed at the time of the call: the
    // recorder while marks are captured, then the PDF-file device inside the timed loop.
    PrintJob job(PrintInputs{.printerIndex = 0});
    job.JobSetup({.fontSize = 8, .bodyPitch = BodyPitch15});
    for (int page = 0; page < Pages; ++page) {
        // Each page after the first starts with a page break, and each page's rows restart at row
        // 0.
        if (page > 0)
            job.PageBreak();
        job.setRow(0);
        for (int row = 0; row < RowsPerPage - 1; ++row) {
            const int line = page * RowsPerPage + row;
            job.BodyRow(Grid, [&] {
                job.C(4, 7, QString::number(line + 1));
                job.L(7.2, QStringLiteral("Картофель свежий продовольственный"));
                job.C(32, 40, QStringLiteral("кг"));
                job.R(48, Num(line * 0.125));
                job.C(48, 56, QStringLiteral("12,500"));
                job.L(56.2, QStringLiteral("1 234,56"));
                job.R(72, Num(line));
                job.C(72, 80, QStringLiteral("Х"));
                job.L(80.2, QStringLiteral("сумма"));
                job.C(88, 96, QStringLiteral("прим."));
            });
        }
    }
    // Each call makes and finishes one whole job, which is why the callers can run it once to
    // record and again for each timed print.
    job.EndDoc();
}

// The same pages as a filled form prints them: a bold caption and a plain value in turn, and
// the size changed between the two, so the font changes before nearly every text.
void synthesiseFontSwitchingJob()
{
    PrintJob job(PrintInputs{.printerIndex = 0});
    job.JobSetup({.fontSize = 8, .bodyPitch = BodyPitch15});
    for (int page = 0; page < Pages; ++page) {
        if (page > 0)
            job.PageBreak();
        job.setRow(0);
        for (int row = 0; row < RowsPerPage - 1; ++row) {
            const int line = page * RowsPerPage + row;
            job.BodyRow(Grid, [&] {
                // In a row, each of the ten texts differs in font from the one before it. It goes
                // bold 9 for the number, plain 8 for the name, bold 8 for the unit, and so on. The
                // row ends plain 8 and the next row starts bold 9, so the font changes again
                // across the row boundary.
                job.Bold(true);
                job.FS(9);
                job.C(4, 7, QString::number(line + 1));
                job.Bold(false);
                job.FS(8);
                job.L(7.2, QStringLiteral("Картофель свежий продовольственный"));
                job.Bold(true);
                job.C(32, 40, QStringLiteral("кг"));
                job.Bold(false);
                job.R(48, Num(line * 0.125));
                job.Bold(true);
                job.FS(9);
                job.C(48, 56, QStringLiteral("12,500"));
                job.Bold(false);
                job.FS(8);
                job.L(56.2, QStringLiteral("1 234,56"));
                job.Bold(true);
                job.R(72, Num(line));
                job.Bold(false);
                job.C(72, 80, QStringLiteral("Х"));
                job.Bold(true);
                job.L(80.2, QStringLiteral("сумма"));
                job.Bold(false);
                job.C(88, 96, QStringLiteral("прим."));
            });
        }
    }
    job.EndDoc();
}

// The recorded marks drawn on a QPdfWriter without the page model and the printer
// service, fonts and pens changed as the marks ask.
void drawDirectly(const RecordedJob& job, const QString& path)
{
    QPdfWriter writer(path);
    writer.setResolution(1200);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                     job.orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait,
                                     QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter));
    QPainter painter(&writer);
    const double scale = 1200.0 / 1440.0;
    QPen pen(Qt::black);
    int penWidth = 0;
    PrinterFont font;
    bool fontSet = false;
    double ascent = 0;
    for (size_t p = 0; p < job.pages.size(); ++p) {
        if (p > 0)
            writer.newPage();
        for (const PrintMark& mark : job.pages[p].marks) {
            if (mark.kind == PrintMark::Kind::Line) {
                if (mark.drawWidth != penWidth) {
                    penWidth = mark.drawWidth;
                    // The pen is twice the recorded width in dots, so a width of 1 draws 2 dots
                    // wide and 3 draws 6.
                    pen.setWidthF(penWidth * 2.0);
                    painter.setPen(pen);
                }
                painter.drawLine(QPointF(mark.x1 * scale, mark.y1 * scale), QPointF(mark.x2 * scale, mark.y2 * scale));
                continue;
            }
            // fontSet forces setFont on the first text mark even when that mark's font equals a
            // default-constructed PrinterFont.
            if (!fontSet || !(mark.font == font)) {
                font = mark.font;
                fontSet = true;
                painter.setFont(toQFont(font));
                // The ascent is measured against the writer, so it is in the same device dots as
                // the scaled y.
                ascent = QFontMetricsF(painter.font(), &writer).ascent();
            }
            painter.drawText(QPointF(mark.x1 * scale, mark.y1 * scale + ascent), mark.text);
        }
    }
}

double seconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

// A print through the page model to the "PDF-файл" device beside its recorded
// marks drawn straight on a QPdfWriter, both in each iteration.
void printVsQPainter(benchmark::State& state, const std::function<void()>& printOnce)
{
    QTemporaryDir dir;
    RecordedJob marks;
    {
        ScopedPrinters recording;
        printOnce();
        // Only the first recorded job is kept, so printOnce is expected to send its marks as a
        // single job.
        marks = recording.recorder().jobs.front();
    }
    ScopedPrinters pdf({std::make_shared<PdfFileDevice>()});
    double model = 0;
    double direct = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        printOnce();
        const auto modelEnd = std::chrono::steady_clock::now();
        drawDirectly(marks, dir.filePath(QStringLiteral("direct.pdf")));
        const auto directEnd = std::chrono::steady_clock::now();
        model += seconds(modelEnd - start);
        direct += seconds(directEnd - modelEnd);
        state.SetIterationTime(seconds(modelEnd - start));
        // PdfFileDevice::lastFile names the file the print just wrote. Removing it keeps
        // iterations from leaving PDFs behind.
        QFile::remove(PdfFileDevice::lastFile());
    }
    state.counters["pages"] = benchmark::Counter(double(marks.pages.size()));
    state.counters["direct_s"] = benchmark::Counter(direct / double(state.iterations()));
    // Total print time over total direct-drawing time. For example, 3 s against 1 s reports 3.
    state.counters["ratio"] = benchmark::Counter(model / direct);
}

void BM_HundredPagesThroughThePageModelVsQPainter(benchmark::State& state)
{
    printVsQPainter(state, synthesiseJob);
}

// The font-switching pages through the page model beside the same pages in one font (what the
// switching costs) and beside their marks drawn straight with QPainter.
void BM_FontSwitchingPagesVsQPainter(benchmark::State& state)
{
    // Each iteration prints the font-switching pages, then the one-font pages, then draws the
    // switching job's recorded marks. The iteration time is the first print alone. The removal of
    // the first PDF sits between two clock reads and is left out of every span.
    QTemporaryDir dir;
    RecordedJob marks;
    {
        ScopedPrinters recording;
        synthesiseFontSwitchingJob();
        marks = recording.recorder().jobs.front();
    }
    ScopedPrinters pdf({std::make_shared<PdfFileDevice>()});
    double switching = 0;
    double oneFont = 0;
    double direct = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        synthesiseFontSwitchingJob();
        const auto switchingEnd = std::chrono::steady_clock::now();
        QFile::remove(PdfFileDevice::lastFile());
        const auto oneFontStart = std::chrono::steady_clock::now();
        synthesiseJob();
        const auto oneFontEnd = std::chrono::steady_clock::now();
        QFile::remove(PdfFileDevice::lastFile());
        drawDirectly(marks, dir.filePath(QStringLiteral("direct.pdf")));
        const auto directEnd = std::chrono::steady_clock::now();
        switching += seconds(switchingEnd - start);
        oneFont += seconds(oneFontEnd - oneFontStart);
        direct += seconds(directEnd - oneFontEnd);
        state.SetIterationTime(seconds(switchingEnd - start));
    }
    state.counters["one_font_s"] = benchmark::Counter(oneFont / double(state.iterations()));
    state.counters["direct_s"] = benchmark::Counter(direct / double(state.iterations()));
    // The switching print over the one-font print. A value of 1.2 means the switching pages took
    // 20 % longer than the same pages in one font.
    state.counters["vs_one_font"] = benchmark::Counter(switching / oneFont);
    state.counters["vs_direct"] = benchmark::Counter(switching / direct);
}

// A printed form, its notice answered and its tones kept silent.
void formThroughThePageModelVsQPainter(benchmark::State& state, const std::function<void(PrintJob&)>& print)
{
    // Lives across the recording print and every timed print, so none of their tones play.
    Sound::ToneRecorder silent;
    printVsQPainter(state, [&] {
        // A fresh script and job are made on each call, so the recording print and every timed
        // print each get their own vbOK answer and their own job on printer 0.
        MsgBoxScript notice;
        notice.expect(vbOK);
        PrintJob job(PrintInputs{.printerIndex = 0});
        print(job);
    });
}

// A transfer act of 1000 counted lines: 21 pages with their page totals.
void BM_TransferActOf1000LinesVsQPainter(benchmark::State& state)
{
    TransferAct act{.number = QStringLiteral("АП00001"), .date = Date::fromYmd(2007, 3, 5),
                    .handingOver = StaffEntry{QStringLiteral("ИВАНОВ И.И."), QStringLiteral("КЛАДОВЩИК"), QStringLiteral("-")},
                    .takingOver = StaffEntry{QStringLiteral("ПЕТРОВА А.С."), QStringLiteral("КЛАДОВЩИК"), QStringLiteral("12")},
                    .lines = {}};
    for (int i = 0; i < 1000; ++i)
        act.lines.push_back({.name = QStringLiteral("СМЕТАНА 20% %1").arg(i),
                             .unit = i % 3 ? QStringLiteral("кг") : QStringLiteral("бан"),
                             .packageGrams = i % 3 ? QString() : QStringLiteral("500"),
                             .quantity = QStringLiteral("%1.25").arg(i % 40),
                             .price = Money::fromRaw(455000 + i),
                             .sum = Money::fromRaw(1365000 + 37 * i)});
    formThroughThePageModelVsQPainter(state, [&](PrintJob& job) { printTransferAct(job, act); });
}

// A shift of 300 receipts and 300 issues: the front and the back each go on
// over further pages.
void BM_GoodsReportOf600EntriesVsQPainter(benchmark::State& state)
{
    GoodsReport report;
    report.date = Date::fromYmd(2007, 3, 5);
    report.person = QStringLiteral("ИВАНОВ И.И.");
    for (int i = 0; i < 300; ++i) {
        // Document numbers are padded to five digits with zeros, so i = 7 gives ПН00007 for the
        // receipt and РН00007 for the issue.
        report.receipts.push_back({QStringLiteral("05.03.2007"), QStringLiteral("ПН%1").arg(i, 5, 10, QLatin1Char('0')),
                                   Money::fromRaw(1234500 + i)});
        report.issues.push_back({QStringLiteral("05.03.2007"), QStringLiteral("РН%1").arg(i, 5, 10, QLatin1Char('0')),
                                 Money::fromRaw(987600 + i)});
    }
    formThroughThePageModelVsQPainter(state, [&](PrintJob& job) { printGoodsReport(job, report); });
}

}

// Five iterations each. The reported time is the one set through SetIterationTime, while the
// comparison figures go to the counters.
BENCHMARK(BM_TransferActOf1000LinesVsQPainter)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_GoodsReportOf600EntriesVsQPainter)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_HundredPagesThroughThePageModelVsQPainter)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FontSwitchingPagesVsQPainter)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);


// A calculation card of 200 lines (five pages) on a new sheet and then into
// column II, from its stored rows to the "PDF-файл" device, beside a raw sqlite3
// read of the same rows and the same marks drawn straight with QPainter.

#include "kitchen/card_tables.h"
#include "print/forms/op1.h"
#include "store/fixtures.h"

#include <sqlite3.h>

namespace {

constexpr int CardLines = 200;
// readRaw spells this number out in its SQL, so changing CardNumber also means changing those two
// queries.
const QString CardNumber = QStringLiteral("КК00001");

// Adds one header row for the card to kkarta and creates its lines table from
// kitchen::calcCardLines. It then fills that table with CardLines rows in one transaction.
void storeCard(Database& db)
{
    db.execute(QStringLiteral("INSERT INTO kkarta (date, vnum, numttk, name, vihod, nac, snac, ssn, kat, round, cenap) "
                              "VALUES (?, ?, '12/2026', 'СОЛЯНКА СБОРНАЯ МЯСНАЯ', '300', '25', '90.0000', ?, "
                              "'ПЕРВЫЕ БЛЮДА', 0, ?)"),
               {Date::fromYmd(2026, 12, 12), CardNumber, *Money::parse("360"), *Money::parse("450")});
    db.createTable(kitchen::calcCardLines(CardNumber));
    auto transaction = db.transaction();
    for (int i = 1; i <= CardLines; ++i)
        db.execute(QStringLiteral("INSERT INTO ") + Database::docTable(CardNumber)
                       + QStringLiteral(" (name, norm, cena, summa, ei) VALUES (?, ?, ?, ?, ?)"),
                   {QStringLiteral("ПРОДУКТ НОМЕР %1").arg(i), QStringLiteral("%1.5").arg(i), *Money::parse("123.4567"),
                    *Money::parse("1.8"), QString(i % 7 ? "кг" : "шт")});
    transaction.commit();
}

// Two jobs per call: the card in FilledMode, then the same card in ColumnOverlay with 18 as the
// last argument. The recorder therefore captures two jobs, and the loop redraws both.
void printCardAndOverlay(Database& db)
{
    PrintJob sheet(PrintInputs{.printerIndex = 0});
    printStoredCalcCard(sheet, db, CardNumber, FormMode::FilledMode, 0);
    PrintJob overlay(PrintInputs{.printerIndex = 0});
    printStoredCalcCard(overlay, db, CardNumber, FormMode::ColumnOverlay, 18);
}

// The card's header and lines read with the sqlite3 C API.
void readRaw(const QString& path)
{
    sqlite3* raw = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
    for (const QString& sql : {QStringLiteral("SELECT * FROM kkarta WHERE vnum = 'КК00001'"),
                               QStringLiteral("SELECT * FROM \"КК00001\" ORDER BY id")}) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(raw, sql.toUtf8().constData(), -1, &statement, nullptr);
        while (sqlite3_step(statement) == SQLITE_ROW)
            for (int c = 0; c < sqlite3_column_count(statement); ++c)
                benchmark::DoNotOptimize(QString::fromUtf8(
                    reinterpret_cast<const char*>(sqlite3_column_text(statement, c)), sqlite3_column_bytes(statement, c)));
        sqlite3_finalize(statement);
    }
    sqlite3_close(raw);
}

void BM_CalcCardOf200LinesAndItsOverlayVsRaw(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("BG.mdb"));
    Database db = Fixtures::createMainDatabase(path);
    storeCard(db);
    std::vector<RecordedJob> marks;
    {
        ScopedPrinters recording;
        printCardAndOverlay(db);
        // Keeps every recorded job, the sheet and the overlay, so each of them is redrawn in the
        // loop.
        marks = recording.recorder().jobs;
    }
    ScopedPrinters pdf({std::make_shared<PdfFileDevice>()});
    double model = 0;
    double direct = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        printCardAndOverlay(db);
        const auto modelEnd = std::chrono::steady_clock::now();
        readRaw(path);
        for (size_t j = 0; j < marks.size(); ++j)
            drawDirectly(marks[j], dir.filePath(QStringLiteral("direct%1.pdf").arg(j)));
        const auto directEnd = std::chrono::steady_clock::now();
        model += seconds(modelEnd - start);
        direct += seconds(directEnd - modelEnd);
        state.SetIterationTime(seconds(modelEnd - start));
    }
    // The pages counter counts only the first job, the sheet.
    state.counters["pages"] = benchmark::Counter(double(marks.front().pages.size()));
    state.counters["direct_s"] = benchmark::Counter(direct / double(state.iterations()));
    state.counters["ratio"] = benchmark::Counter(model / direct);
}

}

// Ten iterations, with only the program's print and overlay timed as the iteration.
BENCHMARK(BM_CalcCardOf200LinesAndItsOverlayVsRaw)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
