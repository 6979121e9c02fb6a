/*
 * Checks the printed withdrawal sheet: the blank form's marks, where a filled sheet puts its
 * values, the move to further pages after twenty-five lines, the shrinking of long values, totals
 * in words, and refusals that come before any job is opened. Each test records a job through
 * recordedJob or the print dialog, reads it as a RecordedLayout at BodyPitch15 and asks for texts
 * and rules by notation, such as "row 24 L 66.3 FS 8" for a left edge at 66.3 in size 8 or "rule
 * 4-96 row 49 DW 1" for a thin full-width rule. In-memory sheets come from sheetOf and print
 * through printWithdrawalSheet. Stored ones go into a scratch database through Kitchen::addSheet
 * and print through printStoredWithdrawalSheet.
 */
#include "printouts_support.h"

#include "app/modules.h"
#include "platform/msgbox.h"
#include "print/dispatcher.h"
#include "print/forms/op6.h"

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
using PrintoutsSupport::rub;

// A main database with withdrawal sheet line tables made as the sheet window makes them.
class Kitchen : public PrintoutsSupport::ScratchMainDatabase {
public:
    // Creates the sheet's line table under its number with the sheet window's columns, kol as text
    // of at most four characters. It then inserts the lines one by one in the order given; every
    // line names card КК00001.
    void addSheet(const QString& number, const std::vector<WithdrawalSheetLine>& lines)
    {
        database.createTable({number,
                              {{"id", FieldType::Long, 0, true},
                               {"vnum", FieldType::Text, 10},
                               {"name", FieldType::Text, 30},
                               {"kol", FieldType::Text, 4},
                               {"cena", FieldType::Currency},
                               {"summa", FieldType::Currency},
                               {"cena1", FieldType::Currency},
                               {"summa1", FieldType::Currency}}});
        for (const WithdrawalSheetLine& line : lines)
            database.execute("INSERT INTO " + Database::docTable(number)
                                 + " (vnum, name, kol, cena, summa, cena1, summa1) VALUES (?, ?, ?, ?, ?, ?, ?)",
                             {QString("КК00001"), line.name, line.kol, line.cena, line.summa, line.cena1,
                              line.summa1});
    }
};

// Builds count lines named БЛЮДО 1 upward, each 5 portions at 12,50 for 62,50 and at 20,00 for
// 100,00. So n lines total n × 62,50 and n × 100,00, which is 1875,00 and 3000,00 for 30.
std::vector<WithdrawalSheetLine> dishes(int count)
{
    std::vector<WithdrawalSheetLine> lines;
    for (int i = 1; i <= count; ++i)
        lines.push_back({QStringLiteral("БЛЮДО %1").arg(i), "5", rub("12.5"), rub("62.5"), rub("20"), rub("100")});
    return lines;
}

// The totals are fixed strings printed as given, not sums of the lines: twenty-five lines would
// add to 1562,50, yet the sheet prints 1234,50.
WithdrawalSheetPrint sheetOf(int count)
{
    return {.number = "ЗЛ00007",
            .date = Date::fromYmd(2007, 3, 5),
            .receivingUnit = "БАР",
            .person = "ИВАНОВА Е.А.",
            .totalAccounting = "1234,50",
            .totalSale = "2000,00",
            .lines = dishes(count)};
}

RecordedJob filledSheet(const WithdrawalSheetPrint& sheet)
{
    return recordedJob([&](PrintJob& job) { printWithdrawalSheet(job, sheet); });
}

RecordedJob blankSheet()
{
    return recordedJob([](PrintJob& job) { PrintWithdrawalSheetBlank(job); });
}

// A one-character string built from its code point; the blank prints it in the two price cells of
// the ИТОГО row, where the tests look for it.
const QString Ha = QString(QChar(0x0425));

}

