/*
 * Tests the printed menu plan form (ОП-2) and the blank staff meal act (ОП-21): the blank layout,
 * filled layouts split into pages, page and document totals, values shrunk to fit their cells,
 * refusals raised before any job opens, and PDF output. Plans are built in memory by dishes and
 * planOf, or stored in a scratch database by Kitchen. Each job is recorded through recordedJob and
 * read back as a RecordedLayout at a chosen row pitch. Texts are checked with `at` placement
 * notations such as "row 15 R 37 FS 14 B", and rules with hasRule notations such as "rule 4-96 row
 * 19 DW 3". A plan of more than 30 dishes raises a two-sided printing notice, which the
 * MsgBoxScript must expect, because any unexpected box fails the test through the handler set in
 * main.
 */
#include "printouts_support.h"

#include "app/modules.h"
#include "platform/msgbox.h"
#include "print/dispatcher.h"
#include "print/forms/op2.h"
#include "print/forms/op21.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <map>

namespace {

using PrintoutsSupport::at;
using PrintoutsSupport::difference;
using PrintoutsSupport::Marks;
using PrintoutsSupport::marksOf;
using PrintoutsSupport::onPrinter;
using PrintoutsSupport::pdfTextOf;
using PrintoutsSupport::recordedJob;
using PrintoutsSupport::rub;

// A main database in a folder of its own with menu plan line tables made as
// the menu plan window makes them.
class Kitchen : public PrintoutsSupport::ScratchMainDatabase {
public:
    // Stores a plan's line table under the plan number itself, with the columns the print reads.
    // Every inserted line gets the card number КК00001, and the id column is left out of the
    // insert.
    void addPlan(const QString& number, const std::vector<MenuPlanLine>& lines)
    {
        database.createTable({number,
                              {{"id", FieldType::Long, 0, true},
                               {"name", FieldType::Text, 50},
                               {"numttk", FieldType::Text, 10},
                               {"vihod", FieldType::Text, 10},
                               {"col", FieldType::Text, 10},
                               {"cena", FieldType::Currency},
                               {"summa", FieldType::Currency},
                               {"numkk", FieldType::Text, 10}}});
        // Inserts go through Database::docTable(number) rather than the bare number. The line's
        // fields go in the order of the column list.
        for (const MenuPlanLine& line : lines)
            database.execute("INSERT INTO " + Database::docTable(number)
                                 + " (name, numttk, vihod, col, cena, summa, numkk) VALUES (?, ?, ?, ?, ?, ?, ?)",
                             {line.name, line.numttk, line.vihod, line.col, line.cena, line.summa, QString("КК00001")});
    }
};

// Dishes "БЛЮДО 1" … with a price of 10.25 and an amount of i,0125 rubles, so
// that every page total has kopecks and four decimals to add up.
std::vector<MenuPlanLine> dishes(int count)
{
    // Money::fromRaw counts ten-thousandths: for i = 3, 3 × 10000 + 125 = 30125 is 3.0125, printed
    // as 3,01.
    std::vector<MenuPlanLine> lines;
    for (int i = 1; i <= count; ++i)
        lines.push_back({QStringLiteral("БЛЮДО %1").arg(i), QStringLiteral("%1").arg(100 + i), "250", "3.5",
                         rub("10.25"), Money::fromRaw(i * 10000 + 125)});
    return lines;
}

// Every plan shares one header: number ПМ00003, made on 01.03.2007, for the menu of 05.03.2007.
// withoutPrices is the only switch a caller can change.
MenuPlanPrint planOf(int count, bool withoutPrices = false)
{
    return {.number = "ПМ00003",
            .made = Date::fromYmd(2007, 3, 1),
            .menuDate = Date::fromYmd(2007, 3, 5),
            .author = "ИВАНОВА Е.А.",
            .withoutPrices = withoutPrices,
            .lines = dishes(count)};
}

// The filled form of a plan; a plan of more than one page answers the notice.
RecordedJob filledPlan(const MenuPlanPrint& plan, std::vector<ShownBox>* boxes = nullptr)
{
    // The script must exist before the job starts so that it can answer the notice. Its list of
    // shown boxes is copied out before it goes out of scope.
    MsgBoxScript script;
    // Thirty dishes fill one page, so only a 31st dish brings the notice and its single OK.
    if (plan.lines.size() > 30)
        script.expect(vbOK);
    RecordedJob job = recordedJob([&](PrintJob& job) { printMenuPlan(job, plan); });
    if (boxes)
        *boxes = script.shown();
    return job;
}

RecordedJob blankPlan()
{
    return recordedJob([](PrintJob& job) { PrintMenuPlanBlank(job); });
}

// Rows are rounded to hundredths, e.g. 52.999 becomes 53, so that whole-row expectations compare
// exactly.
std::vector<std::pair<int, double>> placesOf(const RecordedLayout& layout, const QString& text)
{
    std::vector<std::pair<int, double>> places;
    for (const LaidText& t : layout.find(text))
        places.push_back({t.page, std::round(t.row * 100) / 100});
    return places;
}

// Sets the organisation and department names for one test and clears them afterwards rather than
// restoring them, so later tests see them empty.
struct SettingsNames {
    SettingsNames()
    {
        Модуль2::OrgName = "ООО РОМАШКА";
        Модуль2::DeptName = "СТОЛОВАЯ";
    }
    ~SettingsNames()
    {
        Модуль2::OrgName.clear();
        Модуль2::DeptName.clear();
    }
};

}

