#pragma once
// The page model every printed document is drawn on. A page is measured in
// percent of its printable width (x) and in rows of a fixed pitch (y); each
// document is a sequence of placements, rules and table rows in the order of
// its layout table, so that a routine reads like that table:
//
//     job.JobSetup({.fontSize = 6, .form = u"ОП-4", .bodyPitch = BodyPitch15});
//     job.rule(86, 96); job.borders({86, 96}); job.FS(9); job.C(86, 96, "Коды");
//     job.DW(3); job.nextRow();
//     ...
//     job.PaddingRows(30, IssueColumnGrid);
//     job.PrintFooter();
//     job.EndDoc();
//
// Placements: L x (the text begins at x), R x (it ends at x), C a-b (centred
// between a and b), CPage (centred on the width). A mark lies on the current
// PrintRow unless a row (possibly fractional, such as 14.5) is given. A text's
// top edge lies on its row; a horizontal rule on row r lies on the top edge of
// row r. Font size, bold, italic and DrawWidth stay as last set.

#include "platform/printer.h"
#include "store/database.h"
#include "store/money.h"

#include <QString>
#include <QStringView>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

class Date;

// Row pitches as fractions of the printable height.
inline constexpr double CaptionPitch = 0.01;   // the three form caption lines: 100 rows a page
inline constexpr double BodyPitch15 = 0.015;   // 66 rows a page
inline constexpr double BodyPitch17 = 0.017;   // 58 rows a page

// The smallest size a value is shrunk to so as to stay within its cell.
inline constexpr float SmallestFittingSize = 4;

// The font every document is printed in.
inline constexpr QStringView DocumentFont = u"Times New Roman cyr";

// "© Тарвела" with the product's web site and support address (build settings)
// when they are set.
QString FooterLine();
QString ShortFooterLine();

// A number printed as a number: general format with the decimal comma, at most
// 15 significant digits, a zero before the comma ("12,5", "0,25", "-3").
QString NumberText(double value);
// A value to be printed as a number: a blank after it and one before it where
// a minus sign would stand (" 12,5 ", "-3 "), placed by the width of its text
// without the blanks.
struct PrintedNumber {
    double value;
};
inline PrintedNumber Num(double value) { return {value}; }

// A cell or a rule from a to b percent.
struct Span {
    double a;
    double b;
};

// The columns of a ruled table: its outer edges and the borders between cells.
struct ColumnGrid {
    double left = 4;
    double right = 96;
    std::vector<double> inner;
    int columnCount() const { return int(inner.size()) + 1; }
    Span column(int number) const;  // 1-based
};

// A caption centred in a cell (or over a group of cells) of a column header.
struct Caption {
    double a;
    double b;
    QString text;
    // Centred by the width of this text in place of its own, where a form's
    // caption stands off its cell's middle; empty: by its own width.
    QString centredBy = {};
};

// One caption row of a column header: the rules on its top edge that close the
// group captions above (none on the first row, whose top rule is 4-96), the
// borders one row high, and the captions. A head whose outer lines are heavier
// than its inner ones sets the width for the rest of the head right after the
// row's borders (0: the width stays as it is).
struct CaptionRow {
    std::vector<Span> rules;
    std::vector<double> borders;
    std::vector<Caption> captions;
    int widthAfterBorders = 0;
};

// The box of the document number and the date of drawing up in the header of
// the unified forms: a number cell, then the day, month and year cells.
struct NumberDateBox {
    double left;    // 40
    double number;  // 51: end of the number cell, start of the day cell
    double day;     // 55
    double month;   // 59
    double right;   // 65
};

// The values a routine takes from the print dialog.
struct PrintInputs {
    int printerIndex = -1;                       // the printer chosen in the list
    int copies = 1;
    QString quoteCharacter = QStringLiteral("\"");  // printed around quoted words
    QString invoiceNumber;                       // the duplicate's invoice number
    QString documentNumber;                      // the number the requesting window showed
    QString organisation;                        // the organisation and its department, as the
    QString department;                          //   main window shows them
    QString dateQuote = QStringLiteral("\"");      // the main window's quote around a date's day
    int calcCardColumn = 0;                      // the calculation card's column offset (0, 18, 36, 54)
    // The program's database, read by the routine; asked for only by a routine that reads.
    std::function<Database&()> database;
};

// The job set-up values of one print routine.
struct JobValues {
    int orientation = 1;             // 2: landscape (the calculation card)
    bool duplex = false;             // two-sided, right after the printer choice
    std::optional<bool> italic = false;  // the calculation card leaves italic unset
    std::optional<bool> bold;            // set by four routines only
    float fontSize = 6;
    int drawWidth = 1;
    QStringView form;                // u"ОП-4": the three form caption lines; empty: none
    double bodyPitch = BodyPitch15;
    int firstRow = 1;
};

