/*
 * Tests the OP-4 issue invoice printout in its blank and filled forms, checking which row and
 * column each text and rule lands on, how lines are numbered, the mass column, refusals and the
 * path from the invoice window. Storeroom writes invoices as a header row plus a per-number line
 * table, storedInvoice loads them back, and blankForm or filledForm record the print job that
 * RecordedLayout then reads at a given pitch. SettingsNames fills the global organisation and
 * department names only while it lives, so a test must create it before printing for those names
 * to appear.
 */
#include "printouts_support.h"
#include "app/databases.h"

#include "app/modules.h"
#include "invoices/form17.h"
#include "invoices/invoice_document.h"
#include "platform/msgbox.h"
#include "print/forms/op4.h"
#include "store/quantity.h"
#include "store/schema.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <iterator>
#include <map>
#include <set>

namespace {

using PrintoutsSupport::at;
using PrintoutsSupport::Marks;
using PrintoutsSupport::marksOf;
using PrintoutsSupport::onPrinter;
using PrintoutsSupport::recordedJob;

// One stored invoice line, kept as text; price and sum go through Money::parse when stored, so
// they must be text it accepts.
struct Line {
    QString name;
    QString unit;
    QString quantity;
    QString grams;  // empty for "кг" and "шт"
    QString price;
    QString sum;
};

// A main database in a folder of its own, with outgoing invoices stored as
// the invoice window stores them: a header row and a line table per number.
class Storeroom {
public:
    // Members are built in declaration order, so dir exists before database opens its file inside
    // it; reordering the two fields would open the file in a folder not yet made.
    Storeroom() : database(Database::open(dir.filePath("BG.mdb"))) { Schema::createMainTables(database); }
    // The program's own main database, as the print routine opens it.
    explicit Storeroom(Database main) : database(std::move(main)) {}

    // Writes the header row with the fixed receiving unit "БАР" and the "через" name "ИВАНОВ
    // И.И.", then creates this number's line table and fills it. The default date of 5 March 2007
    // is what the layout tests expect as "05" and " 2007 ".
    void addInvoice(const QString& number, const std::vector<Line>& lines, const QString& total,
                    const Date& date = Date::fromYmd(2007, 3, 5))
    {
        database.execute("INSERT INTO rnakl (date, vnum, poluchat, cherez, summa) VALUES (?, ?, ?, ?, ?)",
                         {date, number, QString("БАР"), QString("ИВАНОВ И.И."), *Money::parse(total)});
        // The line table is created even when lines is empty, which gives the "invoice without
        // lines" case the refusal tests use.
        database.createTable(invoices::outgoingInvoice().lineTable(number));
        for (const Line& line : lines) {
            // An empty grams field is stored as a null Value, so units without a package mass
            // leave em empty rather than holding an empty string.
            const Value grams = line.grams.isEmpty() ? Value{} : Value{line.grams};
            database.execute("INSERT INTO " + Database::docTable(number)
                                 + " (name, ei, col, em, cena, summa) VALUES (?, ?, ?, ?, ?, ?)",
                             {line.name, line.unit, line.quantity, grams, *Money::parse(line.price),
                              *Money::parse(line.sum)});
        }
    }

    // Must stay declared above database (see the constructor). Being destroyed after database, it
    // outlives the open database.
    QTemporaryDir dir;
    Database database;
};

// Builds count lines in "кг" at price 10, where line i has quantity "i.25" and sum "(10i+2).5".
// For i = 1 that is 1.25 and 12.5, which is price times quantity, and the 30 sums add to 10·465 +
// 30·2.5 = 4725, the total the tests pass.
std::vector<Line> linesOf(int count)
{
    std::vector<Line> lines;
    for (int i = 1; i <= count; ++i)
        lines.push_back({QStringLiteral("ПРОДУКТ %1").arg(i), "кг", QStringLiteral("%1.25").arg(i), "", "10",
                         QStringLiteral("%1.5").arg(i * 10 + 2)});
    return lines;
}

// The organisation and department names of the settings, "ООО РОМАШКА" and
// "СТОЛОВАЯ", for the life of the object.
struct SettingsNames {
    // Sets the two globals that the filled form prints in its heading.
    SettingsNames()
    {
        Модуль2::OrgName = "ООО РОМАШКА";
        Модуль2::DeptName = "СТОЛОВАЯ";
    }
    // Clears both globals so later tests start with no names set.
    ~SettingsNames()
    {
        Модуль2::OrgName.clear();
        Модуль2::DeptName.clear();
    }
};

// Records the job of the blank form through the shared recordedJob helper.
RecordedJob blankForm()
{
    return recordedJob([](PrintJob& job) { PrintIssueInvoiceBlank(job); });
}

RecordedJob filledForm(const IssueInvoice& invoice)
{
    return recordedJob([&](PrintJob& job) { printIssueInvoice(job, invoice); });
}

// Loads the invoice from the store. A failed load is reported but the test goes on with a default
// IssueInvoice, so later checks fail instead of the test crashing.
IssueInvoice storedInvoice(Storeroom& store, const QString& number)
{
    const std::optional<IssueInvoice> invoice = loadIssueInvoice(store.database, number);
    EXPECT_TRUE(invoice.has_value());
    return invoice.value_or(IssueInvoice{});
}

}

