/*
 * Keeps the process-wide printer list, measures texts at a fixed reference resolution, and records
 * the active printer's drawing as pages that reach a device only at EndDoc. The list is built on
 * first use from the system's printers followed by the PDF device, and Printers::replace swaps it
 * out whole. Printer holds the font, pen, position and page state. Print and Line append marks to
 * currentPage, NewPage advances the page number, and EndDoc packs the pages into a RecordedJob.
 * Text measurements are cached per font in a short list with the most recently used font first.
 */
#include "platform/printer.h"

#include "platform/fonts.h"
#include "platform/print_devices.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPrinterInfo>
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

PrinterError::PrinterError(const QString& message)
    : std::runtime_error(message.toStdString())
{
}

namespace {

std::vector<std::shared_ptr<PrintDevice>> systemDevices()
{
    std::vector<std::shared_ptr<PrintDevice>> devices;
    for (const QPrinterInfo& info : QPrinterInfo::availablePrinters())
        devices.push_back(std::make_shared<SystemPrinterDevice>(info));
    // The PDF device goes last, so in the system list count()-1 is always the PDF device.
    devices.push_back(std::make_shared<PdfFileDevice>());
    return devices;
}

std::vector<std::shared_ptr<PrintDevice>>& deviceList()
{
    // Built once, on the first call. Printers::replace swaps its contents, so later calls see the
    // new list.
    static std::vector<std::shared_ptr<PrintDevice>> devices = systemDevices();
    return devices;
}

// Texts are measured as if on a 1200 dpi device: fine enough that hinting plays
// no part, and the same for every device the job may go to.
constexpr double ReferenceDpi = 1200;

}

namespace Printers {

int count()
{
    return int(deviceList().size());
}

PrintDevice& item(int index)
{
    if (index < 0 || index >= count())
        throw PrinterError(QStringLiteral("Принтер не выбран"));
    return *deviceList()[size_t(index)];
}

QStringList deviceNames()
{
    QStringList names;
    for (const auto& device : deviceList())
        names << device->deviceName();
    return names;
}

int defaultIndex()
{
    const int found = indexOf(QPrinterInfo::defaultPrinterName());
    // With no system default, or an empty default name, this falls back to the last device. If the
    // list is empty this gives -1, and item() then throws.
    return found >= 0 ? found : count() - 1;
}

int indexOf(const QString& deviceName)
{
    if (deviceName.isEmpty())
        return -1;
    // When two devices share a name, the first one is found.
    return int(deviceNames().indexOf(deviceName));
}

std::vector<std::shared_ptr<PrintDevice>> replace(std::vector<std::shared_ptr<PrintDevice>> devices)
{
    // After the swap, `devices` holds the old list, which is returned to the caller. Deselecting
    // drops the old device_ and any open job, so nothing still refers to the old list.
    std::swap(deviceList(), devices);
    Printer::instance().deselect();
    return devices;
}

}

QFont toQFont(const PrinterFont& font)
{
    QFont qfont = vbFont(font.name, font.size, font.bold, font.italic);
    // No hinting, so glyph widths depend only on the font and the reference resolution.
    qfont.setHintingPreference(QFont::PreferNoHinting);
    return qfont;
}

namespace {

// The device every text is measured on, at the reference resolution.
QImage& referenceDevice()
{
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_Mono);
        // 1200 / 0.0254 ≈ 47244.09, stored as 47244 dots per metre.
        const int dotsPerMeter = int(std::lround(ReferenceDpi / 0.0254));
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return device;
}

}

namespace {

// The measures of one font on the reference device, kept for the whole run: a filled form
// switches between a few fonts (bold captions, plain values) before nearly every text, and
// measures the same captions row after row.
struct FontMeasures {
    PrinterFont font;
    QFontMetricsF metrics;
    QHash<QString, float> widths;
    QHash<char16_t, float> advances;

    explicit FontMeasures(const PrinterFont& font)
        : font(font)
        , metrics(toQFont(font), &referenceDevice())
    {
    }
};

FontMeasures& measuresOf(const PrinterFont& font)
{
    // A handful of fonts, the one last used first.
    static std::vector<std::unique_ptr<FontMeasures>> fonts;
    // Fast path: forms reuse the same font many times in a row.
    if (!fonts.empty() && fonts.front()->font == font)
        return *fonts.front();
    auto found = std::find_if(fonts.begin(), fonts.end(), [&](const auto& m) { return m->font == font; });
    if (found == fonts.end()) {
        // The list holds at most 32 fonts. The last entry is the least recently used one, and it
        // is destroyed here.
        if (fonts.size() >= 32)
            fonts.pop_back();
        fonts.push_back(std::make_unique<FontMeasures>(font));
        found = fonts.end() - 1;
    }
    // Moves the found entry to the front and shifts the ones before it back by one. For example,
    // asking for C in [A,B,C] gives [C,A,B].
    std::rotate(fonts.begin(), found, found + 1);
    return *fonts.front();
}

}

float referenceTextWidth(const PrinterFont& font, const QString& text)
{
    // An empty text returns 0 without looking up or caching its font.
    if (text.isEmpty())
        return 0;
    FontMeasures& measures = measuresOf(font);
    if (const auto found = measures.widths.constFind(text); found != measures.widths.constEnd())
        return *found;
    // The width cache is bounded by clearing it entirely once it holds more than 4096 texts.
    if (measures.widths.size() > 4096)
        measures.widths.clear();
    // Converts reference pixels to twips: 1200 pixels is one inch, which is 1440 twips.
    const float width = float(measures.metrics.horizontalAdvance(text) * 1440.0 / ReferenceDpi);
    measures.widths.insert(text, width);
    return width;
}

