#include "print/forms/op2.h"

#include "store/documents.h"
#include "print/dispatcher.h"
#include "print/forms/document_lines.h"
#include "print/forms/date_box.h"
#include "print/words.h"
#include "store/quantity.h"

#include <stdexcept>

namespace {

// A page holds thirty dishes: on page 1 on rows 23 to 52, on a later page on
// rows 7 to 36 under the line that names the plan and the repeated head. The last page is ruled down to row 52.
constexpr int LinesPerPage = 30;
constexpr int LastTableRow = 52;

// The head of the table: the group caption over columns 2 to 5, then the two
// caption lines of every column.
const std::vector<CaptionRow>& menuPlanColumnCaptions()
{
    static const std::vector<CaptionRow> rows = {
        {.rules = {}, .borders = {7, 72, 80, 88}, .captions = {{7, 72, "Блюдо и гарнир"}}},
        {.rules = {{7, 72}},
         .borders = MenuPlanColumnGrid().inner,
         .captions = {{4, 7, "№"},
                      {7, 45, "наименование и"},
                      {45, 50, "код"},
                      {50, 64, "номер по сборнику"},
                      {64, 72, "выход одно-"},
                      {72, 80, "Коли-"},
                      {80, 88, "цена про-"},
                      {88, 96, "сумма"}}},
        {.rules = {},
         .borders = MenuPlanColumnGrid().inner,
         .captions = {{4, 7, "п/п"},
                      {7, 45, "краткая характеристика"},
                      {50, 64, "рецептур,ТТК,СТП"},
                      {64, 72, "го блюда,г"},
                      {72, 80, "чество"},
                      {80, 88, "дажи,р.к."},
                      {88, 96, "р.к."}}},
    };
    return rows;
}

// Draws both modes: the blank when `plan` is null.
class MenuPlanDrawing {
public:
    MenuPlanDrawing(PrintJob& job, const MenuPlanPrint* plan)
        : job(job), plan(plan)
    {
    }

    void draw()
    {
        job.JobSetup(unifiedJobValues(UnifiedForm::Op2));
        UnifiedHeaderValues values;
        if (plan) {
            values.organisation = job.inputs().organisation;
            values.department = job.inputs().department;
            values.number = plan->number;
            values.date = plan->made;
            values.dateLine = QStringLiteral("НА  ") + DocumentDateText(plan->menuDate);
        }
        drawUnifiedHeader(job, UnifiedForm::Op2, plan ? FormMode::FilledMode : FormMode::BlankMode, values);
        job.nextRow();
        head();
        if (plan) {
            lineRows();
        } else {
            job.PaddingRows(LinesPerPage, MenuPlanColumnGrid());
            totalRow(QStringLiteral("ИТОГО"), std::nullopt);
        }
        closingBlock();
        job.PrintFooter();
        job.EndDoc();
    }

private:
    bool withPrices() const { return plan && !plan->withoutPrices; }

    // Drawn at the width in force (3 on page 1, 1 on a later page); the body
    // rows are drawn at 1.
    void head()
    {
        job.FS(9);
        job.ColumnHeader(MenuPlanColumnGrid(), menuPlanColumnCaptions());
        job.DW(1);
    }

    // A total under the table: the label right-aligned at 88 and the amount
    // in the last column, in a cell closed below by 88-96 only.
    void totalRow(const QString& label, std::optional<Money> amount)
    {
        job.border(88);
        job.Bold(true);
        job.R(88, label);
        if (amount)
            job.FitL(88.5, 96, amount->format00());
        job.nextRow();
        job.rule(88, 96);
    }

    std::optional<Money> shown(Money amount) const
    {
        return withPrices() ? std::optional<Money>(amount) : std::nullopt;
    }

    void lineRows()
    {
        const int lineCount = int(plan->lines.size());
        if (lineCount > LinesPerPage)
            PageTurnNotice(job);
        RunningTotals totals;
        int pageLine = 0;
        for (const MenuPlanLine& line : plan->lines) {
            if (++pageLine > LinesPerPage) {
                totalRow(QStringLiteral("ИТОГО"), shown(totals.PageTotal));
                job.Bold(false);
                job.ContinuationPage(PrintJob::DocumentNamed(QStringLiteral("План-меню"), plan->number, plan->made), 9);
                head();
                pageLine = 1;
                totals.pageTurned();
            }
            // Every value keeps to its own cell: a long dish name would otherwise
            // run over the recipe number, a long yield into the portions.
            // The line's amount is printed and added as it is totalled everywhere, so that
            // the column adds up to the page's and the plan's totals; the price prints with its
            // parts of a kopeck, so that portions times price gives that amount.
            const Money amount = documentLineAmount(line.summa);
            job.BodyRow(MenuPlanColumnGrid(), [&] {
                job.FitC(4, 7, Num(pageLine));
                job.FitL(7.5, 45, line.name);
                job.FitC(50, 64, line.numttk);
                job.FitC(64, 72, line.vihod);
                job.FitC(72, 80, DecimalText::withComma(line.col));
                if (withPrices()) {
                    job.FitC(80, 88, line.cena.priceText());
                    job.FitC(88, 96, amount.fixedText(2));
                }
            });
            totals.add(amount);
        }
        if (pageLine < LinesPerPage)
            job.PaddingRows(LastTableRow + 1 - job.row(), MenuPlanColumnGrid());
        totalRow(QStringLiteral("ИТОГО"), shown(totals.PageTotal));
        // Every plan of more than one page ends with the total of all its pages.
        if (lineCount > LinesPerPage)
            totalRow(QStringLiteral("ВСЕГО ПО ДОКУМЕНТУ"), shown(totals.DocumentTotal));
    }

