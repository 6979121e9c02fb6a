/*
 * Exercises the calculation card printout. sheetOf builds a CalcCardSheet in memory, blankSheet
 * and sheet record the blank or the filled print, and RecordedLayout positions the marks for the
 * checks. The tests compare the filled sheet, with its values removed, to the blank, and check the
 * cells, totals, numbering, long names, paging of long cards, the column overlay, the PDF text and
 * dispatcher registration. CalcCardPrinting builds a card from batches and a technological card
 * through the kitchen operations and prints it through the print dialog, checking the amounts
 * after recalculation, the change list, and refusals.
 */
#include "printouts_support.h"

#include "app/databases.h"
#include "app/modules.h"
#include "invoice_testing.h"
#include "kitchen/calc_cards.h"
#include "kitchen/card_tables.h"
#include "kitchen/tech_cards.h"
#include "platform/msgbox.h"
#include "print/forms/op1.h"
#include "print/words.h"

#include <QRegularExpression>
#include <algorithm>
#include <array>
#include <iterator>
#include <map>
#include <set>
#include <tuple>

namespace {

using PrintoutsSupport::at;
using PrintoutsSupport::Marks;
using PrintoutsSupport::marksOf;
using PrintoutsSupport::recordedJob;

// The day passed to every filled print; its document date text prints on row 17 in 24-42 and
// counts as a value in the comparison.
const Date PrintDay = Date::fromYmd(2026, 12, 12);

std::vector<CalcCardSheetLine> linesOf(int count)
{
    std::vector<CalcCardSheetLine> lines;
    for (int i = 1; i <= count; ++i)
        lines.push_back({QStringLiteral("ПРОДУКТ %1").arg(i), "кг", QStringLiteral("%1").arg(i * 10), *Money::parse("85"),
                         *Money::parse(QStringLiteral("0.%1").arg(i * 85, 4, 10, QLatin1Char('0')))});
    return lines;
}

// Header and totals are fixed texts and only the lines vary, so totals such as 31,7125 print
// whatever the lines add up to.
CalcCardSheet sheetOf(std::vector<CalcCardSheetLine> lines)
{
    return CalcCardSheet{.number = "КК00004",
                         .date = Date::fromYmd(2007, 3, 5),
                         .recipeNumber = "110",
                         .dish = "БОРЩ",
                         .yield = "250",
                         .markup = "12,5",
                         .cost = "31,7125",
                         .markupSum = "3,9675",
                         .salePrice = "35,68",
                         .lines = std::move(lines)};
}

RecordedJob blankSheet()
{
    return recordedJob([](PrintJob& job) { PrintCalcCardBlank(job); });
}

RecordedJob sheet(const CalcCardSheet& card, FormMode mode = FormMode::FilledMode, int column = 0)
{
    return recordedJob([&](PrintJob& job) { printCalcCard(job, card, mode, column, PrintDay); });
}

// Sets the module-wide organisation and department names for one scope and clears them on exit, so
// prints outside the scope see them empty.
struct SettingsNames {
    SettingsNames()
    {
        Модуль2::OrgName = "ООО РОМАШКА";
        Модуль2::DeptName = "КАФЕ";
    }
    ~SettingsNames()
    {
        Модуль2::OrgName.clear();
        Модуль2::DeptName.clear();
    }
};


}

