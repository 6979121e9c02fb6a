/*
 * Turns recorded print jobs into notations that tests compare. Positions are given in hundredths
 * of the scale width, rows in steps of scaleHeight × pitch, and fonts as "FS size B I".
 * RecordedLayout converts a job once and checks texts and rules against notation strings.
 * textBoxes and overlappingTexts find texts drawn over each other. ScopedPrinters swaps in a
 * device list for a test and restores the former list when it ends.
 */
#include "platform/print_recorder.h"

#include "platform/print_devices.h"

#include <QRegularExpression>
#include <cmath>

RecordingDevice::RecordingDevice(QString name, PaperSides sides)
    : name_(std::move(name))
    , sides_(sides)
{
}

QSizeF RecordingDevice::printableArea(int orientation) const
{
    return a4PrintableArea(orientation);
}

// By default a recorder and a PDF device stand in for the system's printers.
ScopedPrinters::ScopedPrinters()
    : ScopedPrinters({std::make_shared<RecordingDevice>(), std::make_shared<PdfFileDevice>()})
{
}

ScopedPrinters::ScopedPrinters(std::vector<std::shared_ptr<PrintDevice>> devices)
{
    // The first RecordingDevice in the list becomes the recorder. Later ones are installed too,
    // but recorder() never returns them.
    for (const auto& device : devices)
        if (!recorder_)
            recorder_ = dynamic_cast<RecordingDevice*>(device.get());
    // Printers::replace returns the list it displaces, and the destructor puts that list back.
    saved_ = Printers::replace(std::move(devices));
}

ScopedPrinters::~ScopedPrinters()
{
    Printers::replace(std::move(saved_));
}

RecordingDevice& ScopedPrinters::recorder() const
{
    // Throws when the installed list held no RecordingDevice.
    if (!recorder_)
        throw PrinterError(QStringLiteral("В списке принтеров нет записывающего устройства"));
    return *recorder_;
}

QString notationNumber(double value)
{
    // Rounds to two decimals, then strips trailing zeros and a bare point: 12.50 gives "12.5" and
    // 3.004 gives "3". A value that rounds to -0 prints as "0".
    const double rounded = std::round(value * 100) / 100;
    return QString::number(rounded == 0 ? 0.0 : rounded, 'f', 2)
        .remove(QRegularExpression(QStringLiteral("\\.?0+$")));
}

static QString fontNotation(const PrinterFont& font)
{
    // Size first, then " B" and " I" when set, e.g. "FS 10 B".
    QString text = QStringLiteral("FS ") + notationNumber(font.size);
    if (font.bold)
        text += QStringLiteral(" B");
    if (font.italic)
        text += QStringLiteral(" I");
    return text;
}

QString LaidText::describe() const
{
    // Lists the found placement with check's token names.
    return QStringLiteral("page %1 row %2 L %3 R %4 C %5 %6")
        .arg(QString::number(page), notationNumber(row), notationNumber(left), notationNumber(right),
            notationNumber(centre), fontNotation(font));
}

QString LaidRule::notation() const
{
    // Rows equal within 1e-6 give a horizontal rule such as "rule 10-90 row 3 DW 1". Equal x gives
    // a vertical one such as "rule 10 rows 3-8 DW 1". Anything else is a slanted "line".
    const QString dw = QStringLiteral(" DW %1").arg(drawWidth);
    if (std::abs(row1 - row2) < 1e-6)
        return QStringLiteral("rule %1-%2 row %3").arg(notationNumber(x1), notationNumber(x2), notationNumber(row1)) + dw;
    if (std::abs(x1 - x2) < 1e-6)
        return QStringLiteral("rule %1 rows %2-%3").arg(notationNumber(x1), notationNumber(row1), notationNumber(row2)) + dw;
    return QStringLiteral("line %1 row %2 - %3 row %4")
               .arg(notationNumber(x1), notationNumber(row1), notationNumber(x2), notationNumber(row2))
        + dw;
}

