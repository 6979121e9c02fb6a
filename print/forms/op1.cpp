/*
 * Prints the calculation card ОП-1 as a blank, as a filled card in column I, or as an overlay that
 * adds one card's figures to column II, III or IV of a sheet printed before. loadCalcCardSheet
 * reads a stored card and its lines into a CalcCardSheet. CalcCardDrawing then draws, in this
 * order, the header, the calculation numbers, the column head, the body rows, the totals and the
 * signatures. In the overlay the job's marks are off except inside value(), so only the card's own
 * figures reach the paper. RegisterCalcCard binds the three keys, and the two filled keys get the
 * change-list clean-up.
 */
#include "print/forms/op1.h"

#include "kitchen/calc_cards.h"
#include "kitchen/costing.h"
#include "print/dispatcher.h"
#include "print/words.h"
#include "store/recordset.h"

#include <stdexcept>

namespace {

// The lowest row a line of the table may take; the footer of a card of 27
// lines stands on it too.
constexpr int LastRow = 57;
// Rows of the table the sheet always has.
constexpr int TableRows = 25;
// From the thick rule under the table to the footer: four totals rows, three
// signature rows and the footer two rows below them.
constexpr int ClosingRows = 9;
// Where each calculation column begins: I, II, III, IV.
constexpr double CalculationColumns[] = {24, 42, 60, 78};

const QString ApprovalDateTemplate = QStringLiteral("  от_______________________20___г.");

// The head of the costing table: the line number, the product and, in each
// calculation column, the norm, the price and the sum.
const std::vector<CaptionRow>& calcColumnCaptions()
{
    // The captions are built once, on the first call. For the column at 24, the first row captions
    // 24–30 "норма,", 30–36 "цена," and 36–42 "сумма,", and the second row puts "кг" and
    // "руб.коп." twice under them.
    static const std::vector<CaptionRow> rows = [] {
        CaptionRow first{.rules = {}, .borders = {6, 24, 30, 36, 42, 48, 54, 60, 66, 72, 78, 84, 90},
                         .captions = {{4, 6, "№"}, {6, 24, "Продукты"}}};
        CaptionRow second{.rules = {{6, 24}}, .borders = CalcCardColumnGrid().inner,
                          .captions = {{4, 6, "п/п"}, {6, 22, "наименование"}, {22, 24, "код"}}};
        for (double a : CalculationColumns) {
            first.captions.push_back({a, a + 6, "норма,"});
            first.captions.push_back({a + 6, a + 12, "цена,"});
            first.captions.push_back({a + 12, a + 18, "сумма,"});
            second.captions.push_back({a, a + 6, "кг"});
            second.captions.push_back({a + 6, a + 12, "руб.коп."});
            second.captions.push_back({a + 12, a + 18, "руб.коп."});
        }
        return std::vector<CaptionRow>{first, second};
    }();
    return rows;
}

// A price with exactly four decimals: "85,0000".
QString fourDecimals(Money amount)
{
    // The raw value counts ten-thousandths. Raw 850000 gives 85 and 0, so "85,0000". Raw -5000
    // gives whole 0 and part -5000, and the sign is taken from raw so that it prints "-0,5000".
    const std::int64_t raw = amount.raw();
    const std::int64_t whole = raw / 10000;
    const std::int64_t part = raw % 10000;
    const QString sign = raw < 0 ? QStringLiteral("-") : QString();
    return sign + QString::number(std::abs(whole)) + u','
           + QStringLiteral("%1").arg(std::abs(part), 4, 10, QLatin1Char('0'));
}

// A stored amount printed as a number: its own digits (up to four decimals)
// with a blank after them and one before where a minus sign would stand.
QString amountAsNumber(Money amount)
{
    // Plain text "12,5" becomes " 12,5 " and "-3" becomes "-3 ", so the digits of positive and
    // negative amounts line up.
    const QString text = amount.plainText() + u' ';
    return text.startsWith(u'-') ? text : u' ' + text;
}

// Draws the three modes; the blank when `card` is null.
class CalcCardDrawing {
public:
    // The column is 0 for a filled card and 18, 36 or 54 for an overlay. Every value is drawn at
    // col plus the offsets of column I, so 36 moves the norm from 24.2 to 60.2, which is column
    // III.
    CalcCardDrawing(PrintJob& job, const CalcCardSheet* card, FormMode mode, int column, const Date& approvalDate)
        : job(job), card(card), overlay(mode == FormMode::ColumnOverlay), col(column), approvalDate(approvalDate)
    {
    }