// The blank has room for 30 dishes on rows 23 to 52, a total row at 53, and the signature from row
// 54.
TEST(MenuPlanForm, BlankIsOnePageWithThirtyRowsAndItsClosingRows)
{
    const RecordedJob job = blankPlan();
    ASSERT_EQ(job.pages.size(), 1u);
    const RecordedLayout layout(job, BodyPitch17);
    EXPECT_TRUE(at(layout, "ПЛАН-МЕНЮ", "row 15 R 37 FS 14 B"));
    // The head at the header's width, its heavy rule at 5.
    EXPECT_TRUE(layout.hasRule("rule 4-96 row 19 DW 3"));
    EXPECT_TRUE(layout.hasRule("rule 7 rows 19-20 DW 3"));
    EXPECT_TRUE(layout.hasRule("rule 7-72 row 20 DW 3"));
    EXPECT_TRUE(at(layout, "Блюдо и гарнир", "row 19 C 7-72 FS 9"));
    EXPECT_TRUE(at(layout, "номер по сборнику", "row 20 C 50-64 FS 9"));
    EXPECT_TRUE(at(layout, "рецептур,ТТК,СТП", "row 21 C 50-64 FS 9"));
    EXPECT_TRUE(at(layout, "8", "row 22 C 88-96 FS 9"));
    EXPECT_TRUE(layout.hasRule("rule 4-96 row 23 DW 5"));

    const QStringList rules = layout.ruleNotations();
    // One thin full-width rule under each of the 30 dish rows: rows 24 through 53.
    for (int row = 24; row <= 53; ++row)
        EXPECT_TRUE(rules.contains(QStringLiteral("rule 4-96 row %1 DW 1").arg(row))) << row;
    // The total row is closed only under its amount cell, by the 88-96 rule on row 54. The
    // vertical at 88 runs on to row 54, but the one at 96 does not.
    EXPECT_FALSE(rules.contains("rule 4-96 row 54 DW 1"));
    EXPECT_TRUE(layout.hasRule("rule 88 rows 52-53 DW 1"));
    EXPECT_TRUE(layout.hasRule("rule 88 rows 53-54 DW 1"));
    EXPECT_FALSE(layout.hasRule("rule 96 rows 53-54 DW 1"));

    EXPECT_TRUE(at(layout, "ИТОГО", "row 53 R 88 FS 9 B"));
    EXPECT_TRUE(layout.hasRule("rule 88-96 row 54 DW 1"));
    EXPECT_TRUE(at(layout, "Заведующий производством ", "row 54 L 7 FS 9 B"));
    // Texts within 0.01 of rows 53 or 54 are counted. Exactly two such texts mean the blank prints
    // no amount beside ИТОГО.
    int onRow53or54 = 0;
    for (const LaidText& text : layout.texts())
        onRow53or54 += std::abs(text.row - 53) < 0.01 || std::abs(text.row - 54) < 0.01;
    EXPECT_EQ(onRow53or54, 2);  // "ИТОГО" without an amount, the label alone
    EXPECT_TRUE(layout.hasRule("rule 35-50 row 55 DW 1"));
    // The last argument of `at` picks an occurrence among equal texts: 1 here is the second
    // "расшифровка подписи".
    EXPECT_TRUE(at(layout, "расшифровка подписи", "row 55 C 55-75 FS 6", 1));
    EXPECT_TRUE(at(layout, FooterLine(), "row 57 R 96 FS 6 B I"));
}