// The blank is a single page. The checks walk it from the header through the column head,
// twenty-five empty line rows, and the signature and words blocks, down to the footer.
TEST(WithdrawalSheetForm, BlankLayout)
{
    const RecordedJob job = blankSheet();
    ASSERT_EQ(job.pages.size(), 1u);
    const RecordedLayout layout(job, BodyPitch15);
    EXPECT_TRUE(at(layout, "0330506", "row 4 C 86-96 FS 9 B"));
    EXPECT_TRUE(at(layout, "ДНЕВНОЙ ЗАБОРНЫЙ ЛИСТ", "row 14 R 48 FS 11 B"));
    EXPECT_TRUE(at(layout, "Материально ответственное лицо", "row 16 L 4 FS 10"));
    EXPECT_TRUE(layout.hasRule("rule 50-96 row 17 DW 3"));
    EXPECT_TRUE(at(layout, "фамилия, имя, отчество", "row 17 C 50-96 FS 6"));
    EXPECT_TRUE(at(layout, "Гл.(старший) бухгалтер", "row 18 L 56 FS 10"));
    // Five signature lines on row 19 at width 3; the caption under the last of them is the second
    // "расшифровка подписи", hence occurrence 1.
    for (const char* rule : {"rule 15-27 row 19 DW 3", "rule 29-37 row 19 DW 3", "rule 39-55 row 19 DW 3",
                             "rule 73-81 row 19 DW 3", "rule 82-96 row 19 DW 3"})
        EXPECT_TRUE(layout.hasRule(rule)) << rule;
    EXPECT_TRUE(at(layout, "расшифровка подписи", "row 19 C 82-96 FS 6", 1));

    // The head: rows 20 to 23 thin, the heavy rule on row 24.
    for (const char* rule : {"rule 4-96 row 20 DW 1", "rule 32 rows 20-21 DW 1", "rule 4-54 row 21 DW 1",
                             "rule 60-90 row 21 DW 1", "rule 42-54 row 22 DW 1", "rule 66-90 row 22 DW 1",
                             "rule 44 rows 22-23 DW 1", "rule 4-96 row 23 DW 1", "rule 90 rows 23-24 DW 1",
                             "rule 4-96 row 24 DW 5"})
        EXPECT_TRUE(layout.hasRule(rule)) << rule;
    // The split at column 44 starts on row 22, not above it.
    EXPECT_FALSE(layout.hasRule("rule 44 rows 21-22 DW 1"));
    EXPECT_TRUE(at(layout, "Итого отпущено с учетом возврата", "row 20 C 60-90 FS 8"));
    EXPECT_TRUE(at(layout, "время отпуска ч.м.", "row 21 C 42-54 FS 8"));
    EXPECT_TRUE(at(layout, "чание", "row 22 C 90-96 FS 8"));
    // Edges of the seventeen numbered columns on row 23. Number n must sit centred in cell n, e.g.
    // 1 at (4 + 30) / 2 = 17 and 17 at (90 + 96) / 2 = 93.
    const double numberCells[][2] = {{4, 30},  {30, 32}, {32, 38}, {38, 42}, {42, 44}, {44, 46},
                                     {46, 48}, {48, 50}, {50, 52}, {52, 54}, {54, 60}, {60, 66},
                                     {66, 72}, {72, 78}, {78, 84}, {84, 90}, {90, 96}};
    for (int n = 1; n <= 17; ++n) {
        const std::vector<LaidText> found = layout.find(QString::number(n));
        EXPECT_TRUE(std::any_of(found.begin(), found.end(), [&](const LaidText& t) {
            return std::abs(t.row - 23) < 0.01 && t.font.size == 8
                   && std::abs(t.centre - (numberCells[n - 1][0] + numberCells[n - 1][1]) / 2) < 0.01;
        })) << n;
    }

    // Rows 25 to 49 each get a thin full-width rule, closing line rows 24 to 48; row 50 gets none,
    // and the column rule at 30 stops at row 49.
    const QStringList rules = layout.ruleNotations();
    for (int row = 25; row <= 49; ++row)
        EXPECT_TRUE(rules.contains(QStringLiteral("rule 4-96 row %1 DW 1").arg(row))) << row;
    EXPECT_FALSE(rules.contains("rule 4-96 row 50 DW 1"));
    EXPECT_TRUE(layout.hasRule("rule 30 rows 48-49 DW 1"));

    // In the ИТОГО row, the column rule at 42 runs on to row 50 where the one at 30 stops, and the
    // signature captions below it end at 41.
    EXPECT_TRUE(at(layout, "ИТОГО", "row 49 R 41 FS 8 B"));
    EXPECT_TRUE(at(layout, Ha, "row 49 C 66-72 FS 8 B"));
    EXPECT_TRUE(at(layout, Ha, "row 49 C 78-84 FS 8 B", 1));
    EXPECT_TRUE(layout.hasRule("rule 42 rows 49-50 DW 1"));
    EXPECT_FALSE(layout.hasRule("rule 30 rows 49-50 DW 1"));
    EXPECT_TRUE(layout.hasRule("rule 42-90 row 50 DW 1"));
    EXPECT_TRUE(at(layout, "Продукцию (изделия) сдал, подпись", "row 50 R 41 FS 8 B"));
    EXPECT_TRUE(at(layout, "Продукцию (изделия) получил, подпись", "row 51 R 41 FS 8 B"));
    EXPECT_TRUE(layout.hasRule("rule 42-66 row 52 DW 1"));
    EXPECT_FALSE(layout.hasRule("rule 72 rows 50-51 DW 1"));
    // The words block: portions in words on row 53, and the amount on row 55 between "на сумму"
    // and the руб and коп labels, which a filled sheet drops.
    EXPECT_TRUE(at(layout, "Всего за день", "row 53 L 4 FS 10"));
    EXPECT_TRUE(at(layout, "натуральных единиц", "row 53 R 96 FS 10"));
    EXPECT_TRUE(at(layout, "количество прописью", "row 54 C 15-80 FS 6"));
    EXPECT_TRUE(at(layout, "на сумму", "row 55 L 4 FS 10"));
    EXPECT_TRUE(at(layout, "руб", "row 55 L 86 FS 10"));
    EXPECT_TRUE(at(layout, "коп", "row 55 L 93 FS 10"));
    EXPECT_TRUE(layout.hasRule("rule 11-85 row 56 DW 1"));
    EXPECT_TRUE(layout.hasRule("rule 89-92 row 56 DW 1"));
    EXPECT_TRUE(at(layout, "сумма прописью", "row 56 C 11-85 FS 6"));
    EXPECT_TRUE(at(layout, "Отпустил", "row 57 L 4 FS 10"));
    EXPECT_TRUE(at(layout, "Принял", "row 57 L 46 FS 10"));
    EXPECT_TRUE(layout.hasRule("rule 72-86 row 58 DW 1"));
    EXPECT_TRUE(at(layout, "Проверил", "row 59 L 4 FS 10"));
    EXPECT_TRUE(layout.hasRule("rule 31-45 row 60 DW 1"));
    EXPECT_TRUE(at(layout, FooterLine(), "row 62 R 96 FS 6 B I"));
}

