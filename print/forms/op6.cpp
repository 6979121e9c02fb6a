/*
 * Prints the daily withdrawal sheet on form ОП-6, either as a blank or filled from one stored
 * sheet. printStoredWithdrawalSheet takes the date, receiving unit and person from the window's
 * boxes, the dishes from the sheet's line table and the two totals from kitchen::sheetTotals. It
 * refuses a bad date or an empty sheet through refusePrint. WithdrawalSheetDrawing spells the
 * portions and the amount first, then draws the page in one fixed order and carries the dish rows
 * over later pages under a repeated head. The window reader is one static function that the window
 * sets and clears, and PrintWithdrawalSheet fails while it is empty.
 */
#include "print/forms/op6.h"

#include "store/documents.h"
#include "kitchen/withdrawal_sheet.h"
#include "print/dispatcher.h"
#include "print/forms/document_lines.h"
#include "print/words.h"

#include <cstdlib>
#include <stdexcept>

namespace {

// Page 1 holds 25 dishes on rows 24 to 48 and is always ruled to its 25th row;
// a dish after the 25th goes on a later page, which holds up to 45 on rows 7
// to 51 under the line that names the sheet and the repeated head, and is not
// ruled further, so that its closing rows end by row 65.
constexpr int FirstPageLines = 25;
constexpr int LaterPageLines = 45;

const QString Ha = QStringLiteral("Х");  // the Cyrillic letter, as the printed form has it

const std::vector<CaptionRow>& withdrawalColumnCaptions()
{
    // Built once. The last head row takes its borders from Op6CellGrid, including the narrow cells
    // from 42 to 54 that the rows above leave whole, so the head meets the body cells exactly.
    static const std::vector<CaptionRow> rows = {
        {.rules = {},
         .borders = {32, 42, 54, 60, 90},
         .captions = {{4, 32, "Продукция(изделие)"},
                      {32, 42, "Ед. измерения"},
                      {42, 54, "Отпущено изд."},
                      {54, 60, "Возвра-"},
                      {60, 90, "Итого отпущено с учетом возврата"}}},
        {.rules = {{4, 54}, {60, 90}},
         .borders = {30, 32, 38, 42, 54, 60, 66, 78, 90},
         .captions = {{4, 30, "наименование"},
                      {30, 32, "код"},
                      {32, 38, "наиме-"},
                      {38, 42, "код по"},
                      {42, 54, "время отпуска ч.м."},
                      {54, 60, "щено"},
                      {60, 66, "коли-"},
                      {66, 78, "по учетным ценам"},
                      {78, 90, "по ценам продажи"},
                      {90, 96, "Приме-"}}},
        {.rules = {{42, 54}, {66, 90}},
         .borders = Op6CellGrid().inner,
         .captions = {{32, 38, "нование"},
                      {38, 42, "ОКЕИ"},
                      {54, 60, "изделий"},
                      {60, 66, "чество"},
                      {66, 72, "цена, р.к."},
                      {72, 78, "сумма р.к."},
                      {78, 84, "цена, р.к."},
                      {84, 90, "сумма р.к."},
                      {90, 96, "чание"}}},
    };
    return rows;
}

// The borders of the table's columns from x on.
std::vector<double> gridFrom(double from, double to)
{
    // Keeps the grid's inner borders in the closed range from..to. For example, gridFrom(42, 66)
    // gives 42, 44, 46, 48, 50, 52, 54, 60, 66, the cells of the two hand-over rows.
    std::vector<double> xs;
    for (double x : Op6CellGrid().inner)
        if (x >= from && x <= to)
            xs.push_back(x);
    return xs;
}

// Draws both modes: the blank when `sheet` is null.
class WithdrawalSheetDrawing {
public:
    WithdrawalSheetDrawing(PrintJob& job, const WithdrawalSheetPrint* sheet)
        : job(job), sheet(sheet)
    {
    }