// The expected rows trace the paging. A full first page totals at 53. A full later page holds
// dishes on rows 7 to 36 and totals at 37. A last page with fewer dishes still totals at 53. ВСЕГО
// sits one row under the last ИТОГО, and the footer sits four rows under the last total line.
TEST(MenuPlanForm, PagesTotalsAndFootersByNumberOfDishes)
{
    using Places = std::vector<std::pair<int, double>>;
    struct Case {
        int lines;
        Places totals;    // "ИТОГО": page, row
        Places document;  // "ВСЕГО ПО ДОКУМЕНТУ"
        Places footer;
    } cases[] = {
        {1, {{1, 53}}, {}, {{1, 57}}},
        {30, {{1, 53}}, {}, {{1, 57}}},
        {31, {{1, 53}, {2, 53}}, {{2, 54}}, {{2, 58}}},
        {60, {{1, 53}, {2, 37}}, {{2, 38}}, {{2, 42}}},
        {61, {{1, 53}, {2, 37}, {3, 53}}, {{3, 54}}, {{3, 58}}},
        {90, {{1, 53}, {2, 37}, {3, 37}}, {{3, 38}}, {{3, 42}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        std::vector<ShownBox> boxes;
        const RecordedJob job = filledPlan(planOf(c.lines), &boxes);
        const RecordedLayout layout(job, BodyPitch17);
        EXPECT_EQ(placesOf(layout, "ИТОГО"), c.totals);
        EXPECT_EQ(placesOf(layout, "ВСЕГО ПО ДОКУМЕНТУ"), c.document);
        EXPECT_EQ(placesOf(layout, FooterLine()), c.footer);
        // The footer appears only on the last page, so its page number is the page count.
        EXPECT_EQ(int(job.pages.size()), c.footer.front().first);
        // The notice to turn the sheet, from the 31st dish.
        ASSERT_EQ(boxes.size(), c.lines > 30 ? 1u : 0u);
        if (!boxes.empty()) {
            EXPECT_EQ(boxes.front().title, "ДВУХСТОРОННЯЯ ПЕЧАТЬ");
        }

        // Each page numbers its dishes from 1: on page 1 from row 23, later from row 7.
        for (int page = 1; page <= int(job.pages.size()); ++page) {
            // The first dish on page p is number (p - 1) × 30 + 1, e.g. БЛЮДО 61 on page 3. Its
            // number cell reads " 1 ", centred near 5.5, the middle of the 4-7 column.
            const int firstRow = page == 1 ? 23 : 7;
            EXPECT_TRUE(at(layout, QStringLiteral("БЛЮДО %1").arg((page - 1) * 30 + 1),
                           QStringLiteral("page %1 row %2 L 7.5 FS 9").arg(page).arg(firstRow)));
            const std::vector<LaidText> ones = layout.find(" 1 ");
            EXPECT_TRUE(std::any_of(ones.begin(), ones.end(), [&](const LaidText& t) {
                return t.page == page && std::abs(t.row - firstRow) < 0.01 && std::abs(t.centre - 5.5) < 1;
            })) << page;
            if (page > 1) {
                // The plan named on row 2, then the head again from row 3, thin but for its heavy rule.
                EXPECT_TRUE(at(layout, "План-меню № ПМ00003 от 01.03.2007",
                               QStringLiteral("page %1 row 2 L 4 FS 9").arg(page), page - 2));
                EXPECT_TRUE(at(layout, QStringLiteral("Лист %1").arg(page),
                               QStringLiteral("page %1 row 2 R 96 FS 9").arg(page)));
                EXPECT_TRUE(layout.hasRule("rule 4-96 row 3 DW 1", page));
                EXPECT_TRUE(layout.hasRule("rule 7 rows 3-4 DW 1", page));
                EXPECT_TRUE(at(layout, "Блюдо и гарнир", QStringLiteral("page %1 row 3 C 7-72 FS 9").arg(page),
                               page - 1));
                EXPECT_TRUE(at(layout, "р.к.", QStringLiteral("page %1 row 5 C 88-96 FS 9").arg(page), page - 1));
                EXPECT_TRUE(layout.hasRule("rule 4-96 row 7 DW 5", page));
            }
        }
        // The last dish appears once, and on the same page as the footer.
        const std::vector<LaidText> last = layout.find(QStringLiteral("БЛЮДО %1").arg(c.lines));
        ASSERT_EQ(last.size(), 1u);
        EXPECT_EQ(last.front().page, c.footer.front().first);
    }
}

TEST(MenuPlanForm, PrintedAmountsAddUpToEachPageAndThePlan)
{
    // Amounts stored before they were rounded on storing, i + 0.0125: each prints i,01, and
    // the pages add up what they print, 465,30, 1365,30 and 61,01, to 1891,61.
    const RecordedJob job = filledPlan(planOf(61));
    const RecordedLayout layout(job, BodyPitch17);
    // Each page adds the amounts as printed. Adding the stored amounts instead would give 465 + 30
    // × 0.0125 = 465.375, printed as 465,38.
    EXPECT_TRUE(at(layout, "465,30", "page 1 row 53 L 88.5 FS 9 B"));
    EXPECT_TRUE(at(layout, "1365,30", "page 2 row 37 L 88.5 FS 9 B"));
    EXPECT_TRUE(at(layout, "61,01", "page 3 row 53 L 88.5 FS 9 B", 1));  // after the dish's own amount
    EXPECT_TRUE(at(layout, "1891,61", "page 3 row 54 L 88.5 FS 9 B"));
    // A dish's price and amount, centred in their cells at size 9, regular.
    EXPECT_TRUE(at(layout, "10,25", "page 1 row 23 C 80-88 FS 9"));
    EXPECT_TRUE(at(layout, "1,01", "page 1 row 23 C 88-96 FS 9"));
    EXPECT_TRUE(at(layout, "101", "page 1 row 23 C 50-64 FS 9"));
    EXPECT_TRUE(at(layout, "250", "page 1 row 23 C 64-72 FS 9"));
    EXPECT_TRUE(at(layout, "3,5", "page 1 row 23 C 72-80 FS 9"));  // stored "3.5", printed with the comma

    // Without prices: the same rows, no price, amount or total.
    const RecordedJob bare = filledPlan(planOf(61, true));
    const RecordedLayout bareLayout(bare, BodyPitch17);
    // Hiding prices moves no rows: ИТОГО and ВСЕГО stay where they were, and the ruling is
    // identical.
    EXPECT_EQ(placesOf(bareLayout, "ИТОГО"), placesOf(layout, "ИТОГО"));
    EXPECT_EQ(placesOf(bareLayout, "ВСЕГО ПО ДОКУМЕНТУ"), placesOf(layout, "ВСЕГО ПО ДОКУМЕНТУ"));
    // This matches any number with two decimals, such as 10,25 or 1,01, but not the portions
    // "3,5". So no price, amount or total may remain.
    const QRegularExpression amount(QStringLiteral("^\\d+,\\d\\d$"));
    for (const LaidText& text : bareLayout.texts())
        EXPECT_FALSE(amount.match(text.text).hasMatch()) << text.text.toStdString();
    EXPECT_EQ(bareLayout.ruleNotations(), layout.ruleNotations());
}

TEST(MenuPlanForm, FilledFormDrawsTheBlanksMarksPlusItsValues)
{
    // The names are set so that both jobs print them. For the filled job they are listed among its
    // values.
    const SettingsNames names;
    for (int count : {1, 30}) {
        SCOPED_TRACE(count);
        const MenuPlanPrint plan = planOf(count);
        const RecordedJob filledJob = filledPlan(plan);
        const RecordedJob blankJob = blankPlan();
        ASSERT_EQ(filledJob.pages.size(), 1u);

        // The values list holds every text the filled form adds, in the forms the print uses:
        // price by format00, amount rounded to kopecks by fixedText(2), and row number padded with
        // spaces.
        QStringList values = {"ООО РОМАШКА", "СТОЛОВАЯ", "ПМ00003", "01", "03", "2007",
                              "НА  \" 05 \" марта 2007 г.", "/ ИВАНОВА Е.А. /"};
        Money total;
        for (int i = 0; i < count; ++i) {
            const MenuPlanLine& line = plan.lines[size_t(i)];
            values << line.name << line.numttk << line.vihod << DecimalText::withComma(line.col)
                   << line.cena.format00() << line.summa.round2().fixedText(2) << QStringLiteral(" %1 ").arg(i + 1);
            total += line.summa.round2();
        }
        values << total.format00();
        // The filled job's marks are taken with its values list, so the two set differences show
        // only what else differs between the filled form and the blank.
        const Marks onlyBlank = difference(marksOf(blankJob, BodyPitch17), marksOf(filledJob, BodyPitch17, values));
        const Marks onlyFilled = difference(marksOf(filledJob, BodyPitch17, values), marksOf(blankJob, BodyPitch17));
        // The blank's date template; the filled form's underline of the menu date.
        EXPECT_EQ(onlyBlank.size(), 1u);
        EXPECT_TRUE(onlyBlank.begin()->startsWith("НА \"______\"")) << onlyBlank.begin()->toStdString();
        EXPECT_EQ(onlyFilled, Marks({"rule 10-28 row 17.5 DW 3"}));
    }
}

// A 40-letter author would overrun the page at size 9. It must start at 56, end by 96, and be
// shrunk to a size from 6 up to but not including 9.
TEST(MenuPlanForm, AuthorStaysWithinThePage)
{
    MenuPlanPrint plan = planOf(1);
    const RecordedLayout shortName(filledPlan(plan), BodyPitch17);
    EXPECT_TRUE(at(shortName, "/ ИВАНОВА Е.А. /", "row 54 L 56 FS 9 B I"));

    plan.author = QString(40, u'Ж');
    const RecordedLayout longName(filledPlan(plan), BodyPitch17);
    const std::vector<LaidText> found = longName.find("/ " + plan.author + " /");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_NEAR(found[0].left, 56, 0.005);
    EXPECT_LE(found[0].right, 96.005);
    EXPECT_LT(found[0].font.size, 9);
    EXPECT_GE(found[0].font.size, 6);
    // The size in force afterwards is the one before.
    EXPECT_TRUE(at(longName, "подпись", "row 55 C 35-50 FS 6", 1));  // after the approval block's
}

// Every field is longer than its cell at size 9. Each must lie within its cell bounds, give or
// take 0.005, at a reduced size of at least 6.
TEST(MenuPlanForm, LongValuesKeepToTheirCells)
{
    MenuPlanPrint plan = planOf(1);
    plan.lines.front() = {"КОТЛЕТА РУБЛЕННАЯ ИЗ ГОВЯДИНЫ С ГАРНИРОМ ИЗ РИСА", "ЖЖЖЖЖЖЖЖЖЖ", "ЖЖЖЖЖЖ", "ШШШШШШ",
                          rub("88888888.88"), rub("99999999.99")};
    const RecordedLayout layout(filledPlan(plan), BodyPitch17);
    struct Cell {
        QString text;
        double a;
        double b;
        int occurrence;
    } cells[] = {{plan.lines.front().name, 7.5, 45, 0}, {"ЖЖЖЖЖЖЖЖЖЖ", 50, 64, 0}, {"ЖЖЖЖЖЖ", 64, 72, 0},
                 {"ШШШШШШ", 72, 80, 0},       {"88888888,88", 80, 88, 0}, {"99999999,99", 88, 96, 0},
                 {"99999999,99", 88.5, 96, 1}};  // the page total under the amount
    // With one dish, the page total equals that dish's amount. So "99999999,99" appears twice, and
    // its second occurrence is the total at 88.5.
    for (const Cell& cell : cells) {
        SCOPED_TRACE(cell.text.toStdString());
        const std::vector<LaidText> found = layout.find(cell.text);
        ASSERT_GT(int(found.size()), cell.occurrence);
        const LaidText& text = found[size_t(cell.occurrence)];
        EXPECT_GE(text.left, cell.a - 0.005) << text.describe().toStdString();
        EXPECT_LE(text.right, cell.b + 0.005) << text.describe().toStdString();
        EXPECT_LT(text.font.size, 9);
        EXPECT_GE(text.font.size, 6);
    }
    // The size in force afterwards is the one before.
    EXPECT_TRUE(at(layout, "ИТОГО", "row 53 R 88 FS 9 B"));
}

// A plan with no lines and a plan number with no table (ПМ00009) both meet the same "no dishes"
// refusal. An empty date and 31.02 are each refused on their own.
TEST(MenuPlanForm, RefusalsComeBeforeTheJob)
{
    Kitchen kitchen;
    kitchen.addPlan("ПМ00001", {});
    kitchen.addPlan("ПМ00002", dishes(2));
    struct Case {
        const char* number;
        const char* menuDate;
        const char* prompt;
        const char* title;
        int icon;
    } cases[] = {
        {"ПМ00001", "05.03.2007", "План-меню не содержит блюд", "ОТМЕНА ОПЕРАЦИИ", vbCritical},
        {"ПМ00009", "05.03.2007", "План-меню не содержит блюд", "ОТМЕНА ОПЕРАЦИИ", vbCritical},
        {"ПМ00002", "", "Введите дату в формате'дд.мм.гггг'", "ОТСУТСТВУЕТ ДАТА", vbExclamation},
        {"ПМ00002", "31.02.2007", "Неверный формат даты !", "ОШИБКА ВВОДА ДАННЫХ", vbExclamation},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prompt);
        ScopedPrinters printers;
        MsgBoxScript boxes;
        boxes.expect(vbOK);
        // Each case opens a job on printer 0. After the refusal, the recorder must hold no job and
        // the printer must have no job open.
        PrintJob job(onPrinter(0));
        EXPECT_THROW(printStoredMenuPlan(job, kitchen.database, c.number,
                                         {.made = "01.03.2007", .menuDate = c.menuDate, .author = "ИВАНОВА Е.А."}),
                     PrintRefused);
        EXPECT_TRUE(printers.recorder().jobs.empty());
        EXPECT_FALSE(Printer::instance().jobOpen());
        // Each refusal shows exactly one box, answered by the single expected OK.
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.last().prompt, c.prompt);
        EXPECT_EQ(boxes.last().title, c.title);
        EXPECT_EQ(boxes.last().icon, c.icon);
    }
}

