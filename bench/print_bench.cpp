// A long document through the page model to the "PDF-файл" device, beside the
// same marks drawn straight with QPainter on a QPdfWriter: the page model and
// the recording of the job should cost little over the drawing itself.

#include "platform/print_devices.h"
#include "platform/print_recorder.h"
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
    QFont font = toQFont(job.pages.front().marks.front().font);
    painter.setFont(font);
    const double ascent = QFontMetricsF(font, &writer).ascent();
    for (size_t p = 0; p < job.pages.size(); ++p) {
        if (p > 0)
            writer.newPage();
        for (const PrintMark& mark : job.pages[p].marks) {
            if (mark.kind == PrintMark::Kind::Line)
                painter.drawLine(QPointF(mark.x1 * scale, mark.y1 * scale), QPointF(mark.x2 * scale, mark.y2 * scale));
            else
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

}

BENCHMARK(BM_HundredPagesThroughThePageModelVsQPainter)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