// Runs the same checks for one line and for twenty-five, the most the first page holds, with the
// first line changed to БОРЩ. The organisation and department are globals the sheet prints on rows
// 5 and 7, and they are cleared at the end.
TEST(WithdrawalSheetForm, FilledSheetOfOneAndOfTwentyFiveLines)
{
    Модуль2::OrgName = "ООО РОМАШКА";
    Модуль2::DeptName = "СТОЛОВАЯ";
    for (int count : {1, 25}) {
        SCOPED_TRACE(count);
        WithdrawalSheetPrint sheet = sheetOf(count);
        sheet.lines.front() = {"БОРЩ", "10", rub("12"), rub("120"), rub("20.5"), rub("205")};
        const RecordedJob job = filledSheet(sheet);
        ASSERT_EQ(job.pages.size(), 1u);
        const RecordedLayout layout(job, BodyPitch15);
        EXPECT_TRUE(at(layout, "ООО РОМАШКА", "row 5 L 15 FS 10 B I"));
        EXPECT_TRUE(at(layout, "СТОЛОВАЯ", "row 7 L 26 FS 10 B I"));
        EXPECT_TRUE(at(layout, "БАР", "row 9 L 36 FS 10 B I"));
        EXPECT_TRUE(at(layout, "ЗЛ00007", "row 14 C 50-61 FS 9"));
        EXPECT_TRUE(at(layout, "05", "row 14 C 61-65 FS 9"));
        EXPECT_TRUE(at(layout, "03", "row 14 C 65-69 FS 9"));
        // The year is set with a space on each side.
        EXPECT_TRUE(at(layout, " 2007 ", "row 14 C 69-75 number FS 9"));
        EXPECT_TRUE(at(layout, "ИВАНОВА Е.А.", "row 16 L 51 FS 10 B I"));

        EXPECT_TRUE(at(layout, "БОРЩ", "row 24 L 4 FS 8"));
        EXPECT_TRUE(at(layout, "10", "row 24 C 60-66 FS 8", 1));  // after the column number
        EXPECT_TRUE(at(layout, "12,00", "row 24 L 66.3 FS 8"));  // a price prints as money
        EXPECT_TRUE(at(layout, "120,00", "row 24 L 72.3 FS 8"));
        EXPECT_TRUE(at(layout, "20,50", "row 24 L 78.3 FS 8"));
        EXPECT_TRUE(at(layout, "205,00", "row 24 L 84.3 FS 8"));
        if (count == 25) {
            EXPECT_TRUE(at(layout, "БЛЮДО 25", "row 48 L 4 FS 8"));
            EXPECT_TRUE(at(layout, "12,50", "row 48 L 66.3 FS 8", 23));
            EXPECT_TRUE(at(layout, "62,50", "row 48 L 72.3 FS 8", 23));
        }
        EXPECT_TRUE(layout.hasRule("rule 4-96 row 49 DW 1"));
        EXPECT_FALSE(layout.hasRule("rule 4-96 row 50 DW 1"));

        // The totals print as given, even for one line whose own amounts are 120,00 and 205,00.
        EXPECT_TRUE(at(layout, "1234,50", "row 49 L 72.3 FS 8 B"));
        EXPECT_TRUE(at(layout, "2000,00", "row 49 L 84.3 FS 8 B"));
        const QString portions = count == 1 ? " Десять " : " Сто тридцать ";  // 10 + 24 × 5
        EXPECT_TRUE(at(layout, portions, "row 53 L 16 FS 10 B I"));
        EXPECT_TRUE(at(layout, " Одна тысяча двести тридцать четыре рубля 50 копеек", "row 55 L 13 FS 10 B I"));
        // With an amount spelled out, neither руб nor коп is printed, and the rule under the words
        // runs to 96 instead of 85.
        EXPECT_TRUE(layout.find("руб").empty());
        EXPECT_TRUE(layout.hasRule("rule 11-96 row 56 DW 1"));
        EXPECT_FALSE(layout.hasRule("rule 11-85 row 56 DW 1"));
        EXPECT_TRUE(at(layout, FooterLine(), "row 62 R 96 FS 6 B I"));
    }
    Модуль2::OrgName.clear();
    Модуль2::DeptName.clear();
}

