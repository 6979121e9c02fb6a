#include "print/invoice_duplicate.h"

#include "store/documents.h"
#include "platform/msgbox.h"
#include "print/dispatcher.h"
#include "print/page_model.h"
#include "print/words.h"
#include "store/database.h"
#include "store/quantity.h"
#include "store/recordset.h"

namespace InvoiceDuplicate {

std::optional<Invoice> readInvoice(Database& db, const QString& documentNumber)
{
    QString table;
    try {
        table = Database::docTable(documentNumber);
    } catch (const DbError&) {
        return std::nullopt;
    }
    if (!db.tableExists(documentNumber))
        return std::nullopt;

    Recordset header = db.openRecordset(QStringLiteral("SELECT * FROM pnakl WHERE vnum = ?"), {documentNumber});
    if (header.eof())
        return std::nullopt;
    Invoice invoice{header.text(QStringLiteral("otpr")),
                    header.text(QStringLiteral("poluchat")),
                    header.text(QStringLiteral("cherez")),
                    header.text(QStringLiteral("num")),
                    header.date(QStringLiteral("date")),
                    {},
                    {}};

    // The total is the sum of the amounts printed above it: what the invoice booked, and for an
    // invoice stored before its line amounts were rounded on storing, still what its column
    // adds up to.
    for (Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM ") + table); !rs.eof(); rs.MoveNext()) {
        invoice.lines.push_back({rs.text(QStringLiteral("name")), rs.text(QStringLiteral("ei")),
                                 rs.text(QStringLiteral("em")), rs.text(QStringLiteral("kol")),
                                 rs.money(QStringLiteral("cena")), rs.money(QStringLiteral("summa"))});
        invoice.total += documentLineAmount(invoice.lines.back().sum);
    }
    if (invoice.lines.empty())
        return std::nullopt;
    return invoice;
}

QString listedNumber(Database& db, const QString& documentNumber)
{
    Recordset header
        = db.openRecordset(QStringLiteral("SELECT num FROM pnakl WHERE vnum = ?"), {documentNumber});
    if (header.eof())
        return documentNumber;
    return listedText(header.text(QStringLiteral("num")).trimmed(), documentNumber);
}

} // namespace InvoiceDuplicate