TEST(MenuPlanForm, StoredPlanPrintsItsLinesInOrderOfEntry)
{
    Kitchen kitchen;
    kitchen.addPlan("ПМ00002", {{"БОРЩ", "12", "250", "3", rub("45.5"), rub("136.5")},
                                {"КОТЛЕТА", "7", "100", "2", rub("60"), rub("120")},
                                {"КОМПОТ", "3", "200", "1.5", rub("10.0125"), rub("15.0188")}});
    // Deleting the middle line must leave no gap: КОМПОТ prints on row 24, right under БОРЩ.
    kitchen.database.execute("DELETE FROM " + Database::docTable("ПМ00002") + " WHERE name = 'КОТЛЕТА'");
    const RecordedJob job = recordedJob([&](PrintJob& job) {
        printStoredMenuPlan(job, kitchen.database, "ПМ00002",
                            {.made = "01.03.2007", .menuDate = "05.12.2007", .author = "ПЕТРОВ П.П."});
    });
    const RecordedLayout layout(job, BodyPitch17);
    EXPECT_TRUE(at(layout, "ПМ00002", "row 15 C 40-51 FS 9"));
    EXPECT_TRUE(at(layout, "НА  \" 05 \" декабря 2007 г.", "row 16.5 FS 10 B"));
    EXPECT_TRUE(at(layout, "БОРЩ", "row 23 L 7.5"));
    EXPECT_TRUE(at(layout, "КОМПОТ", "row 24 L 7.5"));
    EXPECT_TRUE(at(layout, "1,5", "row 24 C 72-80"));  // stored "1.5"
    // The stored 15.0188 prints as 15,02, and the total adds 136,50 and 15,02.
    EXPECT_TRUE(at(layout, "15,02", "row 24 C 88-96"));
    EXPECT_TRUE(at(layout, "151,52", "row 53 L 88.5 FS 9 B"));  // 151.5188
    EXPECT_TRUE(at(layout, "/ ПЕТРОВ П.П. /", "row 54 L 56 FS 9 B I"));
}

