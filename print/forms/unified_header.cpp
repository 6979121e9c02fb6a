#include "print/forms/unified_header.h"

#include <algorithm>
#include <stdexcept>

namespace {

UnifiedHeaderLayout layout(const QString& code, const QString& okud, const QString& title)
{
    UnifiedHeaderLayout h;
    h.formCode = code;
    h.okud = okud;
    h.title = title;
    return h;
}

TitleLine titleLine(double row, bool rightAligned, double x, const QString& text)
{
    TitleLine line;
    line.row = row;
    line.rightAligned = rightAligned;
    line.x = x;
    line.text = text;
    return line;
}

// The forms with a receiving-unit line (ОП-3, ОП-4, ОП-6) end their codes
// box two rows further down than the others and carry their box on rows 13 to 15.
UnifiedHeaderLayout withReceivingUnit(UnifiedHeaderLayout h)
{
    h.receivingUnitLine = true;
    return h;
}

UnifiedHeaderLayout withoutReceivingUnit(UnifiedHeaderLayout h)
{
    h.bodyPitch = BodyPitch17;
    return h;
}

// ОП-2 and ОП-21: the approval block takes rows 11 to 18 at the right, and the
// number-and-date box starts on row 14 beside it.
UnifiedHeaderLayout withApprovalBlock(UnifiedHeaderLayout h)
{
    h = withoutReceivingUnit(std::move(h));
    h.approvalRow = 11;
    h.boxLabelRow = 14;
    h.titleFontSize = 14;
    h.rowAfter = 18;
    return h;
}

// ОП-14 and ОП-18: the box right under the codes box, two title lines under it.
UnifiedHeaderLayout withTwoTitleLines(UnifiedHeaderLayout h, TitleLine first, TitleLine second)
{
    h = withoutReceivingUnit(std::move(h));
    h.boxLabelRow = 11;
    h.valuesBeforeBorders = true;
    h.boldAfterValues = true;
    h.titleLines = {std::move(first), std::move(second)};
    h.rowAfter = 14;
    return h;
}

// ОП-3 and ОП-6: the box 50-75 with the title right-aligned at 48.
UnifiedHeaderLayout withWideBox(UnifiedHeaderLayout h)
{
    h = withReceivingUnit(std::move(h));
    h.box = {50, 61, 65, 69, 75};
    h.titleRight = 48;
    h.titleFontSize = 11;
    return h;
}

const UnifiedHeaderLayout op1 = [] {
    UnifiedHeaderLayout h = layout("ОП-1", "0330501", "КАЛЬКУЛЯЦИОННАЯ КАРТОЧКА");
    h.calculationCard = true;
    h.bodyPitch = BodyPitch17;
    h.box = {50, 58, 61, 64, 70};
    h.titleRight = 48;
    h.titleFontSize = 14;
    h.rowAfter = 16;
    h.fontSizeAfter = 8;
    return h;
}();

const UnifiedHeaderLayout op2 = [] {
    UnifiedHeaderLayout h = withApprovalBlock(layout("ОП-2", "0330502", "ПЛАН-МЕНЮ"));
    h.boldAfterValues = true;  // the menu date line under the box is bold
    TitleLine dateLine = titleLine(16.5, true, 37, {});
    dateLine.dateLine = true;
    h.titleLines = {dateLine};
    return h;
}();

const UnifiedHeaderLayout op3 = [] {
    UnifiedHeaderLayout h = withWideBox(layout("ОП-3", "0330503", "ТРЕБОВАНИЕ В КЛАДОВУЮ"));
    h.valueFontSize = 10;
    h.regularAfterTitle = true;
    return h;
}();

const UnifiedHeaderLayout op4 = [] {
    UnifiedHeaderLayout h = withReceivingUnit(layout("ОП-4", "0330504", "НАКЛАДНАЯ"));
    h.yearAsNumber = true;
    h.valuesBeforeBorders = true;
    h.boldAfterValues = true;
    // "НА ОТПУСК ТОВАРА" under the box opens the form's own rows, still bold.
    h.boldAfter = true;
    h.titleWithinRow = true;
    h.fontSizeAfter = 0;
    return h;
}();

const UnifiedHeaderLayout op6 = [] {
    UnifiedHeaderLayout h = withWideBox(layout("ОП-6", "0330506", "ДНЕВНОЙ ЗАБОРНЫЙ ЛИСТ"));
    h.yearAsNumber = true;
    return h;
}();

const UnifiedHeaderLayout op14 =
    withTwoTitleLines(layout("ОП-14", "0330514", "ВЕДОМОСТЬ УЧЕТА"),
                      titleLine(13, true, 51, "ДВИЖЕНИЯ ПРОДУКТОВ И ТАРЫ НА КУХНЕ"),
                      titleLine(14, false, 20, "( ТОВАРНЫЙ ОТЧЕТ )"));

const UnifiedHeaderLayout op18 =
    withTwoTitleLines(layout("ОП-18", "0330518", "АКТ"), titleLine(13, true, 51, "О ПЕРЕДАЧЕ ТОВАРОВ И ТАРЫ ПРИ СМЕНЕ"),
                      titleLine(14, false, 13, "МАТЕРИАЛЬНО ОТВЕТСТВЕННОГО ЛИЦА"));

const UnifiedHeaderLayout op21 = [] {
    UnifiedHeaderLayout h = withApprovalBlock(layout("ОП-21", "0330521", "АКТ"));
    h.titleLines = {titleLine(16.5, true, 65, "НА ОТПУСК ПИТАНИЯ СОТРУДНИКАМ ОРГАНИЗАЦИИ")};
    return h;
}();

// The blank's menu date line: "НА "____"________________20____г.".
QString dateLineTemplate(const PrintJob& job)
{
    return QStringLiteral("НА ") + job.quoted(QStringLiteral("______")) + QStringLiteral("________________20____г.");
}

class HeaderDrawing {
public:
    HeaderDrawing(PrintJob& job, const UnifiedHeaderLayout& h, FormMode mode, const UnifiedHeaderValues& values)
        : job(job), h(h), filled(mode == FormMode::FilledMode), values(values)
    {
    }