// Spells the whole portions of the summed lines. 2 + 3.5 + 1 = 6.5 gives Шесть and 5.5 gives Пять,
// so a half does not round up, while 5.96 gives Шесть. The same words must appear on row 53 of the
// print.
TEST(WithdrawalSheetForm, PortionsInWordsAreTheWholeRoundedPortions)
{
    // Zero is spelled "Ноль " without the leading space the other words carry.
    struct Case {
        std::vector<const char*> portions;
        const char* words;
    } cases[] = {
        {{"2", "3.5", "1"}, " Шесть "}, {{"0"}, "Ноль "},          {{"5.5"}, " Пять "},
        {{"5.96"}, " Шесть "},          {{"37"}, " Тридцать семь "}, {{"2,5", "2.5"}, " Четыре "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words);
        std::vector<WithdrawalSheetLine> lines;
        for (const char* kol : c.portions)
            lines.push_back({"БЛЮДО", kol, Money(), Money(), Money(), Money()});
        EXPECT_EQ(PortionTotalInWords(PortionTotal(lines)), c.words);
        // sheetOf(0) gives a sheet with no lines; its lines are then replaced by the case's.
        WithdrawalSheetPrint sheet = sheetOf(0);
        sheet.lines = lines;
        const RecordedLayout layout(filledSheet(sheet), BodyPitch15);
        EXPECT_TRUE(at(layout, c.words, "row 53 L 16 FS 10 B I"));
    }
    EXPECT_EQ(PortionTotal({{"", "6.45", {}, {}, {}, {}}}), Quantity::fromRaw(6500000));  // half away from zero
}

// Compares marks both ways, leaving the sheet's values out of the filled sheet: what the blank has
// that the filled sheet lacks, and the reverse. Only the руб and коп labels and their two short
// rules may go, and only the 11-96 rule may come; the portions in words are 25 × 5 = 125.
TEST(WithdrawalSheetForm, FilledSheetDrawsTheBlanksMarksPlusItsValues)
{
    const WithdrawalSheetPrint sheet = sheetOf(25);
    QStringList values = {"ЗЛ00007", "05", "03", " 2007 ", "БАР", "ИВАНОВА Е.А.", "1234,50", "2000,00",
                          " Сто двадцать пять ", " Одна тысяча двести тридцать четыре рубля 50 копеек",
                          "12,50", "62,50", "20,00", "100,00", "5"};
    for (const WithdrawalSheetLine& line : sheet.lines)
        values << line.name;
    QStringList blankMarks = contentsOf(
        difference(marksOf(blankSheet(), BodyPitch15), marksOf(filledSheet(sheet), BodyPitch15, values)));
    const QStringList filledMarks = contentsOf(
        difference(marksOf(filledSheet(sheet), BodyPitch15, values), marksOf(blankSheet(), BodyPitch15)));
    // The column number "5" is one of the values' texts.
    blankMarks.removeAll("5");
    EXPECT_EQ(blankMarks, QStringList({"rule 11-85 row 56 DW 1", "rule 89-92 row 56 DW 1", "коп", "руб"}))
        << blankMarks.join(" | ").toStdString();
    EXPECT_EQ(filledMarks, QStringList({"rule 11-96 row 56 DW 1"})) << filledMarks.join(" | ").toStdString();
}

