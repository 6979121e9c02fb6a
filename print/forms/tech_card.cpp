#include "print/forms/tech_card.h"

#include "print/dispatcher.h"
#include "store/quantity.h"

#include <stdexcept>

namespace {

// The box of the card's number and date, right of the title.
constexpr NumberDateBox CardBox{40, 51, 55, 59, 65};
// The lowest row the card's rows may use; the footer may take the next.
constexpr int LastRow = 65;
// Room of a technology line: from 5 to 96.
constexpr double TextLeft = 5;
constexpr double TextRoom = 96 - TextLeft;
// The Part of the text a line takes at least before a cut: the cut looks for
// a blank from this character on (1-based), and a text this long or shorter
// is never cut.
constexpr qsizetype CutFrom = 88;
constexpr qsizetype LongestUncut = 89;
// Rows of the raw-material table and ruled technology lines the card always has.
constexpr int TableRows = 25;
constexpr int TechnologyRows = 12;

// The head of the raw-material table: three caption rows over the nine columns.
std::vector<CaptionRow> techColumnCaptions(bool filled)
{
    return {
        {.rules = {},
         .borders = {7, 48},
         .captions = {{7, 48, "Продукты"},
                      {48, 96, filled ? "НОРМЫ РАСХОДА СЫРЬЯ (кг.)" : "НОРМЫ РАСХОДА СЫРЬЯ (в граммах)"}}},
        {.rules = {{7, 96}},
         .borders = {7, 43, 48, 64, 80},
         .captions = {{4, 7, "№"},
                      {7, 43, "наименование"},
                      {43, 48, "код"},
                      {48, 64, "1 порция"},
                      {64, 80, "10 порций"},
                      {80, 96, "100 порций"}}},
        {.rules = {{48, 96}},
         .borders = TechCardColumnGrid().inner,
         .captions = {{4, 7, "п/п"},
                      {48, 56, "брутто"},
                      {56, 64, "нетто"},
                      {64, 72, "брутто"},
                      {72, 80, "нетто"},
                      {80, 88, "брутто"},
                      {88, 96, "нетто"}}},
    };
}

// A norm of `portions` portions in its cell from x: kilograms printed as a
// number, or pieces followed by "шт".
void normCell(PrintJob& job, double x, const QString& mass, const QString& unit, int portions)
{
    const double end = x - 0.2 + 8;  // the cells are 8 wide, the value 0.2 in from the border
    const double value = DecimalText::read(mass) * portions;
    if (unit == u"шт")
        job.FitL(x, end, NumberText(value) + QStringLiteral("шт"));
    else
        job.FitL(x, end, Num(value * 0.001));
}

// Draws both modes: the blank when `card` is null.
class TechCardDrawing {
public:
    TechCardDrawing(PrintJob& job, const TechCardPrint* card)
        : job(job), card(card)
    {
    }

    void draw()
    {
        JobValues setup;
        setup.orientation = 1;
        setup.italic = false;
        setup.bold = false;
        setup.fontSize = 10;
        setup.drawWidth = 1;
        setup.bodyPitch = BodyPitch15;
        setup.firstRow = 1;
        job.JobSetup(setup);
        header();
        job.nextRow();
        columnHeader();
        rows();
        yieldRow();
        technology();
        signature();
        job.PrintFooter();
        job.EndDoc();
    }

private:
    // Rows 1 to 14: organisation and department, the approval block, the
    // number-and-date box with the title, the dish and the recipe number.
    void header()
    {
        job.L(4, QStringLiteral("Организация"));
        if (card)
            job.Value(16, 80, job.inputs().organisation);
        job.nextRow();
        job.rule(15, 80);
        job.RuleCaption(15, 80, QStringLiteral("наименование, адрес, телефон, факс"));
        job.nextRow();
        job.FS(10);
        job.L(4, QStringLiteral("Структурное подразделение"));
        if (card)
            job.Value(26, 80, job.inputs().department);
        job.nextRow();
        job.rule(25, 80);
        job.nextRow();

        ApprovalBlock(job, job.row());
        job.nextRow(3);

        job.NumberDateLabels(CardBox, job.row(), job.row() + 1, job.row());
        job.nextRow();
        job.NumberDateCellRules(CardBox, job.row(), job.row() + 1);
        job.FS(13);
        job.Bold(true);
        job.R(37, QStringLiteral("ТЕХНОЛОГИЧЕСКАЯ КАРТА"));
        job.FS(9);
        job.Bold(false);
        if (card) {
            job.FitC(CardBox.left, CardBox.number, card->number);
            job.DateCells(CardBox, card->date);
        }
        job.nextRow();
        job.rule(CardBox.left, CardBox.right);
        job.nextRow(2);

        job.FS(10);
        job.L(4, QStringLiteral("Наименование блюда"));
        italicValue(21, 80, card ? card->dish : QString());
        job.nextRow();
        job.rule(20, 80);
        job.L(4, QStringLiteral("Номер по сборнику рецептур (ТТК,СТП)"));
        italicValue(35, 80, card ? card->recipeNumber : QString());
        job.nextRow();
        job.rule(34, 80);
    }