    void draw()
    {
        // Everything the sheet spells is spelled before its job begins.
        if (sheet) {
            // Spelling comes before JobSetup, so a refusal leaves no job begun; an empty result
            // means the portions could not be spelled.
            portionWords = PortionTotalInWords(PortionTotal(sheet->lines));
            if (portionWords.isEmpty())
                throw PrintRefused();  // the words have told the user why
            QString amount = sheet->totalAccounting;  // spelled from a copy: the window keeps its text
            amountWords = AmountInWords(amount);
        }

        job.JobSetup(unifiedJobValues(UnifiedForm::Op6));
        UnifiedHeaderValues values;
        if (sheet) {
            values = {.organisation = job.inputs().organisation,
                      .department = job.inputs().department,
                      .receivingUnit = sheet->receivingUnit,
                      .dish = {},
                      .recipeNumber = {},
                      .number = sheet->number,
                      .date = sheet->date,
                      .dateLine = {}};
        }
        drawUnifiedHeader(job, UnifiedForm::Op6, sheet ? FormMode::FilledMode : FormMode::BlankMode, values);
        people();
        // One empty row between the people block and the table head.
        job.nextRow();
        job.ColumnHeader(Op6CellGrid(), withdrawalColumnCaptions());
        // The filled form spreads its rows over pages; the blank rules exactly the 25 rows of page
        // 1 and never breaks a page.
        if (sheet)
            lineRows();
        else
            job.PaddingRows(FirstPageLines, Op6CellGrid());
        totals();
        words();
        signatures();
        job.PrintFooter();
        job.EndDoc();
    }

private:
    // Rows 16 to 19: the materially responsible person, then the head's and
    // the chief accountant's signature lines.
    void people()
    {
        job.nextRow();
        job.L(4, QStringLiteral("Материально ответственное лицо"));
        if (sheet) {
            job.Bold(true);
            job.Italic(true);
            // An empty person leaves the place blank; bold and italic are switched back either way
            // before the rule row.
            if (!sheet->person.isEmpty())
                job.FitL(51, 96, sheet->person);
            job.Bold(false);
            job.Italic(false);
        }
        job.nextRow();
        job.rule(30, 45);
        job.rule(50, 96);
        job.RuleCaption(30, 45, QStringLiteral("должность"));
        job.C(50, 96, QStringLiteral("фамилия, имя, отчество"));
        job.nextRow();
        job.FS(10);
        job.L(4, QStringLiteral("Руководитель"));
        job.L(56, QStringLiteral("Гл.(старший) бухгалтер"));
        job.nextRow();
        // Five rules: the head's position, signature and its decoding, then the chief accountant's
        // signature and decoding, captioned one by one below.
        for (const Span& line : {Span{15, 27}, Span{29, 37}, Span{39, 55}, Span{73, 81}, Span{82, 96}})
            job.rule(line.a, line.b);
        job.RuleCaption(15, 27, QStringLiteral("должность"));
        job.C(29, 37, QStringLiteral("подпись"));
        job.C(39, 55, QStringLiteral("расшифровка подписи"));
        job.C(73, 81, QStringLiteral("подпись"));
        job.C(82, 96, QStringLiteral("расшифровка подписи"));
        job.FS(8);
        job.DW(1);
    }

    void lineRows()
    {
        job.FS(8);
        job.Bold(false);
        int pageLines = 0;
        for (const WithdrawalSheetLine& line : sheet->lines) {
            // Capacity follows the page the job is on now. The 26th dish finds 26 > 25 on page 1,
            // so a continuation page with the sheet's name and the head starts, and the dish
            // counts as 1 there. On that page the 46th dish starts the next page.
            const int pageCapacity = job.Page() == 1 ? FirstPageLines : LaterPageLines;
            if (++pageLines > pageCapacity) {
                job.ContinuationPage(
                    PrintJob::DocumentNamed(QStringLiteral("Дневной заборный лист"), sheet->number, sheet->date), 8);
                job.ColumnHeader(Op6CellGrid(), withdrawalColumnCaptions());
                pageLines = 1;
            }
            // Every value keeps to its own cell: a price of four decimals would
            // otherwise run over the amount beside it. Both prices print as money with
            // their parts of a kopeck, so that each amount can be recomputed from its
            // line; the amounts are printed as they are totalled, so that each column
            // adds up to its total.
            job.BodyRow(Op6CellGrid(), [&] {
                job.FitL(4, 30, line.name);
                job.FitC(60, 66, DecimalText::withComma(line.kol));
                job.FitL(66.3, 72, line.cena.priceText());
                job.FitL(72.3, 78, documentLineAmount(line.summa).fixedText(2));
                job.FitL(78.3, 84, line.cena1.priceText());
                job.FitL(84.3, 90, documentLineAmount(line.summa1).fixedText(2));
            });
        }
        // Only page 1 is filled out to its 25 rows, so 10 dishes leave 15 empty ruled rows; a
        // later page ends after its last dish.
        if (job.Page() == 1)
            job.PaddingRows(FirstPageLines - pageLines, Op6CellGrid());
    }