TEST(WithdrawalSheetForm, LinesAfterTheTwentyFifthGoOnLaterPages)
{
    struct Case {
        int lines;
        int pages;
        int lastRow;  // of the last line, on the last page
    } cases[] = {{30, 2, 11}, {70, 2, 51}, {71, 3, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        const RecordedJob job = filledSheet(sheetOf(c.lines));
        const RecordedLayout layout(job, BodyPitch15);
        ASSERT_EQ(int(job.pages.size()), c.pages);
        EXPECT_TRUE(at(layout, "БЛЮДО 1", "page 1 row 24 L 4"));
        EXPECT_TRUE(at(layout, "БЛЮДО 25", "page 1 row 48 L 4"));
        EXPECT_TRUE(layout.hasRule("rule 4-96 row 49 DW 1", 1));
        EXPECT_TRUE(layout.find("ИТОГО").size() == 1);
        for (int page = 2; page <= c.pages; ++page) {
            // The sheet named on row 2, then the head again from row 3: captions on 3 to 5,
            // numbers on 6, the heavy rule on 7.
            EXPECT_TRUE(at(layout, "Дневной заборный лист № ЗЛ00007 от 05.03.2007",
                           QStringLiteral("page %1 row 2 L 4 FS 8").arg(page), page - 2));
            EXPECT_TRUE(at(layout, QStringLiteral("Лист %1").arg(page), QStringLiteral("page %1 row 2 R 96 FS 8").arg(page)));
            EXPECT_TRUE(layout.hasRule("rule 4-96 row 3 DW 1", page));
            EXPECT_TRUE(at(layout, "Продукция(изделие)", QStringLiteral("page %1 row 3 C 4-32 FS 8").arg(page),
                           page - 1));
            EXPECT_TRUE(at(layout, "чание", QStringLiteral("page %1 row 5 C 90-96 FS 8").arg(page), page - 1));
            EXPECT_TRUE(layout.hasRule("rule 4-96 row 6 DW 1", page));
            EXPECT_TRUE(layout.hasRule("rule 4-96 row 7 DW 5", page));
            // First line of a later page: 26 on page 2, 71 on page 3.
            const int firstLine = 26 + (page - 2) * 45;
            EXPECT_TRUE(at(layout, QStringLiteral("БЛЮДО %1").arg(firstLine), QStringLiteral("page %1 row 7 L 4").arg(page)));
        }
        // The totals follow the last line. For 30 lines it ends on row 11, so ИТОГО falls on 12,
        // Всего за день on 16 and the footer on 25.
        const int T = c.lastRow + 1;
        EXPECT_TRUE(at(layout, QStringLiteral("БЛЮДО %1").arg(c.lines),
                       QStringLiteral("page %1 row %2 L 4").arg(c.pages).arg(c.lastRow)));
        EXPECT_TRUE(at(layout, "ИТОГО", QStringLiteral("page %1 row %2 R 41 FS 8 B").arg(c.pages).arg(T)));
        EXPECT_TRUE(at(layout, "Всего за день", QStringLiteral("page %1 row %2 L 4").arg(c.pages).arg(T + 4)));
        EXPECT_TRUE(at(layout, FooterLine(), QStringLiteral("page %1 row %2 R 96 FS 6 B I").arg(c.pages).arg(T + 13)));
        // No padding on a later page, and nothing below the printable height.
        EXPECT_FALSE(layout.hasRule(QStringLiteral("rule 4-96 row %1 DW 1").arg(T + 1), c.pages));
        for (const LaidText& text : layout.texts())
            EXPECT_LT(text.row, 66) << text.describe().toStdString();
        for (const LaidRule& rule : layout.rules())
            EXPECT_LE(std::max(rule.row1, rule.row2), 66.67) << rule.notation().toStdString();
    }
}

// Each value must end by the right edge at 96 and stay bold italic; for the person that takes a
// size below 10.
TEST(WithdrawalSheetForm, LongPersonAndDepartmentStayWithinThePage)
{
    WithdrawalSheetPrint sheet = sheetOf(1);
    sheet.person = "КОНСТАНТИНОПОЛЬСКАЯ-ВОСКРЕСЕНСКАЯ ЕЛИЗАВЕТА ПЕТРОВ";  // 50 characters, as the field holds
    sheet.receivingUnit = "СТОЛОВАЯ ДЛЯ СОТРУДНИКОВ АДМИНИСТРАЦИИ ГЛАВНОГО КО";
    sheet.totalAccounting = "123456789,00";
    const RecordedLayout layout(filledSheet(sheet), BodyPitch15);
    for (const QString& value : {sheet.person, sheet.receivingUnit}) {
        const std::vector<LaidText> found = layout.find(value);
        ASSERT_EQ(found.size(), 1u);
        EXPECT_LE(found[0].right, 96.005) << found[0].describe().toStdString();
        EXPECT_TRUE(found[0].font.bold && found[0].font.italic);
    }
    EXPECT_LT(layout.find(sheet.person).front().font.size, 10);  // from 51 it does not fit at 10
    // A nine-digit amount spells past column 85. With руб and коп gone it may run from its start
    // at 13 to 96, while its caption stays centred on 11 to 85.
    const std::vector<LaidText> amount =
        layout.find(" Сто двадцать три миллиона четыреста пятьдесят шесть тысяч семьсот восемьдесят девять рублей "
                    "00 копеек");
    ASSERT_EQ(amount.size(), 1u);
    EXPECT_NEAR(amount[0].left, 13, 0.005);
    EXPECT_LE(amount[0].right, 96.005);
    EXPECT_TRUE(at(layout, "сумма прописью", "row 56 C 11-85 FS 6"));
}

// Unlike sheetOf, a stored sheet's totals are summed from its lines, and its date comes as text.
// Thirty lines put five on page 2, rows 7 to 11, as in the pagination test.
TEST(WithdrawalSheetForm, AStoredSheetOfThirtyLinesGoesOnToASecondPage)
{
    // More lines than the line dialog allows, put straight into the sheet's table.
    Kitchen kitchen;
    kitchen.addSheet("ЗЛ00004", dishes(30));
    const RecordedJob job = recordedJob([&](PrintJob& job) {
        printStoredWithdrawalSheet(job, kitchen.database, "ЗЛ00004",
                                   {.date = "05.03.2007", .receivingUnit = "БАР", .person = "ИВАНОВА Е.А."});
    });
    ASSERT_EQ(job.pages.size(), 2u);
    const RecordedLayout layout(job, BodyPitch15);
    EXPECT_TRUE(at(layout, "БЛЮДО 25", "page 1 row 48 L 4 FS 8"));
    EXPECT_TRUE(at(layout, "Дневной заборный лист № ЗЛ00004 от 05.03.2007", "page 2 row 2 L 4 FS 8"));
    EXPECT_TRUE(at(layout, "Лист 2", "page 2 row 2 R 96 FS 8"));
    EXPECT_TRUE(at(layout, "БЛЮДО 26", "page 2 row 7 L 4 FS 8"));
    EXPECT_TRUE(at(layout, "БЛЮДО 30", "page 2 row 11 L 4 FS 8"));
    EXPECT_TRUE(at(layout, "ИТОГО", "page 2 row 12 R 41 FS 8 B"));
    // The totals of the stored lines: 30 × 62,50 and 30 × 100,00.
    EXPECT_TRUE(at(layout, "1875,00", "page 2 row 12 L 72.3 FS 8 B"));
    EXPECT_TRUE(at(layout, "3000,00", "page 2 row 12 L 84.3 FS 8 B"));
    EXPECT_TRUE(at(layout, " Сто пятьдесят ", "page 2 row 16 L 16 FS 10 B I"));  // 30 × 5 portions
    EXPECT_TRUE(at(layout, FooterLine(), "page 2 row 25 R 96 FS 6 B I"));
}

TEST(WithdrawalSheetForm, BothPricesPrintAsMoneyWithTheirPartsOfAKopeck)
{
    // 100 portions at 10,0149: 1001,49 at either price, which only the price as it is
    // recomputes; rounded to 10,01 it would give 1001,00.
    WithdrawalSheetPrint sheet = sheetOf(1);
    sheet.lines.front() = {"БОРЩ", "100", rub("10.0149"), rub("1001.49"), rub("10.0149"), rub("1001.49")};
    const RecordedLayout layout(filledSheet(sheet), BodyPitch15);
    // Both prices keep their four decimals; the same 10,0149 is occurrence 1 in the sale price
    // cell.
    EXPECT_TRUE(at(layout, "10,0149", "row 24 L 66.3 FS 8"));  // at accounting prices
    EXPECT_TRUE(at(layout, "10,0149", "row 24 L 78.3 FS 8", 1));  // at sale prices
    EXPECT_TRUE(at(layout, "1001,49", "row 24 L 84.3 FS 8", 1));
}

// Each listed value must start at its cell's left edge, end by its right edge, and print smaller
// than its usual size but not below SmallestFittingSize. The accounting total must go below 6 to
// fit between 72.3 and 78.
TEST(WithdrawalSheetForm, LongValuesKeepToTheirCells)
{
    WithdrawalSheetPrint sheet = sheetOf(1);
    // Portions longer than the field keeps today, as a sheet stored before may hold them.
    sheet.lines.front() = {QString(30, u'Ж'), "77777777.77", rub("9999.1234"), rub("999999.99"), rub("888888.88"),
                           rub("777777.77")};
    sheet.totalAccounting = "1484551816,95";
    sheet.totalSale = "5555555,55";
    const RecordedLayout layout(filledSheet(sheet), BodyPitch15);
    struct Cell {
        QString text;
        double a;
        double b;
        float atMost;
    } cells[] = {{QString(30, u'Ж'), 4, 30, 8},      {"9999,1234", 66.3, 72, 8}, {"999999,99", 72.3, 78, 8},
                 {"888888,88", 78.3, 84, 8},        {"777777,77", 84.3, 90, 8},   {"1484551816,95", 72.3, 78, 6},
                 {"5555555,55", 84.3, 90, 8}};
    for (const Cell& cell : cells) {
        SCOPED_TRACE(cell.text.toStdString());
        const std::vector<LaidText> found = layout.find(cell.text);
        ASSERT_EQ(found.size(), 1u);
        EXPECT_NEAR(found[0].left, cell.a, 0.005);
        EXPECT_LE(found[0].right, cell.b + 0.005) << found[0].describe().toStdString();
        EXPECT_LT(found[0].font.size, cell.atMost);
        EXPECT_GE(found[0].font.size, SmallestFittingSize);
    }
    // The portions shrink in their centred cell, as stored but with the comma.
    const std::vector<LaidText> portions = layout.find("77777777,77");
    ASSERT_EQ(portions.size(), 1u);
    EXPECT_GE(portions[0].left, 60 - 0.005);
    EXPECT_LE(portions[0].right, 66 + 0.005) << portions[0].describe().toStdString();
    EXPECT_NEAR(portions[0].centre, 63, 0.01);
    EXPECT_TRUE(at(layout, Ha, "row 49 C 78-84 FS 8 B", 1));  // the size in force stays

    // Portions spelled in many words end before "натуральных единиц".
    sheet = sheetOf(1);
    // An eleven-digit count of portions spells into many words. They start at 16 and must end by
    // 80, while the caption stays right-aligned at 96 in size 10.
    sheet.lines.front().kol = "77777777777";
    const RecordedLayout words(filledSheet(sheet), BodyPitch15);
    const std::vector<LaidText> spelled = words.find(PortionTotalInWords(PortionTotal(sheet.lines)));
    ASSERT_EQ(spelled.size(), 1u);
    EXPECT_NEAR(spelled[0].left, 16, 0.005);
    EXPECT_LE(spelled[0].right, 80.005) << spelled[0].describe().toStdString();
    EXPECT_TRUE(at(words, "натуральных единиц", "row 53 R 96 FS 10"));
}

// Both refusals come once the print dialog is confirmed for the sheet's key: an empty stored sheet
// gets a critical box, an impossible date an exclamation. Nothing is recorded, no printer job
// stays open, and the dialog stays loaded.
TEST(WithdrawalSheetForm, RefusalsComeBeforeTheJobAndLeaveTheDialogOpen)
{
    Kitchen kitchen;
    kitchen.addSheet("ЗЛ00001", {});
    kitchen.addSheet("ЗЛ00002", dishes(2));
    struct Case {
        const char* number;
        const char* date;
        const char* prompt;
        const char* title;
        int icon;
    } cases[] = {
        {"ЗЛ00001", "05.03.2007", "Заборный лист не содержит блюд", "ОТМЕНА ОПЕРАЦИИ", vbCritical},
        {"ЗЛ00002", "31.02.2007", "Неверный формат даты !", "ОШИБКА ВВОДА ДАННЫХ", vbExclamation},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prompt);
        // A fresh recorder per case, so each case's empty job list is its own.
        ScopedPrinters printers;
        const ScopedRoutine routine(DocumentKeys::WithdrawalSheet, [&](PrintJob& job) {
            printStoredWithdrawalSheet(job, kitchen.database, c.number,
                                       {.date = c.date, .receivingUnit = "БАР", .person = "ИВАНОВА Е.А."});
        });
        // The one box expected is answered with OK; any further box would show in boxes.shown().
        MsgBoxScript boxes;
        boxes.expect(vbOK);
        Form4* dialog = PrintRequest(DocumentKeys::WithdrawalSheet);
        dialog->List1->setListIndex(0);
        dialog->Command1_Click();
        EXPECT_TRUE(printers.recorder().jobs.empty());
        EXPECT_FALSE(Printer::instance().jobOpen());
        EXPECT_TRUE(dialog->isLoaded());
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.last().prompt, c.prompt);
        EXPECT_EQ(boxes.last().title, c.title);
        EXPECT_EQ(boxes.last().icon, c.icon);
        // Unloads the still-open dialog so it does not carry into the next case.
        Forms::unloadAll();
    }
}

