/*
 * Checks the printed storeroom requisition, blank and filled, by recording each print job and
 * reading back the page, row, alignment, column span and font of every text and rule. Helpers
 * build requisitions of numbered products in memory, or store them in a scratch "treb" table for
 * the routines that read from the database. Each filled print runs inside a message box script,
 * because a requisition of 39 or more products raises one notice that must be answered with OK.
 * Blank and filled jobs are also compared mark by mark, to show that the filled form draws the
 * blank's rules and only adds values.
 */
#include "printouts_support.h"

#include "app/modules.h"
#include "platform/msgbox.h"
#include "print/dispatcher.h"
#include "print/forms/op3.h"

#include <algorithm>
#include <cmath>

namespace {

using PrintoutsSupport::at;
using PrintoutsSupport::contentsOf;
using PrintoutsSupport::difference;
using PrintoutsSupport::marksOf;
using PrintoutsSupport::onPrinter;
using PrintoutsSupport::pdfTextOf;
using PrintoutsSupport::recordedJob;

// A main database with a requisition table "treb" as the menu plan window builds it.
class Kitchen : public PrintoutsSupport::ScratchMainDatabase {
public:
    // Inserts one row per line, in vector order, which the stored-order test relies on. An empty
    // vector leaves an empty table, the case the refusal test expects to cancel the print and drop
    // the table.
    void buildRequisition(const std::vector<RequisitionLine>& lines)
    {
        database.createTable({"treb",
                              {{"id", FieldType::Long, 0, true},
                               {"name", FieldType::Text, 30},
                               {"col", FieldType::Text, 12}}});
        // The name and the quantity text are bound as parameters, so names holding quotes need no
        // escaping.
        for (const RequisitionLine& line : lines)
            database.execute("INSERT INTO treb (name, col) VALUES (?, ?)", {line.name, line.col});
    }
};

// Builds count products named ПРОДУКТ 1 to ПРОДУКТ count, each with the quantity text "i.5".
// Product 3, for example, stores "3.5" and prints as " 3,5 ". A count of 0 or less gives an empty
// list.
std::vector<RequisitionLine> products(int count)
{
    std::vector<RequisitionLine> lines;
    for (int i = 1; i <= count; ++i)
        lines.push_back({QStringLiteral("ПРОДУКТ %1").arg(i), QStringLiteral("%1.5").arg(i)});
    return lines;
}

// Fixes the menu date at 5 March 2007 and one requester. The filled header prints the date as 05,
// 03 and 2007 in three separate cells.
RequisitionPrint requisitionOf(int count)
{
    return {.menuDate = Date::fromYmd(2007, 3, 5), .requester = "ИВАНОВА Е.А.", .lines = products(count)};
}

// Prints the requisition into a recorded job while a message box script is active. When notices is
// given, it receives the number of boxes shown during the print.
RecordedJob filledRequisition(const RequisitionPrint& requisition, int* notices = nullptr)
{
    MsgBoxScript script;
    // Page 1 holds 39 products, and from 39 products on the print shows one notice, so only then
    // is an OK answer scripted.
    if (requisition.lines.size() >= 39)
        script.expect(vbOK);
    RecordedJob job = recordedJob([&](PrintJob& job) { printRequisition(job, requisition); });
    // The shown boxes are read here, before the script goes out of scope when the function
    // returns.
    if (notices)
        *notices = int(script.shown().size());
    return job;
}

RecordedJob blankRequisition()
{
    return recordedJob([](PrintJob& job) { PrintRequisitionBlank(job); });
}

// Rounds the row to two decimals, so a row computed as 20.999 becomes round(2099.9)/100 = 21.0. It
// then compares equal in the exact pair comparisons below.
std::pair<int, double> placeOf(const LaidText& text)
{
    return {text.page, std::round(text.row * 100) / 100};
}

}