TEST(CalcCardSheetForm, BlankHasTemplatesEmptyRowsHeavyRulesAndTheFooter)
{
    const RecordedJob job = blankSheet();
    ASSERT_EQ(job.pages.size(), 1u);
    EXPECT_EQ(job.orientation, 2);
    const RecordedLayout layout(job, BodyPitch17);
    // Four costing columns, 18 wide, start at 24: column k's date template starts at 25 + 18k and
    // its number is centred in 24+18k to 42+18k, so k 2 uses 60-78.
    for (int k = 0; k < 4; ++k) {
        EXPECT_TRUE(at(layout, "  от_______________________20___г.", QStringLiteral("row 17 L %1 FS 8").arg(25 + 18 * k), k));
        EXPECT_TRUE(at(layout, QStringLiteral("№ %1").arg(k + 1), QStringLiteral("row 16 C %1-%2 FS 8").arg(24 + 18 * k).arg(42 + 18 * k)));
    }
    EXPECT_TRUE(at(layout, "Порядковый номер калькуляции,", "row 16 C 4-24 FS 8"));
    EXPECT_TRUE(at(layout, "дата утверждения", "row 17 C 4-24 FS 8"));
    EXPECT_TRUE(at(layout, "Продукты", "row 18 C 6-24 FS 8"));
    EXPECT_TRUE(at(layout, "код", "row 19 C 22-24 FS 8"));
    EXPECT_TRUE(at(layout, "15", "row 20 C 90-96 FS 8"));
    // Rows 21 to 45 are the empty product rows, and no text may fall between them.
    for (const LaidText& text : layout.texts())
        EXPECT_FALSE(text.row > 20.5 && text.row < 45.5) << text.text.toStdString() << " " << text.describe().toStdString();
    // Each empty row from 22 to 45 still draws its full-width rule.
    for (int row = 22; row <= 45; ++row)
        EXPECT_TRUE(layout.hasRule(QStringLiteral("rule 4-96 row %1 DW 1").arg(row))) << row;
    for (const char* rule : {"rule 4-96 row 21 DW 5", "rule 4-96 row 46 DW 5", "rule 4-96 row 50 DW 5",
                             "rule 4-96 row 53.8 DW 5", "rule 6-24 row 19 DW 3", "rule 22 rows 52-53.8 DW 1",
                             "rule 4-22 row 51 DW 1", "rule 24-96 row 52 DW 1", "rule 8-84 row 11 DW 3"})
        EXPECT_TRUE(layout.hasRule(rule)) << rule;
    // Exactly four rules of draw width 5, those on rows 21, 46, 50 and 53.8 listed above.
    int heavy = 0;
    for (const LaidRule& rule : layout.rules())
        heavy += rule.drawWidth == 5;
    EXPECT_EQ(heavy, 4);
    // Eight Х on the cost row, the last one centred in 84-90.
    EXPECT_EQ(layout.find("Х").size(), 8u);
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(at(layout, "Х", "row 46 FS 8", i));
    EXPECT_TRUE(at(layout, "Х", "row 46 C 84-90 FS 8", 7));
    EXPECT_TRUE(at(layout, "Общая стоимость сырьевого набора ", "row 46 L 6 FS 8"));
    EXPECT_TRUE(at(layout, "Наценка ____%,руб.коп. ", "row 47 L 6 FS 8"));
    EXPECT_TRUE(at(layout, "Выход одного блюда в готовом виде,гр. ", "row 49 L 6 FS 8"));
    EXPECT_TRUE(at(layout, "Заведующий производством ", "row 50 L 6 FS 8"));
    // The vertical label prints one letter at a time in the code cell 22-24, its later letters at
    // size 7.
    EXPECT_TRUE(at(layout, "п", "row 49.8 C 22-24 FS 8"));
    EXPECT_TRUE(at(layout, "о", "row 50.3 C 22-24 FS 8"));
    EXPECT_TRUE(at(layout, "д", "row 50.7 C 22-24 FS 7"));
    EXPECT_TRUE(at(layout, "ь", "row 52.8 C 22-24 FS 7"));
    EXPECT_TRUE(at(layout, "Руководитель организации", "row 52.8 L 6 FS 8"));
    EXPECT_TRUE(at(layout, FooterLine(), "row 55 R 96 FS 7 B I"));
}

// With every value removed from the filled sheet and the two templates from the blank, both must
// leave the same marks on the same single page.
TEST(CalcCardSheetForm, FilledSheetLessItsValuesIsTheBlankLessItsTemplates)
{
    const SettingsNames names;
    const CalcCardSheet card = sheetOf(linesOf(3));
    // Values as the filled sheet prints them, several padded with a space on each side, such as "
    // 2007 " and " 31,7125 ".
    QStringList values = {"ООО РОМАШКА", "КАФЕ", "БОРЩ", "110", "КК00004", "05", "03", " 2007 ",
                          DocumentDateText(PrintDay), " 31,7125 ", "31,7125", "3,9675", "35,68", "250",
                          "Наценка  12,5 % ,руб.коп. "};
    for (int i = 0; i < 3; ++i) {
        const CalcCardSheetLine& line = card.lines[size_t(i)];
        values << QStringLiteral(" %1 ").arg(i + 1) << line.name << ' ' + NumberText((i + 1) * 10 * 0.001) + ' '
               << "85,0000" << ' ' + line.sum.plainText() + ' ';
    }
    const std::map<int, Marks> filled = marksOf(sheet(card), BodyPitch17, values);
    const std::map<int, Marks> blank =
        marksOf(blankSheet(), BodyPitch17, {"  от_______________________20___г.", "Наценка ____%,руб.коп. "});
    ASSERT_EQ(blank.size(), 1u);
    EXPECT_EQ(filled, blank);
}