TEST(IssueInvoiceForm, BlankHasThirtyRowsTotalsOnRow54AndTheFooterOnRow64)
{
    const RecordedJob job = blankForm();
    ASSERT_EQ(job.pages.size(), 1u);
    EXPECT_EQ(job.orientation, 1);
    // Captions are read at CaptionPitch and the body at BodyPitch15, so the same job is laid out
    // twice to get row numbers on each grid.
    const RecordedLayout captions(job, CaptionPitch);
    EXPECT_TRUE(at(captions, "Унифицированная форма № ОП-4", "row 1 R 96 FS 6"));

    const RecordedLayout layout(job, BodyPitch15);
    EXPECT_TRUE(at(layout, "0330504", "row 4 C 86-96 FS 9 B"));
    EXPECT_TRUE(at(layout, "НАКЛАДНАЯ", "row 13.82 R 37 FS 13 B"));
    EXPECT_TRUE(at(layout, "НА ОТПУСК ТОВАРА", "row 15 R 37 FS 10 B"));
    EXPECT_TRUE(at(layout, "Время отпуска", "row 16 R 83 FS 10"));
    EXPECT_TRUE(at(layout, "ч", "row 16 L 89 FS 10"));
    EXPECT_TRUE(at(layout, "м", "row 16 R 96 FS 10"));
    EXPECT_TRUE(layout.hasRule("rule 84-88 row 17 DW 3"));  // the hour and minute blanks
    EXPECT_TRUE(layout.hasRule("rule 90-94 row 17 DW 3"));
    EXPECT_TRUE(at(layout, "Через", "row 18 L 4 FS 10"));
    EXPECT_TRUE(layout.hasRule("rule 9-70 row 19 DW 3"));
    EXPECT_TRUE(at(layout, "Количество ( масса )", "row 20 C 44-66 FS 8"));
    // Columns 1 and 14 are one cell from row 20 to 23; "отпущено" closes over three cells.
    EXPECT_TRUE(layout.hasRule("rule 7-90 row 21 DW 1"));
    EXPECT_TRUE(layout.hasRule("rule 48-66 row 22 DW 1"));
    EXPECT_TRUE(at(layout, "в 1 месте", "row 22 C 54-60 FS 8"));
    EXPECT_TRUE(at(layout, "14", "row 23 C 90-96 FS 8"));
    EXPECT_TRUE(layout.hasRule("rule 4-96 row 24 DW 5"));

    // Thirty empty rows: their bottom rules on rows 25 to 54, and no more.
    const QStringList rules = layout.ruleNotations();
    // The blank has thirty body rows, with bottom rules on rows 25 through 54. Row 55 must not
    // have a full-width body rule.
    for (int row = 25; row <= 54; ++row)
        EXPECT_TRUE(rules.contains(QStringLiteral("rule 4-96 row %1 DW 1").arg(row))) << row;
    EXPECT_FALSE(rules.contains("rule 4-96 row 55 DW 1"));
    // The vertical rule at column 90 appears once per row: 4 header rows, 30 body rows and 1
    // totals row make 35.
    EXPECT_EQ(rules.filter(QRegularExpression("^rule 90 rows ")).size(), 4 + 30 + 1);  // head, body, totals

    EXPECT_TRUE(at(layout, "ИТОГО", "row 54 R 43 FS 8 B"));
    EXPECT_TRUE(at(layout, "Х", "row 54 C 54-60 FS 8 B"));
    EXPECT_TRUE(at(layout, "Х", "row 54 C 78-84 FS 8 B", 2));
    EXPECT_TRUE(layout.hasRule("rule 44-90 row 55 DW 1"));
    EXPECT_TRUE(at(layout, "Вcего на сумму", "row 56 L 4 FS 10 B"));
    EXPECT_TRUE(at(layout, "руб", "row 56 L 85 FS 10 B"));
    EXPECT_TRUE(at(layout, "коп", "row 56 L 92 FS 10 B"));
    EXPECT_TRUE(layout.hasRule("rule 17-84 row 57 DW 1"));
    EXPECT_TRUE(layout.hasRule("rule 88-91 row 57 DW 1"));
    EXPECT_TRUE(at(layout, "сумма прописью", "row 57 C 17-84 FS 6 B"));
    EXPECT_TRUE(at(layout, "Отпуск разрешил :руководитель", "row 58 L 4 FS 10 B"));
    EXPECT_TRUE(at(layout, "Отпустил", "row 58 L 46 FS 10 B"));
    EXPECT_TRUE(at(layout, "должность", "row 60 C 4-14 FS 6", 1));
    EXPECT_TRUE(at(layout, "Принял", "row 60 L 47 FS 10 B"));
    EXPECT_TRUE(at(layout, "Зав производством", "row 61 L 4 FS 10 B"));
    EXPECT_TRUE(layout.hasRule("rule 18-24 row 62 DW 1"));
    EXPECT_TRUE(at(layout, FooterLine(), "row 64 R 96 FS 6 B I"));
}