TEST(MenuPlanForm, AStoredPlanOfTwoPagesAddsUpOnPaper)
{
    // 45,33 and 45,31 x 1,5 portions: exact amounts 67,995 and 67,965 as a plan stored before
    // its amounts were rounded holds them, each printed to the even kopeck, 68,00 and 67,96.
    std::vector<MenuPlanLine> lines;
    // Odd dishes cost 45,33 and even dishes 45,31. Page 2 then holds dishes 31 to 35, three odd
    // and two even: 3 × 68,00 + 2 × 67,96 = 339,92.
    for (int i = 1; i <= 35; ++i)
        lines.push_back({QStringLiteral("БЛЮДО %1").arg(i), "1", "250", "1.5", rub(i % 2 ? "45.33" : "45.31"),
                         rub(i % 2 ? "67.995" : "67.965")});
    Kitchen kitchen;
    kitchen.addPlan("ПМ00004", lines);
    MsgBoxScript script;
    script.expect(vbOK);  // the notice to turn the sheet
    const RecordedJob job = recordedJob([&](PrintJob& job) {
        printStoredMenuPlan(job, kitchen.database, "ПМ00004",
                            {.made = "01.03.2007", .menuDate = "05.03.2007", .author = "ПЕТРОВ П.П."});
    });
    ASSERT_EQ(job.pages.size(), 2u);
    const RecordedLayout layout(job, BodyPitch17);
    // What the accountant adds up: the amounts in the last column of each page, against the
    // page's "ИТОГО" and, under the last page, "ВСЕГО ПО ДОКУМЕНТУ".
    std::map<int, Money> columns;
    std::map<int, Money> totals;
    Money document;
    for (const LaidText& text : layout.texts()) {
        const std::optional<Money> amount = Money::parse(text.text);
        // Only texts that parse as money, start at 88 or later, and contain a comma count. This
        // skips the prices at 80-88 and the whole-number column headings.
        if (!amount || text.left < 88 || !text.text.contains(u','))  // not the column's number
            continue;
        // Totals are bold. The first bold amount on a page is its ИТОГО, and a second bold amount
        // on the same page is ВСЕГО ПО ДОКУМЕНТУ.
        const bool total = text.font.bold;
        if (!total) {
            EXPECT_TRUE(text.text == "68,00" || text.text == "67,96") << text.describe().toStdString();
            columns[text.page] += *amount;
        } else if (totals.count(text.page) == 0) {
            totals[text.page] = *amount;
        } else {
            document = *amount;
        }
    }
    ASSERT_EQ(totals.size(), 2u);
    // Each page total must equal the sum of the amounts that page prints, so a reader adding the
    // column gets the same figure.
    EXPECT_EQ(totals[1], columns[1]);
    EXPECT_EQ(totals[2], columns[2]);
    EXPECT_EQ(totals[1], rub("2039.40"));  // 15 × 68,00 + 15 × 67,96
    // 2039,40 + 339,92 = 2379,32, the document total checked at row 54 of page 2.
    EXPECT_EQ(document, columns[1] + columns[2]);
    EXPECT_TRUE(at(layout, "2379,32", "page 2 row 54 L 88.5 FS 9 B"));  // 18 × 68,00 + 17 × 67,96
    EXPECT_TRUE(at(layout, "План-меню № ПМ00004 от 01.03.2007", "page 2 row 2 L 4 FS 9"));
    EXPECT_TRUE(at(layout, "Лист 2", "page 2 row 2 R 96 FS 9"));
}