TEST(CalcCardSheetForm, CellsOfALine)
{
    // Norms are grams shown in kg, except lowercase шт, which prints the count followed by шт;
    // capital ШТ is weighed like the rest, so 2 becomes 0,002, and a non-number prints 0. Prices
    // always have four decimals and sums are printed in their plain text.
    struct Case {
        const char* unit;
        const char* norm;
        const char* price;
        const char* sum;
        const char* normText;
        const char* priceText;
        const char* sumText;
    } cases[] = {
        {"кг", "150", "85", "12.75", " 0,15 ", "85,0000", " 12,75 "},
        {"бан", "150", "85.5", "3", " 0,15 ", "85,5000", " 3 "},
        {"ШТ", "2", "0.1235", "0.0002", " 0,002 ", "0,1235", " 0,0002 "},
        {"шт", "2", "7", "14", "2шт", "7,0000", " 14 "},
        {"шт", "0.5", "7", "3.5", "0,5шт", "7,0000", " 3,5 "},
        {"кг", "abc", "1200", "0", " 0 ", "1200,0000", " 0 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.unit) + " " + c.norm);
        // A first line, ЛУК, fills row 21, so the case's line is numbered 2 on row 22.
        const CalcCardSheet card =
            sheetOf({{"ЛУК", "кг", "10", *Money::parse("1"), *Money::parse("0.01")},
                     {"ПРОДУКТ", c.unit, c.norm, *Money::parse(c.price), *Money::parse(c.sum)}});
        const RecordedLayout layout(sheet(card), BodyPitch17);
        EXPECT_TRUE(at(layout, " 2 ", "row 22 C 4-6 number FS 8"));
        EXPECT_TRUE(at(layout, "ПРОДУКТ", "row 22 L 6.2 FS 8"));
        // Matches a text within 0.005 of row 22 and of the left edge, at size 8 exactly.
        const auto atRow22 = [&](const QString& text, double x) {
            for (const LaidText& t : layout.find(text))
                if (std::abs(t.row - 22) < 0.005 && std::abs(t.left - x) < 0.005 && t.font.size == 8)
                    return true;
            return false;
        };
        EXPECT_TRUE(atRow22(c.normText, 24.2));
        EXPECT_TRUE(atRow22(c.priceText, 30.2));
        EXPECT_TRUE(atRow22(c.sumText, 36.2));
    }
}

TEST(CalcCardSheetForm, TotalsAndTheMarkupCaption)
{
    // Totals print their sheet texts as given: the cost centred in 36-42 on row 46, and the markup
    // sum, sale price and yield at x 25 on rows 47 to 49.
    const RecordedLayout layout(sheet(sheetOf(linesOf(3))), BodyPitch17);
    EXPECT_TRUE(at(layout, DocumentDateText(PrintDay), "row 17 C 24-42 FS 8"));
    EXPECT_TRUE(at(layout, "31,7125", "row 46 C 36-42 FS 8"));
    EXPECT_TRUE(at(layout, "Наценка  12,5 % ,руб.коп. ", "row 47 L 6 FS 8"));
    EXPECT_TRUE(at(layout, "3,9675", "row 47 L 25 FS 8"));
    EXPECT_TRUE(at(layout, "Цена продажи блюда,руб.коп. ", "row 48 L 6 FS 8"));
    EXPECT_TRUE(at(layout, "35,68", "row 48 L 25 FS 8"));
    EXPECT_TRUE(at(layout, "250", "row 49 L 25 FS 8"));
    EXPECT_TRUE(at(layout, FooterLine(), "row 55 R 96 FS 7 B I"));
}

// Loads a stored card whose middle line was deleted and checks that the two remaining lines are
// numbered 1 and 2 in order.
TEST(CalcCardSheetForm, LinesAreNumberedOnWhateverTheirIds)
{
    Database db = invoice_testing::freshMainDatabase();
    // Header with cost 1.1 and sale price 1.21, which load back as the texts 1,1 and 1,21.
    db.execute("INSERT INTO kkarta (date, vnum, numttk, name, vihod, nac, snac, ssn, kat, round, cenap) "
               "VALUES (?, 'КК00009', '1', 'ЧАЙ', '200', '10', '0.11', ?, 'НАПИТКИ', 0, ?)",
               {Date::fromYmd(2026, 12, 1), *Money::parse("1.1"), *Money::parse("1.21")});
    db.createTable(kitchen::calcCardLines("КК00009"));
    for (const char* name : {"ЧАЙ", "САХАР", "ЛИМОН"})
        db.execute("INSERT INTO " + Database::docTable("КК00009") + " (name, norm, cena, summa, ei) VALUES (?, '1', ?, ?, 'шт')",
                   {QString::fromUtf8(name), *Money::parse("1"), *Money::parse("1")});
    db.execute("DELETE FROM " + Database::docTable("КК00009") + " WHERE name = 'САХАР'");
    const std::optional<CalcCardSheet> card = loadCalcCardSheet(db, "КК00009");
    ASSERT_TRUE(card);
    EXPECT_EQ(card->cost, "1,1");
    EXPECT_EQ(card->salePrice, "1,21");
    const RecordedLayout layout(sheet(*card), BodyPitch17);
    EXPECT_TRUE(at(layout, " 1 ", "row 21 C 4-6 number"));
    EXPECT_TRUE(at(layout, " 2 ", "row 22 C 4-6 number"));
    EXPECT_TRUE(at(layout, "ЛИМОН", "row 22 L 6.2"));
    EXPECT_TRUE(layout.find(" 3 ").empty());
}

TEST(CalcCardSheetForm, ALongProductNameStaysInItsCell)
{
    // The name's cell ends at 22, where the code column begins.
    for (const char* long_ : {"ШАМПИНЬОНЫ ЗАМОРОЖЕННЫЕ ЦЕЛЫЕ", "ШОКОЛАД МОЛОЧНЫЙ С ФУНДУКОМ 90"}) {
        SCOPED_TRACE(long_);
        const RecordedLayout layout(
            sheet(sheetOf({{long_, "кг", "100", *Money::parse("300"), *Money::parse("30")}})), BodyPitch17);
        const std::vector<LaidText> name = layout.find(long_);
        ASSERT_EQ(name.size(), 1u);
        // The name starts at 6.2 and its font drops below 8 until its right edge lands past 20
        // without crossing 22.
        EXPECT_NEAR(name[0].left, 6.2, 0.005);
        EXPECT_LE(name[0].right, 22.005);
        EXPECT_GT(name[0].right, 20);
        EXPECT_LT(name[0].font.size, 8.f);
        // An ordinary value keeps the size of the row.
        EXPECT_TRUE(at(layout, " 0,1 ", "row 21 L 24.2 FS 8"));
    }
}

TEST(CalcCardSheetForm, PagesOfLongCards)
{
    for (int n : {1, 25, 27, 28, 37, 38, 100}) {
        SCOPED_TRACE(n);
        // Where the lines, the totals and the footer should go.
        int page = 1, row = 21, lastPage = 1, lastRow = 0;
        for (int i = 1; i <= n; ++i) {
            if (row > 57) {
                ++page;
                row = 6;
            }
            lastPage = page;
            lastRow = row++;
        }
        // The totals start on row 46 for fewer than 25 lines, otherwise on the row after the last
        // line, and need nine rows down to the footer; if that passes 57 they move to row 6 of a
        // new page. With 25 lines t is 46 and the footer 55; with 28 lines t is 49, and 58 moves
        // them to page 2.
        int t = n < 25 ? 46 : row;
        if (t + 9 > 57) {
            ++page;
            t = 6;
        }
        const RecordedJob job = sheet(sheetOf(linesOf(n)));
        ASSERT_EQ(int(job.pages.size()), page);
        const RecordedLayout layout(job, BodyPitch17);
        EXPECT_TRUE(at(layout, QStringLiteral(" %1 ").arg(n),
                       QStringLiteral("page %1 row %2 C 4-6 number FS 8").arg(lastPage).arg(lastRow)));
        // closing keeps %1 for the row, which each check below fills in, such as t + 4 for
        // Заведующий производством.
        const QString closing = QStringLiteral("page %1 row %2 ").arg(page);
        EXPECT_TRUE(layout.hasRule(QStringLiteral("rule 4-96 row %1 DW 5").arg(t), page));
        EXPECT_TRUE(at(layout, "Общая стоимость сырьевого набора ", closing.arg(t) + "L 6 FS 8"));
        EXPECT_TRUE(at(layout, "31,7125", closing.arg(t) + "C 36-42 FS 8"));
        EXPECT_TRUE(at(layout, "Заведующий производством ", closing.arg(t + 4) + "L 6 FS 8"));
        EXPECT_TRUE(at(layout, "Руководитель организации", closing.arg(t + 6.8) + "L 6 FS 8"));
        EXPECT_TRUE(at(layout, FooterLine(), closing.arg(t + 9) + "R 96 FS 7 B I"));
        // Every further page names the card and opens under the head of the table.
        for (int p = 2; p <= page; ++p) {
            EXPECT_TRUE(at(layout, "Калькуляционная карточка № КК00004 от 05.03.2007",
                           QStringLiteral("page %1 row 2 L 4 FS 8").arg(p), p - 2));
            EXPECT_TRUE(at(layout, QStringLiteral("Лист %1").arg(p), QStringLiteral("page %1 row 2 R 96 FS 8").arg(p)));
            EXPECT_TRUE(at(layout, "Продукты", QStringLiteral("page %1 row 3 C 6-24 FS 8").arg(p), p - 1));
            EXPECT_TRUE(at(layout, "15", QStringLiteral("page %1 row 5 C 90-96 FS 8").arg(p), p - 1));
            EXPECT_TRUE(layout.hasRule("rule 4-96 row 6 DW 5", p));
        }
        // No mark may reach past the job's scaled page height.
        for (const RecordedPage& p : job.pages)
            for (const PrintMark& mark : p.marks)
                EXPECT_LE(std::max(mark.y1, mark.y2), job.scaleHeight) << mark.text.toStdString();
    }
}

// For 3 and 40 lines, collects the filled sheet's texts in column I, x 24 to 42, below its head,
// and requires the overlay at each offset to print exactly those texts, shifted by the offset and
// without rules.
TEST(CalcCardSheetForm, OverlayPrintsTheFilledSheetsColumnValuesInItsColumn)
{
    for (int lines : {3, 40}) {
        SCOPED_TRACE(lines);
        const CalcCardSheet card = sheetOf(linesOf(lines));
        const RecordedJob filledJob = sheet(card);
        const RecordedLayout filled(filledJob, BodyPitch17);
        // The filled sheet's values of column I.
        const QStringList fixed = {"Х", "№ 1", "норма,", "цена,", "сумма,", "кг", "руб.коп.", "4", "5", "6"};
        using Value = std::tuple<int, double, double, QString, float>;
        std::multiset<Value> columnI;
        for (const LaidText& t : filled.texts())
            if ((t.page > 1 || t.row > 16.5) && t.left >= 24 && t.left < 42 && !fixed.contains(t.text))
                columnI.insert({t.page, std::round(t.row * 100), std::round(t.left * 100), t.text, t.font.size});
        // One date, three values per line and four totals: for 3 lines that is 1 + 9 + 4 = 14.
        ASSERT_EQ(columnI.size(), size_t(1 + 3 * lines + 4));
        // Offsets 18, 36 and 54 move the values into the second, third and fourth columns.
        for (int column : {18, 36, 54}) {
            SCOPED_TRACE(column);
            const RecordedJob job = sheet(card, FormMode::ColumnOverlay, column);
            ASSERT_EQ(job.pages.size(), filledJob.pages.size());
            const RecordedLayout overlay(job, BodyPitch17);
            EXPECT_TRUE(overlay.rules().empty());
            std::multiset<Value> moved;
            for (const LaidText& t : overlay.texts())
                moved.insert({t.page, std::round(t.row * 100), std::round((t.left - column) * 100), t.text, t.font.size});
            EXPECT_EQ(moved, columnI);
        }
    }
}

TEST(CalcCardSheetForm, PdfOfEachModeHoldsTitleAndCode)
{
    const CalcCardSheet card = sheetOf(linesOf(3));
    for (FormMode mode : {FormMode::BlankMode, FormMode::FilledMode, FormMode::ColumnOverlay}) {
        ScopedPrinters printers;
        const QString text = PrintoutsSupport::pdfText([&](int printerIndex) {
            PrintJob job(PrintoutsSupport::onPrinter(printerIndex));
            if (mode == FormMode::BlankMode)
                PrintCalcCardBlank(job);
            else
                printCalcCard(job, card, mode, mode == FormMode::ColumnOverlay ? 36 : 0, PrintDay);
        });
        ASSERT_FALSE(text.isEmpty());
        // The overlay prints only values, so it lacks the form's code and title but shows the sale
        // price.
        if (mode == FormMode::ColumnOverlay) {
            EXPECT_TRUE(text.contains("35,68")) << text.toStdString();
            EXPECT_FALSE(text.contains("0330501")) << text.toStdString();
        } else {
            EXPECT_TRUE(text.contains("КАЛЬКУЛЯЦИОННАЯ КАРТОЧКА")) << text.toStdString();
            EXPECT_TRUE(text.contains("0330501")) << text.toStdString();
        }
    }
}

TEST(CalcCardSheetForm, AllThreeKeysAreRegistered)
{
    for (QStringView key : {DocumentKeys::CalcCard, DocumentKeys::CalcCardColumn, DocumentKeys::CalcCardBlank})
        EXPECT_NE(findRoutine(key.toString()), nullptr);
    // The filled and overlay keys carry a cleanup, the blank's key none.
    EXPECT_TRUE(findRoutine(DocumentKeys::CalcCard.toString())->cleanup);
    EXPECT_TRUE(findRoutine(DocumentKeys::CalcCardColumn.toString())->cleanup);
    EXPECT_FALSE(findRoutine(DocumentKeys::CalcCardBlank.toString())->cleanup);
}

namespace {

// The calculation card window as the print sees it: the card it shows.
class CalcCardWindow : public Form {
public:
    Label* Number = new Label(this);
};

// A printer whose device fails when the job is sent.
class FailingDevice : public RecordingDevice {
public:
    FailingDevice() : RecordingDevice(QStringLiteral("Неисправный принтер")) {}
    // Throwing PrinterError on send makes the print fail after the job is built, which the refusal
    // test expects to surface as a print error box.
    void print(const RecordedJob&) override { throw PrinterError(QStringLiteral("принтер не отвечает")); }
};

// Stored cards formed and recalculated by the kitchen's own operations, printed
// through the print dialog as the calculation card window asks for them.
class CalcCardPrinting : public PrintoutsSupport::ThroughTheDialog<::testing::Test> {
protected:
    // Three batches, a technological card using 125 g of beet, 33.3 g of carrot and one egg
    // applied as ВИНЕГРЕТ, then a calculation card formed at 12,5 % markup, with the window
    // pointed at its number.
    void SetUp() override
    {
        db = invoice_testing::freshMainDatabase();
        invoice_testing::addBatch(db, "СВЕКЛА", "кг", {}, "30", "30", "10");
        invoice_testing::addBatch(db, "МОРКОВЬ", "кг", {}, "42.5", "42.5", "10");
        invoice_testing::addBatch(db, "ЯЙЦО", "шт", {}, "9.9", "9.9", "30");
        const QString tech = kitchen::beginTechCard(db, PrintDay);
        for (const auto& [name, unit, gross] : std::vector<std::array<const char*, 3>>{
                 {"СВЕКЛА", "кг", "125"}, {"МОРКОВЬ", "кг", "33.3"}, {"ЯЙЦО", "шт", "1"}})
            ASSERT_FALSE(kitchen::addTechCardLine(db, tech, {QString::fromUtf8(name), QString::fromUtf8(unit),
                                                             QString::fromUtf8(gross), QString::fromUtf8(gross)}));
        ASSERT_FALSE(kitchen::applyTechCard(db, {tech, "12/2026", "ВИНЕГРЕТ", "150", "-", "ХОЛОДНЫЕ ЗАКУСКИ"}));
        auto formed = kitchen::formCalcCard(db, tech, "12,5", false, PrintDay);
        ASSERT_TRUE(std::holds_alternative<kitchen::CalcCard>(formed));
        card = std::get<kitchen::CalcCard>(formed).number;
        window = Forms::get<CalcCardWindow>();
        window->Number->setCaption(card);
    }
    // Resets the module-wide print column that requestCard sets before the base teardown runs.
    void TearDown() override
    {
        Модуль2::CalcCardPrintColumn = 0;
        ThroughTheDialog::TearDown();
    }

    Form4* requestCard(QStringView key, int column = 0)
    {
        // The card number is read from the window through the callback, so a caption changed
        // before this call is what gets printed.
        Form4* dialog = PrintRequest(key, window, [this] { return window->Number->Caption(); });
        // The column is module-wide state that the overlay print reads.
        Модуль2::CalcCardPrintColumn = column;
        // Selects the first list entry so that the caller only needs to click print.
        dialog->List1->setListIndex(0);
        return dialog;
    }

    bool listed(const QString& number)
    {
        // True when the change list has an entry with this number.
        for (const kitchen::ChangedCard& entry : kitchen::readChangeList(db))
            if (entry.number == number)
                return true;
        return false;
    }

    // Replaced in SetUp, which the refusal test also calls once for each case.
    Database db = invoice_testing::freshMainDatabase();
    QString card;
    CalcCardWindow* window = nullptr;
};

}

TEST_F(CalcCardPrinting, PaperShowsTheStoredCostingAfterFormingAndEachRecalculation)
{
    ScopedPrinters printers;
    // Prints through the dialog, which must close afterwards, checks that the line sums add up to
    // the cost, and returns the cost, markup sum and sale price as printed.
    const auto printedAmounts = [&] {
        Form4* dialog = requestCard(DocumentKeys::CalcCard);
        dialog->Command1_Click();
        EXPECT_FALSE(dialog->isLoaded());
        const RecordedLayout layout(printers.recorder().jobs.back(), BodyPitch17);
        // A text on this row that starts at or before x and runs more than half a unit past it,
        // trimmed of its padding.
        const auto textAt = [&](double row, double x) {
            for (const LaidText& t : layout.texts())
                if (std::abs(t.row - row) < 0.005 && t.left <= x + 0.005 && t.right > x + 0.5)
                    return t.text.trimmed();
            return QString();
        };
        // The line sums add up to the cost.
        Money sum;
        for (int row = 21; row <= 23; ++row)
            sum += *Money::parse(textAt(row, 36.2).replace(',', '.'));
        // The cost is read around 38 in its centred cell, and the markup sum and sale price at 25.
        const QStringList printed = {textAt(46, 38), textAt(47, 25), textAt(48, 25)};
        EXPECT_EQ(sum.plainText(), printed[0]);
        return printed;
    };
    const auto shown = [&] {
        const kitchen::CostingTexts texts = kitchen::readCalcCard(db, card)->texts();
        return QStringList{texts.cost, texts.markupSum, texts.salePrice};
    };
    EXPECT_EQ(printedAmounts(), shown());

    // A dearer lot, then the card recalculated, then every card.
    invoice_testing::addBatch(db, "МОРКОВЬ", "кг", {}, "57.77", "57.77", "5");
    ASSERT_TRUE(std::holds_alternative<kitchen::Recalculated>(kitchen::recalculateCard(db, card, "12,5", false)));
    const QStringList afterOne = printedAmounts();
    EXPECT_EQ(afterOne, shown());
    EXPECT_EQ(afterOne[0], "15,5737");  // 125 g at 30, 33.3 g at 57.77 and an egg at 9.9
    EXPECT_EQ(afterOne[2], "17,52");    // plus 12,5 %
    invoice_testing::addBatch(db, "СВЕКЛА", "кг", {}, "31", "31", "5");
    ASSERT_TRUE(std::holds_alternative<kitchen::RecalculationRun>(kitchen::recalculateAllCards(db)));
    EXPECT_EQ(printedAmounts(), shown());
}

TEST_F(CalcCardPrinting, PrintedCardLeavesTheChangeListByItsNumberEachTime)
{
    ScopedPrinters printers;
    // Forming the card in SetUp put it on the change list.
    ASSERT_TRUE(listed(card));
    requestCard(DocumentKeys::CalcCard)->Command1_Click();
    EXPECT_EQ(printers.recorder().jobs.size(), 1u);
    EXPECT_FALSE(listed(card));

    // Recalculated on a dearer lot it is listed again, and the overlay removes it again.
    invoice_testing::addBatch(db, "ЯЙЦО", "шт", {}, "12", "12", "5");
    // changed must be true, since the dearer egg lot changes the costing.
    ASSERT_TRUE(std::get<kitchen::Recalculated>(kitchen::recalculateCard(db, card, "12,5", false)).changed);
    ASSERT_TRUE(listed(card));
    requestCard(DocumentKeys::CalcCardColumn, 36)->Command1_Click();
    ASSERT_EQ(printers.recorder().jobs.size(), 2u);
    EXPECT_FALSE(listed(card));
    const RecordedLayout overlay(printers.recorder().jobs[1], BodyPitch17);
    EXPECT_TRUE(overlay.rules().empty());
    // The overlay at 36 moves column I's norm, price and sum from 24.2, 30.2 and 36.2 to 60.2,
    // 66.2 and 72.2; 0.125 kg at 30 gives 3,75.
    EXPECT_TRUE(at(overlay, " 0,125 ", "row 21 L 60.2 FS 8"));
    EXPECT_TRUE(at(overlay, "30,0000", "row 21 L 66.2 FS 8"));
    EXPECT_TRUE(at(overlay, " 3,75 ", "row 21 L 72.2 FS 8"));
    EXPECT_TRUE(at(overlay, "1шт", "row 23 L 60.2 FS 8"));
    EXPECT_TRUE(overlay.find(FooterLine()).empty());
}

TEST_F(CalcCardPrinting, RefusalsAndFailuresSendNothingAndKeepTheCardListed)
{
    struct Case {
        const char* name;
        std::function<void()> arrange;
        const char* title;
        const char* prompt;  // "" for the print error's own words
    } cases[] = {
        {"no card", [&] { window->Number->setCaption("КК09999"); }, "ОТМЕНА ОПЕРАЦИИ",
         "Нет карточки или неполные данные"},
        {"no lines", [&] { db.execute("DELETE FROM " + Database::docTable(card)); }, "ОТМЕНА ОПЕРАЦИИ",
         "Нет карточки или неполные данные"},
        {"no line table", [&] { db.dropTable(card); }, "ОТМЕНА ОПЕРАЦИИ", "Нет карточки или неполные данные"},
        {"printer fails", [] {}, "ОШИБКА ПЕЧАТИ", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp runs again so that each case starts from a freshly formed card in a fresh
        // database.
        SetUp();
        // The print error case is the only one that gets a failing device.
        const bool failing = QString(c.title) == "ОШИБКА ПЕЧАТИ";
        std::shared_ptr<RecordingDevice> device =
            failing ? std::make_shared<FailingDevice>() : std::make_shared<RecordingDevice>();
        ScopedPrinters printers({device});
        c.arrange();
        Form4* dialog = requestCard(DocumentKeys::CalcCard);
        {
            MsgBoxScript boxes;
            boxes.expect(vbOK);
            dialog->Command1_Click();
            ASSERT_EQ(boxes.shown().size(), 1u);
            EXPECT_EQ(boxes.last().title, c.title);
            // For the print error only the title is checked, since its prompt is the exception's
            // own text.
            if (*c.prompt) {
                EXPECT_EQ(boxes.last().prompt, c.prompt);
                EXPECT_EQ(boxes.last().icon, vbCritical);
            }
        }
        EXPECT_TRUE(device->jobs.empty());
        EXPECT_FALSE(Printer::instance().jobOpen());
        // The dialog stays loaded after a refusal or a failure.
        EXPECT_TRUE(dialog->isLoaded());
        // Nothing was sent, so the card must still be on the change list.
        EXPECT_TRUE(listed(card));
        // TearDown runs per case to reset the print column; the fixture still runs its own at the
        // end.
        TearDown();
    }
}
