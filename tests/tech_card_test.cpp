/*
 * Checks the technological card printout, blank and filled, by recording print jobs and finding
 * where each text and rule falls on a grid of rows and columns. The helpers build a card from
 * product lines, set the organisation and department names the header prints, and record a blank
 * or a filled job. RecordedLayout then places the job's marks on rows at BodyPitch15, which `at`
 * and `hasRule` query by notation. Later tests cover wrapping of the technology text and page
 * breaks for long tables and texts. The last tests cover the PDF output and the print dialog,
 * which takes the card window's boxes through a reader installed in SetUp and the card's lines
 * from the main database.
 */
#include "printouts_support.h"

#include "app/databases.h"
#include "app/modules.h"
#include "kitchen/card_tables.h"
#include "platform/msgbox.h"
#include "print/forms/tech_card.h"
#include "store/schema.h"

#include <QTemporaryDir>
#include <algorithm>
#include <iterator>
#include <map>
#include <set>

namespace {

using PrintoutsSupport::at;
using PrintoutsSupport::recordedJob;

// A main database in a folder of its own with technological cards' line
// tables as the card window keeps them.
class Kitchen {
public:
    // dir is declared before database, so it is built first and its path exists when the database
    // file is opened inside it; the main tables are created at once.
    Kitchen() : database(Database::open(dir.filePath("BG.mdb"))) { Schema::createMainTables(database); }
    // Wraps a database that is already open. dir is still created but holds nothing.
    explicit Kitchen(Database main) : database(std::move(main)) {}

    // Creates the card's line table and writes one row per line. Only name, gross, net and unit
    // are written, so the first field of each TechCardLine never reaches the table.
    void addCard(const QString& number, const std::vector<kitchen::TechCardLine>& lines)
    {
        database.createTable(kitchen::techCardLines(number));
        for (const kitchen::TechCardLine& line : lines)
            database.execute("INSERT INTO " + Database::docTable(number) + " (name, brutto, netto, ei) VALUES (?, ?, ?, ?)",
                             {line.name, line.gross, line.net, line.unit});
    }

    QTemporaryDir dir;
    Database database;
};

// Builds lines "ПРОДУКТ 1" to "ПРОДУКТ count", each with gross i*10, net "5" and unit "кг"; count
// 3 gives grosses 10, 20 and 30, and count 0 gives no lines.
std::vector<kitchen::TechCardLine> linesOf(int count)
{
    std::vector<kitchen::TechCardLine> lines;
    for (int i = 1; i <= count; ++i)
        lines.push_back({0, QStringLiteral("ПРОДУКТ %1").arg(i), QStringLiteral("%1").arg(i * 10), "5", "кг"});
    return lines;
}

// Every card shares one number, date, dish, recipe number and yield. The default technology "-" is
// the text the layout tests expect on the first technology line.
TechCardPrint cardOf(std::vector<kitchen::TechCardLine> lines, const QString& technology = "-")
{
    return TechCardPrint{.number = "ТК00001",
                    .date = Date::fromYmd(2007, 3, 5),
                    .dish = "БОРЩ",
                    .recipeNumber = "110/1996",
                    .yield = "250",
                    .technology = technology,
                    .lines = std::move(lines)};
}

// Sets the global organisation and department names for the life of the object and clears them
// when it is destroyed, so the names do not leak into later tests.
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

RecordedJob blankCard()
{
    return recordedJob([](PrintJob& job) { PrintTechCardBlank(job); });
}

// The lambda captures card by reference, so card must outlive every call of the lambda.
RecordedJob filledCard(const TechCardPrint& card)
{
    return recordedJob([&](PrintJob& job) { printTechCard(job, card); });
}

// A text of `size` letters "а" with blanks at the given 1-based positions.
QString textWithBlanks(int size, std::initializer_list<int> blanks, QChar letter = u'а')
{
    // For example, textWithBlanks(5, {2, 4}) gives "а а а". Positions count from 1, so each one is
    // lowered by one before indexing.
    QString text(size, letter);
    for (int position : blanks)
        text[position - 1] = u' ';
    return text;
}

}

