/*
 * Prints the goods-issue invoice on form ОП-4, either as a blank or filled from one stored
 * invoice. loadIssueInvoice reads the header row from rnakl and the lines from the invoice's own
 * table. It builds the total from the same rounded line amounts that the rows print.
 * IssueInvoiceDrawing lays out the page top to bottom in one fixed order, from JobSetup to EndDoc,
 * and branches only on whether it holds an invoice. printStoredIssueInvoice refuses a missing or
 * lineless invoice before any drawing, and RegisterIssueInvoice binds the blank and filled
 * routines to their dispatcher keys.
 */
#include "print/forms/op4.h"

#include "store/documents.h"
#include "invoices/units.h"
#include "platform/msgbox.h"
#include "print/dispatcher.h"
#include "print/words.h"
#include "store/quantity.h"
#include "store/recordset.h"

namespace {

// The head of the table: three caption rows over the fourteen columns.
const std::vector<CaptionRow>& issueColumnCaptions()
{
    // Built once on first call. The third row takes its borders from IssueColumnGrid, so the
    // lowest head row divides exactly as the body rows below it. Captions split across rows 2 and
    // 3, such as "наиме-" and "нование", share one column span.
    static const std::vector<CaptionRow> rows = {
        {.rules = {},
         .borders = {7, 34, 44, 66, 78, 90},
         .captions = {{7, 34, "Продукты и товары"},
                      {34, 44, "Ед. измерения"},
                      {44, 66, "Количество ( масса )"},
                      {66, 78, "По учетным ценам"},
                      {78, 90, "По ценам продажи"}}},
        {.rules = {{7, 90}},
         .borders = {7, 32, 34, 40, 44, 48, 66, 72, 78, 84, 90},
         .captions = {{4, 7, "№"},
                      {7, 32, "наименование, сорт"},
                      {32, 34, "код"},
                      {34, 40, "наиме-"},
                      {40, 44, "код по"},
                      {44, 48, "затре-"},
                      {48, 66, "отпущено"},
                      {66, 72, "цена"},
                      {72, 78, "сумма"},
                      {78, 84, "цена"},
                      {84, 90, "сумма"},
                      {90, 96, "приме-"}}},
        {.rules = {{48, 66}},
         .borders = IssueColumnGrid().inner,
         .captions = {{4, 7, "п/п"},
                      {34, 40, "нование"},
                      {40, 44, "ОКЕИ"},
                      {44, 48, "бовано"},
                      {48, 54, "мест,шт."},
                      {54, 60, "в 1 месте"},
                      {60, 66, "всего"},
                      {66, 72, "руб.коп."},
                      {72, 78, "руб.коп."},
                      {78, 84, "руб.коп."},
                      {84, 90, "руб.коп."},
                      {90, 96, "чание"}}},
    };
    return rows;
}

// Draws both modes: the blank when `invoice` is null.
class IssueInvoiceDrawing {
public:
    // The invoice is only pointed to, not owned, so it must outlive draw; a null pointer selects
    // the blank.
    IssueInvoiceDrawing(PrintJob& job, const IssueInvoice* invoice)
        : job(job), invoice(invoice)
    {
    }

    void draw()
    {
        // Every step below draws into the job this sets up, so it comes first. The steps then
        // follow the page from top to bottom, each starting on the row the previous one left.
        job.JobSetup(unifiedJobValues(UnifiedForm::Op4));
        UnifiedHeaderValues values;
        // In blank mode the header values stay default-constructed and drawUnifiedHeader is told
        // BlankMode.
        if (invoice) {
            values = {.organisation = job.inputs().organisation,
                      .department = job.inputs().department,
                      .receivingUnit = invoice->receivingUnit,
                      .number = invoice->number,
                      .date = invoice->date,
                      .dateLine = {}};
        }
        drawUnifiedHeader(job, UnifiedForm::Op4, invoice ? FormMode::FilledMode : FormMode::BlankMode, values);
        titleBlock();
        job.ColumnHeader(IssueColumnGrid(), issueColumnCaptions());
        // The blank gets a fixed 30 empty ruled rows; the filled form gets exactly one row per
        // line, with no padding and no page break.
        if (invoice)
            lineRows();
        else
            job.PaddingRows(30, IssueColumnGrid());
        totals();
        signatures();
        job.PrintFooter();
        job.EndDoc();
    }

private:
    // Rows 15 to 19: the second title line, the basis and time of issue, and
    // the person through whom the goods go.
    void titleBlock()
    {
        job.FS(10);
        job.R(37, QStringLiteral("НА ОТПУСК ТОВАРА"));
        job.Bold(false);
        job.nextRow();

        job.L(4, QStringLiteral("Отпущено на основании"));
        job.R(83, QStringLiteral("Время отпуска"));
        job.L(89, QStringLiteral("ч"));
        job.R(96, QStringLiteral("м"));
        job.nextRow();

        job.rule(22, 70);
        job.rule(84, 88);
        job.rule(90, 94);
        job.RuleCaption(22, 70, QStringLiteral("наименование, номер, дата документа"));
        job.nextRow();

        job.FS(10);
        job.L(4, QStringLiteral("Через"));
        // The name sits above the rule drawn on the next row; the blank leaves the space empty.
        if (invoice)
            job.Value(10, 70, invoice->throughWhom);
        job.nextRow();

        job.rule(9, 70);
        job.RuleCaption(9, 70, QStringLiteral("фамилия, имя, отчество материально ответственного лица"));
        job.FS(8);
        job.DW(1);
        job.nextRow();
    }

