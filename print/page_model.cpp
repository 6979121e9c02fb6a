/*
 * Drawing primitives of a print job on the one shared Printer: positions are percent of the page
 * width (UnitX) and rows of RowPitch, both set by JobSetup, so JobSetup must run before anything
 * is placed. Texts go through place, rules through DrawRule, and both draw nothing while marks_ is
 * off; PrintRow still moves, so a layout can run without marking the page. Font size, bold, italic
 * and draw width live on the Printer and stay as the last call left them. Tables are built from
 * ColumnHeader and then BodyRow or PaddingRows, and each row leaves PrintRow on the next row.
 */
#include "print/page_model.h"

#include "platform/msgbox.h"
#include "platform/sound.h"
#include "store/date.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

Printer& printer()
{
    return Printer::instance();
}

}

QString FooterLine()
{
    QStringList parts{ShortFooterLine()};
    // A setting whose first character is the terminator is empty and adds nothing, so the line is
    // the short footer alone when both are empty.
    for (const char* setting : {TARVELA_WEB_SITE, TARVELA_SUPPORT_MAIL})
        if (*setting)
            parts << QString::fromUtf8(setting);
    return parts.join(u' ');
}

QString ShortFooterLine()
{
    return QStringLiteral("© Тарвела");
}

// Writes a number with a comma and never an exponent. For 1234.5 the scientific text gives digits
// "123450000000000" and exponent 3; after trimming to "12345" the comma goes after four digits:
// "1234,5". For 0.05 the exponent is -2: "0,05". For 1200 the digits "12" are padded to "1200".
// Zero and non-finite values print "0".
QString NumberText(double value)
{
    if (value == 0 || !std::isfinite(value))
        return QStringLiteral("0");
    // Fifteen significant digits, written out in full: never an exponent.
    const QString scientific = QString::number(std::abs(value), 'e', 14);  // "1.23450000000000e+03"
    const qsizetype e = scientific.indexOf(u'e');
    QString digits = scientific.left(e).remove(u'.');
    const int exponent = scientific.mid(e + 1).toInt();
    while (digits.size() > 1 && digits.endsWith(u'0'))
        digits.chop(1);
    QString text;
    if (exponent < 0) {
        text = QStringLiteral("0,") + QString(-exponent - 1, u'0') + digits;
    } else if (digits.size() <= exponent + 1) {
        text = digits + QString(exponent + 1 - digits.size(), u'0');
    } else {
        text = digits.left(exponent + 1) + u',' + digits.mid(exponent + 1);
    }
    return value < 0 ? u'-' + text : text;
}

// Columns count from 1: column 1 runs from left to inner[0], column n from inner[n-2] to
// inner[n-1], and the column after the last inner border ends at right. With left 4, inner {7, 44,
// …, 88} and right 96, column 1 is 4..7 and column 9 is 88..96.
Span ColumnGrid::column(int number) const
{
    const double a = number <= 1 ? left : inner[size_t(number - 2)];
    const double b = number > int(inner.size()) ? right : inner[size_t(number - 1)];
    return {a, b};
}

PrintJob::PrintJob(PrintInputs inputs)
    : inputs_(std::move(inputs))
{
}

Database& PrintJob::database() const
{
    // The database is reached through a callable in the inputs; a job given none throws instead of
    // printing.
    if (!inputs_.database)
        throw DbError(DbError::Kind::CannotOpen, QStringLiteral("Печати не передана база данных"));
    return inputs_.database();
}

QString PrintJob::quoted(const QString& text) const
{
    return inputs_.quoteCharacter + text + inputs_.quoteCharacter;
}

const PrintDevice* PrintJob::chosenDevice() const
{
    try {
        return &Printers::item(inputs_.printerIndex);
    } catch (const PrinterError&) {
        return nullptr;  // no such printer: the job's set-up refuses it
    }
}

bool PrintJob::onPaper() const
{
    const PrintDevice* device = chosenDevice();
    return device && device->printsOnPaper();
}

bool PrintJob::onTwoSidedPrinter() const
{
    const PrintDevice* device = chosenDevice();
    return device && device->printsBothSides();
}

