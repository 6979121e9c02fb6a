#include "print/forms/op18.h"

#include "platform/msgbox.h"
#include "print/dispatcher.h"
#include "print/forms/document_lines.h"
#include "store/documents.h"
#include "store/quantity.h"
#include "store/recordset.h"

#include <array>

namespace {

// The head of the table: two caption rows over the nine columns. "Товар, тара"
// and "Единица измерения" head two columns each; the other captions stand in
// cells two rows high.
const std::vector<CaptionRow>& actColumnCaptions()
{
    static const std::vector<CaptionRow> rows = {
        {.rules = {},
         .borders = {7, 56, 70, 76, 82, 88},
         .captions = {{4, 7, "№"},
                      {7, 56, "Товар, тара"},
                      {56, 70, "Единица измерения"},
                      {70, 76, "Масса"},
                      {76, 82, "Коли-"},
                      {82, 88, "Цена"},
                      {88, 96, "Сумма"}}},
        {.rules = {{7, 70}},
         .borders = ActTableColumns().inner,
         .captions = {{4, 7, "п/п"},
                      {7, 53, "наименование"},
                      {53, 56, "код"},
                      {56, 64, "наименован."},
                      {64, 70, "код ОКЕИ"},
                      {70, 76, "кг"},
                      {76, 82, "чество"},
                      {82, 88, "р.к."},
                      {88, 96, "р.к."}}},
    };
    return rows;
}

// The rows a page gives the act's lines: 19 to 53 on the first page, 6 to 53
// on every further page, under the line that names the act and the repeated
// head; row 54 takes the page total.
constexpr int PageTotalRow = 54;
// The last page is filled down to row 44 so that its totals and the
// signatures, six rows under them, end above the footer on row 55; a further
// page, one row lower for the line that names the act, down to row 45, so that
// the back of the blank keeps its 40 rows.
constexpr int LastPageTotalRow = 45;
int lastPageTotalRow(const PrintJob& job)
{
    return job.Page() == 1 ? LastPageTotalRow : LastPageTotalRow + 1;
}
// The blank: the lines of a full first page and of a last page.
constexpr int BlankLines = 35 + 40;

// A total row has one open cell over the number and the name; the marks strike
// out every cell but the quantity's and the amount's.
const std::vector<double> TotalBorders = {53, 56, 64, 70, 76, 82, 88};
constexpr std::array<Span, 5> StruckOutCells = {{{53, 56}, {56, 64}, {64, 70}, {70, 76}, {82, 88}}};

// The units counted in packages of a fixed mass, whose line shows the mass of one package.
bool showsPackageMass(const QString& unit)
{
    return unit == QStringLiteral("бан") || unit == QStringLiteral("бут") || unit == QStringLiteral("уп");
}


// Draws both modes: the blank when `act` is null. The blank is the layout of
// an act of 35 + 40 lines with every value left out.
class TransferActDrawing {
public:
    TransferActDrawing(PrintJob& job, const TransferAct* act)
        : job(job), act(act)
    {
    }

    void draw()
    {
        ThreeToneSignal();
        TwoSidedNotice(job);
        JobValues values = unifiedJobValues(UnifiedForm::Op18);
        values.duplex = !act;  // the filled act leaves the printer's sides as they are
        job.JobSetup(values);
        UnifiedHeaderValues headerValues;
        if (act) {
            headerValues.organisation = job.inputs().organisation;
            headerValues.department = job.inputs().department;
            headerValues.number = act->number;
            headerValues.date = act->date;
        }
        drawUnifiedHeader(job, UnifiedForm::Op18, act ? FormMode::FilledMode : FormMode::BlankMode, headerValues);
        job.nextRow();
        job.L(4, QStringLiteral("Установлено:"));
        job.nextRow();
        columnHeader();

        const int lineCount = act ? int(act->lines.size()) : BlankLines;
        for (int index = 0; index < lineCount; ++index) {
            if (job.row() == PageTotalRow)
                turnPage();
            lineRow(index);
        }
        job.PaddingRows(lastPageTotalRow(job) - job.row(), ActTableColumns());
        if (job.row() > lastPageTotalRow(job))
            turnPage();
        pageTotalRow();
        actTotalRow();
        signatures();
        job.PrintFooter();
        job.EndDoc();
    }

private:
    // The head leaves the thin pen of the table's rows, whatever pen drew it:
    // the header's 3 on the first page, the rows' 1 on the others.
    void columnHeader()
    {
        job.FS(8);
        job.ColumnHeader(ActTableColumns(), actColumnCaptions());
        job.DW(1);
    }

    void lineRow(int index)
    {
        if (!act) {
            job.BodyRow(ActTableColumns());
            return;
        }
        const TransferActLine& line = act->lines[size_t(index)];
        totals.add(documentLineAmount(line.sum));
        job.BodyRow(ActTableColumns(), [&] {
            job.FS(8);
            job.FitC(4, 7, QString::number(index + 1));  // a long act's numbers stay in their narrow cell
            job.FitL(8, 53, line.name);
            job.FitC(56, 64, line.unit);
            if (showsPackageMass(line.unit))
                job.FitC(70, 76, NumberText(DecimalText::read(line.packageGrams) * 0.001));
            job.FitL(76.2, 82, NumberText(DecimalText::read(line.quantity)));
            // The price prints with its parts of a kopeck, so that quantity times price gives
            // the sum beside it.
            job.FitL(82.2, 88, line.price.priceText());
            job.FitL(88.2, 96, documentLineAmount(line.sum).fixedText(2));
        });
    }