// With one line the totals rise to row 25, just under the line on row 24. That is 29 rows above
// the blank's row 54, so the footer also moves from 64 to 35.
TEST(IssueInvoiceForm, OneLineInvoiceHasItsTotalsOnRow25AndTheFooterOnRow35)
{
    Storeroom store;
    store.addInvoice("РН00012", {{"СМЕТАНА 20%", "бан", "3", "500", "411.5", "1234.5"}}, "1234.5");
    const SettingsNames names;
    const RecordedJob job = filledForm(storedInvoice(store, "РН00012"));
    ASSERT_EQ(job.pages.size(), 1u);
    const RecordedLayout layout(job, BodyPitch15);

    EXPECT_TRUE(at(layout, "ООО РОМАШКА", "row 5 L 15 FS 10 B I"));
    EXPECT_TRUE(at(layout, "СТОЛОВАЯ", "row 7 L 26 FS 10 B I"));
    EXPECT_TRUE(at(layout, "БАР", "row 9 L 36 FS 10 B I"));
    EXPECT_TRUE(at(layout, "РН00012", "row 14 C 40-51 FS 9"));
    EXPECT_TRUE(at(layout, "05", "row 14 C 51-55 FS 9"));
    EXPECT_TRUE(at(layout, " 2007 ", "row 14 C 59-65 number FS 9"));
    EXPECT_TRUE(at(layout, "НА ОТПУСК ТОВАРА", "row 15 R 37 FS 10 B"));
    EXPECT_TRUE(at(layout, "ИВАНОВ И.И.", "row 18 L 10 FS 10 B I"));

    EXPECT_TRUE(at(layout, " 1 ", "row 24 C 4-7 number FS 8"));
    EXPECT_TRUE(at(layout, "СМЕТАНА 20%", "row 24 L 7.2 FS 8"));
    EXPECT_TRUE(at(layout, "бан", "row 24 C 34-40 FS 8"));
    EXPECT_TRUE(at(layout, "3", "row 24 C 48-54 FS 8", 1));  // after the column number
    // 500 grams is shown as the mass in one place in kilograms: 500 / 1000 gives " 0,5 ".
    EXPECT_TRUE(at(layout, " 0,5 ", "row 24 C 54-60 number FS 8"));
    // The stored price 411.5 is printed with two decimals and a comma, as "411,50".
    EXPECT_TRUE(at(layout, "411,50", "row 24 L 66.2 FS 8"));
    EXPECT_TRUE(at(layout, "1234,50", "row 24 L 72.2 FS 8"));
    EXPECT_TRUE(layout.hasRule("rule 4-96 row 25 DW 1"));

    EXPECT_TRUE(at(layout, "ИТОГО", "row 25 R 43 FS 9 B"));
    EXPECT_TRUE(at(layout, "Х", "row 25 C 66-72 FS 9 B", 1));
    EXPECT_TRUE(at(layout, "1234,50", "row 25 L 72.2 FS 8 B", 1));
    EXPECT_TRUE(at(layout, "Х", "row 25 C 78-84 FS 9 B", 2));
    EXPECT_TRUE(layout.hasRule("rule 44-90 row 26 DW 1"));
    EXPECT_TRUE(at(layout, " Одна тысяча двести тридцать четыре рубля 50 копеек", "row 27 L 18 FS 10 B I"));
    // The filled form drops the "руб" and "коп" labels. The amount-in-words rule therefore runs
    // 17-96 instead of the blank's 17-84.
    EXPECT_TRUE(layout.find("руб").empty());
    EXPECT_TRUE(layout.hasRule("rule 17-96 row 28 DW 1"));
    EXPECT_FALSE(layout.hasRule("rule 17-84 row 28 DW 1"));
    EXPECT_TRUE(at(layout, "сумма прописью", "row 28 C 17-84 FS 6 B"));
    EXPECT_TRUE(at(layout, "Отпустил", "row 29 L 46 FS 10 B"));
    EXPECT_TRUE(at(layout, "Принял", "row 31 L 47 FS 10 B"));
    EXPECT_TRUE(at(layout, "Зав производством", "row 32 L 4 FS 10 B"));
    EXPECT_TRUE(layout.hasRule("rule 26-46 row 33 DW 1"));
    EXPECT_TRUE(at(layout, FooterLine(), "row 35 R 96 FS 6 B I"));
}