    // The totals row and the two hand-over rows, from the row after the table.
    void totals()
    {
        // The totals row gets cell borders from 42 to 90 for this one row only.
        job.borders(gridFrom(42, 90), job.row(), job.row() + 1);
        job.Bold(true);
        job.R(41, QStringLiteral("ИТОГО"));
        job.C(66, 72, Ha);
        // The totals are the two-decimal texts printStoredWithdrawalSheet took from sheetTotals;
        // the blank leaves those cells empty.
        if (sheet)
            job.FitL(72.3, 78, sheet->totalAccounting);
        job.C(78, 84, Ha);
        if (sheet)
            job.FitL(84.3, 90, sheet->totalSale);
        job.rule(42, 90);
        job.nextRow();
        job.rule(42, 90);
        // Each hand-over row is bordered only from 42 to 66 and ruled beneath, one after the
        // other.
        for (const QString& caption :
             {QStringLiteral("Продукцию (изделия) сдал, подпись"), QStringLiteral("Продукцию (изделия) получил, подпись")}) {
            job.borders(gridFrom(42, 66), job.row(), job.row() + 1);
            job.R(41, caption);
            job.nextRow();
            job.rule(42, 66);
        }
        // A blank row separates the table from the words.
        job.nextRow();
    }

    // The day's portions and amount in words.
    void words()
    {
        job.Bold(false);
        job.FS(10);
        job.L(4, QStringLiteral("Всего за день"));
        // In filled mode portionWords is never empty here, as draw refused the print otherwise.
        if (sheet)
            job.Value(16, 80, portionWords);  // ends where its line does, before "натуральных единиц"
        job.R(96, QStringLiteral("натуральных единиц"));
        job.nextRow();
        job.rule(15, 80);
        job.RuleCaption(15, 80, QStringLiteral("количество прописью"));
        job.nextRow();
        job.FS(10);
        job.L(4, QStringLiteral("на сумму"));
        if (sheet) {
            // Amount words that came back empty leave the line empty.
            if (!amountWords.isEmpty()) {
                job.Bold(true);
                job.Italic(true);
                job.FitL(13, 96, amountWords);
                job.Bold(false);
                job.Italic(false);
            }
        } else {
            job.L(86, QStringLiteral("руб"));
            job.L(93, QStringLiteral("коп"));
        }
        job.nextRow();
        // The filled form rules the whole words line. The blank breaks its rule around "руб" at 86
        // and leaves 89 to 92 before "коп".
        if (sheet) {
            job.rule(11, 96);
        } else {
            job.rule(11, 85);
            job.rule(89, 92);
        }
        job.RuleCaption(11, 85, QStringLiteral("сумма прописью"));
        job.nextRow();
    }

    // Two signature blocks side by side, then "Проверил" alone under "Отпустил".
    void signatures()
    {
        job.FS(10);
        job.L(4, QStringLiteral("Отпустил"));
        job.L(46, QStringLiteral("Принял"));
        job.nextRow();
        job.SignatureLines({11, 21}, {22, 30}, {31, 45});
        job.SignatureLines({52, 62}, {63, 71}, {72, 86});
        job.nextRow();
        job.FS(10);
        job.L(4, QStringLiteral("Проверил"));
        job.nextRow();
        job.SignatureLines({11, 21}, {22, 30}, {31, 45});
    }

    PrintJob& job;
    const WithdrawalSheetPrint* sheet;
    QString portionWords;
    QString amountWords;
};

// A function-local static, empty until setWithdrawalSheetWindowReader stores a reader. Only one
// reader is held, and each call replaces it.
std::function<WithdrawalSheetWindowValues()>& windowReader()
{
    static std::function<WithdrawalSheetWindowValues()> reader;
    return reader;
}

// Used by printStoredWithdrawalSheet for a sheet whose line table yields no dishes.
const invoices::Refusal EmptySheetRefusal{.text = QStringLiteral("Заборный лист не содержит блюд"),
                                          .title = QStringLiteral("ОТМЕНА ОПЕРАЦИИ"),
                                          .icon = invoices::RefusalIcon::Stop};

}

const ColumnGrid& Op6CellGrid()
{
    // Sixteen inner borders with open sides at 4 and 96 make the seventeen columns.
    static const ColumnGrid grid{.inner = {30, 32, 38, 42, 44, 46, 48, 50, 52, 54, 60, 66, 72, 78, 84, 90}};
    return grid;
}