    // The page's total closes it; the next page opens with the head.
    void turnPage()
    {
        pageTotalRow();
        job.ContinuationPage(PrintJob::DocumentNamed(
                                 QStringLiteral("Акт о передаче товаров и тары при смене материально ответственного лица"),
                                 act ? act->number : QString(), act ? act->date : Date()),
                             8);
        totals.pageTurned();
        columnHeader();
    }

    void totalRow(const QString& caption, const Money& amount)
    {
        job.borders(TotalBorders, job.row(), job.row() + 1);
        job.FS(10);
        job.Bold(true);
        job.R(52, caption);
        for (const Span& cell : StruckOutCells)
            job.C(cell.a, cell.b, QStringLiteral("X"));
        if (act)
            job.FitL(88.2, 96, amount.fixedText(2));
        job.Bold(false);
        job.nextRow();
    }

    void pageTotalRow()
    {
        totalRow(QStringLiteral("ИТОГО :"), totals.PageTotal);
        job.rule(53, 96);
    }

    // The act's total closes the table with a heavy rule.
    void actTotalRow()
    {
        totalRow(QStringLiteral("ИТОГО ПО АКТУ :"), totals.DocumentTotal);
        job.DW(5);
        job.rule(53, 96);
    }

    // A signing person's line: the label, the person's position and name from
    // the staff list above the writing lines, then the lines with their captions.
    void signatureLine(const QString& label, const std::optional<StaffEntry>& person)
    {
        job.nextRow();
        job.FS(10);
        job.L(4, label);
        if (person) {
            job.FS(8);
            job.Italic(true);
            job.FitL(31, 49, person->position);
            job.FitL(71, 96, QStringLiteral("/ ") + person->name + QStringLiteral(" /"));
            job.Italic(false);
            job.FS(10);
        }
        job.nextRow();
        job.SignatureLines({30, 45}, {50, 65}, {70, 95});
    }

    void signatures()
    {
        job.DW(2);
        signatureLine(QStringLiteral("Сдал"), act ? act->handingOver : std::nullopt);
        signatureLine(QStringLiteral("Принял"), act ? act->takingOver : std::nullopt);
        signatureLine(QStringLiteral("Представитель администрации"), std::nullopt);
    }

    PrintJob& job;
    const TransferAct* act;
    RunningTotals totals;
};

}

const ColumnGrid& ActTableColumns()
{
    static const ColumnGrid grid{.inner = {7, 53, 56, 64, 70, 76, 82, 88}};
    return grid;
}

std::optional<TransferAct> loadTransferAct(Database& database, const QString& number)
{
    Recordset header = database.openRecordset(QStringLiteral("SELECT * FROM smena WHERE vnum = ?"), {number});
    // An act's line table is made with its header; without it there is no act to print.
    if (header.eof() || !database.tableExists(number))
        return std::nullopt;
    TransferAct act{.number = number,
                    .date = header.date(QStringLiteral("date")),
                    .handingOver = findStaff(database, header.text(QStringLiteral("sdal"))),
                    .takingOver = findStaff(database, header.text(QStringLiteral("prin"))),
                    .lines = {}};
    forEachDocumentLine(database, number, [&](const Recordset& lines) {
        act.lines.push_back({.name = lines.text(QStringLiteral("name")),
                             .unit = lines.text(QStringLiteral("ei")),
                             .packageGrams = lines.text(QStringLiteral("em")),
                             .quantity = lines.text(QStringLiteral("kk")),
                             .price = lines.money(QStringLiteral("kc")),
                             .sum = lines.money(QStringLiteral("summa"))});
    });
    return act;
}

void PrintTransferActBlank(PrintJob& job)
{
    TransferActDrawing(job, nullptr).draw();
}

void printTransferAct(PrintJob& job, const TransferAct& act)
{
    TransferActDrawing(job, &act).draw();
}

void printStoredTransferAct(PrintJob& job, Database& database, const QString& number)
{
    const std::optional<TransferAct> act = loadTransferAct(database, number);
    if (!act) {
        MsgBox(QStringLiteral("Невозможно распечатать несуществующий документ"), vbOKOnly | vbExclamation,
               QStringLiteral("ОТМЕНА ОПЕРАЦИИ"));
        return;
    }
    printTransferAct(job, *act);
}

void PrintTransferAct(PrintJob& job)
{
    printStoredTransferAct(job, job.database(), job.inputs().documentNumber);
}

void RegisterTransferAct()
{
    registerRoutine(DocumentKeys::TransferActBlank, PrintTransferActBlank);
    registerRoutine(DocumentKeys::TransferAct, PrintTransferAct);
}