// The blank fills no value cells, rules 35 product rows (22 to 56) one by one, and ends with the
// full footer at row 62 in size 6.
TEST(RequisitionForm, BlankIsOnePageOfThirtyFiveRowsAndTheFullFooter)
{
    const RecordedJob job = blankRequisition();
    ASSERT_EQ(job.pages.size(), 1u);
    const RecordedLayout layout(job, BodyPitch15);
    EXPECT_TRUE(at(layout, "0330503", "row 4 C 86-96 FS 9 B"));
    EXPECT_TRUE(at(layout, "ТРЕБОВАНИЕ В КЛАДОВУЮ", "row 14 R 48 FS 11 B"));
    EXPECT_TRUE(at(layout, "Через кого", "row 16 L 4 FS 10"));
    EXPECT_TRUE(layout.hasRule("rule 13-96 row 17 DW 3"));
    EXPECT_TRUE(at(layout, "фамилия, имя, отчество", "row 17 C 13-96 FS 6"));
    EXPECT_TRUE(layout.hasRule("rule 4-96 row 18 DW 3"));
    EXPECT_TRUE(at(layout, "Продукты и товары", "row 18 C 7-60 FS 8"));
    EXPECT_TRUE(layout.hasRule("rule 7-78 row 19 DW 3"));
    EXPECT_TRUE(at(layout, "код ОКЕИ", "row 19 C 70-78 FS 8"));
    EXPECT_TRUE(at(layout, "7", "row 20 C 86-96 FS 8"));
    EXPECT_TRUE(layout.hasRule("rule 4-96 row 21 DW 5"));
    // Nothing is written into the value cells of the header.
    for (const LaidText& text : layout.texts())
        EXPECT_FALSE(text.font.italic && text.row < 56) << text.describe().toStdString();

    // Every table row from 22 to 56 carries its own thin rule. Row 57 must have none, because the
    // signature block begins there.
    const QStringList rules = layout.ruleNotations();
    for (int row = 22; row <= 56; ++row)
        EXPECT_TRUE(rules.contains(QStringLiteral("rule 4-96 row %1 DW 1").arg(row))) << row;
    EXPECT_FALSE(rules.contains("rule 4-96 row 57 DW 1"));
    EXPECT_TRUE(layout.hasRule("rule 86 rows 55-56 DW 1"));

    // With an empty table, the signatures start right under it: Затребовал at row 57, the
    // permission line at 59 and the footer at 62.
    EXPECT_TRUE(at(layout, "Затребовал", "row 57 L 4 FS 10 B"));
    EXPECT_TRUE(at(layout, "Зав. производством", "row 57 C 30-45 FS 10"));
    EXPECT_TRUE(layout.hasRule("rule 70-90 row 58 DW 1"));
    EXPECT_TRUE(at(layout, "расшифровка подписи", "row 58 C 70-90 FS 6"));
    EXPECT_TRUE(at(layout, "Отпуск разрешил: руководитель", "row 59 L 4 FS 10 B"));
    EXPECT_TRUE(at(layout, "должность", "row 60 C 30-45 FS 6", 1));
    EXPECT_TRUE(at(layout, FooterLine(), "row 62 R 96 FS 6 B I"));
    for (const LaidText& text : layout.find(ShortFooterLine()))
        EXPECT_NE(text.font.size, 7);  // never the short footer at 7
}

