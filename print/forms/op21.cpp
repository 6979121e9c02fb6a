#include "print/forms/op21.h"

#include "print/dispatcher.h"
#include "print/forms/unified_header.h"

namespace {

constexpr int EmptyRows = 27;

// The head of the table. Its top rule and the borders of the first caption
// row carry the header's heavy width; everything after them is thin.
const std::vector<CaptionRow>& staffMealColumnCaptions()
{
    static const std::vector<CaptionRow> rows = {
        {.rules = {},
         .borders = {7, 36, 46, 66, 86},
         .captions = {{4, 7, "№"},
                      {7, 36, "Блюдо"},
                      {36, 46, "Количество,"},
                      {46, 66, "По отпускным ценам,р.к."},
                      {66, 86, "По учетным ценам,р.к."},
                      {86, 96, "Приме-"}},
         .widthAfterBorders = 1},
        {.rules = {{7, 36}, {46, 86}},
         .borders = StaffMealColumnGrid().inner,
         .captions = {{4, 7, "п/п"},
                      {7, 33, "наименование"},
                      {33, 36, "код"},
                      {36, 46, "шт"},
                      {46, 56, "цена"},
                      {56, 66, "сумма"},
                      {66, 76, "цена"},
                      {76, 86, "сумма"},
                      {86, 96, "чание"}}},
    };
    return rows;
}

// A label at size 9 and, on the next row, the position, signature and name lines.
void signatureLine(PrintJob& job, const QString& label)
{
    job.FS(9);
    job.L(4, label);
    job.nextRow();
    job.SignatureLines({30, 50}, {55, 70}, {75, 96});
}

}

const ColumnGrid& StaffMealColumnGrid()
{
    static const ColumnGrid grid{.inner = {7, 33, 36, 46, 56, 66, 76, 86}};
    return grid;
}

void PrintStaffMealActBlank(PrintJob& job)
{
    job.JobSetup(unifiedJobValues(UnifiedForm::Op21));
    drawUnifiedHeader(job, UnifiedForm::Op21, FormMode::BlankMode);

    job.FS(10);
    job.L(4, QStringLiteral("Установлено :"));
    job.nextRow();
    job.FS(9);
    job.ColumnHeader(StaffMealColumnGrid(), staffMealColumnCaptions());
    for (int emptyRow = 1; emptyRow <= EmptyRows; ++emptyRow)
        job.BodyRow(StaffMealColumnGrid());

    // The total row: a box over the quantity and price columns only.
    job.borders({36, 46, 56, 66, 76, 86});
    job.Bold(true);
    job.R(35, QStringLiteral("ИТОГО"));
    job.C(46, 56, QStringLiteral("Х"));
    job.C(66, 76, QStringLiteral("Х"));
    job.nextRow();
    job.rule(36, 86);
    job.Bold(false);
    job.nextRow();

    signatureLine(job, QStringLiteral("Ответственный за цены"));
    job.nextRow();
    signatureLine(job, QStringLiteral("Акт составил"));
    job.PrintFooter();
    job.EndDoc();
}

void RegisterStaffMealAct()
{
    registerRoutine(DocumentKeys::StaffMealActBlank, PrintStaffMealActBlank);
}