// Bold and italic are set only when given, otherwise the printer keeps what it had. The state is
// reset before UnitX, one percent of ScaleWidth, and the pitch are taken from the printer just
// selected.
void PrintJob::JobSetup(const JobValues& values)
{
    Printer& p = printer();
    p.select(inputs_.printerIndex);
    if (values.duplex)
        p.setDuplex(3);
    p.setCopies(inputs_.copies);
    p.setOrientation(values.orientation);
    p.setFontName(DocumentFont.toString());
    if (values.italic)
        p.setFontItalic(*values.italic);
    if (values.bold)
        p.setFontBold(*values.bold);
    p.setFontSize(values.fontSize);
    p.setDrawWidth(values.drawWidth);
    state = {};
    state.UnitX = double(p.ScaleWidth()) * 0.01;
    const bool captionLines = !values.form.isEmpty();
    setPitch(captionLines ? CaptionPitch : values.bodyPitch);
    setRow(values.firstRow);
    // The three caption lines are printed at the caption pitch and PrintRow stays on the third;
    // only the pitch changes afterwards.
    if (!captionLines)
        return;
    R(96, QStringLiteral("Унифицированная форма № ") + values.form.toString());
    nextRow();
    R(96, QStringLiteral("Утверждена постановлением Госкомстата России"));
    nextRow();
    R(96, QStringLiteral("от 25.12.98 № 132"));
    setPitch(values.bodyPitch);
}

void PrintJob::setPitch(double pitch)
{
    // A pitch is a fraction of ScaleHeight per row.
    state.RowPitch = double(printer().ScaleHeight()) * pitch;
}

void PrintJob::setRow(int row)
{
    // PrintRow is stored in 16 bits, so any row outside that range throws PrinterError rather than
    // wrapping.
    if (row < std::numeric_limits<std::int16_t>::min() || row > std::numeric_limits<std::int16_t>::max())
        throw PrinterError(QStringLiteral("Номер строки печати вне допустимых пределов"));
    state.PrintRow = std::int16_t(row);
}

void PrintJob::nextRow(int rows)
{
    setRow(state.PrintRow + rows);
}

double PrintJob::lineRows(float size) const
{
    // Measures with the font in force but the size given, in rows of the current pitch.
    PrinterFont font = printer().font();
    font.size = size;
    return double(referenceLineHeight(font)) / state.RowPitch;
}

double PrintJob::rowClearOf(double row, float size) const
{
    // At least one row below, more when a line of that size is taller than a row.
    return row + std::max(1.0, lineRows(size));
}

void PrintJob::FS(float size)
{
    printer().setFontSize(size);
}

void PrintJob::Bold(bool on)
{
    printer().setFontBold(on);
}

void PrintJob::Italic(bool on)
{
    printer().setFontItalic(on);
}

void PrintJob::DW(int width)
{
    printer().setDrawWidth(width);
}

float PrintJob::x(double percent) const
{
    return float(percent * state.UnitX);
}

float PrintJob::y(std::optional<double> row) const
{
    return float(row.value_or(state.PrintRow) * state.RowPitch);
}

float PrintJob::width(const QString& text) const
{
    return printer().TextWidth(text);
}

// The left x at which the text, measured in the font in force, ends at x_.
float PrintJob::endingAt(double x_, const QString& measured) const
{
    return float(x_ * state.UnitX - width(measured));
}

float PrintJob::centredIn(double a, double b, const QString& measured) const
{
    return float(a * state.UnitX + ((b - a) * state.UnitX - width(measured)) / 2);
}

void PrintJob::place(float currentX, std::optional<double> row, const QString& text)
{
    // Every text passes here, so this one check lets a job lay out its rows without printing.
    if (!marks_)
        return;
    Printer& p = printer();
    p.setCurrentX(currentX);
    p.setCurrentY(y(row));
    p.Print(text);
}

void PrintJob::L(double x_, const QString& text, std::optional<double> row)
{
    place(x(x_), row, text);
}

void PrintJob::R(double x_, const QString& text, std::optional<double> row)
{
    place(endingAt(x_, text), row, text);
}

void PrintJob::C(double a, double b, const QString& text, std::optional<double> row)
{
    place(centredIn(a, b, text), row, text);
}

void PrintJob::CPage(const QString& text, std::optional<double> row)
{
    place(float((double(printer().ScaleWidth()) - width(text)) / 2), row, text);
}

// A number is printed with a blank after it and, where a minus sign would
// stand, a blank before it; it is placed by the width of its own text.
static QString printed(const PrintedNumber& number)
{
    const QString text = NumberText(number.value) + u' ';
    return text.startsWith(u'-') ? text : u' ' + text;
}

void PrintJob::L(double x_, PrintedNumber number, std::optional<double> row)
{
    place(x(x_), row, printed(number));
}