    // The production manager's signature; the filled form names the plan's
    // author over the transcription line.
    void closingBlock()
    {
        job.FS(9);
        job.Bold(true);
        job.L(7, QStringLiteral("Заведующий производством "));
        if (plan) {
            job.Italic(true);
            job.FitL(56, 96, QStringLiteral("/ ") + plan->author + QStringLiteral(" /"));
            job.Italic(false);
        }
        job.nextRow();
        job.SignatureLines({35, 50}, {55, 75});
    }

    PrintJob& job;
    const MenuPlanPrint* plan;
};

std::function<MenuPlanWindowValues()>& windowReader()
{
    static std::function<MenuPlanWindowValues()> reader;
    return reader;
}

const invoices::Refusal EmptyPlanRefusal{.text = QStringLiteral("План-меню не содержит блюд"),
                                         .title = QStringLiteral("ОТМЕНА ОПЕРАЦИИ"),
                                         .icon = invoices::RefusalIcon::Stop};

}

const ColumnGrid& MenuPlanColumnGrid()
{
    static const ColumnGrid grid{.inner = {7, 45, 50, 64, 72, 80, 88}};
    return grid;
}

std::vector<MenuPlanLine> loadMenuPlanLines(Database& database, const QString& number)
{
    std::vector<MenuPlanLine> lines;
    forEachDocumentLine(database, number, [&](const Recordset& line) {
        lines.push_back({.name = line.text(QStringLiteral("name")),
                         .numttk = line.text(QStringLiteral("numttk")),
                         .vihod = line.text(QStringLiteral("vihod")),
                         .col = line.text(QStringLiteral("col")),
                         .cena = line.money(QStringLiteral("cena")),
                         .summa = line.money(QStringLiteral("summa"))});
    });
    return lines;
}

MenuPlanGathering gatherMenuPlan(Database& database, const QString& number, const MenuPlanWindowValues& window)
{
    const std::variant<Date, invoices::Refusal> menuDate = readDateBox(window.menuDate);
    if (const auto* refusal = std::get_if<invoices::Refusal>(&menuDate))
        return {.plan = std::nullopt, .refusal = *refusal};
    MenuPlanPrint plan{.number = number,
                       .made = Date::parse(window.made.trimmed()).value_or(Date()),
                       .menuDate = std::get<Date>(menuDate),
                       .author = window.author,
                       .withoutPrices = window.withoutPrices,
                       .lines = loadMenuPlanLines(database, number)};
    if (plan.lines.empty())
        return {.plan = std::nullopt, .refusal = EmptyPlanRefusal};
    return {.plan = std::move(plan), .refusal = std::nullopt};
}

void PrintMenuPlanBlank(PrintJob& job)
{
    MenuPlanDrawing(job, nullptr).draw();
}

void printMenuPlan(PrintJob& job, const MenuPlanPrint& plan)
{
    MenuPlanDrawing(job, &plan).draw();
}

void printStoredMenuPlan(PrintJob& job, Database& database, const QString& number, const MenuPlanWindowValues& window)
{
    const MenuPlanGathering gathered = gatherMenuPlan(database, number, window);
    if (gathered.refusal)
        refusePrint(*gathered.refusal);
    printMenuPlan(job, *gathered.plan);
}

void setMenuPlanWindowReader(std::function<MenuPlanWindowValues()> reader)
{
    windowReader() = std::move(reader);
}

void PrintMenuPlan(PrintJob& job)
{
    if (!windowReader())
        throw std::runtime_error("окно плана-меню закрыто");
    printStoredMenuPlan(job, job.database(), job.inputs().documentNumber, windowReader()());
}

void RegisterMenuPlan()
{
    registerRoutine(DocumentKeys::MenuPlanBlank, PrintMenuPlanBlank);
    registerRoutine(DocumentKeys::MenuPlan, PrintMenuPlan);
}
