/*
 * Checks the printed duplicate of an incoming invoice. addInvoice stores a header in pnakl and a
 * line table under one invoice number, and the fixture sends that invoice to a recording printer
 * and reads the single job back as a layout at pitch 15. Placements are checked by row, alignment,
 * column and font: for one line, for invoices long enough to run onto further sheets, and in PDF
 * text. Printing through the request dialog and from the invoice window is checked too, as is the
 * refusal of an invoice without lines or with an unknown number before any job opens.
 */
#include "print/invoice_duplicate.h"

#include "invoices/form7.h"
#include "invoices/invoice_document.h"
#include "platform/msgbox.h"
#include "platform/print_recorder.h"
#include "print/form4.h"
#include "print/page_model.h"
#include "printouts_support.h"

#include <gtest/gtest.h>

namespace {

using PrintoutsSupport::onPrinter;
using PrintoutsSupport::placed;
using PrintoutsSupport::printedNumber;
using PrintoutsSupport::rub;

// Both the header's vnum and the name of the line table come from this one number, so they always
// match.
const QString Number = QStringLiteral("ПН00007");

// An applied incoming invoice of `lines` lines: the first is 2.5 bottles of 500 g
// at 12,50; the others one kilogram at 1,00. It booked the sum of its lines.
void addInvoice(Database& db, int lines)
{
    // The header total equals the sum of the lines that follow; for three lines it is 31,25 + 2 =
    // 33,25. With no lines it stays an empty Money and no line rows are written.
    const Money total = lines == 0 ? Money() : rub(QStringLiteral("31,25")) + Money::fromRubles(lines - 1);
    db.execute(QStringLiteral("INSERT INTO pnakl (date, vnum, poluchat, cherez, summa, num, otpr) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?)"),
               {Date::fromYmd(2007, 3, 5), Number, QStringLiteral("СТОЛОВАЯ № 1"), QStringLiteral("ИВАНОВ И.И."),
                total, QStringLiteral("А-17"), QStringLiteral("ООО ПОСТАВЩИК")});
    // The line table is created from the incoming invoice's own definition, so its columns are the
    // ones the duplicate's printer reads.
    db.createTable(invoices::incomingInvoice().lineTable(Number));
    const QString insert = QStringLiteral("INSERT INTO ") + Database::docTable(Number) +
                           QStringLiteral(" (name, ei, em, cena, kol, summa, kat, cenak, kolk) "
                                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    const QString group = QStringLiteral("СЫПУЧИЕ ПРОДУКТЫ");
    // The first line is 2,5 × 12,50 = 31,25. At 500 g a bottle its kilogram price is 25 and its
    // quantity 1,25 kg.
    if (lines >= 1)
        db.execute(insert, {QStringLiteral("МАСЛО"), QStringLiteral("бут"), QStringLiteral("500"),
                            rub(QStringLiteral("12,5")), QStringLiteral("2.5"), rub(QStringLiteral("31,25")), group,
                            rub(QStringLiteral("25")), QStringLiteral("1.25")});
    // Each line from the second on adds one ruble, just as the header total adds one ruble per
    // extra line.
    for (int i = 2; i <= lines; ++i)
        db.execute(insert, {QStringLiteral("КРУПА %1").arg(i), QStringLiteral("кг"), QString(),
                            rub(QStringLiteral("1")), QStringLiteral("1"), rub(QStringLiteral("1")), group,
                            rub(QStringLiteral("1")), QStringLiteral("1")});
}

class InvoiceDuplicatePrint : public ::testing::Test {
protected:
    // Each test starts from an empty main database, so inserting Number once per test cannot
    // clash.
    Database db = invoice_testing::freshMainDatabase();
    ScopedPrinters printers;

    // Adds the invoice and prints it in one step, so a test calling this must not add the invoice
    // itself as well. Exactly one recorded job is expected.
    RecordedLayout print(int lines)
    {
        addInvoice(db, lines);
        PrintJob job(onPrinter(0, Number, &db));
        PrintIncomingInvoiceDuplicate(job);
        const auto& jobs = printers.recorder().jobs;
        EXPECT_EQ(jobs.size(), 1u);
        return RecordedLayout(jobs.back(), BodyPitch15);
    }
};

TEST_F(InvoiceDuplicatePrint, OneLine)
{
    const RecordedLayout doc = print(1);
    EXPECT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(placed(doc, QStringLiteral("ООО ПОСТАВЩИК"), QStringLiteral("row 1 L 26 FS 10 B I")), "");
    EXPECT_EQ(placed(doc, QStringLiteral("НАКЛАДНАЯ"), QStringLiteral("row 8 R 37 FS 13 B")), "");
    EXPECT_EQ(placed(doc, QStringLiteral("А-17"), QStringLiteral("row 8 C 40-51 FS 9")), "");
    EXPECT_EQ(placed(doc, QStringLiteral("05"), QStringLiteral("row 8 C 51-55 FS 9")), "");
    EXPECT_EQ(placed(doc, QStringLiteral("03"), QStringLiteral("row 8 C 55-59 FS 9")), "");
    EXPECT_EQ(placed(doc, printedNumber(QStringLiteral("2007")), QStringLiteral("row 8 C 59-65 number FS 9")), "");
    EXPECT_EQ(placed(doc, QStringLiteral("(ДУБЛИКАТ ПРИХОДНОЙ НАКЛАДНОЙ)"), QStringLiteral("row 10 R 51 FS 10 B")), "");
    EXPECT_EQ(placed(doc, QStringLiteral("ТОВАРЫ"), QStringLiteral("row 11 C 7-48 FS 10")), "");
    EXPECT_EQ(placed(doc, QStringLiteral("9"), QStringLiteral("row 13 C 88-96 FS 10")), "");
    EXPECT_TRUE(doc.hasRule(QStringLiteral("rule 4-96 row 14 DW 5")));

    // The first line shares row 14 with the heavy rule under the column header, and each later
    // line takes the next row.
    EXPECT_EQ(placed(doc, printedNumber(QStringLiteral("1")), QStringLiteral("row 14 C 4-7 number FS 10")), "");
    EXPECT_EQ(placed(doc, QStringLiteral("МАСЛО"), QStringLiteral("row 14 L 8.5")), "");
    EXPECT_EQ(placed(doc, QStringLiteral("бут"), QStringLiteral("row 14 C 48-56")), "");
    // 0,5 is the bottle's 500 g written in kilograms.
    EXPECT_EQ(placed(doc, printedNumber(QStringLiteral("0,5")), QStringLiteral("row 14 C 60-70 number")), "");
    EXPECT_EQ(placed(doc, QStringLiteral("2,5"), QStringLiteral("row 14 L 71")), "");
    EXPECT_EQ(placed(doc, QStringLiteral("12,50"), QStringLiteral("row 14 L 81")), "");
    EXPECT_EQ(placed(doc, QStringLiteral("31,25"), QStringLiteral("row 14 L 89")), "");
    EXPECT_TRUE(doc.hasRule(QStringLiteral("rule 4-96 row 15 DW 2")));

    EXPECT_EQ(placed(doc, QStringLiteral("ИТОГО"), QStringLiteral("row 15 R 48 FS 10 B")), "");
    // Index 1 takes the second 31,25 on the page: the bold total under the line's own amount.
    EXPECT_EQ(placed(doc, QStringLiteral("31,25"), QStringLiteral("row 15 L 89 FS 10 B"), 1), "");
    EXPECT_TRUE(doc.hasRule(QStringLiteral("rule 48-96 row 16 DW 5")));
    EXPECT_EQ(placed(doc, QStringLiteral("Итого на сумму :"), QStringLiteral("row 17 L 4 FS 10")), "");
    // The words spell out the total of 31,25, with a leading space as printed.
    EXPECT_EQ(placed(doc, QStringLiteral(" Тридцать один рубль 25 копеек"),
                     QStringLiteral("row 17 L 18 FS 10 B I")),
              "");
    EXPECT_EQ(placed(doc, QStringLiteral("Получил"), QStringLiteral("row 21 L 4 FS 10")), "");
    EXPECT_TRUE(doc.hasRule(QStringLiteral("rule 55-90 row 22 DW 2")));
    EXPECT_EQ(placed(doc, FooterLine(), QStringLiteral("row 24 R 96 FS 6 B I")), "");
}

// Positions are written as "page N row R", and the column and alignment are added by the test.
struct PageCase {
    int lines;
    int pages;
    const char* lastLine;   // where the last line's number stands
    const char* beforeLast; // where the line before it stands
    const char* footer;
};

class InvoiceDuplicatePages : public InvoiceDuplicatePrint, public ::testing::WithParamInterface<PageCase> {};

TEST_P(InvoiceDuplicatePages, LongInvoicesContinueWithTheirNameAndTheColumnHeader)
{
    const PageCase& c = GetParam();
    const RecordedLayout doc = print(c.lines);
    ASSERT_EQ(doc.pageCount(), c.pages);
    const QString last = QString::number(c.lines);
    EXPECT_EQ(placed(doc, printedNumber(last), QString::fromUtf8(c.lastLine) + QStringLiteral(" C 4-7 number")), "");
    EXPECT_EQ(placed(doc, printedNumber(QString::number(c.lines - 1)),
                     QString::fromUtf8(c.beforeLast) + QStringLiteral(" C 4-7 number")),
              "");
    EXPECT_EQ(placed(doc, FooterLine(), QString::fromUtf8(c.footer) + QStringLiteral(" R 96")), "");
    // The invoice name first appears on page 2, so its occurrence index is page - 2. The column
    // header texts also stand on page 1, so they use page - 1.
    for (int page = 2; page <= c.pages; ++page) {
        // A loose sheet names its invoice: number, date and sheet above the column header.
        EXPECT_EQ(placed(doc, QStringLiteral("Приходная накладная (дубликат) № А-17 от 05.03.2007"),
                      QStringLiteral("page %1 row 2 L 4 FS 10").arg(page), page - 2),
            "");
        EXPECT_EQ(placed(doc, QStringLiteral("Лист %1").arg(page), QStringLiteral("page %1 row 2 R 96 FS 10").arg(page)),
            "");
        EXPECT_EQ(placed(doc, QStringLiteral("ТОВАРЫ"), QStringLiteral("page %1 row 3 C 7-48").arg(page), page - 1),
                  "");
        EXPECT_EQ(
            placed(doc, QStringLiteral("го места(кг)"), QStringLiteral("page %1 row 4 C 60-70").arg(page), page - 1),
            "");
        EXPECT_TRUE(doc.hasRule(QStringLiteral("rule 4-96 row 6 DW 5"), page));
    }
}

INSTANTIATE_TEST_SUITE_P(InvoiceDuplicate, InvoiceDuplicatePages,
                         ::testing::Values(PageCase{43, 1, "page 1 row 56", "page 1 row 55", "page 1 row 66"},
                                           PageCase{44, 2, "page 2 row 6", "page 1 row 56", "page 2 row 16"},
                                           PageCase{53, 2, "page 2 row 6", "page 1 row 65", "page 2 row 16"},
                                           PageCase{120, 3, "page 3 row 13", "page 3 row 12", "page 3 row 23"}),
                         [](const auto& info) { return "Lines" + std::to_string(info.param.lines); });

TEST_F(InvoiceDuplicatePrint, PdfHoldsTitleAndTotals)
{
    // Two lines give 31,25 + 1,00 = 32,25, which is the figure and the words the PDF must contain.
    addInvoice(db, 2);
    const QString text = PrintoutsSupport::pdfText([&](int printer) {
        PrintJob job(onPrinter(printer, Number, &db));
        PrintIncomingInvoiceDuplicate(job);
    });
    for (const char* expected : {"НАКЛАДНАЯ", "(ДУБЛИКАТ ПРИХОДНОЙ НАКЛАДНОЙ)", "ИТОГО", "32,25",
                                 "Тридцать два рубля 25 копеек"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
}

using InvoiceDuplicateThroughTheDialog = PrintoutsSupport::ThroughTheDialog<InvoiceDuplicatePrint>;

TEST_F(InvoiceDuplicateThroughTheDialog, PrintsTheInvoiceOfTheRequest)
{
    addInvoice(db, 3);
    // The dialog takes the invoice number from its Label3 caption. With three lines, КРУПА 3
    // stands on row 16 (13 + 3).
    Form4* dialog = request(DocumentKeys::IncomingInvoiceDuplicate);
    dialog->Label3->setCaption(Number);
    dialog->Command1_Click();
    ASSERT_EQ(printers.recorder().jobs.size(), 1u);
    const RecordedLayout doc(printers.recorder().jobs[0], BodyPitch15);
    EXPECT_EQ(placed(doc, QStringLiteral("КРУПА 3"), QStringLiteral("row 16 L 8.5")), "");
    EXPECT_FALSE(dialog->isLoaded());
}

TEST_F(InvoiceDuplicateThroughTheDialog, TheInvoiceWindowPrintsTheInvoiceItShows)
{
    addInvoice(db, 2);
    Form7* window = Forms::get<Form7>();
    window->Show();
    // The window must show this invoice, because the print is expected to follow what it shows.
    ASSERT_EQ(window->Label2->Caption(), Number);
    window->Command7_Click();
    Form4* dialog = Forms::find<Form4>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Label1->Caption(), QStringLiteral("Приходная накладная (дубликат)"));
    dialog->List1->setListIndex(0);
    dialog->Command1_Click();
    ASSERT_EQ(printers.recorder().jobs.size(), 1u);
    const RecordedLayout doc(printers.recorder().jobs[0], BodyPitch15);
    EXPECT_EQ(placed(doc, QStringLiteral("ООО ПОСТАВЩИК"), QStringLiteral("row 1 L 26")), "");
    EXPECT_EQ(placed(doc, QStringLiteral("КРУПА 2"), QStringLiteral("row 15 L 8.5")), "");
}

TEST_F(InvoiceDuplicateThroughTheDialog, InvoiceWithoutLinesOrUnknownIsRefusedBeforeTheJob)
{
    addInvoice(db, 0);
    // Four requests get the same refusal, and each leaves the dialog unloaded: a header without
    // lines, a number with no header, the header table's own name, and an empty number.
    for (const QString& number : {Number, QStringLiteral("ПН00099"), QStringLiteral("pnakl"), QString()}) {
        Form4* dialog = request(DocumentKeys::IncomingInvoiceDuplicate);
        dialog->Label3->setCaption(number);
        MsgBoxScript boxes;
        boxes.expect(vbOK);
        dialog->Command1_Click();
        ASSERT_EQ(boxes.shown().size(), 1u) << number.toStdString();
        EXPECT_EQ(boxes.last().prompt, QStringLiteral("Нет накладной или неполные данные"));
        EXPECT_EQ(boxes.last().title, QStringLiteral("ОТМЕНА ОПЕРАЦИИ"));
        EXPECT_EQ(boxes.last().icon, vbCritical);
        EXPECT_FALSE(dialog->isLoaded());
    }
    // None of the requests reached the printer: nothing is recorded and no job is left open.
    EXPECT_TRUE(printers.recorder().jobs.empty());
    EXPECT_FALSE(Printer::instance().jobOpen());
}

} // namespace