// Runs one set of header checks on a blank job and on a filled job, because both modes share the
// same header.
TEST(TechCardForm, HeaderOfBothModes)
{
    const SettingsNames names;
    for (bool filled : {false, true}) {
        SCOPED_TRACE(filled ? "filled" : "blank");
        const RecordedJob job = filled ? filledCard(cardOf(linesOf(3))) : blankCard();
        // The header, a three-line table and the closing all fit on one page in both modes.
        ASSERT_EQ(job.pages.size(), 1u);
        EXPECT_EQ(job.orientation, 1);
        // Every place below is given in the layout's notation: a row, a column or column range,
        // and a font size with optional flags, which at() compares against the recorded marks.
        const RecordedLayout layout(job, BodyPitch15);
        struct Text {
            const char* text;
            const char* at;
        } texts[] = {
            {"Организация", "row 1 L 4 FS 10"},
            {"наименование, адрес, телефон, факс", "row 2 C 15-80 FS 6"},
            {"Структурное подразделение", "row 3 L 4 FS 10"},
            {"УТВЕРЖДАЮ :", "row 5 R 91 FS 10"},
            {"Руководитель", "row 6 R 91 FS 10"},
            {"Номер документа", "row 8 C 40-51 FS 8"},
            {"Дата составления", "row 8 C 51-65 FS 8"},
            {"должность", "row 8 C 70-96 FS 6"},
            {"ТЕХНОЛОГИЧЕСКАЯ КАРТА", "row 9 R 37 FS 13 B"},
            {"подпись", "row 10 C 70-79 FS 6"},
            {"расшифровка подписи", "row 10 C 81-96 FS 6"},
            {"\"", "row 11 L 70 FS 10"},
            {"20      г.", "row 11 R 96 FS 10"},
            {"Наименование блюда", "row 12 L 4 FS 10"},
            {"Номер по сборнику рецептур (ТТК,СТП)", "row 13 L 4 FS 10"},
            {"Продукты", "row 15 C 7-48 FS 9"},
            {"№", "row 16 C 4-7 FS 9"},
            {"100 порций", "row 16 C 80-96 FS 9"},
            {"п/п", "row 17 C 4-7 FS 9"},
            {"9", "row 18 C 88-96 FS 9"},
        };
        // Each label must be found at its own place; at() returns false when the text is missing
        // or sits elsewhere.
        for (const Text& t : texts)
            EXPECT_TRUE(at(layout, t.text, t.at));
        // The last argument picks a later occurrence of the same text. The second quote mark sits
        // at column 75, and the third "нетто" sits in the last column pair.
        EXPECT_TRUE(at(layout, "\"", "row 11 L 75 FS 10", 1));
        EXPECT_TRUE(at(layout, "нетто", "row 17 C 88-96 FS 9", 2));
        // The norms heading is the one text in the header that differs by mode: the filled card
        // prints kilograms, the blank prints grams.
        EXPECT_TRUE(at(layout, filled ? "НОРМЫ РАСХОДА СЫРЬЯ (кг.)" : "НОРМЫ РАСХОДА СЫРЬЯ (в граммах)",
                       "row 15 C 48-96 FS 9"));
        // The rule under row 19 closes the column header and is drawn at width 5; all the other
        // rules are drawn at width 1.
        for (const char* rule : {"rule 15-80 row 2 DW 1", "rule 25-80 row 4 DW 1", "rule 40-65 row 8 DW 1",
                                 "rule 70-96 row 8 DW 1", "rule 51 rows 8-9 DW 1", "rule 40-65 row 9 DW 1",
                                 "rule 55 rows 9-10 DW 1", "rule 40-65 row 10 DW 1", "rule 70-79 row 10 DW 1",
                                 "rule 81-96 row 10 DW 1", "rule 70-96 row 12 DW 1", "rule 20-80 row 13 DW 1",
                                 "rule 34-80 row 14 DW 1", "rule 4-96 row 15 DW 1", "rule 7-96 row 16 DW 1",
                                 "rule 48-96 row 17 DW 1", "rule 4-96 row 18 DW 1", "rule 4-96 row 19 DW 5"})
            EXPECT_TRUE(layout.hasRule(rule)) << rule;
        // The table is open at both sides.
        for (const LaidRule& rule : layout.rules())
            if (rule.x1 == rule.x2)
                EXPECT_TRUE(rule.x1 > 4.5 && rule.x1 < 95.5) << rule.notation().toStdString();
        // Values appear only on a filled card, each one to the right of its label on the same row.
        if (filled) {
            EXPECT_TRUE(at(layout, "ООО РОМАШКА", "row 1 L 16 FS 10 B I"));
            EXPECT_TRUE(at(layout, "СТОЛОВАЯ", "row 3 L 26 FS 10 B I"));
            EXPECT_TRUE(at(layout, "БОРЩ", "row 12 L 21 FS 10 I"));
            EXPECT_TRUE(at(layout, "110/1996", "row 13 L 35 FS 10 I"));
        }
    }
}