TEST(StaffMealActForm, BlankLayout)
{
    const RecordedJob job = recordedJob([](PrintJob& job) { PrintStaffMealActBlank(job); });
    ASSERT_EQ(job.pages.size(), 1u);
    // One job is read at two pitches: the caption line is placed on the caption grid, and
    // everything else on the body grid.
    const RecordedLayout captions(job, CaptionPitch);
    EXPECT_TRUE(at(captions, "Унифицированная форма № ОП-21", "row 1 R 96 FS 6"));
    const RecordedLayout layout(job, BodyPitch17);
    EXPECT_TRUE(at(layout, "0330521", "row 4 C 86-96 FS 9 B"));
    EXPECT_TRUE(at(layout, "АКТ", "row 15 R 37 FS 14 B"));
    EXPECT_TRUE(at(layout, "НА ОТПУСК ПИТАНИЯ СОТРУДНИКАМ ОРГАНИЗАЦИИ", "row 16.5 R 65 FS 10 B"));
    EXPECT_TRUE(at(layout, "Установлено :", "row 18 L 4 FS 10"));

    // Row 19: its top rule and borders at 3, its captions after DrawWidth 1.
    EXPECT_TRUE(layout.hasRule("rule 4-96 row 19 DW 3"));
    for (int x : {7, 36, 46, 66, 86})
        EXPECT_TRUE(layout.hasRule(QStringLiteral("rule %1 rows 19-20 DW 3").arg(x))) << x;
    EXPECT_TRUE(at(layout, "По отпускным ценам,р.к.", "row 19 C 46-66 FS 9"));
    EXPECT_TRUE(layout.hasRule("rule 7-36 row 20 DW 1"));
    EXPECT_TRUE(layout.hasRule("rule 46-86 row 20 DW 1"));
    EXPECT_TRUE(layout.hasRule("rule 33 rows 20-21 DW 1"));
    EXPECT_TRUE(at(layout, "шт", "row 20 C 36-46 FS 9"));
    EXPECT_TRUE(layout.hasRule("rule 4-96 row 21 DW 1"));
    EXPECT_TRUE(at(layout, "9", "row 21 C 86-96 FS 9"));
    EXPECT_TRUE(layout.hasRule("rule 4-96 row 22 DW 5"));

    const QStringList rules = layout.ruleNotations();
    // The act's ruled rows run from 23 to 49, with no full-width rule at 50. Its total row at 49
    // is closed only from 36 to 86.
    for (int row = 23; row <= 49; ++row)
        EXPECT_TRUE(rules.contains(QStringLiteral("rule 4-96 row %1 DW 1").arg(row))) << row;
    EXPECT_FALSE(rules.contains("rule 4-96 row 50 DW 1"));
    EXPECT_FALSE(layout.hasRule("rule 7 rows 49-50 DW 1"));
    EXPECT_TRUE(layout.hasRule("rule 36 rows 49-50 DW 1"));

    EXPECT_TRUE(at(layout, "ИТОГО", "row 49 R 35 FS 9 B"));
    EXPECT_TRUE(at(layout, QString(QChar(0x0425)), "row 49 C 46-56 FS 9 B"));
    EXPECT_TRUE(at(layout, QString(QChar(0x0425)), "row 49 C 66-76 FS 9 B", 1));
    EXPECT_TRUE(layout.hasRule("rule 36-86 row 50 DW 1"));
    EXPECT_TRUE(at(layout, "Ответственный за цены", "row 51 L 4 FS 9"));
    EXPECT_TRUE(layout.hasRule("rule 75-96 row 52 DW 1"));
    EXPECT_TRUE(at(layout, "должность", "row 52 C 30-50 FS 6", 1));
    EXPECT_TRUE(at(layout, "Акт составил", "row 53 L 4 FS 9"));
    EXPECT_TRUE(at(layout, "расшифровка подписи", "row 54 C 75-96 FS 6", 2));
    EXPECT_TRUE(at(layout, FooterLine(), "row 56 R 96 FS 6 B I"));
}

