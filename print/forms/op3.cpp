#include "print/forms/op3.h"

#include "platform/msgbox.h"
#include "print/dispatcher.h"
#include "print/forms/date_box.h"
#include "store/decimal.h"
#include "store/quantity.h"
#include "store/recordset.h"

#include <stdexcept>

namespace {

// Page 1 holds 39 products on rows 21 to 59; every later page 60 on rows 6
// to 65 under the line that names the requisition and the repeated head. A requisition that ends on page 1 shows at
// least the blank's 35 ruled rows; one that ends on a later page is ruled down
// to row 58.
constexpr int FirstPageLines = 39;
constexpr int LaterPageLines = 60;
constexpr int BlankRows = 35;
constexpr int LastPaddedRow = 59;  // the row after the last ruled row of a later page
// Signatures that would begin below this row go to a page of their own.
constexpr int LastRowBeforeSignatures = 59;

const QString RequisitionTable = QStringLiteral("treb");

const std::vector<CaptionRow>& requisitionColumnCaptions()
{
    static const std::vector<CaptionRow> rows = {
        {.rules = {},
         .borders = {7, 60, 78, 86},
         .captions = {{4, 7, "№"},
                      {7, 60, "Продукты и товары"},
                      {60, 78, "Единица измерения"},
                      {78, 86, "Количество"},
                      {86, 96, "Приме-"}}},
        {.rules = {{7, 78}},
         .borders = RequisitionColumnGrid().inner,
         .captions = {{4, 7, "п/п"},
                      {7, 57, "наименование"},
                      {57, 60, "код"},
                      {60, 70, "наименование"},
                      {70, 78, "код ОКЕИ"},
                      {86, 96, "чание"}}},
    };
    return rows;
}

// Draws both modes: the blank when `requisition` is null.
class RequisitionDrawing {
public:
    RequisitionDrawing(PrintJob& job, const RequisitionPrint* requisition)
        : job(job), requisition(requisition)
    {
    }

    void draw()
    {
        job.JobSetup(unifiedJobValues(UnifiedForm::Op3));
        UnifiedHeaderValues values;
        if (requisition) {
            // The department receives the products: it stands on the receiving unit's line.
            values.organisation = job.inputs().organisation;
            values.receivingUnit = job.inputs().department;
            values.date = requisition->menuDate;
        }
        drawUnifiedHeader(job, UnifiedForm::Op3, requisition ? FormMode::FilledMode : FormMode::BlankMode, values);
        job.nextRow();
        job.L(4, QStringLiteral("Через кого"));
        job.nextRow();
        job.rule(13, 96);
        job.RuleCaption(13, 96, QStringLiteral("фамилия, имя, отчество"));
        job.nextRow();
        job.FS(8);
        head();
        if (!requisition) {
            job.PaddingRows(BlankRows, RequisitionColumnGrid());
            job.nextRow();
            signatures();
            job.PrintFooter();
            job.EndDoc();
            return;
        }
        job.FS(9);
        lineRows();
        closingSteps();
    }

private:
    // The head at the width in force (3 on page 1, 1 on a later page) and the
    // size in force (8 on page 1, 9 on a later page); the body rows at 1.
    void head()
    {
        job.ColumnHeader(RequisitionColumnGrid(), requisitionColumnCaptions());
        job.DW(1);
    }

    // A further page names the requisition it goes on.
    void turnPage()
    {
        job.ContinuationPage(
            PrintJob::DocumentNamed(QStringLiteral("Требование в кладовую"), QString(), requisition->menuDate), 9);
    }

    void lineRows()
    {
        const int lineCount = int(requisition->lines.size());
        // Only a requisition that passes page 1 asks to turn the sheet.
        if (lineCount >= FirstPageLines)
            PageTurnNotice(job);
        int pageLine = 0;
        for (const RequisitionLine& line : requisition->lines) {
            ++pageLine;
            const int pageCapacity = job.Page() == 1 ? FirstPageLines : LaterPageLines;
            if (pageLine > pageCapacity) {
                turnPage();
                head();
                job.FS(9);
                pageLine = 1;
            }
            job.BodyRow(RequisitionColumnGrid(), [&] {
                job.FitC(4, 7, Num(pageLine));
                job.FitL(8, 57, line.name);
                // A large quantity keeps to its cell rather than run into the remarks.
                job.FitL(78.2, 86, Num(requisitionQuantity(line.col)));
            });
        }
        const int padding = job.Page() == 1 ? BlankRows - lineCount : LastPaddedRow - job.row();
        job.PaddingRows(padding, RequisitionColumnGrid());
    }