// Worked cases: 39 products fill page 1 rows 21 to 59, so the signatures move to a page of their
// own (handedRow 60). With 40 products, the 40th sits at row 6 of page 2, and the signatures
// follow on that page with handedRow 59.
TEST(RequisitionForm, RowsPagesAndSignaturesByNumberOfProducts)
{
    struct Case {
        int lines;
        int pages;
        int handedRow;  // the row after the table, where the signatures are decided
    } cases[] = {{1, 1, 56},  {35, 1, 56},  {36, 1, 57},  {38, 1, 59},  {39, 2, 60},  {40, 2, 59},
                 {94, 3, 61}, {99, 3, 66}, {100, 3, 59}, {159, 4, 66}, {161, 4, 59}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        int notices = 0;
        const RecordedJob job = filledRequisition(requisitionOf(c.lines), &notices);
        const RecordedLayout layout(job, BodyPitch15);
        ASSERT_EQ(int(job.pages.size()), c.pages);
        // From 39 products on, exactly one notice is shown; below that, none.
        EXPECT_EQ(notices, c.lines >= 39 ? 1 : 0);

        // Page 1 holds up to 39 products from row 21, every later page up to 60 from row 6.
        int first = 1;
        int lastPageWithLines = 1;
        // Walks the pages while products remain. last is the lower of the total and first +
        // capacity - 1. With 100 products this gives 1-39, then 40-99, then 100 alone at row 6 of
        // page 3. With 99 products, page 2 runs to row 65, which pushes the signatures to page 3.
        for (int page = 1; first <= c.lines; ++page) {
            const int capacity = page == 1 ? 39 : 60;
            const int last = std::min(c.lines, first + capacity - 1);
            const int firstRow = page == 1 ? 21 : 6;
            EXPECT_TRUE(at(layout, QStringLiteral("ПРОДУКТ %1").arg(first),
                           QStringLiteral("page %1 row %2 L 8 FS 9").arg(page).arg(firstRow)));
            EXPECT_TRUE(at(layout, QStringLiteral("ПРОДУКТ %1").arg(last),
                           QStringLiteral("page %1 row %2 L 8 FS 9").arg(page).arg(firstRow + last - first)));
            // Numbered from 1 on each page; the last number is the page's count.
            const QString lastNumber = QStringLiteral(" %1 ").arg(last - first + 1);
            // The line number is matched with its padding spaces, so " 3 " cannot match inside "
            // 13 ". It must also sit on the product's own row, left of column 7.
            const std::vector<LaidText> numbers = layout.find(lastNumber);
            EXPECT_TRUE(std::any_of(numbers.begin(), numbers.end(), [&](const LaidText& t) {
                return placeOf(t) == std::make_pair(page, double(firstRow + last - first)) && t.centre < 7;
            }));
            // Each later page repeats a short head: the page label at row 2 and the column titles
            // from row 3, closed by a thick rule at row 6.
            if (page > 1) {
                // The requisition named on row 2, the head from row 3.
                EXPECT_TRUE(at(layout, QStringLiteral("Лист %1").arg(page),
                               QStringLiteral("page %1 row 2 R 96 FS 9").arg(page)));
                EXPECT_TRUE(layout.hasRule("rule 4-96 row 3 DW 1", page));
                EXPECT_TRUE(at(layout, "Продукты и товары", QStringLiteral("page %1 row 3 C 7-60 FS 9").arg(page),
                               page - 1));
                EXPECT_TRUE(layout.hasRule("rule 4-96 row 6 DW 5", page));
            }
            // At the end of the loop, this holds the page of the last product, against which the
            // signature checks are made.
            lastPageWithLines = page;
            first = last + 1;
        }

        // The signature block is printed once per requisition, whatever the page count.
        const std::vector<LaidText> requested = layout.find("Затребовал");
        ASSERT_EQ(requested.size(), 1u);
        if (c.handedRow > 59) {
            // A page of its own: the line naming it, the head, the signatures from row 7 and the full footer.
            EXPECT_TRUE(at(layout, QStringLiteral("Лист %1").arg(lastPageWithLines + 1),
                           QStringLiteral("page %1 row 2 R 96 FS 9").arg(lastPageWithLines + 1)));
            // When the signatures take their own page, Затребовал sits at row 7 of the page after
            // the last product, below that page's head.
            EXPECT_EQ(placeOf(requested[0]), std::make_pair(lastPageWithLines + 1, 7.0));
            EXPECT_TRUE(layout.hasRule("rule 4-96 row 6 DW 5", lastPageWithLines + 1));
            EXPECT_TRUE(at(layout, "Отпуск разрешил: руководитель",
                           QStringLiteral("page %1 row 9 L 4 FS 10 B").arg(lastPageWithLines + 1)));
            EXPECT_TRUE(at(layout, FooterLine(),
                           QStringLiteral("page %1 row 12 R 96 FS 6 B I").arg(lastPageWithLines + 1)));
            for (const LaidText& text : layout.find(ShortFooterLine()))
                EXPECT_NE(text.font.size, 7);
        } else {
            // Otherwise Затребовал follows on row handedRow + 1. For 1 product that is row 57,
            // with the short footer 6 rows below at row 62; for 40 products it is rows 60 and 65
            // of page 2.
            EXPECT_EQ(placeOf(requested[0]), std::make_pair(lastPageWithLines, double(c.handedRow + 1)));
            // The table's thin rules stop at handedRow; the row holding Затребовал has none.
            EXPECT_TRUE(layout.hasRule(QStringLiteral("rule 4-96 row %1 DW 1").arg(c.handedRow), lastPageWithLines));
            EXPECT_FALSE(layout.hasRule(QStringLiteral("rule 4-96 row %1 DW 1").arg(c.handedRow + 1),
                                        lastPageWithLines));
            EXPECT_TRUE(at(layout, ShortFooterLine(),
                           QStringLiteral("page %1 row %2 R 96 FS 7 B I").arg(lastPageWithLines).arg(c.handedRow + 6)));
            // The full footer must be absent, unless the two footer texts are the same string.
            EXPECT_TRUE(layout.find(FooterLine()).empty() || FooterLine() == ShortFooterLine());
        }
        // Nothing below the printable height.
        for (const LaidText& text : layout.texts())
            EXPECT_LT(text.row, 66) << text.describe().toStdString();
    }
}