// Only the text of the PDF files is checked, for titles, form codes and the document total.
TEST(MenuPlanForm, PdfFilesHoldTheirTitlesCodesAndTotal)
{
    ScopedPrinters printers;
    const QString blank = pdfTextOf([](PrintJob& job) { PrintMenuPlanBlank(job); });
    EXPECT_TRUE(blank.contains("ПЛАН-МЕНЮ")) << blank.toStdString();
    EXPECT_TRUE(blank.contains("0330502"));

    // A file has no sheet to turn over: the plan of two pages asks nothing.
    MsgBoxScript notice;
    // No MsgBoxScript expects a box here, so any notice would also fail through the failure
    // handler. notice.shown() must stay empty.
    const QString twoPages = pdfTextOf([](PrintJob& job) { printMenuPlan(job, planOf(45)); });
    EXPECT_TRUE(notice.shown().empty());
    EXPECT_TRUE(twoPages.contains("ПЛАН-МЕНЮ"));
    EXPECT_TRUE(twoPages.contains("0330502"));
    EXPECT_TRUE(twoPages.contains("ВСЕГО ПО ДОКУМЕНТУ"));
    // The sum 1 + … + 45 = 1035, plus 45 × 0,01, gives 1035,45.
    EXPECT_TRUE(twoPages.contains("1035,45")) << twoPages.toStdString();  // 45 lines of i,01

    const QString act = pdfTextOf([](PrintJob& job) { PrintStaffMealActBlank(job); });
    EXPECT_TRUE(act.contains("НА ОТПУСК ПИТАНИЯ СОТРУДНИКАМ ОРГАНИЗАЦИИ"));
    EXPECT_TRUE(act.contains("0330521"));
}