// Thirty lines take body rows 24 through 53, so the totals and footer stay on rows 54 and 64, as
// on the blank.
TEST(IssueInvoiceForm, ThirtyLinesFillOnePageWithTheFooterOnRow64)
{
    Storeroom store;
    store.addInvoice("РН00001", linesOf(30), "4725");
    const RecordedJob job = filledForm(storedInvoice(store, "РН00001"));
    ASSERT_EQ(job.pages.size(), 1u);
    const RecordedLayout layout(job, BodyPitch15);
    EXPECT_TRUE(at(layout, " 30 ", "row 53 C 4-7 number"));
    EXPECT_TRUE(at(layout, "ПРОДУКТ 30", "row 53 L 7.2"));
    EXPECT_TRUE(at(layout, "ИТОГО", "row 54 R 43 FS 9 B"));
    EXPECT_TRUE(at(layout, "4725,00", "row 54 L 72.2 FS 8 B"));
    EXPECT_TRUE(at(layout, " Четыре тысячи семьсот двадцать пять рублей 00 копеек", "row 56 L 18 FS 10 B I"));
    EXPECT_TRUE(at(layout, FooterLine(), "row 64 R 96 FS 6 B I"));
}

// Deleting ЛУК leaves three stored lines. The printout numbers them 1, 2, 3 on consecutive rows,
// and only the packaged units show a mass.
TEST(IssueInvoiceForm, LinesAreNumberedInOrderAndOnlyPackagesShowTheirMass)
{
    Storeroom store;
    store.addInvoice("РН00002",
                     {{"МОЛОКО", "бут", "2", "1000", "1", "2"},
                      {"ЛУК", "кг", "1.5", "", "1", "1.5"},
                      {"ЯЙЦО", "шт", "10", "", "1", "10"},
                      {"ГОРОШЕК", "уп", "4", "330", "1", "4"}},
                     "16");
    // A line deleted while the invoice was formed leaves a gap in the stored numbers.
    store.database.execute("DELETE FROM " + Database::docTable("РН00002") + " WHERE name = 'ЛУК'");
    const RecordedLayout layout(filledForm(storedInvoice(store, "РН00002")), BodyPitch15);
    EXPECT_TRUE(at(layout, " 1 ", "row 24 C 4-7 number"));
    // 1000 grams becomes " 1 " in the mass column, the second " 1 " on row 24.
    EXPECT_TRUE(at(layout, " 1 ", "row 24 C 54-60 number", 1));  // 1000 g
    EXPECT_TRUE(at(layout, " 2 ", "row 25 C 4-7 number"));
    EXPECT_TRUE(at(layout, "ЯЙЦО", "row 25 L 7.2"));
    EXPECT_TRUE(at(layout, " 3 ", "row 26 C 4-7 number"));
    // 330 grams becomes " 0,33 ".
    EXPECT_TRUE(at(layout, " 0,33 ", "row 26 C 54-60 number"));
    // Counts every text on the given row whose centre lies strictly inside columns 54 to 60, the
    // mass-in-one-place column.
    const auto inColumn8 = [&](double row) {
        int count = 0;
        for (const LaidText& text : layout.texts())
            count += text.row == row && text.centre > 54 && text.centre < 60;
        return count;
    };
    EXPECT_EQ(inColumn8(25), 0);  // "шт" has no mass in one place
    EXPECT_TRUE(at(layout, "16,00", "row 27 L 72.2 FS 8 B"));
}

