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
constexpr int RowsPerPage = 66;

const ColumnGrid Grid{.inner = {7, 32, 40, 48, 56, 64, 72, 80, 88}};

// 100 pages of 66 ruled rows of ten texts at the body pitch of 1.5 %.
void synthesiseJob()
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
    job.EndDoc();
}

// The recorded marks drawn without the page model and the printer service.
void drawDirectly(const RecordedJob& job, const QString& path)
{
    QPdfWriter writer(path);
    writer.setResolution(1200);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(5, 5, 5, 5),
                                     QPageLayout::Millimeter));
    QPainter painter(&writer);
    const double scale = 1200.0 / 1440.0;
    QPen pen(Qt::black);
    pen.setWidthF(2);
    painter.setPen(pen);
    PrinterFont inForce = job.pages.front().marks.front().font;
    painter.setFont(toQFont(inForce));
    double ascent = QFontMetricsF(painter.font(), &writer).ascent();
    for (size_t p = 0; p < job.pages.size(); ++p) {
        if (p > 0)
            writer.newPage();
        for (const PrintMark& mark : job.pages[p].marks) {
            if (mark.kind == PrintMark::Kind::Line) {
                painter.drawLine(QPointF(mark.x1 * scale, mark.y1 * scale), QPointF(mark.x2 * scale, mark.y2 * scale));
                continue;
            }
            // A form's texts change size and weight; the painter follows them.
            if (!(mark.font == inForce)) {
                inForce = mark.font;
                painter.setFont(toQFont(inForce));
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

void BM_HundredPagesThroughThePageModelVsQPainter(benchmark::State& state)
{
    QTemporaryDir dir;
    RecordedJob marks;
    {
        ScopedPrinters recording;
        synthesiseJob();
        marks = recording.recorder().jobs.front();
    }
    ScopedPrinters pdf({std::make_shared<PdfFileDevice>()});
    double model = 0;
    double direct = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        synthesiseJob();
        const auto modelEnd = std::chrono::steady_clock::now();
        drawDirectly(marks, dir.filePath(QStringLiteral("direct.pdf")));
        const auto directEnd = std::chrono::steady_clock::now();
        model += seconds(modelEnd - start);
        direct += seconds(directEnd - modelEnd);
        state.SetIterationTime(seconds(modelEnd - start));
        QFile::remove(PdfFileDevice::lastFile());
    }
    state.counters["direct_s"] = benchmark::Counter(direct / double(state.iterations()));
    state.counters["ratio"] = benchmark::Counter(model / direct);
}


// A printed form through the page model to the "PDF-файл" device beside its
// recorded marks drawn straight on a QPdfWriter. The form's notice is answered
// and its tones are kept silent.
void formThroughThePageModelVsQPainter(benchmark::State& state, const std::function<void(PrintJob&)>& print)
{
    QTemporaryDir dir;
    Sound::ToneRecorder silent;
    const auto printOnce = [&] {
        MsgBoxScript notice;
        notice.expect(vbOK);
        PrintJob job(PrintInputs{.printerIndex = 0});
        print(job);
    };
    RecordedJob marks;
    {
        ScopedPrinters recording;
        printOnce();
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
        QFile::remove(PdfFileDevice::lastFile());
    }
    state.counters["pages"] = benchmark::Counter(double(marks.pages.size()));
    state.counters["direct_s"] = benchmark::Counter(direct / double(state.iterations()));
    state.counters["ratio"] = benchmark::Counter(model / direct);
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
        report.receipts.push_back({QStringLiteral("05.03.2007"), QStringLiteral("ПН%1").arg(i, 5, 10, QLatin1Char('0')),
                                   Money::fromRaw(1234500 + i)});
        report.issues.push_back({QStringLiteral("05.03.2007"), QStringLiteral("РН%1").arg(i, 5, 10, QLatin1Char('0')),
                                 Money::fromRaw(987600 + i)});
    }
    formThroughThePageModelVsQPainter(state, [&](PrintJob& job) { printGoodsReport(job, report); });
}

}

BENCHMARK(BM_TransferActOf1000LinesVsQPainter)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_GoodsReportOf600EntriesVsQPainter)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_HundredPagesThroughThePageModelVsQPainter)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