void PrintJob::R(double x_, PrintedNumber number, std::optional<double> row)
{
    place(endingAt(x_, NumberText(number.value)), row, printed(number));
}

void PrintJob::C(double a, double b, PrintedNumber number, std::optional<double> row)
{
    place(centredIn(a, b, NumberText(number.value)), row, printed(number));
}

// Returns the size at which the text fits span percent. The width bound of the characters is
// checked first so most texts need no measuring.
float PrintJob::FittingSize(const QString& measured, double span) const
{
    Printer& p = printer();
    const float inForce = p.FontSize();
    const double room = span * state.UnitX;
    // Most values of a long form fit by the widths of their characters alone,
    // without measuring the text.
    if (p.TextWidthBound(measured) <= room || width(measured) <= room)
        return inForce;
    // Half points below the size in force, down to the smallest size still read on paper.
    float size = std::floor(inForce * 2) / 2;
    // Stepping starts on the half point below: 10 tries 9.5, 9, …, while 9.7 starts at 9.5.
    if (size == inForce)
        size -= 0.5f;
    float fitting = SmallestFittingSize;
    // The loop stops above SmallestFittingSize; when nothing fits, SmallestFittingSize is returned
    // even if the text is still wider than the span.
    for (; size > SmallestFittingSize; size -= 0.5f) {
        p.setFontSize(size);
        if (width(measured) <= room) {
            fitting = size;
            break;
        }
    }
    // The printer's size is put back, so measuring leaves the font as it was.
    p.setFontSize(inForce);
    return fitting;
}

namespace {

// Prints with the font at `size` and puts the size in force back afterwards.
template <class Draw> void atSize(float size, Draw&& draw)
{
    Printer& p = Printer::instance();
    const float inForce = p.FontSize();
    if (size != inForce)
        p.setFontSize(size);
    draw();
    if (size != inForce)
        p.setFontSize(inForce);
}

}

void PrintJob::FitL(double x_, double end, const QString& text, std::optional<double> row)
{
    atSize(FittingSize(text, end - x_), [&] { L(x_, text, row); });
}

void PrintJob::FitR(double start, double x_, const QString& text, std::optional<double> row)
{
    atSize(FittingSize(text, x_ - start), [&] { R(x_, text, row); });
}

void PrintJob::FitC(double a, double b, const QString& text, std::optional<double> row)
{
    atSize(FittingSize(text, b - a), [&] { C(a, b, text, row); });
}

// A number is measured with its blanks, as it is printed.
void PrintJob::FitL(double x_, double end, PrintedNumber number, std::optional<double> row)
{
    // Each number variant measures the same text that its placing call aligns by: FitL the text
    // with its blanks, FitR and FitC the bare digits.
    atSize(FittingSize(printed(number), end - x_), [&] { L(x_, number, row); });
}

void PrintJob::FitR(double start, double x_, PrintedNumber number, std::optional<double> row)
{
    atSize(FittingSize(NumberText(number.value), x_ - start), [&] { R(x_, number, row); });
}

void PrintJob::FitC(double a, double b, PrintedNumber number, std::optional<double> row)
{
    atSize(FittingSize(NumberText(number.value), b - a), [&] { C(a, b, number, row); });
}

void PrintJob::Value(double x_, const QString& text, std::optional<double> row)
{
    // Bold and italic are turned off afterwards, not restored, and also when the text is empty.
    Bold(true);
    Italic(true);
    if (!text.isEmpty())
        L(x_, text, row);
    Bold(false);
    Italic(false);
}

void PrintJob::Value(double x_, double end, const QString& text, std::optional<double> row)
{
    Bold(true);
    Italic(true);
    if (!text.isEmpty())
        FitL(x_, end, text, row);
    Bold(false);
    Italic(false);
}

void PrintJob::DrawRule(double x1, double r1, double x2, double r2)
{
    if (!marks_)
        return;
    // x in percent and rows scaled by the current pitch, so a fractional row such as 16.5 lands
    // between rows.
    printer().Line(x(x1), float(r1 * state.RowPitch), x(x2), float(r2 * state.RowPitch));
}

void PrintJob::rule(double a, double b, std::optional<double> row)
{
    // A rule at a row lies on that row's top edge, and a border spans from a row's top to the next
    // row's top.
    const double r = row.value_or(state.PrintRow);
    DrawRule(a, r, b, r);
}

void PrintJob::border(double x_)
{
    DrawRule(x_, state.PrintRow, x_, state.PrintRow + 1);
}