// Compares the marks of the filled and blank jobs. The filled job is given its printed values,
// which the blank job never prints, and the test asserts that the rest differ only below the
// table.
TEST(IssueInvoiceForm, FilledFormDrawsTheBlanksMarksPlusItsValues)
{
    Storeroom store;
    store.addInvoice("РН00003", linesOf(30), "4725");
    const SettingsNames names;  // the blank prints none of them
    const IssueInvoice invoice = storedInvoice(store, "РН00003");
    const RecordedJob filledJob = filledForm(invoice);
    const RecordedJob blankJob = blankForm();
    ASSERT_EQ(filledJob.pages.size(), blankJob.pages.size());

    // The values of the filled form, as they are printed.
    QStringList values = {"ООО РОМАШКА", "СТОЛОВАЯ", "БАР", "РН00003", "05", "03", " 2007 ", "ИВАНОВ И.И.",
                          "4725,00", " Четыре тысячи семьсот двадцать пять рублей 00 копеек"};
    // Adds each loaded line's texts in the form's formats: quantity with a comma, price text, and
    // the sum fixed to two places. Row numbers " 1 " to " 30 " are added with their surrounding
    // spaces.
    for (const IssueInvoiceLine& line : invoice.lines)
        values << line.name << line.unit << DecimalText::withComma(line.quantity) << line.price.priceText()
               << documentLineAmount(line.sum).fixedText(2);
    for (int i = 1; i <= 30; ++i)
        values << QStringLiteral(" %1 ").arg(i);

    std::map<int, Marks> filled = marksOf(filledJob, BodyPitch15, values);
    std::map<int, Marks> blank = marksOf(blankJob, BodyPitch15);

    // What the two modes draw differently below the table, and nothing else.
    Marks onlyBlank, onlyFilled;
    // filled[page] uses std::map::operator[], so a page present only in the blank job compares
    // against an empty Marks and all of that page's marks count as blank-only.
    for (const auto& [page, marks] : blank)
        std::set_difference(marks.begin(), marks.end(), filled[page].begin(), filled[page].end(),
                            std::inserter(onlyBlank, onlyBlank.end()));
    for (const auto& [page, marks] : filled)
        std::set_difference(marks.begin(), marks.end(), blank[page].begin(), blank[page].end(),
                            std::inserter(onlyFilled, onlyFilled.end()));
    // Only the first word of each mark is kept, and both lists are sorted, so the expected lists
    // below are independent of order and position.
    QStringList blankTexts, filledTexts;
    for (const QString& mark : onlyBlank)
        blankTexts << mark.section(' ', 0, 0);
    for (const QString& mark : onlyFilled)
        filledTexts << mark.section(' ', 0, 0);
    blankTexts.sort();
    filledTexts.sort();
    // Blank: "руб", "коп" and the two amount rules; totals row at size 8.
    EXPECT_EQ(blankTexts, QStringList({"rule", "rule", "ИТОГО", "Х", "Х", "Х", "коп", "руб"}))
        << blankTexts.join(" | ").toStdString();
    // Filled: one amount rule 17-96; totals row at size 9.
    EXPECT_EQ(filledTexts, QStringList({"rule", "ИТОГО", "Х", "Х", "Х"})) << filledTexts.join(" | ").toStdString();
    // Pins the one rule that differs: 17-96 on the filled form and 17-84 on the blank, both on row
    // 57.
    EXPECT_TRUE(onlyFilled.count("rule 17-96 row 57 DW 1"));
    EXPECT_TRUE(onlyBlank.count("rule 17-84 row 57 DW 1"));
}