    // The signatures under the table, or on a page of their own under the head
    // when they would run past the paper.
    void closingSteps()
    {
        if (job.row() > LastRowBeforeSignatures) {
            turnPage();
            head();
            job.FS(9);
            job.nextRow();
            signatures();
            job.PrintFooter();
        } else {
            job.nextRow();
            signatures();
            job.nextRow(2);
            job.FS(7);
            job.Bold(true);
            job.Italic(true);
            job.R(96, ShortFooterLine());
            job.Italic(false);
        }
        job.EndDoc();
    }

    void signatures()
    {
        job.FS(10);
        job.Bold(true);
        job.L(4, QStringLiteral("Затребовал"));
        if (requisition) {
            job.Italic(true);
            job.FitL(71, 96, QStringLiteral("/ ") + requisition->requester + QStringLiteral(" /"));
            job.Italic(false);
        } else {
            job.Bold(false);
            job.C(30, 45, QStringLiteral("Зав. производством"));
            job.Bold(true);
        }
        job.nextRow();
        job.SignatureLines({30, 45}, {50, 65}, {70, 90});
        job.nextRow();
        job.FS(10);
        job.Bold(true);
        job.L(4, QStringLiteral("Отпуск разрешил: руководитель"));
        job.nextRow();
        job.SignatureLines({30, 45}, {50, 65}, {70, 90});
    }

    PrintJob& job;
    const RequisitionPrint* requisition;
};

std::function<RequisitionWindowValues()>& windowReader()
{
    static std::function<RequisitionWindowValues()> reader;
    return reader;
}

const invoices::Refusal EmptyRequisitionRefusal{.text = QStringLiteral("Требование не содержит продуктов"),
                                                .title = QStringLiteral("ОТМЕНА ОПЕРАЦИИ"),
                                                .icon = invoices::RefusalIcon::Stop};

}

const ColumnGrid& RequisitionColumnGrid()
{
    static const ColumnGrid grid{.inner = {7, 57, 60, 70, 78, 86}};
    return grid;
}

std::vector<RequisitionLine> loadRequisitionLines(Database& database)
{
    std::vector<RequisitionLine> lines;
    for (Recordset rs = database.openRecordset(QStringLiteral("SELECT * FROM ") + RequisitionTable); !rs.eof();
         rs.MoveNext())
        lines.push_back({.name = rs.text(QStringLiteral("name")), .col = rs.text(QStringLiteral("col"))});
    return lines;
}

double requisitionQuantity(const QString& col)
{
    constexpr std::int64_t PerThousandth = Quantity::Scale / 1000;
    const Quantity exact = Quantity::fromDecimalText(col);
    // Thousandths, half to even on the exact decimal; a six-decimal quantity always fits.
    const std::int64_t thousandths = *Decimal::mulDivHalfEven(exact.raw(), 1, PerThousandth);
    return Quantity::fromRaw(thousandths * PerThousandth).toDouble();
}

void PrintRequisitionBlank(PrintJob& job)
{
    RequisitionDrawing(job, nullptr).draw();
}

void printRequisition(PrintJob& job, const RequisitionPrint& requisition)
{
    RequisitionDrawing(job, &requisition).draw();
}

void printStoredRequisition(PrintJob& job, Database& database, const RequisitionWindowValues& window)
{
    const std::variant<Date, invoices::Refusal> menuDate = readDateBox(window.menuDate);
    if (const auto* refusal = std::get_if<invoices::Refusal>(&menuDate))
        refusePrint(*refusal);
    // No table: nothing to print and nothing for the clean-up to drop.
    if (!database.tableExists(RequisitionTable))
        refusePrint(EmptyRequisitionRefusal);
    const RequisitionPrint requisition{.menuDate = std::get<Date>(menuDate),
                                       .requester = window.requester,
                                       .lines = loadRequisitionLines(database)};
    if (requisition.lines.empty()) {
        // Returns as after a print: the clean-up drops the empty table.
        showPrintRefusal(EmptyRequisitionRefusal);
        return;
    }
    printRequisition(job, requisition);
}

void setRequisitionWindowReader(std::function<RequisitionWindowValues()> reader)
{
    windowReader() = std::move(reader);
}

void PrintRequisition(PrintJob& job)
{
    if (!windowReader())
        throw std::runtime_error("окно плана-меню закрыто");
    printStoredRequisition(job, job.database(), windowReader()());
}

void RegisterRequisition()
{
    registerRoutine(DocumentKeys::RequisitionBlank, PrintRequisitionBlank);
    registerRoutine(DocumentKeys::Requisition, PrintRequisition,
                    [](PrintJob& job) { DropRequisitionTable(job.database()); });
}