RecordedLayout::RecordedLayout(const RecordedJob& job, double pitch)
    : pageCount_(int(job.pages.size()))
    , unitX_(double(job.scaleWidth) * 0.01)
{
    // Rows count in steps of scaleHeight × pitch: with scaleHeight 15000 and pitch 0.01, a y1 of
    // 450 is row 3. unitX_ is one hundredth of the scale width, so scaleWidth 11000 gives 110, and
    // an x1 of 2750 becomes L 25.
    const double rowPitch = double(job.scaleHeight) * pitch;
    for (int p = 0; p < pageCount_; ++p) {
        for (const PrintMark& mark : job.pages[size_t(p)].marks) {
            if (mark.kind == PrintMark::Kind::Line) {
                // Pages are numbered from 1 for rules and texts alike.
                rules_.push_back({p + 1, mark.x1 / unitX_, mark.y1 / rowPitch, mark.x2 / unitX_, mark.y2 / rowPitch,
                                  mark.drawWidth});
                continue;
            }
            LaidText text;
            text.page = p + 1;
            text.text = mark.text;
            text.row = mark.y1 / rowPitch;
            text.left = mark.x1 / unitX_;
            // The width comes from referenceTextWidth of the mark's font and text, converted to
            // the same units as left.
            text.right = text.left + referenceTextWidth(mark.font, mark.text) / unitX_;
            text.centre = (text.left + text.right) / 2;
            text.font = mark.font;
            texts_.push_back(std::move(text));
        }
    }
}

std::vector<LaidText> RecordedLayout::find(const QString& text) const
{
    std::vector<LaidText> found;
    for (const LaidText& t : texts_)
        if (t.text == text)
            found.push_back(t);
    return found;
}

// Returns an empty string when every token holds; otherwise it returns a message naming the
// differing tokens and the placement found. occurrence counts from 0 among equal texts, in
// recorded order.
QString RecordedLayout::check(const QString& text, const QString& notation, int occurrence) const
{
    const std::vector<LaidText> found = find(text);
    if (int(found.size()) <= occurrence)
        return QStringLiteral("\"%1\" printed %2 time(s)").arg(text, QString::number(found.size()));
    const LaidText& t = found[size_t(occurrence)];
    // With the token "number", R and C measure the text without its surrounding spaces, still
    // starting from the recorded left.
    const bool asNumber = notation.split(u' ').contains(u"number");
    const double width = referenceTextWidth(t.font, asNumber ? text.trimmed() : text) / unitX_;
    // Coordinates must agree to within 0.005 of a unit.
    const auto near = [](double a, double b) { return std::abs(a - b) < 0.005; };

    // Commas count as spaces, so "L 10, R 40" reads like "L 10 R 40". Each token that takes a
    // value also consumes the token after it.
    QStringList tokens = QString(notation).replace(u',', u' ').split(u' ', Qt::SkipEmptyParts);
    QStringList problems;
    bool fontGiven = false;
    PrinterFont wanted = t.font;
    // Bold and italic start cleared, so a bold font must be named with B once FS is given. The
    // font is compared only when FS appears.
    wanted.bold = wanted.italic = false;
    for (int i = 0; i < tokens.size(); ++i) {
        const QString& token = tokens[i];
        const QString arg = i + 1 < tokens.size() ? tokens[i + 1] : QString();
        if (token == u"page") {
            if (t.page != arg.toInt())
                problems << QStringLiteral("page");
            ++i;
        } else if (token == u"row") {
            if (!near(t.row, arg.toDouble()))
                problems << QStringLiteral("row");
            ++i;
        } else if (token == u"L") {
            if (!near(t.left, arg.toDouble()))
                problems << QStringLiteral("L");
            ++i;
        } else if (token == u"R") {
            if (!near(t.left + width, arg.toDouble()))
                problems << QStringLiteral("R");
            ++i;
        } else if (token == u"C") {
            const double middle = t.left + width / 2;
            // "C page" asks for the text's middle at 50, the middle of the width. "C 10-40" asks
            // for the middle of those edges, 25.
            if (arg == u"page") {
                if (!near(middle, 50))
                    problems << QStringLiteral("C page");
            } else {
                const QStringList edges = arg.split(u'-');
                if (edges.size() != 2 || !near(middle, (edges[0].toDouble() + edges[1].toDouble()) / 2))
                    problems << QStringLiteral("C");
            }
            ++i;
        } else if (token == u"FS") {
            fontGiven = true;
            wanted.size = arg.toFloat();
            ++i;
        } else if (token == u"B") {
            wanted.bold = true;
        } else if (token == u"I") {
            wanted.italic = true;
        } else if (token != u"number") {
            problems << QStringLiteral("unknown token ") + token;
        }
    }
    if (fontGiven && !(wanted == t.font))
        problems << QStringLiteral("font");
    if (problems.isEmpty())
        return {};
    return QStringLiteral("\"%1\": %2 differ; found %3").arg(text, problems.join(u", "), t.describe());
}