std::vector<WithdrawalSheetLine> loadWithdrawalSheetLines(Database& database, const QString& number)
{
    std::vector<WithdrawalSheetLine> lines;
    // forEachDocumentLine walks the sheet's line table; a sheet without one leaves the vector
    // empty.
    forEachDocumentLine(database, number, [&](const Recordset& line) {
        lines.push_back({.name = line.text(QStringLiteral("name")),
                         .kol = line.text(QStringLiteral("kol")),
                         .cena = line.money(QStringLiteral("cena")),
                         .summa = line.money(QStringLiteral("summa")),
                         .cena1 = line.money(QStringLiteral("cena1")),
                         .summa1 = line.money(QStringLiteral("summa1"))});
    });
    return lines;
}

Quantity PortionTotal(const std::vector<WithdrawalSheetLine>& lines)
{
    // Sums exactly in Quantity before any rounding, so the rounding is applied once, to the total.
    Quantity exact;
    for (const WithdrawalSheetLine& line : lines)
        exact += Quantity::fromDecimalText(line.kol);
    // Rounds to tenths, half away from zero. Integer division truncates toward zero and the rest
    // keeps the sum's sign, so 2.45 gives 24 tenths with a rest of half a tenth, raised to 25,
    // that is 2.5. Likewise −2.45 gives −25, that is −2.5.
    constexpr std::int64_t PerTenth = Quantity::Scale / 10;
    std::int64_t tenths = exact.raw() / PerTenth;
    const std::int64_t rest = exact.raw() % PerTenth;
    if (std::llabs(rest) * 2 >= PerTenth)
        tenths += exact.raw() < 0 ? -1 : 1;
    return Quantity::fromRaw(tenths * PerTenth);
}

QString PortionTotalInWords(const Quantity& total)
{
    // The total goes through the money speller, and the words before the first "руб" are kept,
    // dropping that word and everything after it. Words without "руб", as when they come back
    // empty, give an empty result.
    QString text = total.toDecimalText();
    const QString words = AmountInWords(text);
    const qsizetype rubles = words.indexOf(QStringLiteral("руб"));
    return rubles < 0 ? QString() : words.left(rubles);
}

void PrintWithdrawalSheetBlank(PrintJob& job)
{
    WithdrawalSheetDrawing(job, nullptr).draw();
}

void printWithdrawalSheet(PrintJob& job, const WithdrawalSheetPrint& sheet)
{
    WithdrawalSheetDrawing(job, &sheet).draw();
}

void printStoredWithdrawalSheet(PrintJob& job, Database& database, const QString& number,
                                const WithdrawalSheetWindowValues& window)
{
    // refusePrint ends the call with PrintRefused, so *date below is reached only with a date that
    // parsed; spaces around the box's text are ignored.
    const std::optional<Date> date = Date::parse(window.date.trimmed());
    if (!date)
        refusePrint({.text = QStringLiteral("Неверный формат даты !"), .title = QStringLiteral("ОШИБКА ВВОДА ДАННЫХ")});
    WithdrawalSheetPrint sheet{.number = number,
                               .date = *date,
                               .receivingUnit = window.receivingUnit,
                               .person = window.person,
                               .totalAccounting = {},
                               .totalSale = {},
                               .lines = loadWithdrawalSheetLines(database, number)};
    // Checked before the totals are read or any job begins.
    if (sheet.lines.empty())
        refusePrint(EmptySheetRefusal);
    // The totals the window shows and the journal books, whatever a sheet applied long ago holds.
    const kitchen::SheetTotals totals = kitchen::sheetTotals(database, number);
    // Both totals are fixed to two decimals here and are not recomputed from the lines.
    sheet.totalAccounting = totals.cost.fixedText(2);
    sheet.totalSale = totals.sale.fixedText(2);
    printWithdrawalSheet(job, sheet);
}

void setWithdrawalSheetWindowReader(std::function<WithdrawalSheetWindowValues()> reader)
{
    windowReader() = std::move(reader);
}

void PrintWithdrawalSheet(PrintJob& job)
{
    // With the window closed there are no boxes to read, so the print fails outright instead of
    // printing without a date.
    if (!windowReader())
        throw std::runtime_error("окно заборного листа закрыто");
    // The reader is called once, here, and its values are passed down unchanged.
    printStoredWithdrawalSheet(job, job.database(), job.inputs().documentNumber, windowReader()());
}

void RegisterWithdrawalSheet()
{
    // The blank needs no window; only the filled routine uses the reader.
    registerRoutine(DocumentKeys::WithdrawalSheetBlank, PrintWithdrawalSheetBlank);
    registerRoutine(DocumentKeys::WithdrawalSheet, PrintWithdrawalSheet);
}