// Deleting ПЛОВ leaves ЩИ and ЧАЙ on rows 24 and 25 in the order entered. Totals come from what is
// left: 60 + 7,50 = 67,50 and 90 + 15 = 105,00, with 2 + 3 = 5 portions.
TEST(WithdrawalSheetForm, StoredSheetPrintsItsLinesInOrderOfEntry)
{
    Kitchen kitchen;
    kitchen.addSheet("ЗЛ00003", {{"ЩИ", "2", rub("30"), rub("60"), rub("45"), rub("90")},
                                 {"ПЛОВ", "1", rub("50"), rub("50"), rub("70"), rub("70")},
                                 {"ЧАЙ", "3", rub("2.5"), rub("7.5"), rub("5"), rub("15")}});
    kitchen.database.execute("DELETE FROM " + Database::docTable("ЗЛ00003") + " WHERE name = 'ПЛОВ'");
    const RecordedJob job = recordedJob([&](PrintJob& job) {
        printStoredWithdrawalSheet(job, kitchen.database, "ЗЛ00003",
                                   {.date = "12.12.2026", .receivingUnit = "КАФЕ", .person = "ПЕТРОВ П.П."});
    });
    const RecordedLayout layout(job, BodyPitch15);
    EXPECT_TRUE(at(layout, "КАФЕ", "row 9 L 36 FS 10 B I"));
    EXPECT_TRUE(at(layout, "ЩИ", "row 24 L 4"));
    EXPECT_TRUE(at(layout, "ЧАЙ", "row 25 L 4"));
    EXPECT_TRUE(at(layout, "2,50", "row 25 L 66.3"));  // an accounting price prints as money
    EXPECT_TRUE(at(layout, "67,50", "row 49 L 72.3 FS 8 B"));  // the sum of the lines left
    EXPECT_TRUE(at(layout, "105,00", "row 49 L 84.3 FS 8 B"));
    EXPECT_TRUE(at(layout, " Пять ", "row 53 L 16 FS 10 B I"));
    EXPECT_TRUE(at(layout, " Шестьдесят семь рублей 50 копеек", "row 55 L 13 FS 10 B I"));
}