QStringList RecordedLayout::ruleNotations(int page) const
{
    QStringList notations;
    for (const LaidRule& rule : rules_)
        if (page == 0 || rule.page == page)
            notations << rule.notation();
    return notations;
}

bool RecordedLayout::hasRule(const QString& notation, int page) const
{
    // An exact match of the whole notation text, DW included.
    return ruleNotations(page).contains(notation);
}

std::vector<PrintedTextBox> textBoxes(const RecordedJob& job)
{
    std::vector<PrintedTextBox> boxes;
    for (size_t p = 0; p < job.pages.size(); ++p) {
        for (const PrintMark& mark : job.pages[p].marks) {
            if (mark.kind != PrintMark::Kind::Text)
                continue;
            // Texts made only of spaces get no box. A box starts after the leading spaces and is
            // as wide as the letters alone.
            const QString letters = mark.text.trimmed();
            if (letters.isEmpty())
                continue;
            const QString before = mark.text.left(mark.text.indexOf(letters.front()));
            const double left = mark.x1 + referenceTextWidth(mark.font, before);
            // The box keeps a pointer to the mark inside job, so the boxes hold only while job
            // lives unchanged.
            boxes.push_back({int(p) + 1,
                             QRectF(left, mark.y1, referenceTextWidth(mark.font, letters),
                                    referenceLineHeight(mark.font)),
                             &mark});
        }
    }
    return boxes;
}

std::vector<TextOverlap> overlappingTexts(const RecordedJob& job)
{
    // Rounding of the placements leaves boxes that touch a fraction of a twip apart.
    constexpr double Touching = 0.5;
    const std::vector<PrintedTextBox> boxes = textBoxes(job);
    std::vector<TextOverlap> found;
    // Each pair is tested once, j after i, and only when both boxes are on the same page.
    for (size_t i = 0; i < boxes.size(); ++i) {
        for (size_t j = i + 1; j < boxes.size(); ++j) {
            if (boxes[i].page != boxes[j].page)
                continue;
            const QRectF shared = boxes[i].box.intersected(boxes[j].box);
            // Width and height of the shared area must both exceed the limit, so a sliver along
            // one edge does not count.
            if (shared.width() > Touching && shared.height() > Touching)
                found.push_back({boxes[i], boxes[j]});
        }
    }
    return found;
}

QString describeOverlap(const RecordedJob& job, const TextOverlap& overlap, double pitch)
{
    // Uses the same units as RecordedLayout, so the numbers read like its notations.
    const double unitX = double(job.scaleWidth) * 0.01;
    const double rowPitch = double(job.scaleHeight) * pitch;
    const auto describe = [&](const PrintedTextBox& t) {
        return QStringLiteral("«%1» page %2 row %3 L %4 R %5 %6")
            .arg(t.mark->text, QString::number(t.page), notationNumber(t.box.top() / rowPitch),
                 notationNumber(t.box.left() / unitX), notationNumber(t.box.right() / unitX), fontNotation(t.mark->font));
    };
    // The earlier box comes first, as overlappingTexts pairs them.
    return describe(overlap.first) + QStringLiteral(" over ") + describe(overlap.second);
}