// Covers an invoice whose line table is empty and a number with no header row at all. Each one
// gets fresh printers and a message script that answers one OK.
TEST(IssueInvoiceForm, InvoiceWithoutLinesIsRefusedBeforeTheJobBegins)
{
    Storeroom store;
    store.addInvoice("РН00004", {}, "0");
    for (const QString number : {"РН00004", "РН00099"}) {
        ScopedPrinters printers;
        MsgBoxScript boxes;
        boxes.expect(vbOK);
        PrintJob job(onPrinter(0));
        printStoredIssueInvoice(job, store.database, number);
        // The refusal comes before any output: no job is recorded and the printer is left with no
        // job open.
        EXPECT_TRUE(printers.recorder().jobs.empty());
        EXPECT_FALSE(Printer::instance().jobOpen());
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.last().prompt, "Нет накладной или неполные данные");
        EXPECT_EQ(boxes.last().title, "ОТМЕНА ОПЕРАЦИИ");
        EXPECT_EQ(boxes.last().icon, vbCritical);
    }
}

// Two invoices are stored and only the requested one is printed. Its date of 1 December gives "01"
// in the day cell, and nothing of РН00006 appears.
TEST(IssueInvoiceForm, PrintsTheInvoiceOfTheGivenNumber)
{
    Storeroom store;
    store.addInvoice("РН00005", {{"РИС", "кг", "2.5", "", "80", "200"}}, "200", Date::fromYmd(2026, 12, 1));
    store.addInvoice("РН00006", {{"ГРЕЧА", "кг", "1.5", "", "60", "90"}}, "90", Date::fromYmd(2026, 12, 12));
    const RecordedJob job =
        recordedJob([&](PrintJob& job) { printStoredIssueInvoice(job, store.database, "РН00005"); });
    const RecordedLayout layout(job, BodyPitch15);
    EXPECT_TRUE(at(layout, "РН00005", "row 14 C 40-51"));
    EXPECT_TRUE(at(layout, "01", "row 14 C 51-55"));
    EXPECT_TRUE(at(layout, "РИС", "row 24 L 7.2"));
    EXPECT_TRUE(at(layout, "2,5", "row 24 C 48-54"));  // stored "2.5", printed with the comma
    EXPECT_TRUE(layout.find("ГРЕЧА").empty());
    EXPECT_TRUE(at(layout, "200,00", "row 25 L 72.2", 1));
}

// With summa and poluchat set to NULL, the total comes from the lines, 200 + 12.345 = 212.345, and
// the receiving unit loads as an empty string.
TEST(IssueInvoiceForm, UnpostedInvoiceShowsTheSumOfItsLines)
{
    Storeroom store;
    store.addInvoice("РН00007", {{"РИС", "кг", "2.5", "", "80", "200"}, {"СОЛЬ", "кг", "1", "", "12.345", "12.345"}},
                     "0");
    store.database.execute("UPDATE rnakl SET summa = NULL, poluchat = NULL WHERE vnum = 'РН00007'");
    const IssueInvoice invoice = storedInvoice(store, "РН00007");
    EXPECT_EQ(invoice.total, "212,34");  // 212.345 to kopecks, half to even
    EXPECT_EQ(invoice.receivingUnit, "");
    EXPECT_EQ(invoice.lines.size(), 2u);
}

TEST(IssueInvoiceForm, PdfOfBlankAndFilledHoldsTitleCodeAndTotal)
{
    Storeroom store;
    store.addInvoice("РН00008", {{"РИС", "кг", "2.5", "", "80", "200"}}, "200");
    const IssueInvoice invoice = storedInvoice(store, "РН00008");
    // Runs once for the blank and once for the filled form, extracting the text of a PDF printed
    // on the printer index that pdfText supplies.
    for (bool filled : {false, true}) {
        ScopedPrinters printers;
        const QString text = PrintoutsSupport::pdfText([&](int printerIndex) {
            PrintJob job(onPrinter(printerIndex));
            if (filled)
                printIssueInvoice(job, invoice);
            else
                PrintIssueInvoiceBlank(job);
        });
        ASSERT_FALSE(text.isEmpty());
        EXPECT_TRUE(text.contains("НАКЛАДНАЯ")) << text.toStdString();
        EXPECT_TRUE(text.contains("НА ОТПУСК ТОВАРА")) << text.toStdString();
        EXPECT_TRUE(text.contains("0330504")) << text.toStdString();
        if (filled) {
            EXPECT_TRUE(text.contains("200,00")) << text.toStdString();
            EXPECT_TRUE(text.contains("Двести рублей 00 копеек")) << text.toStdString();
        }
    }
}