    void draw()
    {
        // The overlay puts nothing of the form on the sheet printed before.
        job.Marks(!overlay);
        job.JobSetup(unifiedJobValues(UnifiedForm::Op1));
        UnifiedHeaderValues values;
        if (card) {
            values.organisation = job.inputs().organisation;
            values.department = job.inputs().department;
            values.dish = card->dish;
            values.recipeNumber = card->recipeNumber;
            values.number = card->number;
            values.date = card->date;
        }
        drawUnifiedHeader(job, UnifiedForm::Op1, card ? FormMode::FilledMode : FormMode::BlankMode, values);
        calculationNumbers();
        head();
        rows();
        // The totals and signatures need ClosingRows rows. At row 50, 50 + 9 = 59 > 57, so they
        // start on a continuation page.
        if (job.row() + ClosingRows > LastRow)
            turnPage();
        totals();
        signatures();
        if (!overlay) {
            job.PrintFooter();
            job.Italic(false);
        }
        job.EndDoc();
        // This leaves the job marking again after an overlay.
        job.Marks(true);
    }

private:
    // A value of the card's own column: the one mark the overlay makes.
    template <class Draw> void value(Draw&& draw)
    {
        // Marks are turned on for this one value, then set back to the mode's state. In filled
        // mode they were already on, so nothing changes.
        job.Marks(true);
        draw();
        job.Marks(!overlay);
    }

    // Rows 16 and 17: the four calculations' numbers and approval dates.
    void calculationNumbers()
    {
        job.FS(8);
        job.rule(4, 96);
        job.C(4, 24, QStringLiteral("Порядковый номер калькуляции,"));
        for (int k = 0; k < 4; ++k)
            job.C(CalculationColumns[k], CalculationColumns[k] + 18, QStringLiteral("№ %1").arg(k + 1));
        // The borders reach two rows down, so the cells cover the approval-date row too.
        job.borders({24, 42, 60, 78}, job.row(), job.row() + 2);
        job.nextRow();
        job.C(4, 24, QStringLiteral("дата утверждения"));
        if (card) {
            const QString date = DocumentDateText(approvalDate);
            // The approval date goes only in the card's own column, col + 24 to col + 42. A blank
            // prints the template under all four columns.
            value([&] { job.FitC(col + 24, col + 42, date); });
        } else {
            for (double a : CalculationColumns)
                job.L(a + 1, ApprovalDateTemplate);
        }
        job.nextRow();
    }

    // The column header on rows 18 to 21 of the first page, 3 to 6 of a further one, under
    // the line that names the card.
    void head()
    {
        job.DW(3);
        job.FS(8);
        job.ColumnHeader(CalcCardColumnGrid(), calcColumnCaptions());
        job.DW(1);
    }

    void turnPage()
    {
        job.ContinuationPage(PrintJob::DocumentNamed(QStringLiteral("Калькуляционная карточка"),
                                                     card ? card->number : QString(), card ? card->date : Date()),
                             8);
        head();
    }

    void rows()
    {
        int n = 0;
        if (card) {
            for (const CalcCardSheetLine& line : card->lines) {
                ++n;
                // The page is turned before a line that would fall below LastRow, and the new page
                // gets the column head again.
                if (job.row() > LastRow)
                    turnPage();
                job.BodyRow(CalcCardColumnGrid(), [&] {
                    job.FitC(4, 6, Num(n));
                    job.FitL(6.2, 22, line.name);
                    value([&] { lineValues(line); });
                });
            }
        }
        // The table always shows at least 25 rows. A card of 10 lines gets 15 empty rows, and one
        // of 25 or more gets none.
        if (n < TableRows)
            job.PaddingRows(TableRows - n, CalcCardColumnGrid());
    }