namespace {

using InvoiceDuplicate::Invoice;

// The line table: number, name, product code, unit name and code, mass of one
// place, quantity, price, sum.
const ColumnGrid LineGrid{4, 96, {7, 44, 48, 56, 60, 70, 80, 88}};

// A page holds lines down to row 65, whose bottom rule is on the last row of the
// page. The closing block (totals, the sum in words, two signatures, the footer)
// takes the ten rows after the last line, so the last line stands on row 56 at
// the latest: a last line that would stand lower begins the next page.
constexpr int LastLineRow = 65;
constexpr int LastRowBeforeClosing = 56;

void HeaderBlock(PrintJob& job, const Invoice& invoice)
{
    job.L(4, QStringLiteral("Организация (отправитель)"), 1);
    job.Value(26, 80, invoice.supplier, 1);
    job.rule(25, 80, 2);
    job.FS(6);
    job.C(15, 80, QStringLiteral("наименование, адрес, телефон, факс"), 2);
    job.FS(10);

    job.L(4, QStringLiteral("Организация (получатель)"), 3);
    job.Value(26, 80, invoice.receiver, 3);
    job.rule(25, 80, 4);

    job.L(4, QStringLiteral("Через"), 5);
    job.Value(9, 80, invoice.forwarder, 5);
    job.rule(8, 80, 6);

    const NumberDateBox box{40, 51, 55, 59, 65};
    job.NumberDateLabels(box, 7, 8, 7);
    job.NumberDateCellRules(box, 8, 9);
    job.FS(13);
    job.Bold(true);
    job.R(37, QStringLiteral("НАКЛАДНАЯ"), 8);
    job.Bold(false);
    job.FS(9);
    job.FitC(box.left, box.number, invoice.supplierNumber, 8);
    job.DayMonthCells(box, invoice.date, 8);
    job.C(box.month, box.right, Num(invoice.date.year()), 8);
    job.rule(box.left, box.right, 9);
    job.FS(10);
    job.Bold(true);
    // The title's letters reach below their row: the line that names the copy stands a row
    // lower, clear of the title and still above the column header.
    job.R(51, QStringLiteral("(ДУБЛИКАТ ПРИХОДНОЙ НАКЛАДНОЙ)"), 10);
}

// The column header of the line table from the current row on; the body
// follows at DW 2.
void LineTableHeader(PrintJob& job)
{
    job.Bold(false);
    job.FS(10);
    job.DW(1);
    job.ColumnHeader(LineGrid, {{{},
                                 {7, 48, 60, 70, 80, 88},
                                 {{4, 7, QStringLiteral("№")},
                                  {7, 48, QStringLiteral("ТОВАРЫ")},
                                  {48, 60, QStringLiteral("Ед. измерения")},
                                  {60, 70, QStringLiteral("масса одно-")},
                                  {70, 80, QStringLiteral("количество")},
                                  {80, 88, QStringLiteral("цена")},
                                  {88, 96, QStringLiteral("сумма")}}},
                                {{{7, 60}},
                                 {44, 7, 48, 56, 60, 70, 80, 88},
                                 {{4, 7, QStringLiteral("п/п")},
                                  {7, 44, QStringLiteral("наименование")},
                                  {44, 48, QStringLiteral("код")},
                                  {48, 56, QStringLiteral("наим.")},
                                  {56, 60, QStringLiteral("код")},
                                  {60, 70, QStringLiteral("го места(кг)")},
                                  {80, 88, QStringLiteral("р.к.")},
                                  {88, 96, QStringLiteral("р.к.")}}}});
    job.DW(2);
}

void Lines(PrintJob& job, const Invoice& invoice)
{
    const int count = int(invoice.lines.size());
    for (int i = 1; i <= count; ++i) {
        if (job.row() > LastLineRow || (i == count && job.row() > LastRowBeforeClosing)) {
            job.PageBreak();
            // A loose sheet names its invoice.
            job.Bold(false);
            job.FS(10);
            job.ContinuationHeading(QStringLiteral("Приходная накладная (дубликат) № %1 от %2")
                                        .arg(invoice.supplierNumber, invoice.date.text()));
            LineTableHeader(job);
        }
        const InvoiceDuplicate::Line& line = invoice.lines[i - 1];
        // The price prints with its parts of a kopeck, so that quantity times price gives the
        // amount beside it; the amount prints as it is added into the total.
        job.BodyRow(LineGrid, [&] {
            job.FitC(4, 7, Num(i));
            job.FitL(8.5, 44, line.name);
            job.FitC(48, 56, line.unit);
            job.FitC(60, 70, Num(DecimalText::read(line.packageGrams) * 0.001));
            job.FitL(71, 80, DecimalText::withComma(line.quantity));
            job.FitL(81, 88, line.price.priceText());
            job.FitL(89, 96, documentLineAmount(line.sum).fixedText(2));
        });
    }
}

// Totals, the sum in words and the two signature blocks, from the row after the
// last line.
void ClosingBlock(PrintJob& job, const Invoice& invoice)
{
    job.borders({48, 56, 60, 70, 80, 88}, job.row(), job.row() + 1);
    job.Bold(true);
    job.R(48, QStringLiteral("ИТОГО"));
    const QString cross = QStringLiteral("X");
    job.C(48, 56, cross);
    job.C(56, 60, cross);
    job.C(60, 70, cross);
    job.C(80, 88, cross);
    job.FitL(89, 96, invoice.total.fixedText(2));
    job.Bold(false);
    job.nextRow();
    job.DW(5);
    job.rule(48, 96);
    job.DW(2);

    job.nextRow();
    job.L(4, QStringLiteral("Итого на сумму :"));
    QString amount = invoice.total.fixedText(2);
    const QString words = AmountInWords(amount);
    job.Value(18, 90, words);
    job.nextRow();
    job.rule(16, 90);
    job.RuleCaption(18, 88, QStringLiteral("сумма прописью"));

    for (const QString& label : {QStringLiteral("Отпустил"), QStringLiteral("Получил")}) {
        job.nextRow();
        job.FS(10);
        job.SignatureBlock(label, 4, {15, 30}, {35, 50}, {55, 90});
    }
}

} // namespace

void PrintIncomingInvoiceDuplicate(PrintJob& job)
{
    const std::optional<Invoice> invoice = InvoiceDuplicate::readInvoice(job.database(), job.inputs().invoiceNumber);
    if (!invoice) {
        MsgBox(QStringLiteral("Нет накладной или неполные данные"), vbOKOnly | vbCritical,
               QStringLiteral("ОТМЕНА ОПЕРАЦИИ"));
        return;
    }

    job.JobSetup({.bold = false, .fontSize = 10, .drawWidth = 1, .form = {}, .bodyPitch = BodyPitch15, .firstRow = 1});
    HeaderBlock(job, *invoice);
    job.setRow(11);
    LineTableHeader(job);
    Lines(job, *invoice);
    ClosingBlock(job, *invoice);
    job.PrintFooter();
    job.EndDoc();
}

void RegisterIncomingInvoiceDuplicate()
{
    registerDatabaseRoutine(DocumentKeys::IncomingInvoiceDuplicate, PrintIncomingInvoiceDuplicate);
}