void PrintJob::border(double x_, double r1, double r2)
{
    DrawRule(x_, r1, x_, r2);
}

void PrintJob::borders(std::initializer_list<double> xs)
{
    for (double x_ : xs)
        border(x_);
}

void PrintJob::borders(const std::vector<double>& xs, double r1, double r2)
{
    for (double x_ : xs)
        border(x_, r1, r2);
}

// Leaves the caption's size and regular face in force; the caller sets its own size again
// afterwards.
void PrintJob::RuleCaption(double a, double b, const QString& text, float size)
{
    FS(size);
    Bold(false);
    Italic(false);
    C(a, b, text);
}

void PrintJob::RuleCaption(const QString& text, float size)
{
    FS(size);
    Bold(false);
    Italic(false);
    CPage(text);
}

// Each caption row draws its partial rules and its borders, may change the draw width, and centres
// its captions, shrinking any that are too wide. centredBy lets a caption be placed by another
// text's width. After the column number row, the heavy rule at DW 5 closes the header, PrintRow is
// on the first body row, and the draw width returns to the width in force after the caption rows.
void PrintJob::ColumnHeader(const ColumnGrid& grid, const std::vector<CaptionRow>& rows)
{
    rule(grid.left, grid.right);
    for (const CaptionRow& captionRow : rows) {
        for (const Span& span : captionRow.rules)
            rule(span.a, span.b);
        borders(captionRow.borders, state.PrintRow, state.PrintRow + 1);
        if (captionRow.widthAfterBorders > 0)
            DW(captionRow.widthAfterBorders);
        for (const Caption& caption : captionRow.captions) {
            // A caption wider than its cell shrinks to fit it, like a value.
            const QString& centredBy = caption.centredBy.isEmpty() ? caption.text : caption.centredBy;
            atSize(FittingSize(caption.text, caption.b - caption.a),
                   [&] { place(centredIn(caption.a, caption.b, centredBy), std::nullopt, caption.text); });
        }
        nextRow();
    }
    ColumnNumberRow(grid);
    const int tableWidth = printer().DrawWidth();
    DW(5);
    nextRow();
    rule(grid.left, grid.right);
    DW(tableWidth);
}

void PrintJob::ColumnNumberRow(const ColumnGrid& grid)
{
    rule(grid.left, grid.right);
    borders(grid.inner, state.PrintRow, state.PrintRow + 1);
    // Numbers each cell 1 to columnCount on the current row without moving PrintRow.
    for (int column = 1; column <= grid.columnCount(); ++column) {
        const Span cell = grid.column(column);
        C(cell.a, cell.b, QString::number(column));
    }
}

void PrintJob::BodyRow(const ColumnGrid& grid, const std::function<void()>& texts, RowRule rowRule)
{
    // The texts callback runs while PrintRow is still on this row, so calls without a row land in
    // it; the bottom rule is drawn after the row advances.
    borders(grid.inner, state.PrintRow, state.PrintRow + 1);
    if (texts)
        texts();
    nextRow();
    // FirstColumnOpen starts the bottom rule at column 1's right edge, leaving the first column
    // open to the row below.
    rule(rowRule == RowRule::FirstColumnOpen ? grid.column(1).b : grid.left, grid.right);
}

void PrintJob::PaddingRows(int count, const ColumnGrid& grid, const std::function<void()>& texts, RowRule rowRule)
{
    // FillIndex counts the padding rows from 1 so the texts callback can read which row it draws;
    // it is count + 1 afterwards.
    for (state.FillIndex = 1; state.FillIndex <= count; ++state.FillIndex)
        BodyRow(grid, texts, rowRule);
}

// The three rules and their captions share the current row: the rules lie on its top edge and the
// captions under them, at the size RuleCaption sets. PrintRow does not move.
void PrintJob::SignatureLines(Span position, Span signature, Span name)
{
    rule(position.a, position.b);
    rule(signature.a, signature.b);
    rule(name.a, name.b);
    RuleCaption(position.a, position.b, QStringLiteral("должность"));
    C(signature.a, signature.b, QStringLiteral("подпись"));
    C(name.a, name.b, QStringLiteral("расшифровка подписи"));
}

void PrintJob::SignatureLines(Span signature, Span name)
{
    rule(signature.a, signature.b);
    rule(name.a, name.b);
    RuleCaption(signature.a, signature.b, QStringLiteral("подпись"));
    C(name.a, name.b, QStringLiteral("расшифровка подписи"));
}

