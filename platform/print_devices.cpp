/*
 * Draws recorded print jobs with QPainter on a system printer or into a PDF file. Both devices
 * pass the job to renderJob, which converts the recorded twips into the device's logical units and
 * walks the pages in order. The PDF device also builds a free file name from the document's name
 * and the current time, remembers the last file written, and passes it to a replaceable opener.
 */
#include "platform/print_devices.h"

#include "platform/shell.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QStandardPaths>

namespace {

constexpr double TwipsPerInch = 1440;
constexpr double MarginMm = 5;

// Orientation 2 means landscape; any other value gives portrait.
QPageLayout a4Layout(int orientation)
{
    return QPageLayout(QPageSize(QPageSize::A4),
                       orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(MarginMm, MarginMm, MarginMm, MarginMm), QPageLayout::Millimeter);
}

// Inches times 1440, so an A4 width of about 8.27 inches is about 11906 twips.
QSizeF twips(const QRectF& inches)
{
    return inches.size() * TwipsPerInch;
}

// The longest file name the file systems take is 255 bytes; the date, the time and a
// counter follow the document's name.
constexpr qsizetype NameBytes = 180;

// A document's name as part of a file name: a character that would make a folder of it or
// that no file name should hold (a separator, a control or line break typed into a number)
// becomes "_", and a name too long for the file system loses its end, never half a character.
QString fileNamePart(QString text)
{
    static const QString forbidden = QStringLiteral("/\\:*?\"<>|");
    for (QChar& c : text) {
        const QChar::Category category = c.category();
        if (forbidden.contains(c) || category == QChar::Other_Control || category == QChar::Other_Format
            || category == QChar::Separator_Line || category == QChar::Separator_Paragraph)
            c = u'_';
    }
    text = text.trimmed();
    // The limit is counted in UTF-8 bytes, so a Cyrillic letter counts twice and at most 90 of
    // them remain. When the last unit is the low half of a surrogate pair, both halves go
    // together.
    while (text.toUtf8().size() > NameBytes)
        text.chop(text.size() >= 2 && text.back().isLowSurrogate() ? 2 : 1);
    // Trimmed again because the cut may end on a space.
    return text.trimmed();
}

}

QSizeF a4PrintableArea(int orientation)
{
    return twips(a4Layout(orientation).paintRect(QPageLayout::Inch));
}

void renderJob(const RecordedJob& job, QPagedPaintDevice& device)
{
    QPainter painter;
    if (!painter.begin(&device))
        throw PrinterError(QStringLiteral("Не удалось начать печать на устройстве"));
    // Device units per twip: at 1200 dpi a mark at x 1440 lands at 1200.
    const double scale = device.logicalDpiX() / TwipsPerInch;
    const double scaleY = device.logicalDpiY() / TwipsPerInch;
    QPen pen(Qt::black);
    pen.setCapStyle(Qt::SquareCap);
    // penWidth tracks the pen in recorded draw-width units; its start of 1 matches the width set
    // on the next line.
    int penWidth = 1;  // texts take the colour of the same black pen
    // One draw-width unit is 1/600 inch, so at 1200 dpi a width of 1 is 2 device units.
    pen.setWidthF(device.logicalDpiX() / 600.0);
    painter.setPen(pen);
    PrinterFont font;
    double ascent = 0;
    bool fontSet = false;
    for (size_t p = 0; p < job.pages.size(); ++p) {
        // The device starts with one page, so only pages after the first call newPage.
        if (p > 0 && !device.newPage())
            throw PrinterError(QStringLiteral("Не удалось начать новую страницу"));
        for (const PrintMark& mark : job.pages[p].marks) {
            if (mark.kind == PrintMark::Kind::Line) {
                if (mark.drawWidth != penWidth) {
                    penWidth = mark.drawWidth;
                    pen.setWidthF(penWidth * device.logicalDpiX() / 600.0);
                    painter.setPen(pen);
                }
                painter.drawLine(QPointF(mark.x1 * scale, mark.y1 * scaleY),
                                 QPointF(mark.x2 * scale, mark.y2 * scaleY));
                continue;
            }
            if (mark.text.isEmpty())
                continue;
            // fontSet makes the first text set a font even when its font equals a default
            // PrinterFont. After that, the font and its ascent change only when a mark's font
            // differs from the one before.
            if (!fontSet || !(mark.font == font)) {
                font = mark.font;
                fontSet = true;
                painter.setFont(toQFont(font));
                // The ascent is measured against the device, so it comes out in device units.
                ascent = QFontMetricsF(painter.font(), &device).ascent();
            }
            // y1 is the top of the text line, while drawText places the baseline, so the ascent is
            // added.
            painter.drawText(QPointF(mark.x1 * scale, mark.y1 * scaleY + ascent), mark.text);
        }
    }
    if (!painter.end())
        throw PrinterError(QStringLiteral("Не удалось завершить печать"));
}