// The quantities 0.0125 and 0.0135 are ties at the fourth decimal and go to the even third digit:
// 0,012 and 0,014. 2.0005 becomes 2.000 and prints as 2, with trailing zeros dropped. The decimal
// comma and the padding spaces are part of the printed text.
TEST(RequisitionForm, QuantitiesRoundToThreeDecimalsHalfToEven)
{
    const QStringList stored = {"1.5", "0.33333", "2", "12.3456", "0.0125", "0.0135", "2.0005"};
    const QStringList printed = {" 1,5 ", " 0,333 ", " 2 ", " 12,346 ", " 0,012 ", " 0,014 ", " 2 "};
    RequisitionPrint requisition = requisitionOf(0);
    for (const QString& col : stored)
        requisition.lines.push_back({"ПРОДУКТ", col});
    const RecordedLayout layout(filledRequisition(requisition), BodyPitch15);
    for (int i = 0; i < stored.size(); ++i) {
        SCOPED_TRACE(stored[i].toStdString());
        const std::vector<LaidText> found = layout.find(printed[i]);
        EXPECT_TRUE(std::any_of(found.begin(), found.end(), [&](const LaidText& t) {
            // Line i lands on row 21 + i in the quantity column, which starts at 78.2, at font
            // size 9.
            return std::abs(t.row - (21 + i)) < 0.01 && std::abs(t.left - 78.2) < 0.005 && t.font.size == 9;
        }));
    }
}

// A quantity too wide for its cell is printed smaller, so its right edge stays within 86 (with a
// 0.005 tolerance). The next line's 1234,5 keeps size 9 at row 22.
TEST(RequisitionForm, ALargeQuantityKeepsToItsCell)
{
    RequisitionPrint requisition = requisitionOf(0);
    requisition.lines = {{"КАРТОФЕЛЬ", "123456.789"}, {"ЛУК", "1234.5"}};
    const RecordedLayout layout(filledRequisition(requisition), BodyPitch15);
    const std::vector<LaidText> large = layout.find(" 123456,789 ");
    ASSERT_EQ(large.size(), 1u);
    EXPECT_NEAR(large[0].left, 78.2, 0.005);
    EXPECT_LE(large[0].right, 86.005) << large[0].describe().toStdString();
    EXPECT_LT(large[0].font.size, 9);
    EXPECT_TRUE(at(layout, " 1234,5 ", "row 22 L 78.2 FS 9"));
}

TEST(RequisitionForm, FilledHeaderNamesTheDepartmentAsTheReceiver)
{
    // These globals are set before printing and cleared as soon as the layout is recorded, so the
    // names cannot leak into later tests.
    Модуль2::OrgName = "ООО РОМАШКА";
    Модуль2::DeptName = "СТОЛОВАЯ";
    const RecordedLayout layout(filledRequisition(requisitionOf(1)), BodyPitch15);
    Модуль2::OrgName.clear();
    Модуль2::DeptName.clear();
    EXPECT_TRUE(at(layout, "ООО РОМАШКА", "row 5 L 15 FS 10 B I"));
    EXPECT_TRUE(at(layout, "СТОЛОВАЯ", "row 9 L 36 FS 10 B I"));
    for (const LaidText& text : layout.texts()) {
        // Row 7 stays empty right of column 20, and the number cell on row 14 is left unfilled.
        EXPECT_FALSE(std::abs(text.row - 7) < 0.01 && text.left > 20) << text.describe().toStdString();
        // The number cell 50-61 stays empty.
        EXPECT_FALSE(std::abs(text.row - 14) < 0.01 && text.centre > 50 && text.centre < 61)
            << text.describe().toStdString();
    }
    // The menu date 2007-03-05 is split into a day cell, a month cell and a year cell on row 14.
    EXPECT_TRUE(at(layout, "05", "row 14 C 61-65 FS 10"));
    EXPECT_TRUE(at(layout, "03", "row 14 C 65-69 FS 10"));
    EXPECT_TRUE(at(layout, "2007", "row 14 C 69-75 FS 10"));
    EXPECT_TRUE(at(layout, "Затребовал", "row 57 L 4 FS 10 B"));
    EXPECT_TRUE(at(layout, "/ ИВАНОВА Е.А. /", "row 57 L 71 FS 10 B I"));
    // In the filled form, the name goes between slashes at column 71, and the printed position
    // title is dropped.
    EXPECT_TRUE(layout.find("Зав. производством").empty());
}