// The PDF text of the blank and of a filled sheet both carry the title and the code. The amount is
// matched after simplified() collapses runs of whitespace to single spaces.
TEST(WithdrawalSheetForm, PdfFilesHoldTheTitleCodeAndAmountInWords)
{
    ScopedPrinters printers;
    const QString blank = pdfTextOf([](PrintJob& job) { PrintWithdrawalSheetBlank(job); });
    EXPECT_TRUE(blank.contains("ДНЕВНОЙ ЗАБОРНЫЙ ЛИСТ")) << blank.toStdString();
    EXPECT_TRUE(blank.contains("0330506"));
    const QString filled = pdfTextOf([](PrintJob& job) { printWithdrawalSheet(job, sheetOf(3)); });
    EXPECT_TRUE(filled.contains("ДНЕВНОЙ ЗАБОРНЫЙ ЛИСТ"));
    EXPECT_TRUE(filled.contains("0330506"));
    EXPECT_TRUE(filled.simplified().contains("Одна тысяча двести тридцать четыре рубля 50 копеек"))
        << filled.toStdString();
}

// A negative count of portions cannot be spelled: printWithdrawalSheet shows the words' message
// and throws PrintRefused before any job is sent.
TEST(WithdrawalSheetForm, WordsThatCannotBeSpelledAreKnownBeforeTheJob)
{
    // Portions that cannot be spelled: the words' own message, and nothing is sent.
    {
        WithdrawalSheetPrint sheet = sheetOf(1);
        sheet.lines.front().kol = "-5";
        ScopedPrinters printers;
        MsgBoxScript boxes;
        boxes.expect(vbOK);
        PrintJob job(onPrinter(0));
        EXPECT_THROW(printWithdrawalSheet(job, sheet), PrintRefused);
        EXPECT_TRUE(printers.recorder().jobs.empty());
        EXPECT_FALSE(Printer::instance().jobOpen());
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.last().prompt, "Неправильный формат введенной суммы");
        EXPECT_EQ(boxes.last().title, "Ошибка формата");
    }
    // An amount that cannot be spelled: its message before the job, then the
    // sheet with nothing after "на сумму".
    {
        WithdrawalSheetPrint sheet = sheetOf(1);
        sheet.totalAccounting = "-62,50";
        MsgBoxScript boxes;
        boxes.expect(vbOK);
        const RecordedJob job = filledSheet(sheet);
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.last().title, "Ошибка формата");
        const RecordedLayout layout(job, BodyPitch15);
        EXPECT_TRUE(at(layout, "на сумму", "row 55 L 4 FS 10"));
        // Any text on row 55 right of column 5 would be words after "на сумму".
        for (const LaidText& text : layout.texts())
            EXPECT_FALSE(std::abs(text.row - 55) < 0.01 && text.left > 5) << text.describe().toStdString();
        EXPECT_TRUE(at(layout, "-62,50", "row 49 L 72.3 FS 8 B"));  // the total as the window shows it
        EXPECT_TRUE(at(layout, FooterLine(), "row 62 R 96 FS 6 B I"));
    }
}