// The shared state of a job: one percent of the width, the row pitch, the
// current row and the counter of padding rows.
struct PrintState {
    double UnitX = 0;
    double RowPitch = 0;
    std::int16_t PrintRow = 0;
    std::int32_t FillIndex = 0;
};

// Page sums of a paginated document: the page's total starts again on every page.
struct RunningTotals {
    Money PageTotal;
    Money DocumentTotal;
    void add(Money amount) { PageTotal += amount; DocumentTotal += amount; }
    void pageTurned() { PageTotal = Money(); }
};

class PrintJob {
public:
    explicit PrintJob(PrintInputs inputs = {});

    PrintState state;
    const PrintInputs& inputs() const { return inputs_; }
    const QString& QuoteCharacter() const { return inputs_.quoteCharacter; }
    // The database the routine reads its document from (the program's one connection);
    // a job given none throws DbError.
    Database& database() const;
    // Joins text with the quote character before and after it.
    QString quoted(const QString& text) const;
    // True when the printer chosen for the job prints both sides of a sheet by itself.
    bool onTwoSidedPrinter() const;
    // True when the printer chosen for the job prints on sheets of paper (not into a file).
    bool onPaper() const;

    // The set-up every routine starts with, before anything is drawn: the
    // printer chosen, copies, orientation, font, DrawWidth, UnitX, the pitch,
    // the first row and, on the unified forms, the three caption lines after
    // which the body pitch takes over.
    void JobSetup(const JobValues& values);
    // RowPitch becomes ScaleHeight × pitch; rows already counted keep their numbers.
    void setPitch(double pitch);

    // The column overlay of the calculation card runs the sheet's whole drawing
    // with the marks off and turns them on only around its column's values: with
    // the marks off, texts and rules reach no page, while the font, the pen,
    // PrintRow and the pages turn as they would.
    void Marks(bool on) { marks_ = on; }
    bool marksOn() const { return marks_; }

    int row() const { return state.PrintRow; }
    // The rows a line of text at `size` takes, from its top down past its lowest letters, in
    // the font in force otherwise (1.18 for a title at 13 points on rows of 1.5 % of the page).
    double lineRows(float size) const;
    // The row a text under one printed at `size` on `row` begins on so that it stands clear of
    // that one's letters: the next row, or lower by as much as that line is taller than a row.
    double rowClearOf(double row, float size) const;
    void setRow(int row);
    void nextRow(int rows = 1);  // PrintRow += rows

    void FS(float size);
    void Bold(bool on);
    void Italic(bool on);
    void DW(int width);

    void L(double x, const QString& text, std::optional<double> row = {});
    void R(double x, const QString& text, std::optional<double> row = {});
    void C(double a, double b, const QString& text, std::optional<double> row = {});
    void CPage(const QString& text, std::optional<double> row = {});
    void L(double x, PrintedNumber number, std::optional<double> row = {});
    void R(double x, PrintedNumber number, std::optional<double> row = {});
    void C(double a, double b, PrintedNumber number, std::optional<double> row = {});

    // A value that must stay within its cell, the one placement for values whose
    // length the form cannot know (names, persons, departments, large amounts):
    // printed at the size in force when it fits, else at the largest size, in
    // half points down to 4, at which it does (at 4 when none does). The size in
    // force afterwards is the one before. FitL begins at x and must end by `end`;
    // FitR ends at x and must begin no earlier than `start`; FitC is centred
    // between a and b and must fit between them.
    void FitL(double x, double end, const QString& text, std::optional<double> row = {});
    void FitR(double start, double x, const QString& text, std::optional<double> row = {});
    void FitC(double a, double b, const QString& text, std::optional<double> row = {});
    void FitL(double x, double end, PrintedNumber number, std::optional<double> row = {});
    void FitR(double start, double x, PrintedNumber number, std::optional<double> row = {});
    void FitC(double a, double b, PrintedNumber number, std::optional<double> row = {});
    // The size, in half points and not above the size in force, at which a text
    // as wide as `measured` fits `span` percent of the width (4 at the least).
    float FittingSize(const QString& measured, double span) const;

    // A document's own value written on a line of the form: bold italic, then
    // regular again. An empty value prints nothing.
    void Value(double x, const QString& text, std::optional<double> row = {});
    // The same value on a line that ends at `end`, placed by FitL so that it never runs past it.
    void Value(double x, double end, const QString& text, std::optional<double> row = {});