TEST(RequisitionForm, FilledFormDrawsTheBlanksRulesAndOnlyAddsValues)
{
    const RequisitionPrint requisition = requisitionOf(35);
    const RecordedJob filledJob = filledRequisition(requisition);
    const RecordedJob blankJob = blankRequisition();
    // Lists every text the filled form adds to the blank: the date parts, the requester, and each
    // product's name, number and quantity, for the 35 products that exactly fill the blank's rows.
    QStringList values = {"05", "03", "2007", "/ ИВАНОВА Е.А. /"};
    for (int i = 0; i < 35; ++i)
        values << requisition.lines[size_t(i)].name << QStringLiteral(" %1 ").arg(i + 1)
               << QStringLiteral(" %1,5 ").arg(i + 1);
    const QStringList blankTexts = contentsOf(
        difference(marksOf(blankJob, BodyPitch15), marksOf(filledJob, BodyPitch15, values)));
    const QStringList filledTexts = contentsOf(
        difference(marksOf(filledJob, BodyPitch15, values), marksOf(blankJob, BodyPitch15)));
    // Apart from the listed values, the blank has only two texts the filled form lacks: the full
    // footer and the position title.
    EXPECT_EQ(blankTexts, QStringList({FooterLine(), "Зав. производством"})) << blankTexts.join(" | ").toStdString();
    // The filled form adds only the short footer in place of the full one.
    EXPECT_EQ(filledTexts, QStringList({ShortFooterLine()})) << filledTexts.join(" | ").toStdString();
}

// The cases: an empty table cancels with a critical box, closes the dialog and drops the table. An
// empty date or an impossible one (31 February) gives an exclamation box and keeps both the dialog
// and the table.
TEST(RequisitionForm, RefusalsComeBeforeTheJobAndAnEmptyRequisitionIsDropped)
{
    struct Case {
        bool emptyTable;
        const char* menuDate;
        const char* prompt;
        const char* title;
        int icon;
        bool dialogStaysOpen;
    } cases[] = {
        {true, "05.03.2007", "Требование не содержит продуктов", "ОТМЕНА ОПЕРАЦИИ", vbCritical, false},
        {false, "", "Введите дату в формате'дд.мм.гггг'", "ОТСУТСТВУЕТ ДАТА", vbExclamation, true},
        {false, "31.02.2007", "Неверный формат даты !", "ОШИБКА ВВОДА ДАННЫХ", vbExclamation, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prompt);
        // Each case starts from a fresh scratch database.
        Kitchen kitchen;
        kitchen.buildRequisition(c.emptyTable ? std::vector<RequisitionLine>{} : products(3));
        ScopedPrinters printers;
        // The routine as the dialog runs it, with the clean-up of the key.
        const ScopedRoutine routine(
            DocumentKeys::Requisition,
            [&](PrintJob& job) {
                printStoredRequisition(job, kitchen.database, {.menuDate = c.menuDate, .requester = "ИВАНОВА Е.А."});
            },
            [&](PrintJob&) { kitchen.database.dropTable("treb"); });
        MsgBoxScript boxes;
        boxes.expect(vbOK);
        // Opens the print dialog for the requisition key, picks its first entry and presses
        // Command1, the way a user would start the print.
        Form4* dialog = PrintRequest(DocumentKeys::Requisition);
        dialog->List1->setListIndex(0);
        dialog->Command1_Click();
        // Each refusal comes before any job is recorded or left open on the printer.
        EXPECT_TRUE(printers.recorder().jobs.empty());
        EXPECT_FALSE(Printer::instance().jobOpen());
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.last().prompt, c.prompt);
        EXPECT_EQ(boxes.last().title, c.title);
        EXPECT_EQ(boxes.last().icon, c.icon);
        EXPECT_EQ(dialog->isLoaded(), c.dialogStaysOpen);
        EXPECT_EQ(kitchen.database.tableExists("treb"), c.dialogStaysOpen);
        // Unloads the dialog and every other window before the next case.
        Forms::unloadAll();
    }
}