    void italicValue(double x, double end, const QString& text)
    {
        if (!card)
            return;
        job.Italic(true);
        if (!text.isEmpty())
            job.FitL(x, end, text);
        job.Italic(false);
    }

    // The head of the table from the current row; the body begins four rows lower.
    void columnHeader()
    {
        job.DW(1);
        job.FS(9);
        job.ColumnHeader(TechCardColumnGrid(), techColumnCaptions(card != nullptr));
    }

    // A further page names the card it goes on.
    void turnPage()
    {
        job.ContinuationPage(PrintJob::DocumentNamed(QStringLiteral("Технологическая карта"),
                                                     card ? card->number : QString(), card ? card->date : Date()),
                             9);
    }

    // Turns the page when `row` would pass the last row: the rest goes on
    // under the repeated head of the table.
    void tableRowFits()
    {
        if (job.row() <= LastRow)
            return;
        turnPage();
        const float size = Printer::instance().FontSize();
        columnHeader();
        job.FS(size);
    }

    void rows()
    {
        int i = 0;
        if (card) {
            for (const kitchen::TechCardLine& line : card->lines) {
                ++i;
                tableRowFits();
                job.BodyRow(TechCardColumnGrid(), [&] {
                    job.FS(8);
                    job.FitC(4, 7, Num(i));
                    // The name's cell ends where the code column begins.
                    job.FitL(8, 43, line.name);
                    normCell(job, 48.2, line.gross, line.unit, 1);
                    normCell(job, 56.2, line.net, line.unit, 1);
                    normCell(job, 64.2, line.gross, line.unit, 10);
                    normCell(job, 72.2, line.net, line.unit, 10);
                    normCell(job, 80.2, line.gross, line.unit, 100);
                    normCell(job, 88.2, line.net, line.unit, 100);
                });
            }
        }
        if (i < TableRows)
            job.PaddingRows(TableRows - i, TechCardColumnGrid());
    }

    // The yield row closes the table: the yield of one portion in the net
    // column of one portion, crosses in the columns of 10 and 100.
    void yieldRow()
    {
        tableRowFits();
        job.borders({56, 64, 72, 80, 88});
        job.Bold(true);
        if (card) {
            job.FS(10);
            job.R(55, QStringLiteral("Выход одного блюда в готовом виде (грамм)"));
            job.FitC(56, 64, card->yield);
        } else {
            job.R(56, QStringLiteral("Выход одного блюда в готовом виде"));
        }
        for (const Span cell : {Span{64, 72}, Span{72, 80}, Span{80, 88}, Span{88, 96}})
            job.C(cell.a, cell.b, QStringLiteral("Х"));
        job.nextRow();
        job.rule(56, 96);
        job.nextRow();
    }

    void technology()
    {
        if (!card) {
            job.Bold(false);
            job.L(4, QStringLiteral("Краткая технология приготовления :"));
            job.nextRow();
            job.rule(33, 96);
            for (int line = 0; line < TechnologyRows + 2; ++line) {
                job.nextRow();
                job.rule(4, 96);
            }
            job.nextRow();
            return;
        }
        // The heading stays with the first line of the text.
        if (job.row() + 2 > LastRow)
            turnPage();
        job.FS(11);
        job.L(4, QStringLiteral("Краткая технология приготовления блюда :"));
        job.Bold(false);
        job.FS(11);
        job.Italic(true);
        job.nextRow(2);
        const QStringList lines = TechTextWrap(card->technology, [this](const QString& text) {
            return double(Printer::instance().TextWidth(text)) / job.state.UnitX;
        });
        const int ruled = std::max<int>(int(lines.size()), TechnologyRows);
        for (int k = 0; k < ruled; ++k) {
            if (job.row() > LastRow)
                turnPage();
            if (k < lines.size())
                job.L(TextLeft, lines[k]);
            job.nextRow();
            job.rule(4, 96);
        }
        job.nextRow();
        job.Italic(false);
        job.FS(10);
    }