TEST(TechCardForm, DateCellsAndNumberOfACardBegunOnTheFifthOfMarch)
{
    // A card with no lines still prints its number and date. The day, month and year go into three
    // separate cells of row 9, under the labels of row 8.
    const RecordedLayout layout(filledCard(cardOf({})), BodyPitch15);
    EXPECT_TRUE(at(layout, "ТК00001", "row 9 C 40-51 FS 9"));
    EXPECT_TRUE(at(layout, "05", "row 9 C 51-55 FS 9"));
    EXPECT_TRUE(at(layout, "03", "row 9 C 55-59 FS 9"));
    EXPECT_TRUE(at(layout, "2007", "row 9 C 59-65 FS 9"));
}

// Removing the filled values from the filled header must leave exactly the blank header, with the
// same texts, places and rules.
TEST(TechCardForm, FilledHeaderLessItsValuesIsTheBlanksHeader)
{
    const SettingsNames names;
    // These are the texts a filled card adds to rows 1 to 14; they are dropped before the headers
    // are compared.
    const QStringList values = {"ООО РОМАШКА", "СТОЛОВАЯ", "ТК00001", "05", "03", "2007", "БОРЩ", "110/1996"};
    using Marks = std::multiset<QString>;
    // Rows 1 to 14: everything above the raw-material table.
    const auto headerMarks = [&](const RecordedJob& job) {
        const RecordedLayout layout(job, BodyPitch15);
        // The marks are grouped by page in multisets, so a duplicated mark, or a mark that moved
        // to another page, makes the maps differ.
        std::map<int, Marks> pages;
        // A text is described by its content together with its place, so a label that moved would
        // no longer match.
        for (const LaidText& text : layout.texts())
            if (text.row < 14.5 && !values.contains(text.text))
                pages[text.page].insert(text.text + " " + text.describe());
        // A rule counts when either end lies in the header. Vertical rules that start there are
        // kept even though they run lower.
        for (const LaidRule& rule : layout.rules())
            if (std::min(rule.row1, rule.row2) < 14.5)
                pages[rule.page].insert(rule.notation());
        return pages;
    };
    const std::map<int, Marks> blank = headerMarks(blankCard());
    const std::map<int, Marks> filled = headerMarks(filledCard(cardOf(linesOf(3))));
    ASSERT_EQ(blank.size(), 1u);
    // The map comparison checks the page keys and every mark count together.
    EXPECT_EQ(filled, blank);
    EXPECT_EQ(blank.at(1).size(), 16u + 19u);  // texts and rules
}

TEST(TechCardForm, NormsOfOneTenAndAHundredPortions)
{
    // Each case gives one product line in its unit. The six cells are gross and net for 1, 10 and
    // 100 portions.
    struct Case {
        const char* unit;
        const char* brutto;
        const char* netto;
        std::vector<QString> cells;  // gross and net of 1, 10 and 100 portions
        bool numbers;                // kilograms, printed as numbers
    } cases[] = {
        {"кг", "125", "100", {"0,125", "0,1", "1,25", "1", "12,5", "10"}, true},
        {"кг", "12.5", "12.5", {"0,0125", "0,0125", "0,125", "0,125", "1,25", "1,25"}, true},
        {"шт", "2", "2", {"2шт", "2шт", "20шт", "20шт", "200шт", "200шт"}, false},
        {"шт", "0.5", "0.5", {"0,5шт", "0,5шт", "5шт", "5шт", "50шт", "50шт"}, false},
        {"бан", "150", "150", {"0,15", "0,15", "1,5", "1,5", "15", "15"}, true},
        {"ШТ", "2", "2", {"0,002", "0,002", "0,02", "0,02", "0,2", "0,2"}, true},
        {"шт", "abc", "abc", {"0шт", "0шт", "0шт", "0шт", "0шт", "0шт"}, false},
        {"кг", "abc", "", {"0", "0", "0", "0", "0", "0"}, true},
    };
    // These are the left edges of the six norm cells, 8 columns apart from 48.2.
    const double xs[] = {48.2, 56.2, 64.2, 72.2, 80.2, 88.2};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.unit) + " " + c.brutto);
        const RecordedLayout layout(
            filledCard(cardOf({{0, "ЛУК", "1", "1", "кг"}, {0, "ПРОДУКТ", c.brutto, c.netto, c.unit}})), BodyPitch15);
        EXPECT_TRUE(at(layout, " 2 ", "row 20 C 4-7 number FS 8"));
        EXPECT_TRUE(at(layout, "ПРОДУКТ", "row 20 L 8 FS 8"));
        for (size_t i = 0; i < 6; ++i) {
            // Kilogram cells are padded with one blank on each side; piece cells are printed bare.
            const QString text = c.numbers ? ' ' + c.cells[i] + ' ' : c.cells[i];
            const std::vector<LaidText> found = layout.find(text);
            // Matching by row, left edge and font size picks the right cell, because the same text
            // such as "2шт" appears in more than one cell.
            const bool placed = std::any_of(found.begin(), found.end(), [&](const LaidText& t) {
                return std::abs(t.row - 20) < 0.005 && std::abs(t.left - xs[i]) < 0.005 && t.font.size == 8;
            });
            EXPECT_TRUE(placed) << c.cells[i].toStdString() << " at L " << xs[i];
        }
    }
}