    void lineValues(const CalcCardSheetLine& line)
    {
        const Quantity norm = kitchen::normOf(line.norm);
        // A piece unit prints its norm with "шт". Any other unit prints its norm multiplied by
        // 0.001, so 250 prints as 0.25 under the "кг" caption.
        if (kitchen::countsPieces(line.unit))
            job.FitL(col + 24.2, col + 30, norm.displayText() + QStringLiteral("шт"));
        else
            job.FitL(col + 24.2, col + 30, Num(norm.toDouble() * 0.001));
        job.FitL(col + 30.2, col + 36, fourDecimals(line.price));
        job.FitL(col + 36.2, col + 42, amountAsNumber(line.sum));
    }

    // The thick rule under the table and the four totals rows under it.
    void totals()
    {
        job.DW(5);
        job.rule(4, 96);
        job.DW(1);
        job.borders({24, 30, 36, 42, 48, 54, 60, 66, 72, 78, 84, 90});
        job.L(6, QStringLiteral("Общая стоимость сырьевого набора "));
        const QString cross = QStringLiteral("Х");
        job.C(24, 30, cross);
        job.C(30, 36, cross);
        if (card && !card->cost.isEmpty())
            value([&] { job.FitC(col + 36, col + 42, card->cost); });
        for (double a : {42, 60, 78}) {
            job.C(a, a + 6, cross);
            job.C(a + 6, a + 12, cross);
        }
        totalsRow(card ? QStringLiteral("Наценка  ") + card->markup + QStringLiteral(" % ,руб.коп. ")
                       : QStringLiteral("Наценка ____%,руб.коп. "),
                  card ? card->markupSum : QString());
        totalsRow(QStringLiteral("Цена продажи блюда,руб.коп. "), card ? card->salePrice : QString());
        totalsRow(QStringLiteral("Выход одного блюда в готовом виде,гр. "), card ? card->yield : QString());
        job.DW(5);
        job.nextRow();
        job.rule(4, 96);
        job.DW(1);
        job.borders({22, 24, 42, 60, 78});
    }

    void totalsRow(const QString& label, const QString& amount)
    {
        job.nextRow();
        job.rule(4, 96);
        job.borders({24, 42, 60, 78});
        job.L(6, label);
        if (!amount.isEmpty())
            value([&] { job.FitL(col + 25, col + 42, amount); });
    }

    // Three signature rows with "подпись" down the code column beside them.
    void signatures()
    {
        const auto letter = [&](const char* text, double offset) {
            job.C(22, 24, QString::fromUtf8(text), job.row() + offset);
        };
        job.L(6, QStringLiteral("Заведующий производством "));
        job.FS(8);
        // These letters, with those of the next two rows, spell "подпись" down the code column,
        // offset within each row.
        letter("п", -0.2);
        letter("о", 0.3);
        signatureRowRules(1);

        job.FS(8);
        job.L(6, QStringLiteral("Калькуляцию составил "));
        job.FS(7);
        letter("д", -0.3);
        letter("п", 0.3);
        signatureRowRules(1.8);

        job.FS(8);
        job.L(6, QStringLiteral("УТВЕРЖДАЮ :"));
        job.L(6, QStringLiteral("Руководитель организации"), job.row() + 0.8);
        job.FS(7);
        letter("и", -0.2);
        letter("с", 0.3);
        letter("ь", 0.8);
        job.nextRow();
        job.DW(5);
        job.rule(4, 96, job.row() + 0.8);
    }

    // The next row's top rule, open over the code column, and its borders.
    void signatureRowRules(double height)
    {
        job.nextRow();
        // The rule stops at 22 and starts again at 24, so the code column stays open for the
        // letters.
        job.rule(4, 22);
        job.rule(24, 96);
        job.borders({22, 24, 42, 60, 78}, job.row(), job.row() + height);
    }

    PrintJob& job;
    const CalcCardSheet* card;
    const bool overlay;
    const int col;
    const Date approvalDate;
};

}