    // A straight line from (x1 %, row r1) to (x2 %, row r2).
    void DrawRule(double x1, double r1, double x2, double r2);
    // A horizontal rule from a to b on the top edge of the row.
    void rule(double a, double b, std::optional<double> row = {});
    // A vertical cell border at x from the top of one row to the top of the next,
    // or from row r1 to row r2.
    void border(double x);
    void border(double x, double r1, double r2);
    void borders(std::initializer_list<double> xs);
    void borders(const std::vector<double>& xs, double r1, double r2);
    // The small regular caption under a writing line, on the rule's own row,
    // centred under the rule (or on the page); FS 6 (5 on the calculation card).
    void RuleCaption(double a, double b, const QString& text, float size = 6);
    void RuleCaption(const QString& text, float size = 6);

    // Column header: the rule 4-96, the caption rows, the column number row,
    // then the thick rule (DW 5) under the numbers on the next row, after which
    // DrawWidth is back to what it was. Leaves PrintRow on the first body row.
    void ColumnHeader(const ColumnGrid& grid, const std::vector<CaptionRow>& rows);
    // The rule across the table, the borders and the numbers "1", "2", ... centred.
    void ColumnNumberRow(const ColumnGrid& grid);
    // The rule under a table row: across the table, or leaving the first
    // column open, so that a section's caption cell spans all its rows.
    enum class RowRule { Across, FirstColumnOpen };
    // One table row: the inner borders, the row's texts (drawn by the function),
    // PrintRow += 1, and the rule on the new row.
    void BodyRow(const ColumnGrid& grid, const std::function<void()>& texts = {}, RowRule rule = RowRule::Across);
    // Body rows counted by FillIndex from 1 to count: empty, or each with the
    // same texts (the marks that strike out a cell).
    void PaddingRows(int count, const ColumnGrid& grid, const std::function<void()>& texts = {},
                     RowRule rule = RowRule::Across);

    // The three writing lines of a signature on the current row with their
    // captions "должность", "подпись", "расшифровка подписи" (FS 6, regular).
    void SignatureLines(Span position, Span signature, Span name);
    // Without the position line.
    void SignatureLines(Span signature, Span name);
    // A label (in the font in force) on the current row and its three lines
    // on the next; PrintRow ends on the row of the lines.
    void SignatureBlock(const QString& label, double x, Span position, Span signature, Span name);

    // The label row of a number and date box: the rule on its top edge, the
    // borders at its edges and between the number and the date down to bottom,
    // and at FS 8 "Номер документа" and "Дата составления" on the text row.
    void NumberDateLabels(const NumberDateBox& box, double top, double bottom, double textRow);
    // The rule on top of the cell row and the borders of every cell down to bottom.
    void NumberDateCellRules(const NumberDateBox& box, double top, double bottom);
    // Day and month as two digits, each centred in its cell.
    void DayMonthCells(const NumberDateBox& box, const Date& date, std::optional<double> row = {});
    // The day and month cells and the year centred in its cell.
    void DateCells(const NumberDateBox& box, const Date& date, std::optional<double> row = {});

    // NewPage; PrintRow = 2. The routine repeats its column header where it has one.
    void PageBreak();
    int Page() const;
    // The line that ties a continuation page to its document, above the repeated column
    // header: the document's name, number and date from 4, "Лист N" ending at 96, in the
    // size in force; PrintRow goes on to the next row.
    void ContinuationHeading(const QString& document);
    // A page after the first of a document: PageBreak, then its ContinuationHeading on row 2,
    // regular at `size`; the font is as it was before afterwards and PrintRow is 3, where the
    // routine repeats its column header. A form's back side on a page of its own turns so too.
    void ContinuationPage(const QString& document, float size);
    // How a continuation page names its document: "План-меню № ПМ00003 от 05.03.2007"; a
    // document without a number or date leaves that part out.
    static QString DocumentNamed(const QString& name, const QString& number, const Date& date);

    // Two rows below the last row used, bold italic at the size in force,
    // the footer line ending at 96.
    void PrintFooter();
    void EndDoc();
    void KillDoc();

private:
    float x(double percent) const;
    float y(std::optional<double> row) const;
    // Where a text as wide as `measured` begins when it ends at x, or when it
    // is centred between a and b.
    float endingAt(double x, const QString& measured) const;
    float centredIn(double a, double b, const QString& measured) const;
    void place(float currentX, std::optional<double> row, const QString& text);
    float width(const QString& text) const;
    // The printer chosen for the job; none when the list has no such printer.
    const PrintDevice* chosenDevice() const;

    PrintInputs inputs_;
    bool marks_ = true;
};

// The notices a document shows around its job.
void ThreeToneSignal();
// Shown only for a printer that prints both sides: on any other (the "PDF-файл" file
// among them) the document's pages simply follow one another.
void TwoSidedNotice(const PrintJob& job);
void PageTurnNotice(const PrintJob& job);