namespace {
class RefusedPrint : public PrintoutsSupport::ThroughTheDialog<::testing::Test> {};
}

// The routine registered for the menu plan sets up a job and then refuses. The cleanup lambda only
// records whether it ran.
TEST_F(RefusedPrint, LeavesTheDialogOpenSendsNothingAndSkipsTheCleanup)
{
    ScopedPrinters printers;
    bool cleanedUp = false;
    const ScopedRoutine routine(
        DocumentKeys::MenuPlan,
        [](PrintJob& job) {
            job.JobSetup({.fontSize = 6, .form = u"ОП-2"});
            refusePrint({.text = "План-меню не содержит блюд", .title = "ОТМЕНА ОПЕРАЦИИ"});
        },
        [&](PrintJob&) { cleanedUp = true; });
    MsgBoxScript boxes;
    boxes.expect(vbOK);
    // Pressing the dialog's print button runs the routine. The dialog must stay loaded, still
    // captioned with the menu plan key.
    Form4* dialog = request(DocumentKeys::MenuPlan);
    dialog->Command1_Click();
    EXPECT_TRUE(printers.recorder().jobs.empty());
    EXPECT_FALSE(Printer::instance().jobOpen());
    EXPECT_FALSE(cleanedUp);
    EXPECT_TRUE(dialog->isLoaded());
    EXPECT_EQ(dialog->Label1->Caption(), DocumentKeys::MenuPlan.toString());
    ASSERT_EQ(boxes.shown().size(), 1u);  // the refusal alone, no printing error
    EXPECT_EQ(boxes.last().prompt, "План-меню не содержит блюд");
}