    void draw()
    {
        if (h.calculationCard) {
            calculationCardHeader();
            return;
        }
        codesBox();
        if (h.approvalRow)
            ApprovalBlock(job, h.approvalRow);
        boxLabelRow();
        boxCellRow();
        job.nextRow();
        job.rule(h.box.left, h.box.right);  // the bottom of the box
        if (h.approvalRow) {
            approvalTail();
        } else {
            if (!h.titleLines.empty()) {
                job.FS(10);
                for (const TitleLine& line : h.titleLines)
                    titleLine(line);
            }
            job.Bold(h.boldAfter);
            if (h.fontSizeAfter > 0)
                job.FS(h.fontSizeAfter);
        }
        job.setRow(h.rowAfter);
    }

private:
    // A value of the document or the settings, bold italic, filled form only;
    // a name longer than its line is kept within the page.
    void slot(double x, double end, const QString& text)
    {
        if (!filled)
            return;
        job.Bold(true);
        job.Italic(true);
        if (!text.isEmpty())
            job.FitL(x, end, text);
        job.Bold(false);
        job.Italic(false);
    }

    // A cell of the codes box: its top rule and its two sides.
    void codesCell(int rows = 1)
    {
        job.rule(86, 96);
        job.borders({86, 96}, job.row(), job.row() + rows);
    }

    // The first three cells of the codes box: "Коды" in thin lines (every
    // later rule of the header is thick), the ОКУД code, and "по ОКПО" beside
    // the organisation's label and name. Ends on the row of the organisation's line.
    void codesHead(double organisationX, double organisationEnd)
    {
        codesCell();
        job.FS(9);
        job.C(86, 96, QStringLiteral("Коды"));
        job.DW(3);
        job.nextRow();

        codesCell();
        job.Bold(true);
        job.C(86, 96, h.okud);
        job.Bold(false);
        job.FS(10);
        job.R(84, QStringLiteral("Форма по ОКУД"));
        job.nextRow();

        codesCell();
        job.R(84, QStringLiteral("по ОКПО"));
        job.L(4, QStringLiteral("Организация"));
        slot(organisationX, organisationEnd, values.organisation);
        job.nextRow();
    }