void PrintJob::SignatureBlock(const QString& label, double x_, Span position, Span signature, Span name)
{
    // The label takes one row and the signature lines the next, which PrintRow is left on.
    L(x_, label);
    nextRow();
    SignatureLines(position, signature, name);
}

void PrintJob::NumberDateLabels(const NumberDateBox& box, double top, double bottom, double textRow)
{
    rule(box.left, box.right, top);
    borders({box.left, box.number, box.right}, top, bottom);
    // Leaves FS 8 for the caller to change.
    FS(8);
    C(box.left, box.number, QStringLiteral("Номер документа"), textRow);
    C(box.number, box.right, QStringLiteral("Дата составления"), textRow);
}

void PrintJob::NumberDateCellRules(const NumberDateBox& box, double top, double bottom)
{
    rule(box.left, box.right, top);
    borders({box.left, box.number, box.day, box.month, box.right}, top, bottom);
}

void PrintJob::DayMonthCells(const NumberDateBox& box, const Date& date, std::optional<double> row)
{
    // Day and month are printed with two digits: 5 prints "05".
    C(box.number, box.day, QStringLiteral("%1").arg(date.day(), 2, 10, QLatin1Char('0')), row);
    C(box.day, box.month, QStringLiteral("%1").arg(date.month(), 2, 10, QLatin1Char('0')), row);
}

void PrintJob::DateCells(const NumberDateBox& box, const Date& date, std::optional<double> row)
{
    DayMonthCells(box, date, row);
    C(box.month, box.right, QString::number(date.year()), row);
}

void PrintJob::PageBreak()
{
    printer().NewPage();
    // Row 2 of the new page; the pitch and the font carry over.
    setRow(2);
}

int PrintJob::Page() const
{
    return printer().Page();
}

void PrintJob::ContinuationHeading(const QString& document)
{
    // The sheet number is right-aligned at 96 and the document name is fitted from 4 up to two
    // percent short of it: a label 6 percent wide leaves 4..88.
    const QString sheet = QStringLiteral("Лист ") + QString::number(Page());
    R(96, sheet);
    FitL(4, 96 - width(sheet) / state.UnitX - 2, document);
    nextRow();
}

void PrintJob::ContinuationPage(const QString& document, float size)
{
    Printer& p = printer();
    // Size, bold and italic are saved and restored around the heading; the draw width is not
    // touched.
    const float inForce = p.FontSize();
    const bool bold = p.FontBold();
    const bool italic = p.FontItalic();
    PageBreak();
    Bold(false);
    Italic(false);
    FS(size);
    ContinuationHeading(document);
    FS(inForce);
    Bold(bold);
    Italic(italic);
}

QString PrintJob::DocumentNamed(const QString& name, const QString& number, const Date& date)
{
    // An empty number or an invalid date leaves its part out, so the name alone is returned when
    // both are missing.
    QString text = name;
    if (!number.isEmpty())
        text += QStringLiteral(" № ") + number;
    if (date.isValid())
        text += QStringLiteral(" от ") + date.text();
    return text;
}

void PrintJob::PrintFooter()
{
    // Leaves bold and italic on after the footer.
    nextRow(2);
    Bold(true);
    Italic(true);
    R(96, FooterLine());
}

void PrintJob::EndDoc()
{
    printer().EndDoc();
}

void PrintJob::KillDoc()
{
    printer().KillDoc();
}

void ThreeToneSignal()
{
    Sound::Beep(800, 400);
    Sound::Beep(700, 400);
    Sound::Beep(600, 400);
}

void TwoSidedNotice(const PrintJob& job)
{
    // Also silent when the printer index names no printer, since chosenDevice is then null.
    if (!job.onTwoSidedPrinter())
        return;
    MsgBox(QStringLiteral("Внимание !\r\nДокумент печатается на двух сторонах листа."), vbOKOnly | vbInformation,
           ShortFooterLine());
}

void PageTurnNotice(const PrintJob& job)
{
    // A file has no sheet to turn over.
    if (!job.onPaper())
        return;
    MsgBox(QStringLiteral("ВНИМАНИЕ ! Размер документа превышает одну страницу.\r\n"
                          "Оставьте в принтере один лист и после окончания\r\n"
                          "печати первой страницы переверните его для печати второй."),
           vbOKOnly | vbExclamation, QStringLiteral("ДВУХСТОРОННЯЯ ПЕЧАТЬ"));
}