SystemPrinterDevice::SystemPrinterDevice(const QPrinterInfo& info)
    : info_(info)
{
}

QString SystemPrinterDevice::deviceName() const
{
    return info_.printerName();
}

QSizeF SystemPrinterDevice::printableArea(int orientation) const
{
    // This printer object is built only to read this printer's page layout in the asked
    // orientation.
    QPrinter printer(info_, QPrinter::HighResolution);
    printer.setPageOrientation(orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
    return twips(printer.pageLayout().paintRect(QPageLayout::Inch));
}

bool SystemPrinterDevice::printsBothSides() const
{
    // True when the printer reports any mode other than one-sided.
    for (const QPrinter::DuplexMode mode : info_.supportedDuplexModes())
        if (mode != QPrinter::DuplexNone)
            return true;
    return false;
}

void SystemPrinterDevice::print(const RecordedJob& job)
{
    QPrinter printer(info_, QPrinter::HighResolution);
    printer.setDocName(job.documentName);
    printer.setCopyCount(job.copies);
    printer.setPageOrientation(job.orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
    // Job duplex 2 is long side and 3 is short side; anything else prints one side.
    printer.setDuplex(job.duplex == 2 ? QPrinter::DuplexLongSide
                      : job.duplex == 3 ? QPrinter::DuplexShortSide
                                        : QPrinter::DuplexNone);
    renderJob(job, printer);
}

QString PdfFileDevice::name()
{
    return QStringLiteral("PDF-файл");
}

QString PdfFileDevice::deviceName() const
{
    return name();
}

QSizeF PdfFileDevice::printableArea(int orientation) const
{
    return a4PrintableArea(orientation);
}

QString PdfFileDevice::folder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QStringLiteral("/Тарвела");
}

static QString& lastFilePath()
{
    static QString path;
    return path;
}

QString PdfFileDevice::lastFile()
{
    return lastFilePath();
}

std::function<void(const QString&)>& PdfFileDevice::opener()
{
    static std::function<void(const QString&)> open = [](const QString& path) {
        // On the offscreen and minimal platforms the file is not opened.
        if (QGuiApplication::platformName() == u"offscreen" || QGuiApplication::platformName() == u"minimal")
            return;
        Shell::openFile(path);
    };
    return open;
}

void PdfFileDevice::writePdf(const RecordedJob& job, const QString& path)
{
    QPdfWriter writer(path);
    // At 1200 dpi, renderJob scales by 1200/1440 device units per twip.
    writer.setResolution(1200);
    writer.setTitle(job.documentName);
    writer.setCreator(QStringLiteral("Тарвела"));
    writer.setPageLayout(a4Layout(job.orientation));
    renderJob(job, writer);
}

void PdfFileDevice::print(const RecordedJob& job)
{
    const QString dir = folder();
    if (!QDir().mkpath(dir))
        throw PrinterError(QStringLiteral("Не удалось создать папку %1").arg(QDir::toNativeSeparators(dir)));
    // A name that is empty after cleaning becomes "Документ". The time follows in the form "
    // yyyy-MM-dd HH-mm-ss", with hyphens where a clock would use colons.
    QString base = fileNamePart(job.documentName);
    if (base.isEmpty())
        base = QStringLiteral("Документ");
    base += QDateTime::currentDateTime().toString(QStringLiteral(" yyyy-MM-dd HH-mm-ss"));
    QString path = dir + u'/' + base + QStringLiteral(".pdf");
    // When the name is taken, " (2)", " (3)" and so on are tried until a free name turns up.
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = dir + u'/' + base + QStringLiteral(" (%1).pdf").arg(n);
    writePdf(job, path);
    // The written file is checked afterwards: a missing or empty file throws.
    if (!QFileInfo(path).size())
        throw PrinterError(QStringLiteral("Не удалось записать файл %1").arg(QDir::toNativeSeparators(path)));
    // The path is stored only after the check passes, so lastFile never names a failed write.
    lastFilePath() = path;
    // An empty opener, which a test may set, skips opening the file.
    if (opener())
        opener()(path);
}