    void codesBox()
    {
        codesHead(15, 76);
        job.rule(14, 76);
        job.rule(86, 96);
        job.RuleCaption(QStringLiteral("наименование,адрес,телефон,факс"));
        job.borders({86, 96}, job.row(), job.row() + 2);
        job.FS(10);
        job.nextRow();

        job.L(4, QStringLiteral("Структурное подразделение"));
        slot(26, 84, values.department);
        job.nextRow();

        job.rule(25, 84);
        if (h.receivingUnitLine) {
            codesCell(2);
            job.nextRow();
            job.L(4, QStringLiteral("Структурное подразделение") + job.quoted(QStringLiteral("получатель")));
            slot(36, 84, values.receivingUnit);
            job.nextRow();
            job.rule(35, 84);
        }
        codesCell();
        job.R(84, QStringLiteral("Вид деятельности по ОКДП"));
        job.nextRow();
        codesCell();
        job.R(84, QStringLiteral("Вид операции"));
        job.nextRow();
        job.rule(86, 96);
    }

    void boxLabelRow()
    {
        const NumberDateBox& b = h.box;
        job.setRow(h.boxLabelRow);
        job.NumberDateLabels(b, job.row(), job.row() + 1, job.row());
        job.FS(h.titleFontSize);
        job.Bold(true);
        job.nextRow();
    }

    void boxCellRow()
    {
        const NumberDateBox& b = h.box;
        job.rule(b.left, b.right);
        if (h.titleWithinRow)
            job.R(h.titleRight, h.title, job.row() + 1 - std::max(1.0, job.lineRows(h.titleFontSize)));
        else
            job.R(h.titleRight, h.title);
        if (h.regularAfterTitle) {
            job.Bold(false);
            job.FS(10);
        }
        if (filled && h.valuesBeforeBorders)
            boxValues();
        job.borders({b.left, b.number, b.day, b.month, b.right});
        if (filled && !h.valuesBeforeBorders)
            boxValues();
    }

    void boxValues()
    {
        job.FS(h.valueFontSize);
        job.Bold(false);
        if (!values.number.isEmpty())
            job.FitC(h.box.left, h.box.number, values.number);
        if (values.date && values.date->isValid()) {
            if (h.yearAsNumber) {
                job.DayMonthCells(h.box, *values.date);
                job.C(h.box.month, h.box.right, Num(values.date->year()));
            } else {
                job.DateCells(h.box, *values.date);
            }
        }
        if (h.boldAfterValues)
            job.Bold(true);
    }

    void titleLine(const TitleLine& line)
    {
        // The title's letters may reach below its row: the line under it then stands as much lower.
        const double row = std::max(line.row, job.rowClearOf(h.boxLabelRow + 1, h.titleFontSize));
        if (!line.dateLine) {
            if (line.rightAligned)
                job.R(line.x, line.text, row);
            else
                job.L(line.x, line.text, row);
            return;
        }
        // The date line begins where the blank's template begins when it ends at x.
        const QString blankLine = dateLineTemplate(job);
        if (!filled) {
            job.R(line.x, blankLine, row);
            return;
        }
        if (values.dateLine.isEmpty())
            return;
        const double left = line.x - double(Printer::instance().TextWidth(blankLine)) / job.state.UnitX;
        job.L(left, values.dateLine, row);
    }

    // The title line beside the approval block's signature row, and the rule
    // under a menu date printed on it.
    void approvalTail()
    {
        job.FS(10);
        for (const TitleLine& line : h.titleLines)
            titleLine(line);
        job.Bold(false);
        job.nextRow();
        const bool datedLine = filled && !values.dateLine.isEmpty()
                               && std::any_of(h.titleLines.begin(), h.titleLines.end(),
                                              [](const TitleLine& line) { return line.dateLine; });
        if (datedLine)
            job.rule(10, 28, job.row() + 0.5);  // under the menu date
    }