    void lineRows()
    {
        job.Bold(false);
        job.FS(8);
        // Numbers the rows 1, 2, 3 in the "№" column, in the order of invoice->lines.
        int counter = 0;
        for (const IssueInvoiceLine& line : invoice->lines) {
            ++counter;
            // The price prints with its parts of a kopeck, so that quantity times price gives
            // the amount beside it; the amount prints as it is added into the total.
            job.BodyRow(IssueColumnGrid(), [&] {
                job.FitC(4, 7, Num(counter));
                job.FitL(7.2, 32, line.name);
                job.FitC(34, 40, line.unit);
                job.FitC(48, 54, DecimalText::withComma(line.quantity));
                // Only packaged units fill "в 1 месте": the stored grams are read as a decimal and
                // scaled by 0.001, so "500" prints as 0.5.
                if (invoices::isPackagedUnit(line.unit))
                    job.FitC(54, 60, Num(DecimalText::read(line.packageGrams) * 0.001));
                job.FitL(66.2, 72, line.price.priceText());
                job.FitL(72.2, 78, documentLineAmount(line.sum).fixedText(2));
            });
        }
    }

    // The totals row under the table and the amount in words.
    void totals()
    {
        if (invoice)
            job.FS(9);
        // Cell borders for the totals row run from 44 to 90 only, leaving the name and unit
        // columns open under "ИТОГО".
        job.borders({44, 48, 54, 60, 66, 72, 78, 84, 90});
        job.Bold(true);
        job.R(43, QStringLiteral("ИТОГО"));
        // The columns crossed with "Х" take no total: places per piece, the accounting price and
        // the sale price.
        job.C(54, 60, QStringLiteral("Х"));
        job.C(66, 72, QStringLiteral("Х"));
        if (invoice) {
            job.FS(8);
            // The total is the text loadIssueInvoice built from the printed amounts, so it matches
            // the column above; the FS(8) and FS(9) around it apply to this cell only.
            job.FitL(72.2, 78, invoice->total);
            job.FS(9);
        }
        job.C(78, 84, QStringLiteral("Х"));
        job.nextRow();
        job.rule(44, 90);
        job.nextRow();

        job.FS(10);
        job.L(4, QStringLiteral("Вcего на сумму"));  // a Latin "c" as on the printed form
        if (invoice) {
            // A local copy is spelled, since invoice is const; the words run from 18 to the right
            // edge.
            QString amount = invoice->total;
            const QString words = AmountInWords(amount);
            job.Italic(true);
            job.FitL(18, 96, words);
            job.Italic(false);
        } else {
            job.L(85, QStringLiteral("руб"));
            job.L(92, QStringLiteral("коп"));
        }
        job.nextRow();

        // The filled form rules the whole words line. The blank breaks its rule around the printed
        // "руб" at 85 and leaves 88 to 91 for the kopecks before "коп".
        if (invoice) {
            job.rule(17, 96);
        } else {
            job.rule(17, 84);
            job.rule(88, 91);
        }
        job.FS(6);
        job.C(17, 84, QStringLiteral("сумма прописью"));  // bold, unlike the other rule captions
        job.FS(10);
        job.nextRow();
    }

    // Called again after each SignatureLines call, so that the next label prints with FS(10) and
    // bold.
    void boldLabels()
    {
        job.FS(10);
        job.Bold(true);
    }