TEST(TechCardForm, ALongProductNameEndsAtTheCodeColumn)
{
    const QString name = QStringLiteral("ШОКОЛАД МОЛОЧНЫЙ С ФУНДУКОМ 90 ГРАММ ВЕСОВОЙ");
    // This name is too long for the product column at the usual size.
    const RecordedLayout layout(filledCard(cardOf({{0, name, "100", "90", "кг"}})), BodyPitch15);
    const std::vector<LaidText> found = layout.find(name);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_NEAR(found[0].left, 8, 0.005);
    EXPECT_LE(found[0].right, 43.005);  // the code column is 43 to 48
    // The name is fitted by shrinking its font below the size 8 that ordinary lines use, not by
    // cutting it.
    EXPECT_LT(found[0].font.size, 8.f);
}

TEST(TechCardForm, TableRowsYieldAndClosingByNumberOfLines)
{
    // Line n sits on row 18 + n, and the table always has at least 25 rows. The rule closing the
    // table is therefore at 19 + max(lines, 25): 44 for up to 25 lines, 46 for 27, 49 for 30. The
    // signature comes 17 rows below the yield, 61 or 63 here. For 30 lines it would land on row
    // 66, so it moves to row 3 of a second page.
    struct Case {
        int lines;
        int lastBodyRule;  // the rule under the table's last row
        int yieldRow;
        int signaturePage;
        int signatureRow;  // "Составил "; the footer three rows lower
    } cases[] = {{0, 44, 44, 1, 61}, {3, 44, 44, 1, 61}, {25, 44, 44, 1, 61}, {27, 46, 46, 1, 63},
                 {30, 49, 49, 2, 3}};  // a page of its own: under the line naming the card
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        const RecordedJob job = filledCard(cardOf(linesOf(c.lines)));
        // The number of pages shows whether the closing stayed on page 1.
        ASSERT_EQ(int(job.pages.size()), c.signaturePage);
        const RecordedLayout layout(job, BodyPitch15);
        // Only the rules of page 1 are checked here; the table, yield and technology all stay on
        // page 1 in every case.
        const QStringList rules = layout.ruleNotations(1);
        for (int row = 20; row <= c.lastBodyRule; ++row)
            EXPECT_TRUE(rules.contains(QStringLiteral("rule 4-96 row %1 DW 1").arg(row))) << row;
        // Every table row has its borders, filled or padded.
        EXPECT_EQ(rules.filter(QRegularExpression("^rule 43 rows ")).size(), 3 + std::max(c.lines, 25));
        if (c.lines > 0) {
            // The last line's number, padded with blanks, sits on row 18 + lines, which checks
            // that no row is skipped or repeated.
            EXPECT_TRUE(at(layout, QStringLiteral(" %1 ").arg(c.lines),
                           QStringLiteral("row %1 C 4-7 number FS 8").arg(18 + c.lines)));
        }
        // The yield row sits on the rule that closes the table, so every later row is counted from
        // it.
        const int y = c.yieldRow;
        EXPECT_TRUE(at(layout, "Выход одного блюда в готовом виде (грамм)", QStringLiteral("row %1 R 55 FS 10 B").arg(y)));
        EXPECT_TRUE(at(layout, "250", QStringLiteral("row %1 C 56-64 FS 10 B").arg(y)));
        // In the yield row the fourth "Х" fills the last column.
        EXPECT_TRUE(at(layout, "Х", QStringLiteral("row %1 C 88-96 FS 10 B").arg(y), 3));
        EXPECT_TRUE(layout.hasRule(QStringLiteral("rule 56 rows %1-%2 DW 1").arg(y).arg(y + 1)));
        EXPECT_TRUE(layout.hasRule(QStringLiteral("rule 56-96 row %1 DW 1").arg(y + 1)));
        // The technology heading comes two rows below the yield, and its first text line two rows
        // after the heading.
        EXPECT_TRUE(at(layout, "Краткая технология приготовления блюда :", QStringLiteral("row %1 L 4 FS 11 B").arg(y + 2)));
        EXPECT_TRUE(at(layout, "-", QStringLiteral("row %1 L 5 FS 11 I").arg(y + 4)));
        // Twelve writing rules follow the text, and the row after them must stay empty.
        for (int row = y + 5; row <= y + 16; ++row)
            EXPECT_TRUE(rules.contains(QStringLiteral("rule 4-96 row %1 DW 1").arg(row))) << row;
        EXPECT_FALSE(rules.contains(QStringLiteral("rule 4-96 row %1 DW 1").arg(y + 17)));
        // The signature label, the rule under it and the footer are placed relative to each other:
        // the rule one row down and the footer three rows down.
        const int w = c.signatureRow;
        const QString page = QStringLiteral("page %1 ").arg(c.signaturePage);
        EXPECT_TRUE(at(layout, "Составил ", page + QStringLiteral("row %1 L 4 FS 10").arg(w)));
        EXPECT_TRUE(layout.hasRule(QStringLiteral("rule 60-85 row %1 DW 1").arg(w + 1), c.signaturePage));
        EXPECT_TRUE(at(layout, "расшифровка подписи", page + QStringLiteral("row %1 C 60-85 FS 6").arg(w + 1), 1));
        EXPECT_TRUE(at(layout, FooterLine(), page + QStringLiteral("row %1 R 96 FS 6 B I").arg(w + 3)));
    }
}