    // ОП-1: rows 5 to 15.5, every codes cell one row high.
    void calculationCardHeader()
    {
        codesHead(13, 78);
        job.rule(10, 78);
        job.rule(86, 96);
        const QString caption = QStringLiteral("наименование,адрес,телефон,факс");
        job.RuleCaption(caption, 5);
        // The card has no row of its own for the caption: it shares the department's row, and
        // the department ends before the caption begins, as on the other forms it never meets it.
        const double captionStart = 50 - double(Printer::instance().TextWidth(caption)) / job.state.UnitX / 2;
        job.borders({86, 96}, job.row(), job.row() + 1);
        job.FS(10);
        job.L(4, QStringLiteral("Структурное подразделение"));
        slot(21, captionStart - 1, values.department);
        job.nextRow();

        job.rule(19, 84);
        codesCell();
        job.R(84, QStringLiteral("Вид деятельности по ОКДП"));
        job.nextRow();

        job.rule(86, 96);
        job.L(4, QStringLiteral("Блюдо"));
        job.borders({86, 96}, job.row(), job.row() + 1);
        slot(10, 84, values.dish);
        job.nextRow();

        job.rule(8, 84);  // the dish's line, the same on the blank
        job.rule(86, 96);
        job.R(84, QStringLiteral("Номер блюда по сборнику рецептур,ТТК,СТП"));
        if (filled && !values.recipeNumber.isEmpty())
            job.FitC(86, 96, values.recipeNumber);
        job.RuleCaption(QStringLiteral("наименование"), 5);
        job.borders({86, 96}, job.row(), job.row() + 1);
        job.nextRow();

        codesCell();
        job.FS(10);
        job.R(84, QStringLiteral("Вид операции"));
        job.nextRow();

        // The number-and-date box on half rows: labels 12.5 to 14, cells 14 to 15.5.
        const NumberDateBox& b = h.box;
        job.rule(86, 96);  // the bottom of the codes box
        job.NumberDateLabels(b, job.row() - 0.5, job.row() + 1, job.row());
        job.nextRow();

        job.NumberDateCellRules(b, job.row(), job.row() + 1.5);
        job.FS(h.titleFontSize);
        job.Bold(true);
        job.R(h.titleRight, h.title);
        if (filled) {
            job.FS(9);
            job.Bold(false);
            if (!values.number.isEmpty())
                job.FitC(b.left, b.number, values.number);
            if (values.date && values.date->isValid()) {
                job.DayMonthCells(b, *values.date);
                // The year as a number, centred on its digits over the first half of its cell.
                job.C(b.month, b.month + 3, Num(values.date->year()));
            }
        }
        job.nextRow();
        job.rule(b.left, b.right, job.row() + 0.5);
        job.nextRow();
        job.Bold(false);
        job.FS(h.fontSizeAfter);
    }

    PrintJob& job;
    const UnifiedHeaderLayout& h;
    const bool filled;
    const UnifiedHeaderValues& values;
};

}

const UnifiedHeaderLayout& unifiedHeaderLayout(UnifiedForm form)
{
    switch (form) {
    case UnifiedForm::Op1: return op1;
    case UnifiedForm::Op2: return op2;
    case UnifiedForm::Op3: return op3;
    case UnifiedForm::Op4: return op4;
    case UnifiedForm::Op6: return op6;
    case UnifiedForm::Op14: return op14;
    case UnifiedForm::Op18: return op18;
    case UnifiedForm::Op21: return op21;
    }
    throw std::invalid_argument("unknown unified form");
}

JobValues unifiedJobValues(UnifiedForm form)
{
    const UnifiedHeaderLayout& h = unifiedHeaderLayout(form);
    JobValues values;
    if (h.calculationCard) {
        values.orientation = 2;
        values.italic = std::nullopt;  // the calculation card leaves italic as it is
    }
    values.fontSize = 6;
    values.drawWidth = 1;
    values.form = h.formCode;
    values.bodyPitch = h.bodyPitch;
    values.firstRow = h.calculationCard ? 3 : 1;
    return values;
}

void ApprovalBlock(PrintJob& job, int a)
{
    Printer& printer = Printer::instance();
    const float size = printer.FontSize();
    const bool bold = printer.FontBold();
    const bool italic = printer.FontItalic();
    job.Bold(false);
    job.Italic(false);
    job.FS(10);
    job.R(91, QStringLiteral("УТВЕРЖДАЮ :"), a);
    job.R(91, QStringLiteral("Руководитель"), a + 1);
    job.rule(70, 96, a + 3);
    job.FS(6);
    job.C(70, 96, QStringLiteral("должность"), a + 3);
    job.rule(70, 79, a + 5);
    job.rule(81, 96, a + 5);
    job.C(70, 79, QStringLiteral("подпись"), a + 5);
    job.C(81, 96, QStringLiteral("расшифровка подписи"), a + 5);
    job.FS(10);
    job.L(70, job.QuoteCharacter(), a + 6);
    job.L(75, job.QuoteCharacter(), a + 6);
    job.R(96, QStringLiteral("20      г."), a + 6);
    job.rule(70, 96, a + 7);
    job.FS(size);
    job.Bold(bold);
    job.Italic(italic);
}

void drawUnifiedHeader(PrintJob& job, UnifiedForm form, FormMode mode, const UnifiedHeaderValues& values)
{
    HeaderDrawing(job, unifiedHeaderLayout(form), mode, values).draw();
}