TEST(RequisitionForm, PrintedRequisitionIsReadFromTrebInStoredOrder)
{
    Kitchen kitchen;
    kitchen.buildRequisition({{"МУКА", "0.25"}, {"ЯЙЦО", "12"}, {"МОЛОКО", "1.0005"}});
    const RecordedJob job = recordedJob([&](PrintJob& job) {
        printStoredRequisition(job, kitchen.database, {.menuDate = "01.12.2007", .requester = "ПЕТРОВ П.П."});
    });
    const RecordedLayout layout(job, BodyPitch15);
    // The stored menu date "01.12.2007" fills the day and month cells with 01 and 12.
    EXPECT_TRUE(at(layout, "01", "row 14 C 61-65 FS 10"));
    EXPECT_TRUE(at(layout, "12", "row 14 C 65-69 FS 10"));
    EXPECT_TRUE(at(layout, "МУКА", "row 21 L 8"));
    // The stored 0.25 prints as " 0,25 ", and 1.0005 rounds half to even to 1.000, printed as " 1
    // ".
    EXPECT_TRUE(at(layout, " 0,25 ", "row 21 L 78.2"));
    EXPECT_TRUE(at(layout, "ЯЙЦО", "row 22 L 8"));
    EXPECT_TRUE(at(layout, " 12 ", "row 22 L 78.2"));
    EXPECT_TRUE(at(layout, " 1 ", "row 23 L 78.2", 1));  // after the line number
    EXPECT_TRUE(at(layout, "/ ПЕТРОВ П.П. /", "row 57 L 71 FS 10 B I"));
}

TEST(RequisitionForm, LongRequesterStaysWithinThePage)
{
    RequisitionPrint requisition = requisitionOf(1);
    // At 30 characters, plus the slashes and spaces, the text is too wide for a size-10 line from
    // column 71.
    requisition.requester = "ПЕТРОПАВЛОВСКАЯ-КАМЧАТСКАЯ Е.В";  // 30 characters, the size of the field
    const RecordedLayout layout(filledRequisition(requisition), BodyPitch15);
    const std::vector<LaidText> found = layout.find("/ " + requisition.requester + " /");
    ASSERT_EQ(found.size(), 1u);
    // It keeps its left edge at 71 but shrinks below size 10, so it ends by column 96 (with a
    // 0.005 tolerance).
    EXPECT_NEAR(found[0].left, 71, 0.005);
    EXPECT_LE(found[0].right, 96.005);
    EXPECT_LT(found[0].font.size, 10);
    // The signature row below is not pushed down by the shrunk name.
    EXPECT_TRUE(at(layout, "Отпуск разрешил: руководитель", "row 59 L 4 FS 10 B"));
}

TEST(RequisitionForm, PdfFilesHoldTheTitleCodeAndLastProduct)
{
    ScopedPrinters printers;
    const QString blank = pdfTextOf([](PrintJob& job) { PrintRequisitionBlank(job); });
    EXPECT_TRUE(blank.contains("ТРЕБОВАНИЕ В КЛАДОВУЮ")) << blank.toStdString();
    EXPECT_TRUE(blank.contains("0330503"));

    // A file has no sheet to turn over: the long requisition asks nothing.
    MsgBoxScript notice;
    // 101 products exceed the 39 that page 1 holds, yet printing to a file shows no notice.
    const QString filled = pdfTextOf([](PrintJob& job) { printRequisition(job, requisitionOf(101)); });
    EXPECT_TRUE(notice.shown().empty());
    EXPECT_TRUE(filled.contains("ТРЕБОВАНИЕ В КЛАДОВУЮ"));
    EXPECT_TRUE(filled.contains("0330503"));
    // The last product, on page 3, reaches the file text.
    EXPECT_TRUE(filled.contains("ПРОДУКТ 101"));
}