float referenceWidthBound(const PrinterFont& font, const QString& text)
{
    // The advance of each character, kept per font: a form's values are made
    // of few characters, digits above all, in few fonts.
    FontMeasures& measures = measuresOf(font);
    float bound = 0;
    for (const QChar c : text) {
        if (c.isSurrogate())
            return std::numeric_limits<float>::infinity();
        auto advance = measures.advances.constFind(c.unicode());
        if (advance == measures.advances.constEnd())
            advance = measures.advances.insert(c.unicode(), float(measures.metrics.horizontalAdvance(c) * 1440.0 / ReferenceDpi));
        bound += *advance;
    }
    // Room for a pair of letters that the font sets wider apart than their advances.
    return bound * 1.02f;
}

float referenceLineHeight(const PrinterFont& font)
{
    const QFontMetricsF& metrics = measuresOf(font).metrics;
    // Uses ascent plus descent only; the font's leading is not included.
    return float((metrics.ascent() + metrics.descent()) * 1440.0 / ReferenceDpi);
}

Printer& Printer::instance()
{
    static Printer printer;
    return printer;
}

Printer::Printer()
{
    font_.name = QStringLiteral("Times New Roman");
}

void Printer::select(int index)
{
    // Called only for its exception; its result is not used.
    Printers::item(index);  // refuses an index outside the list
    // An open job is discarded here, so it is never sent to the newly chosen device.
    KillDoc();
    device_ = deviceList()[size_t(index)];
    area_.reset();
    lastChosen_ = device_->deviceName();
    // Copies, orientation, duplex, bold, italic and the page number start fresh. Font name, size,
    // pen width and position carry over.
    copies_ = 1;
    orientation_ = 1;
    duplex_ = 1;
    font_.bold = false;
    font_.italic = false;
    page_ = 1;
}

void Printer::deselect()
{
    KillDoc();
    device_.reset();
    area_.reset();
    lastChosen_.clear();
}

PrintDevice& Printer::device() const
{
    // With nothing selected, the default is looked up again on each call.
    if (!device_)
        return Printers::item(Printers::defaultIndex());
    return *device_;
}

QString Printer::DeviceName() const
{
    return device().deviceName();
}

void Printer::setCopies(int copies)
{
    if (copies < 1)
        throw PrinterError(QStringLiteral("Неверное количество копий"));
    copies_ = copies;
}

void Printer::setOrientation(int orientation)
{
    if (orientation != 1 && orientation != 2)
        throw PrinterError(QStringLiteral("Неверная ориентация страницы"));
    orientation_ = orientation;
    area_.reset();
}

void Printer::setDuplex(int duplex)
{
    if (duplex < 1 || duplex > 3)
        throw PrinterError(QStringLiteral("Неверный режим двусторонней печати"));
    duplex_ = duplex;
}

void Printer::setDrawWidth(int width)
{
    if (width < 1)
        throw PrinterError(QStringLiteral("Неверная толщина линии"));
    drawWidth_ = width;
}

const QSizeF& Printer::area() const
{
    // Cached until select, deselect or setOrientation clears it.
    if (!area_)
        area_ = device().printableArea(orientation_);
    return *area_;
}

float Printer::ScaleWidth() const
{
    return float(area().width());
}

float Printer::ScaleHeight() const
{
    return float(area().height());
}

RecordedPage& Printer::currentPage()
{
    // Pages skipped by NewPage are padded with empty ones. For example, page_ 3 with no pages yet
    // creates three and returns the third.
    while (int(pages_.size()) < page_)
        pages_.emplace_back();
    return pages_.back();
}

void Printer::Print(const QString& text)
{
    PrintMark mark;
    mark.kind = PrintMark::Kind::Text;
    mark.x1 = currentX_;
    mark.y1 = currentY_;
    mark.text = text;
    mark.font = font_;
    mark.drawWidth = drawWidth_;
    currentPage().marks.push_back(std::move(mark));
}

void Printer::Line(float x1, float y1, float x2, float y2)
{
    PrintMark mark;
    mark.kind = PrintMark::Kind::Line;
    mark.x1 = x1;
    mark.y1 = y1;
    mark.x2 = x2;
    mark.y2 = y2;
    mark.font = font_;
    mark.drawWidth = drawWidth_;
    currentPage().marks.push_back(std::move(mark));
    currentX_ = x2;
    currentY_ = y2;
}

void Printer::NewPage()
{
    // The page is created before the number advances, so a page with no marks still appears in the
    // job.
    currentPage();  // a page turned before any mark still counts as printed
    ++page_;
}

void Printer::EndDoc()
{
    // No mark or page turn since the last reset: nothing is sent.
    if (pages_.empty()) {
        reset();
        return;
    }
    // Creates the page for page_, so a NewPage just before EndDoc leaves an empty last page.
    currentPage();
    RecordedJob job;
    job.documentName = documentName_;
    job.copies = copies_;
    job.orientation = orientation_;
    job.duplex = duplex_;
    // The area is read before reset, from the same device the job goes to.
    job.scaleWidth = ScaleWidth();
    job.scaleHeight = ScaleHeight();
    job.pages = std::move(pages_);
    PrintDevice& target = device();
    // The state is reset before print(). If the device throws PrinterError, the job is already
    // gone and a new job can begin.
    reset();
    target.print(job);
}

void Printer::KillDoc()
{
    reset();
}

void Printer::reset()
{
    // Only the job is cleared. Font, pen, position, copies and orientation stay as they were.
    pages_.clear();
    page_ = 1;
}