TEST(TechCardForm, BlankHasTwentyFiveRowsFourteenWritingLinesAndItsOwnLabels)
{
    // The blank has its own closing layout: 25 rows, the yield at row 44, the technology label at
    // row 46, fourteen writing rules, and the signature at row 62.
    const RecordedJob job = blankCard();
    ASSERT_EQ(job.pages.size(), 1u);
    const RecordedLayout layout(job, BodyPitch15);
    // 25 padded rows plus three give 28 vertical rules at column 43.
    EXPECT_TRUE(layout.ruleNotations().filter(QRegularExpression("^rule 43 rows ")).size() == 3 + 25);
    EXPECT_TRUE(at(layout, "Выход одного блюда в готовом виде", "row 44 R 56 FS 9 B"));
    EXPECT_TRUE(at(layout, "Х", "row 44 C 64-72 FS 9 B"));
    EXPECT_TRUE(at(layout, "Краткая технология приготовления :", "row 46 L 4 FS 9"));
    // This rule is drawn after the technology label, where the text is written by hand.
    EXPECT_TRUE(layout.hasRule("rule 33-96 row 47 DW 1"));
    for (int row = 48; row <= 61; ++row)
        EXPECT_TRUE(layout.hasRule(QStringLiteral("rule 4-96 row %1 DW 1").arg(row))) << row;
    EXPECT_FALSE(layout.hasRule("rule 4-96 row 62 DW 1"));
    EXPECT_TRUE(at(layout, "Составил ", "row 62 L 4 FS 9"));
    EXPECT_TRUE(at(layout, "должность", "row 63 C 15-35 FS 6", 1));
    EXPECT_TRUE(at(layout, FooterLine(), "row 65 R 96 FS 6 B I"));
    // Nothing of a card's own: no line number, value or yield.
    EXPECT_TRUE(layout.find(" 1 ").empty());
}