    // "Составил " with its three lines on the row below, the footer two rows
    // further down: all on the page, or together on the next.
    void signature()
    {
        if (job.row() + 3 > LastRow + 1)
            turnPage();
        job.SignatureBlock(QStringLiteral("Составил "), 4, {15, 35}, {40, 55}, {60, 85});
    }

    PrintJob& job;
    const TechCardPrint* card;
};

std::function<TechCardWindowValues()>& windowReader()
{
    static std::function<TechCardWindowValues()> reader;
    return reader;
}

}

const ColumnGrid& TechCardColumnGrid()
{
    static const ColumnGrid grid{.inner = {7, 43, 48, 56, 64, 72, 80, 88}};
    return grid;
}

QStringList TechTextWrap(const QString& text, const std::function<double(const QString&)>& width)
{
    QString s = text;
    s.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    s.replace(u'\n', u' ');
    const auto fits = [&](const QString& line) { return width(line) <= TextRoom; };

    QStringList lines;
    while (s.size() > LongestUncut || !fits(s)) {
        // The usual cut: at the first blank from the 88th character on.
        if (s.size() > LongestUncut) {
            const qsizetype p = s.indexOf(u' ', CutFrom - 1);
            if (p >= 0 && fits(s.left(p))) {
                lines << s.left(p);
                s = s.mid(p + 1);
                continue;
            }
        }
        // A long word or a line too wide for the page: the last blank that
        // keeps the line within the width, else as many characters as fit.
        qsizetype cut = -1;
        for (qsizetype q = s.lastIndexOf(u' '); q >= 0; q = q > 0 ? s.lastIndexOf(u' ', q - 1) : -1) {
            if (fits(s.left(q))) {
                cut = q;
                break;
            }
        }
        if (cut >= 0) {
            lines << s.left(cut);
            s = s.mid(cut + 1);
            continue;
        }
        qsizetype k = 1;
        while (k < s.size() && fits(s.left(k + 1)))
            ++k;
        lines << s.left(k);
        s = s.mid(k);
    }
    lines << s;
    return lines;
}

void PrintTechCardBlank(PrintJob& job)
{
    TechCardDrawing(job, nullptr).draw();
}

void printTechCard(PrintJob& job, const TechCardPrint& card)
{
    TechCardDrawing(job, &card).draw();
}

std::variant<TechCardPrint, invoices::Refusal> gatherTechCard(Database& database, const QString& number,
                                                         const TechCardWindowValues& window)
{
    const std::optional<Date> date = Date::parse(window.date);
    if (!date)
        return invoices::Refusal{.text = QStringLiteral("Неверный формат даты !"),
                                 .title = QStringLiteral("ОШИБКА ВВОДА ДАННЫХ"),
                                 .icon = invoices::RefusalIcon::Exclamation};
    const std::optional<std::vector<kitchen::TechCardLine>> lines = kitchen::readTechCardLines(database, number);
    if (!lines)
        throw std::runtime_error("нет таблицы строк технологической карты " + number.toStdString());
    return TechCardPrint{.number = number,
                    .date = *date,
                    .dish = window.dish,
                    .recipeNumber = window.recipeNumber,
                    .yield = window.yield,
                    .technology = window.technology,
                    .lines = *lines};
}

void printShownTechCard(PrintJob& job, Database& database, const QString& number,
                        const TechCardWindowValues& window)
{
    std::variant<TechCardPrint, invoices::Refusal> gathered = gatherTechCard(database, number, window);
    if (const auto* refusal = std::get_if<invoices::Refusal>(&gathered))
        refusePrint(*refusal);
    printTechCard(job, std::get<TechCardPrint>(gathered));
}

void setTechCardWindowReader(std::function<TechCardWindowValues()> reader)
{
    windowReader() = std::move(reader);
}

void PrintTechCard(PrintJob& job)
{
    if (!windowReader())
        throw std::runtime_error("окно технологических карт закрыто");
    printShownTechCard(job, job.database(), job.inputs().documentNumber, windowReader()());
}

void RegisterTechCard()
{
    registerRoutine(DocumentKeys::TechCardBlank, PrintTechCardBlank);
    registerRoutine(DocumentKeys::TechCard, PrintTechCard);
}