    // Four blocks set in a stagger. The labels of the head and "Отпустил" share one row, and
    // "Отпустил"'s lines follow at 54 to 96. The head's lines at 4 to 46 share a row with the
    // "Принял" label, "Принял"'s lines share one with "Зав производством", and the two lines of
    // "Зав производством" close the page.
    void signatures()
    {
        job.L(4, QStringLiteral("Отпуск разрешил :руководитель"));
        job.L(46, QStringLiteral("Отпустил"));
        job.nextRow();
        job.SignatureLines({54, 64}, {66, 74}, {76, 96});
        boldLabels();
        job.nextRow();
        job.SignatureLines({4, 14}, {16, 24}, {26, 46});
        boldLabels();
        job.L(47, QStringLiteral("Принял"));
        job.nextRow();
        job.SignatureLines({54, 64}, {66, 74}, {76, 96});
        boldLabels();
        job.L(4, QStringLiteral("Зав производством"));
        job.nextRow();
        job.SignatureLines({18, 24}, {26, 46});
    }

    PrintJob& job;
    const IssueInvoice* invoice;
};

}

// Thirteen inner borders with the open sides at 4 and 96 give the fourteen columns; the third
// caption row reuses this list.
const ColumnGrid& IssueColumnGrid()
{
    static const ColumnGrid grid{.inner = {7, 32, 34, 40, 44, 48, 54, 60, 66, 72, 78, 84, 90}};
    return grid;
}

std::optional<IssueInvoice> loadIssueInvoice(Database& database, const QString& number)
{
    QString table;
    try {
        // docTable rejects a number that cannot name an invoice table with BadTableName, which
        // reads as no such invoice; any other database error goes on to the caller.
        table = Database::docTable(number);
    } catch (const DbError& error) {
        if (error.kind() == DbError::Kind::BadTableName)
            return std::nullopt;  // not the number of any invoice
        throw;
    }
    // The header row is looked up by vnum in rnakl; without it there is no invoice, even if a line
    // table exists.
    Recordset header = database.openRecordset(QStringLiteral("SELECT * FROM rnakl WHERE vnum = ?"), {number});
    if (header.eof())
        return std::nullopt;
    IssueInvoice invoice{.number = number,
                         .date = header.date(QStringLiteral("date")),
                         .receivingUnit = header.text(QStringLiteral("poluchat")),
                         .throughWhom = header.text(QStringLiteral("cherez")),
                         .total = {},
                         .lines = {}};
    Money total;
    // A header without its line table yields an invoice with no lines, which
    // printStoredIssueInvoice then refuses.
    if (database.tableExists(number)) {
        for (Recordset lines = database.openRecordset(QStringLiteral("SELECT * FROM ") + table); !lines.eof();
             lines.MoveNext()) {
            invoice.lines.push_back({.name = lines.text(QStringLiteral("name")),
                                     .unit = lines.text(QStringLiteral("ei")),
                                     .quantity = lines.text(QStringLiteral("col")),
                                     .packageGrams = lines.text(QStringLiteral("em")),
                                     .price = lines.money(QStringLiteral("cena")),
                                     .sum = lines.money(QStringLiteral("summa"))});
            // Adds the same rounded amount that lineRows prints, so the total equals the column's
            // printed sum to the kopeck.
            total += documentLineAmount(invoice.lines.back().sum);
        }
    }
    // The total is the sum of the amounts printed above it: what a posted invoice booked, and
    // for an invoice stored before its line amounts were rounded on storing, still what its
    // column adds up to.
    invoice.total = total.fixedText(2);
    return invoice;
}

void PrintIssueInvoiceBlank(PrintJob& job)
{
    IssueInvoiceDrawing(job, nullptr).draw();
}

void printIssueInvoice(PrintJob& job, const IssueInvoice& invoice)
{
    IssueInvoiceDrawing(job, &invoice).draw();
}

void printStoredIssueInvoice(PrintJob& job, Database& database, const QString& number)
{
    const std::optional<IssueInvoice> invoice = loadIssueInvoice(database, number);
    // Checked before any drawing, so a refused invoice leaves the job without JobSetup or EndDoc.
    if (!invoice || invoice->lines.empty()) {
        MsgBox(QStringLiteral("Нет накладной или неполные данные"), vbOKOnly | vbCritical,
               QStringLiteral("ОТМЕНА ОПЕРАЦИИ"));
        return;
    }
    printIssueInvoice(job, *invoice);
}

void PrintIssueInvoice(PrintJob& job)
{
    // The number is read from the job's inputs; the database is the job's own.
    printStoredIssueInvoice(job, job.database(), job.inputs().documentNumber);
}

void RegisterIssueInvoice()
{
    // Both keys reach the same drawing class; only the filled routine reads the database.
    registerRoutine(DocumentKeys::IssueInvoiceBlank, PrintIssueInvoiceBlank);
    registerRoutine(DocumentKeys::IssueInvoice, PrintIssueInvoice);
}