// Both dispatcher names must resolve to a routine.
TEST(IssueInvoiceForm, BothKeysAreRegisteredWithTheDispatcher)
{
    EXPECT_NE(findRoutine("Расходная накладная"), nullptr);
    EXPECT_NE(findRoutine("Накладная на отпуск товара"), nullptr);
}

// Drives the invoice window. The invoices go into the program's main database through a Storeroom
// in an inner scope, so that Storeroom is destroyed before the window opens.
TEST(IssueInvoiceForm, PrintFromTheInvoiceWindowPrintsTheInvoiceTheRequestRecorded)
{
    Модуль3::CreateSettingsStore();
    Модуль3::CreateMainDatabase();
    {
        Storeroom store(mainDatabase());
        store.addInvoice("РН00021", {{"ПЕРЕЦ", "кг", "0.5", "", "300", "150"}}, "150", Date::fromYmd(2026, 12, 1));
        store.addInvoice("РН00022", {{"СОЛЬ", "кг", "1", "", "12", "12"}}, "12", Date::fromYmd(2026, 12, 2));
        store.addInvoice("РН00023", {}, "0", Date::fromYmd(2026, 12, 3));
    }
    ScopedPrinters printers;
    Form17* window = Forms::get<Form17>();
    window->Show();
    // Selects the combo entry whose text ends with the number; if several match, the last one
    // wins. It then requires the number field to show that number.
    const auto pick = [&](const QString& number) {
        for (int i = 0; i < window->Combo2->ListCount(); ++i)
            if (window->Combo2->List(i).endsWith(number))
                window->Combo2->setListIndex(i);
        ASSERT_EQ(window->Text1->Text(), number);
    };
    // Selects an invoice, opens the print dialog with Command4, picks its first list entry and
    // hands the dialog back.
    const auto request = [&](const QString& number) {
        pick(number);
        window->Command4_Click();
        Form4* dialog = Forms::find<Form4>();
        EXPECT_NE(dialog, nullptr);
        dialog->List1->setListIndex(0);
        return dialog;
    };

    // The request recorded РН00021; the window shows another invoice at "ПЕЧАТЬ":
    // nothing of the other invoice is printed.
    Form4* dialog = request("РН00021");
    // Switching the window to another invoice after the request makes "ПЕЧАТЬ" refuse with one
    // message box and record no job.
    pick("РН00022");
    {
        MsgBoxScript boxes;
        boxes.expect(vbOK);
        dialog->Command1_Click();
    }
    EXPECT_TRUE(printers.recorder().jobs.empty());

    dialog = request("РН00021");
    dialog->Command1_Click();
    // Runs pending deferred deletions before the recorded jobs are counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(printers.recorder().jobs.size(), 1u);
    const RecordedLayout layout(printers.recorder().jobs[0], BodyPitch15);
    EXPECT_TRUE(at(layout, "РН00021", "row 14 C 40-51"));
    EXPECT_TRUE(at(layout, "ПЕРЕЦ", "row 24 L 7.2"));
    EXPECT_TRUE(layout.find("СОЛЬ").empty());

    // An invoice without lines: a message, no job, and the dialog closes.
    MsgBoxScript boxes;
    boxes.expect(vbOK);
    dialog = request("РН00023");
    dialog->Command1_Click();
    // The refusal unloads the dialog. The job count stays at the one job printed earlier.
    EXPECT_FALSE(dialog->isLoaded());
    EXPECT_EQ(printers.recorder().jobs.size(), 1u);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.last().prompt, "Нет накладной или неполные данные");
    EXPECT_EQ(boxes.last().title, "ОТМЕНА ОПЕРАЦИИ");
    // Unloads every form and flushes deferred deletions so no window outlives this test.
    Forms::unloadAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