TEST(TechCardForm, TechnologyTextCutIntoLines)
{
    const QString a87(87, u'а'), a88(88, u'а'), a89(89, u'а');
    // Each case checks how TechTextWrap splits a text with a width function of letters times
    // perLetter. With 0.5 per letter only the cutting by characters shows, so up to 89 characters
    // stay on one line.
    struct Case {
        const char* name;
        QString text;
        QStringList lines;
        double perLetter = 0.5;  // narrow letters: every line the usual cut gives fits the page
    } cases[] = {
        {"dash", "-", {"-"}},
        {"empty", "", {""}},
        {"89 characters", a89, {a89}},
        {"90 characters", a88 + " б", {a88, "б"}},
        {"blank at 88", a87 + " " + QString(10, u'б'), {a87, QString(10, u'б')}},
        {"first late blank at 95", textWithBlanks(100, {80, 87, 95}),
         {textWithBlanks(94, {80, 87}), QString(5, u'а')}},
        {"CR LF CR LF", a87 + "\r\n\r\nб", {a87, " б"}},
        {"LF LF", a87 + "\n\nб", {a87, " б"}},
        {"only late blank is the last", a89 + " ", {a89, ""}},
        {"200-character word", QString(200, u'а'), {QString(182, u'а'), QString(18, u'а')}},
        {"Part's cut past 96", textWithBlanks(105, {80, 95}), {QString(79, u'а'), textWithBlanks(25, {15})}, 1.0},
        {"short text too wide", textWithBlanks(89, {50}), {QString(49, u'а'), QString(39, u'а')}, 1.5},
        {"wide word", QString(70, u'а'), {QString(60, u'а'), QString(10, u'а')}, 1.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The width function is given per line, so the wrap can measure each candidate line before
        // taking it.
        const QStringList lines =
            TechTextWrap(c.text, [&](const QString& line) { return line.size() * c.perLetter; });
        EXPECT_EQ(lines, c.lines) << lines.join("|").toStdString();
    }
}

TEST(TechCardForm, TechnologyLinesMoveTheSignatureAndFooterDown)
{
    // Words of ten letters: every cut takes 88 characters, so 1200 make 14 lines.
    QString text;
    // The text is built from words of ten letters and then cut to exactly 1200 characters.
    while (text.size() < 1200)
        text += QString(10, u'а') + ' ';
    text = text.left(1200);
    const RecordedJob job = filledCard(cardOf(linesOf(3), text));
    ASSERT_EQ(job.pages.size(), 1u);
    const RecordedLayout layout(job, BodyPitch15);
    int lines = 0;
    // The technology lines are the only italic, non-bold texts whose left edge is at column 5.
    for (const LaidText& t : layout.texts())
        lines += t.font.italic && !t.font.bold && t.left > 4.9 && t.left < 5.1;
    ASSERT_EQ(lines, 14);
    // Fourteen lines instead of the single "-" line push the signature from row 61 to row 63, and
    // the footer follows three rows lower.
    EXPECT_TRUE(at(layout, "Составил ", "row 63 L 4 FS 10"));
    EXPECT_TRUE(at(layout, FooterLine(), "row 66 R 96 FS 6 B I"));
}

TEST(TechCardForm, LongTechnologyGoesOnOverASecondPage)
{
    QString text;
    while (text.size() < 1200)
        text += QStringLiteral("Нарезать мелко, ");
    text = text.left(1200);
    // Forty lines fill rows 19 to 58, which leaves room for only three technology lines on page 1.
    const RecordedJob job = filledCard(cardOf(linesOf(40), text));
    ASSERT_EQ(job.pages.size(), 2u);
    const RecordedLayout layout(job, BodyPitch15);
    EXPECT_TRUE(at(layout, " 40 ", "page 1 row 58 C 4-7 number FS 8"));
    EXPECT_TRUE(at(layout, "250", "page 1 row 59 C 56-64 FS 10 B"));
    EXPECT_TRUE(at(layout, "Краткая технология приготовления блюда :", "page 1 row 61 L 4 FS 11 B"));
    // The text's lines: three on the first page down to row 65, the rest from row 3 under the
    // line that names the card.
    std::vector<LaidText> lines;
    for (const LaidText& t : layout.texts())
        if (t.font.italic && !t.font.bold && std::abs(t.left - 5) < 0.005)
            lines.push_back(t);
    // The expected lines are wrapped with the printout's own font, measured in hundredths of the
    // printable width to match the 0 to 100 column grid. The count then matches what was printed.
    const QStringList wrapped = TechTextWrap(text, [](const QString& line) {
        Printer& p = Printer::instance();
        p.setFontSize(11);
        p.setFontItalic(true);
        p.setFontBold(false);
        return double(p.TextWidth(line)) / (double(a4PrintableArea(1).width()) * 0.01);
    });
    ASSERT_EQ(lines.size(), size_t(wrapped.size()));
    ASSERT_GE(lines.size(), 13u);
    EXPECT_EQ(lines[0].page, 1);
    EXPECT_NEAR(lines[0].row, 63, 0.005);
    EXPECT_NEAR(lines[2].row, 65, 0.005);
    EXPECT_EQ(lines[3].page, 2);
    EXPECT_NEAR(lines[3].row, 3, 0.005);
    // The second page begins with a caption naming the card and its sheet number. The technology
    // continues under it.
    EXPECT_TRUE(at(layout, "Технологическая карта № ТК00001 от 05.03.2007", "page 2 row 2 L 4 FS 9"));
    EXPECT_TRUE(at(layout, "Лист 2", "page 2 row 2 R 96 FS 9"));
    // Line index 3 sits on row 3 of page 2, so each later line k sits on row k and the last line
    // on row size - 1.
    const int last = int(lines.size()) - 4 + 3;  // the last line's row on the second page
    EXPECT_TRUE(at(layout, "Составил ", QStringLiteral("page 2 row %1 L 4 FS 10").arg(last + 2)));
    EXPECT_TRUE(at(layout, FooterLine(), QStringLiteral("page 2 row %1 R 96 FS 6 B I").arg(last + 5)));
    // No mark may fall below row 66, where each row is taken as 0.015 of the job's scale height
    // and half a unit is allowed for rounding.
    for (const RecordedPage& page : job.pages)
        for (const PrintMark& mark : page.marks)
            EXPECT_LE(std::max(mark.y1, mark.y2), job.scaleHeight * 0.015 * 66 + 0.5) << mark.text.toStdString();
}

TEST(TechCardForm, TableRowsPastRow65GoOnUnderTheRepeatedColumnHeader)
{
    const RecordedJob job = filledCard(cardOf(linesOf(50)));
    ASSERT_EQ(job.pages.size(), 2u);
    const RecordedLayout layout(job, BodyPitch15);
    EXPECT_TRUE(at(layout, " 47 ", "page 1 row 65 C 4-7 number FS 8"));
    EXPECT_TRUE(layout.hasRule("rule 4-96 row 66 DW 1", 1));
    // Page 2 repeats the column header on rows 3 to 6 and closes it with a width-5 rule on row 7.
    // The lines continue from row 7, and the yield and closing follow as on a single page.
    EXPECT_TRUE(at(layout, "Продукты", "page 2 row 3 C 7-48 FS 9", 1));
    EXPECT_TRUE(at(layout, "НОРМЫ РАСХОДА СЫРЬЯ (кг.)", "page 2 row 3 C 48-96 FS 9", 1));
    EXPECT_TRUE(at(layout, "9", "page 2 row 6 C 88-96 FS 9", 1));
    EXPECT_TRUE(layout.hasRule("rule 4-96 row 7 DW 5", 2));
    EXPECT_TRUE(at(layout, " 48 ", "page 2 row 7 C 4-7 number FS 8"));
    EXPECT_TRUE(at(layout, " 50 ", "page 2 row 9 C 4-7 number FS 8"));
    EXPECT_TRUE(at(layout, "250", "page 2 row 10 C 56-64 FS 10 B"));
    EXPECT_TRUE(at(layout, "Составил ", "page 2 row 27 L 4 FS 10"));
    EXPECT_TRUE(at(layout, FooterLine(), "page 2 row 30 R 96 FS 6 B I"));
}

TEST(TechCardForm, PdfHoldsTitleDishAndSignature)
{
    ScopedPrinters printers;
    // pdfText runs the print on a PDF printer chosen by index and returns the text taken from the
    // file.
    const QString text = PrintoutsSupport::pdfText([&](int printerIndex) {
        PrintJob job(PrintoutsSupport::onPrinter(printerIndex));
        printTechCard(job, cardOf(linesOf(3)));
    });
    ASSERT_FALSE(text.isEmpty());
    EXPECT_TRUE(text.contains("ТЕХНОЛОГИЧЕСКАЯ КАРТА")) << text.toStdString();
    EXPECT_TRUE(text.contains("БОРЩ")) << text.toStdString();
    EXPECT_TRUE(text.contains("Составил")) << text.toStdString();
}

namespace {

// The technological cards window as the print sees it: the number it shows
// and its boxes.
class CardWindow : public Form {
public:
    Label* Number = new Label(this);
    // These are the values the installed reader returns, read at the moment the card is printed.
    TechCardWindowValues boxes;
};

class TechCardThroughTheDialog : public PrintoutsSupport::ThroughTheDialog<::testing::Test> {
protected:
    void SetUp() override
    {
        Модуль3::CreateSettingsStore();
        Модуль3::CreateMainDatabase();
        Kitchen kitchen(mainDatabase());
        // The card's lines are added only when their table does not already exist in the main
        // database.
        if (!kitchen.database.tableExists("ТК09071"))
            kitchen.addCard("ТК09071", {{0, "СВЕКЛА", "125", "100", "кг"}, {0, "ЯЙЦО", "1", "1", "шт"}});
        window = Forms::get<CardWindow>();
        window->Number->setCaption("ТК09071");
        window->boxes = {.date = "05.03.2007", .dish = "ВИНЕГРЕТ", .recipeNumber = "12", .yield = "150",
                         .technology = "Нарезать кубиками."};
        // The reader returns window->boxes as they stand when printing starts, so a test that
        // changes the boxes after SetUp changes what prints.
        setTechCardWindowReader([this] { return window->boxes; });
    }
    void TearDown() override
    {
        // The reader is cleared before the fixture is torn down, so no later print can call into
        // this fixture's window.
        setTechCardWindowReader({});
        ThroughTheDialog::TearDown();
    }

    // Opens the print request dialog for the technological card with this window. The callback
    // supplies the number shown in the window, and the first list entry is selected before the
    // dialog is returned.
    Form4* requestCard()
    {
        Form4* dialog = PrintRequest(DocumentKeys::TechCard, window, [this] { return window->Number->Caption(); });
        dialog->List1->setListIndex(0);
        return dialog;
    }

    ScopedPrinters printers;
    CardWindow* window = nullptr;
};

}

TEST_F(TechCardThroughTheDialog, PrintsTheShownCardWithItsBoxesAsTheyStand)
{
    window->boxes.dish = "ВИНЕГРЕТ ОВОЩНОЙ";  // typed, not applied
    Form4* dialog = requestCard();
    dialog->Command1_Click();
    EXPECT_FALSE(dialog->isLoaded());
    ASSERT_EQ(printers.recorder().jobs.size(), 1u);
    // The dialog's single recorded job is laid out like the jobs printed directly.
    const RecordedLayout layout(printers.recorder().jobs[0], BodyPitch15);
    EXPECT_TRUE(at(layout, "ТК09071", "row 9 C 40-51 FS 9"));
    EXPECT_TRUE(at(layout, "ВИНЕГРЕТ ОВОЩНОЙ", "row 12 L 21 FS 10 I"));
    EXPECT_TRUE(at(layout, "СВЕКЛА", "row 19 L 8 FS 8"));
    // The egg line, second in the table, prints its count with "шт" in the first norm cell.
    EXPECT_TRUE(at(layout, "1шт", "row 20 L 48.2 FS 8"));
    // One line of technology sits four rows below the yield at row 44.
    EXPECT_TRUE(at(layout, "Нарезать кубиками.", "row 48 L 5 FS 11 I"));
}

TEST_F(TechCardThroughTheDialog, DateThatIsNotADayIsRefusedBeforeTheJob)
{
    window->boxes.date = "31.02.2007";
    Form4* dialog = requestCard();
    {
        // The script answers the one expected message box with vbOK. Its block ends before the
        // second click, which expects no box.
        MsgBoxScript boxes;
        boxes.expect(vbOK);
        dialog->Command1_Click();
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.last().prompt, "Неверный формат даты !");
        EXPECT_EQ(boxes.last().title, "ОШИБКА ВВОДА ДАННЫХ");
        EXPECT_EQ(boxes.last().icon, vbExclamation);
    }
    // The wrong date is refused before any job opens, and the dialog stays loaded so the date can
    // be corrected.
    EXPECT_TRUE(printers.recorder().jobs.empty());
    EXPECT_FALSE(Printer::instance().jobOpen());
    EXPECT_TRUE(dialog->isLoaded());

    // Mended in the window, the same dialog prints.
    window->boxes.date = "28.02.2007";
    dialog->Command1_Click();
    EXPECT_EQ(printers.recorder().jobs.size(), 1u);
}

TEST_F(TechCardThroughTheDialog, MissingLineTableTakesThePrintErrorPath)
{
    // No line table exists for this number, so reading the lines fails and the print error box is
    // shown instead of a job.
    window->Number->setCaption("ТК09099");
    Form4* dialog = requestCard();
    MsgBoxScript boxes;
    boxes.expect(vbOK);
    dialog->Command1_Click();
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.last().title, "ОШИБКА ПЕЧАТИ");
    EXPECT_TRUE(printers.recorder().jobs.empty());
    EXPECT_TRUE(dialog->isLoaded());
}

TEST(TechCardForm, BothKeysAreRegistered)
{
    // The card can be found by either key, with or without the number sign.
    EXPECT_NE(findRoutine("Технологическая карта №"), nullptr);
    EXPECT_NE(findRoutine("Технологическая карта"), nullptr);
}