const ColumnGrid& CalcCardColumnGrid()
{
    static const ColumnGrid grid{.inner = {6, 22, 24, 30, 36, 42, 48, 54, 60, 66, 72, 78, 84, 90}};
    return grid;
}

std::optional<CalcCardSheet> loadCalcCardSheet(Database& database, const QString& number)
{
    QString table;
    try {
        // A number that docTable rejects is no card. Other database errors pass on.
        table = Database::docTable(number);
    } catch (const DbError& error) {
        if (error.kind() == DbError::Kind::BadTableName)
            return std::nullopt;  // not the number of any card
        throw;
    }
    const std::optional<kitchen::CalcCard> card = kitchen::readCalcCard(database, number);
    if (!card)
        return std::nullopt;
    const kitchen::CostingTexts amounts = card->texts();
    CalcCardSheet sheet{.number = number,
                        .date = card->date,
                        .recipeNumber = card->recipe,
                        .dish = card->name,
                        .yield = card->yield,
                        .markup = card->markup,
                        .cost = amounts.cost,
                        .markupSum = amounts.markupSum,
                        .salePrice = amounts.salePrice,
                        .lines = {}};
    // A card without a line table keeps an empty list of lines, which printStoredCalcCard refuses.
    if (database.tableExists(number)) {
        for (Recordset lines = database.openRecordset(QStringLiteral("SELECT * FROM ") + table
                                                       + QStringLiteral(" ORDER BY id"));
             !lines.eof(); lines.MoveNext()) {
            sheet.lines.push_back({.name = lines.text(QStringLiteral("name")),
                                   .unit = lines.text(QStringLiteral("ei")),
                                   .norm = lines.text(QStringLiteral("norm")),
                                   .price = lines.money(QStringLiteral("cena")),
                                   .sum = lines.money(QStringLiteral("summa"))});
        }
    }
    return sheet;
}

void PrintCalcCardBlank(PrintJob& job)
{
    CalcCardDrawing(job, nullptr, FormMode::BlankMode, 0, Date()).draw();
}

void printCalcCard(PrintJob& job, const CalcCardSheet& card, FormMode mode, int column, const Date& approvalDate)
{
    CalcCardDrawing(job, &card, mode, column, approvalDate).draw();
}

void printStoredCalcCard(PrintJob& job, Database& database, const QString& number, FormMode mode, int column)
{
    const std::optional<CalcCardSheet> card = loadCalcCardSheet(database, number);
    // refusePrint shows the message and throws, so the code after it runs only for a card that has
    // lines.
    if (!card || card->lines.empty())
        refusePrint({.text = QStringLiteral("Нет карточки или неполные данные"),
                     .title = QStringLiteral("ОТМЕНА ОПЕРАЦИИ"),
                     .icon = invoices::RefusalIcon::Stop});
    // The approval date printed is the day of printing.
    printCalcCard(job, *card, mode, column, Date::today());
}

void PrintCalcCard(PrintJob& job)
{
    printStoredCalcCard(job, job.database(), job.inputs().documentNumber, FormMode::FilledMode, 0);
}

void PrintCalcCardColumn(PrintJob& job)
{
    const int column = job.inputs().calcCardColumn;
    // Only the offsets of columns II to IV are accepted. Form4 shows this exception's text as the
    // reason the document was not printed.
    if (column != 18 && column != 36 && column != 54)
        throw std::invalid_argument("не выбрана колонка калькуляционной карточки");
    printStoredCalcCard(job, job.database(), job.inputs().documentNumber, FormMode::ColumnOverlay, column);
}

void CalcCardPrinted(PrintJob& job)
{
    // Runs after both filled keys and removes the printed card's number from the change list.
    RemovePrintedCardFromChangeList(job.database(), job.inputs().documentNumber);
}

void RegisterCalcCard()
{
    // The blank has no clean-up: nothing stored was printed.
    registerRoutine(DocumentKeys::CalcCardBlank, PrintCalcCardBlank);
    registerRoutine(DocumentKeys::CalcCard, PrintCalcCard, CalcCardPrinted);
    registerRoutine(DocumentKeys::CalcCardColumn, PrintCalcCardColumn, CalcCardPrinted);
}
