/*
 * Exercises the transfer-act printout end to end. Storeroom writes acts into a scratch main
 * database, and printed with its wrappers runs one print against scoped recording printers while
 * recording tones and answering the notice. RecordedLayout turns the recorded job into positioned
 * texts and rules, which the tests search with textFrom, centredIn and the support helpers. The
 * tests cover paging with per-page and act totals, the cells of one line, and the header and
 * signature block fed from the staff list. They also check that the blank matches the filled act's
 * layout, that missing acts are refused, the PDF text, agreement with the booked total, dispatcher
 * registration and the shrinking of long line numbers.
 */
#include "printouts_support.h"

#include "app/modules.h"
#include "platform/msgbox.h"
#include "platform/sound.h"
#include "print/dispatcher.h"
#include "print/forms/op18.h"
#include "shift/transfer_act.h"
#include "store/recordset.h"

#include <algorithm>
#include <map>
#include <set>

namespace {

using PrintoutsSupport::at;
using PrintoutsSupport::onPrinter;
using PrintoutsSupport::Marks;
using PrintoutsSupport::placesOf;
using PrintoutsSupport::sameMarks;

// One act line as text, in the order addAct writes its columns; price and sum must be text that
// Money::parse accepts, since addAct dereferences the parsed result.
struct Line {
    QString name;
    QString unit;
    QString grams;  // empty for "кг" and "шт"
    // Kept as text, so a non-number such as "abc" can be stored; the line-row test expects it to
    // print as 0.
    QString quantity;
    QString price;
    QString sum;
};

// A main database in a folder of its own with staff and transfer acts stored
// as the act window stores them: a header row in smena and a line table.
struct Storeroom : PrintoutsSupport::ScratchMainDatabase {
    // The header looks a person up in this table by name to print their position; the tn column
    // always gets "-".
    void addStaff(const QString& name, const QString& position)
    {
        database.execute("INSERT INTO personal (name, dol, tn) VALUES (?, ?, ?)", {name, position, QString("-")});
    }

    // Writes the header row in smena and the act's own line table inside one transaction; the
    // defaults supply the two persons and the date that the header and blank tests expect, and the
    // header's summa is an empty Money, so printed totals here come from the line rows.
    void addAct(const QString& number, const std::vector<Line>& lines, const QString& handingOver = "ИВАНОВ И.И.",
                const QString& takingOver = "ПЕТРОВА А.С.", const Date& date = Date::fromYmd(2007, 3, 5))
    {
        // An empty name is stored as a null value rather than an empty string, which is how an act
        // that names nobody is set up.
        const auto person = [](const QString& name) { return name.isEmpty() ? Value{} : Value{name}; };
        Transaction transaction = database.transaction();
        database.execute("INSERT INTO smena (date, vnum, summa, sdal, prin) VALUES (?, ?, ?, ?, ?)",
                         {date, number, Money(), person(handingOver), person(takingOver)});
        // The line table's name is derived from the act number, so each act gets a table of its
        // own, addressed below through Database::docTable(number).
        database.createTable(shift::transferActLineTable(number));
        for (const Line& line : lines) {
            // Mass is null unless given, as for the "кг" and "шт" lines, which carry none.
            const Value grams = line.grams.isEmpty() ? Value{} : Value{line.grams};
            // The price goes into both ec and kc and the quantity into kk, and every line gets the
            // same category.
            database.execute("INSERT INTO " + Database::docTable(number)
                                 + " (name, ei, em, ec, kc, kk, kat, summa) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                             {line.name, line.unit, grams, *Money::parse(line.price), *Money::parse(line.price),
                              line.quantity, QString("ОВОЩИ И ФРУКТЫ"), *Money::parse(line.sum)});
        }
        transaction.commit();
    }
};

// Line i costs i rubles and 12.5 kopecks: every amount rounds half to even.
std::vector<Line> linesOf(int count)
{
    std::vector<Line> lines;
    for (int i = 1; i <= count; ++i)
        lines.push_back({QStringLiteral("ПРОДУКТ %1").arg(i), "кг", "", "1", QStringLiteral("%1.125").arg(i),
                         QStringLiteral("%1.125").arg(i)});
    return lines;
}

// The job a print sends to the recording printer, with the tones and the
// notice that come before it answered.
struct Printed {
    // The first recorded job, or an empty one when none was recorded, so the size check in printed
    // reports the problem and later checks still run.
    RecordedJob job;
    // Tones sounded during the print, in order.
    std::vector<Sound::Tone> tones;
    // Message boxes shown during the print; the script answers the first with OK.
    std::vector<ShownBox> boxes;
};

// Wraps one print in scoped printers, a tone recorder and a message-box script that expects a
// single OK, with the job aimed at printer 0; all three live only for this call, so nothing
// recorded by one print reaches another.
Printed printed(const std::function<void(PrintJob&)>& print)
{
    ScopedPrinters printers;
    Sound::ToneRecorder tones;
    MsgBoxScript boxes;
    boxes.expect(vbOK);
    PrintJob job(onPrinter(0));
    print(job);
    // Exactly one job is expected, but the next line still returns an empty job when none came
    // instead of indexing an empty vector.
    EXPECT_EQ(printers.recorder().jobs.size(), 1u);
    return {printers.recorder().jobs.empty() ? RecordedJob{} : printers.recorder().jobs[0], tones.tones,
            boxes.shown()};
}

// Prints the stored act with this number from the store's database and keeps only the job.
RecordedJob filledAct(Storeroom& store, const QString& number)
{
    return printed([&](PrintJob& job) { printStoredTransferAct(job, store.database, number); }).job;
}

RecordedJob blankAct()
{
    return printed([](PrintJob& job) { PrintTransferActBlank(job); }).job;
}

// The one text on this page and row that begins at x, or null.
std::optional<LaidText> textFrom(const RecordedLayout& layout, int page, double row, double x)
{
    // Page must match exactly, and row and left edge within 0.01; the first match in layout order
    // is returned.
    for (const LaidText& text : layout.texts())
        if (text.page == page && std::abs(text.row - row) < 0.01 && std::abs(text.left - x) < 0.01)
            return text;
    return std::nullopt;
}

// The texts centred in a cell of this page and row.
QStringList centredIn(const RecordedLayout& layout, int page, double row, double a, double b)
{
    QStringList texts;
    // A text counts when its centre lies within 0.01 of the cell's midpoint, 5.5 for the number
    // cell 4-7, so texts elsewhere on the row are left out.
    for (const LaidText& text : layout.texts())
        if (text.page == page && std::abs(text.row - row) < 0.01 && std::abs(text.centre - (a + b) / 2) < 0.01)
            texts << text.text;
    return texts;
}

}

// For each line count the act is printed; every page is checked for its line names and numbers at
// the expected rows and for its page total at x 88.2, and the last page for the act total and the
// signature block.
TEST(TransferActForm, PagesFollowTheLinesWithTotalsThatAddUpToTheAct)
{
    // A page: its first and last line and their rows, the row of its total.
    struct Page {
        int firstLine;  // 0: no line on the page
        int lastLine;
        // Row of firstLine; lines run one row apart, so lastRow is firstRow plus the span of line
        // numbers.
        int firstRow;
        int lastRow;
        // On a page with lines, one row below lastRow or a fixed floor, whichever is lower: 45 on
        // page 1 and 46 on later pages; on a trailing page without lines it is row 6.
        int totalRow;
    };
    // The cases sit at the breaks: 26 lines still leave room on page 1 for the act total, 27 to 35
    // move it to a page of its own, 36 opens page 2, which holds 40 lines (36 to 75), 76 to 83
    // push the act total to page 3, and 84 spills a line onto it.
    struct Case {
        int lines;
        std::vector<Page> pages;
        int actTotalRow;  // on the last page; the signatures begin two rows lower
    } cases[] = {
        {0, {{0, 0, 0, 0, 45}}, 46},
        {26, {{1, 26, 19, 44, 45}}, 46},
        {27, {{1, 27, 19, 45, 46}, {0, 0, 0, 0, 6}}, 7},
        {35, {{1, 35, 19, 53, 54}, {0, 0, 0, 0, 6}}, 7},
        {36, {{1, 35, 19, 53, 54}, {36, 36, 6, 6, 46}}, 47},
        {75, {{1, 35, 19, 53, 54}, {36, 75, 6, 45, 46}}, 47},
        {76, {{1, 35, 19, 53, 54}, {36, 76, 6, 46, 47}, {0, 0, 0, 0, 6}}, 7},
        {83, {{1, 35, 19, 53, 54}, {36, 83, 6, 53, 54}, {0, 0, 0, 0, 6}}, 7},
        {84, {{1, 35, 19, 53, 54}, {36, 83, 6, 53, 54}, {84, 84, 6, 6, 46}}, 47},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        // A fresh store per case, since every case uses the same act number.
        Storeroom store;
        store.addAct("АП00001", linesOf(c.lines));
        const RecordedJob job = filledAct(store, "АП00001");
        const RecordedLayout layout(job, BodyPitch17);
        ASSERT_EQ(layout.pageCount(), int(c.pages.size()));

        // Sum of the page totals, compared with the act total at the end.
        Money actTotal;
        // The (page, row) of every "ИТОГО :" in page order, which placesOf must return exactly.
        std::vector<std::pair<int, int>> totalPlaces;
        for (size_t p = 0; p < c.pages.size(); ++p) {
            // Pages in the layout are numbered from 1.
            const int page = int(p) + 1;
            const Page& expected = c.pages[p];
            // Every page but the first names the act on row 2 and opens with the head on rows 3 to 5.
            EXPECT_EQ(centredIn(layout, page, page == 1 ? 16 : 3, 7, 56), QStringList{"Товар, тара"});
            if (page > 1)
                EXPECT_TRUE(at(layout, QStringLiteral("Лист %1").arg(page), QStringLiteral("page %1 row 2 R 96 FS 8").arg(page)));
            Money pageTotal;
            // A trailing page without lines carries only totals, so its line checks are skipped
            // and its page total stays zero.
            if (expected.firstLine) {
                for (int line = expected.firstLine; line <= expected.lastLine; ++line) {
                    const int row = expected.firstRow + line - expected.firstLine;
                    const auto name = textFrom(layout, page, row, 8);
                    ASSERT_TRUE(name.has_value()) << "line " << line;
                    EXPECT_EQ(name->text, QStringLiteral("ПРОДУКТ %1").arg(line));
                    // The line number is centred in the 4-7 cell of the same row.
                    EXPECT_EQ(centredIn(layout, page, row, 4, 7), QStringList{QString::number(line)});
                    pageTotal += Money::fromRubles(line) + *Money::parse("0.12");  // 0.125 to the even kopeck
                }
                // Checks that the case's rows agree with its line span, then that no product name
                // follows on the next row.
                EXPECT_EQ(expected.lastRow, expected.firstRow + expected.lastLine - expected.firstLine);
                EXPECT_FALSE(textFrom(layout, page, expected.lastRow + 1, 8).has_value());
            }
            totalPlaces.push_back({page, expected.totalRow});
            const auto total = textFrom(layout, page, expected.totalRow, 88.2);
            ASSERT_TRUE(total.has_value()) << "page " << page;
            // A page without lines must show the text of a zero Money.
            EXPECT_EQ(total->text, pageTotal.format00()) << "page " << page;
            actTotal += pageTotal;
        }
        // Every page, including a trailing one without lines, carries exactly one page total.
        EXPECT_EQ(placesOf(layout, "ИТОГО :"), totalPlaces);

        const int last = int(c.pages.size());
        // The act total sits right-aligned at x 52 on the last page, one row below its page total
        // in every case.
        EXPECT_TRUE(at(layout, "ИТОГО ПО АКТУ :", QStringLiteral("page %1 row %2 R 52 FS 10 B").arg(last).arg(c.actTotalRow)));
        const auto total = textFrom(layout, last, c.actTotalRow, 88.2);
        ASSERT_TRUE(total.has_value());
        EXPECT_EQ(total->text, actTotal.format00());
        // The signature rows follow the act total at fixed steps: Сдал two rows down, Принял four,
        // the representative six and the footer nine, so an act total at row 47 puts the footer at
        // 56.
        const int r = c.actTotalRow + 2;
        EXPECT_TRUE(at(layout, "Сдал", QStringLiteral("page %1 row %2 L 4 FS 10").arg(last).arg(r)));
        EXPECT_TRUE(at(layout, "Принял", QStringLiteral("page %1 row %2 L 4 FS 10").arg(last).arg(r + 2)));
        EXPECT_TRUE(at(layout, "Представитель администрации", QStringLiteral("page %1 row %2 L 4 FS 10").arg(last).arg(r + 4)));
        EXPECT_TRUE(at(layout, FooterLine(), QStringLiteral("page %1 row %2 R 96 FS 6 B I").arg(last).arg(r + 7)));
        // Nothing of the act below its footer row, a row lower on a later page.
        for (const LaidText& text : layout.texts())
            EXPECT_LE(text.row, last == 1 ? 55.01 : 56.01) << text.text.toStdString();
    }
}

// One act of seven lines: a jar with a mass, kilogram and piece lines priced in parts of a kopeck,
// three more package units, and a line whose quantity is not a number.
TEST(TransferActForm, ALineRowPrintsItsCellsAndOnlyPackagesShowTheirMass)
{
    Storeroom store;
    // Rows start at 19 on page 1 in the order given, so ЛУК is on row 20 and СОЛЬ on row 25.
    store.addAct("АП00002", {{"СМЕТАНА 20%", "бан", "500", "3", "45.5", "136.5"},
                             {"ЛУК", "кг", "", "1.5", "12.345", "18.5175"},
                             {"ЯЙЦО", "шт", "", "2", "12.355", "24.71"},
                             {"ГОРОШЕК", "уп", "330", "4", "1", "4"},
                             {"СОК", "бут", "1000", "2", "1", "2"},
                             {"ЧАЙ", "пач", "100", "2", "1", "2"},
                             {"СОЛЬ", "бан", "", "abc", "1", "0"}});
    const RecordedLayout layout(filledAct(store, "АП00002"), BodyPitch17);
    EXPECT_TRUE(at(layout, "1", "row 19 C 4-7 FS 8", 1));  // after the column number
    EXPECT_TRUE(at(layout, "СМЕТАНА 20%", "row 19 L 8 FS 8"));
    EXPECT_TRUE(at(layout, "бан", "row 19 C 56-64 FS 8"));
    // 500 g prints as kilograms, 0,5, centred in the mass cell 70-76.
    EXPECT_TRUE(at(layout, "0,5", "row 19 C 70-76 FS 8"));
    EXPECT_TRUE(at(layout, "3", "row 19 L 76.2 FS 8", 1));
    // Price 45.5 prints as 45,50 and its amount 136.5 as 136,50.
    EXPECT_TRUE(at(layout, "45,50", "row 19 L 82.2 FS 8"));
    EXPECT_TRUE(at(layout, "136,50", "row 19 L 88.2 FS 8"));
    // A rule from 4 to 96 with draw width 1 on row 20 closes the first line's row.
    EXPECT_TRUE(layout.hasRule("rule 4-96 row 20 DW 1"));

    // Quantities as plain numbers; prices with their parts of a kopeck, amounts to the even kopeck.
    EXPECT_TRUE(at(layout, "1,5", "row 20 L 76.2 FS 8"));
    EXPECT_TRUE(at(layout, "12,3450", "row 20 L 82.2 FS 8"));
    // 18.5175 to the kopeck is 18,52.
    EXPECT_TRUE(at(layout, "18,52", "row 20 L 88.2 FS 8"));
    // ЯЙЦО's price 12.355 prints with four decimals, 12,3550.
    EXPECT_TRUE(at(layout, "12,3550", "row 21 L 82.2 FS 8"));
    // 330 g under уп prints as 0,33 and 1000 g under бут as 1, while пач on row 24 shows nothing
    // despite its 100 g.
    EXPECT_TRUE(at(layout, "0,33", "row 22 C 70-76 FS 8"));
    EXPECT_EQ(centredIn(layout, 1, 23, 70, 76), QStringList{"1"});  // 1000 g
    // "кг", "шт" and units other than the three packages leave the mass cell empty.
    for (int row : {20, 21, 24})
        EXPECT_TRUE(centredIn(layout, 1, row, 70, 76).isEmpty()) << row;
    // An empty mass and a quantity that is not a number print 0.
    EXPECT_EQ(centredIn(layout, 1, 25, 70, 76), QStringList{"0"});
    // The quantity cell starts at 76.2, so this 0 is the quantity; the mass 0 of бан is centred in
    // 70-76.
    EXPECT_EQ(textFrom(layout, 1, 25, 76.2)->text, "0");
    // Nothing in the code columns 3 and 5.
    for (int row = 19; row <= 25; ++row) {
        EXPECT_TRUE(centredIn(layout, 1, row, 53, 56).isEmpty()) << row;
        EXPECT_TRUE(centredIn(layout, 1, row, 64, 70).isEmpty()) << row;
    }
}

TEST(TransferActForm, HeaderCarriesTheActsNumberDateAndThePersonsFromTheStaffList)
{
    Storeroom store;
    // The header takes the first staff row with a matching name, so ИВАНОВ И.И. shows as КЛАДОВЩИК
    // and ПОВАР must never print.
    store.addStaff("ИВАНОВ И.И.", "КЛАДОВЩИК");
    // A name with an apostrophe must still find its position and print as is.
    store.addStaff("О'НИЛ Д.", "ЗАВ. СКЛАДОМ");
    store.addStaff("ИВАНОВ И.И.", "ПОВАР");  // a namesake later in the list
    store.addAct("АП00003", linesOf(1), "ИВАНОВ И.И.", "О'НИЛ Д.");
    const RecordedLayout layout(filledAct(store, "АП00003"), BodyPitch17);
    EXPECT_TRUE(at(layout, "АКТ", "row 12 R 37 FS 13 B"));
    // Number and date parts are centred in adjacent cells on row 12: 40-51, 51-55, 55-59 and
    // 59-65.
    EXPECT_TRUE(at(layout, "АП00003", "row 12 C 40-51 FS 9"));
    EXPECT_TRUE(at(layout, "05", "row 12 C 51-55 FS 9"));
    EXPECT_TRUE(at(layout, "03", "row 12 C 55-59 FS 9"));
    EXPECT_TRUE(at(layout, "2007", "row 12 C 59-65 FS 9"));
    EXPECT_TRUE(at(layout, "Установлено:", "row 15 L 4 FS 10"));
    // Each person's row carries the position at x 31 and the name in slashes at x 71, both in
    // italic: Сдал on row 48, Принял on row 50.
    EXPECT_TRUE(at(layout, "КЛАДОВЩИК", "row 48 L 31 FS 8 I"));
    EXPECT_TRUE(at(layout, "/ ИВАНОВ И.И. /", "row 48 L 71 FS 8 I"));
    EXPECT_TRUE(at(layout, "ЗАВ. СКЛАДОМ", "row 50 L 31 FS 8 I"));
    EXPECT_TRUE(at(layout, "/ О'НИЛ Д. /", "row 50 L 71 FS 8 I"));
    EXPECT_TRUE(layout.find("ПОВАР").empty());
    // A rule from 70 to 95 on row 49 sits under the name.
    EXPECT_TRUE(layout.hasRule("rule 70-95 row 49 DW 2"));
    EXPECT_TRUE(at(layout, "расшифровка подписи", "row 53 C 70-95 FS 6", 2));

    // A person not in the staff list, and an act not yet applied that names
    // nobody: the line keeps its label, rules and captions, and nothing moves.
    store.addAct("АП00004", linesOf(1), "СИДОРОВ", "");
    // A second act in the same store; on both signature rows the position and name texts are
    // absent at their x positions.
    const RecordedLayout unknown(filledAct(store, "АП00004"), BodyPitch17);
    for (const QString& row : {QStringLiteral("48"), QStringLiteral("50")}) {
        EXPECT_TRUE(textFrom(unknown, 1, row.toInt(), 31) == std::nullopt) << row.toStdString();
        EXPECT_TRUE(textFrom(unknown, 1, row.toInt(), 71) == std::nullopt) << row.toStdString();
    }
    EXPECT_TRUE(at(unknown, "Принял", "row 50 L 4 FS 10"));
    EXPECT_TRUE(unknown.hasRule("rule 30-45 row 51 DW 2"));
    // The footer stays on row 55, as for any one-page act whose act total sits on row 46.
    EXPECT_TRUE(at(unknown, FooterLine(), "row 55 R 96 FS 6 B I"));
}

// Prints a 75-line act and the blank, removes every value from the filled job, and requires the
// remaining texts and rules to match the blank's, page by page.
TEST(TransferActForm, BlankIsTheLayoutOfA75LineActWithoutItsValues)
{
    Storeroom store;
    store.addStaff("ИВАНОВ И.И.", "КЛАДОВЩИК");
    store.addStaff("ПЕТРОВА А.С.", "ЗАВ. СКЛАДОМ");
    store.addAct("АП00005", linesOf(75));
    // Organisation and department names are module-wide; they are set only around the filled print
    // and cleared before the blank, so they appear among the filled act's values.
    Модуль2::OrgName = "ООО РОМАШКА";
    Модуль2::DeptName = "СТОЛОВАЯ";
    const Printed filledJob = printed([&](PrintJob& job) { printStoredTransferAct(job, store.database, "АП00005"); });
    Модуль2::OrgName.clear();
    Модуль2::DeptName.clear();
    const Printed blankJob = printed([](PrintJob& job) { PrintTransferActBlank(job); });

    // Both come after the three tones and the two-sided notice; only the blank
    // asks the printer for both sides.
    const std::vector<Sound::Tone> tones = {{800, 400}, {700, 400}, {600, 400}};
    for (const Printed* p : {&filledJob, &blankJob}) {
        EXPECT_EQ(p->tones, tones);
        ASSERT_EQ(p->boxes.size(), 1u);
        EXPECT_EQ(p->boxes[0].prompt, "Внимание !\r\nДокумент печатается на двух сторонах листа.");
        EXPECT_EQ(p->boxes[0].icon, vbInformation);
    }
    EXPECT_EQ(blankJob.job.duplex, 3);
    EXPECT_EQ(filledJob.job.duplex, 1);

    // Every text that only the filled act carries: header names, number and date parts, positions,
    // persons, and each line's name and price.
    QStringList values = {"ООО РОМАШКА", "СТОЛОВАЯ", "АП00005", "05", "03", "2007", "КЛАДОВЩИК", "ЗАВ. СКЛАДОМ",
                          "/ ИВАНОВ И.И. /", "/ ПЕТРОВА А.С. /"};
    // Line i's price i.125 prints with four decimals, for example 7,1250.
    for (int i = 1; i <= 75; ++i)
        values << QStringLiteral("ПРОДУКТ %1").arg(i) << QStringLiteral("%1,1250").arg(i);
    // Collects each page's texts with their positions, plus its rules, as a set, leaving out texts
    // in skip and, when asked, every value cell of the table.
    const auto marksOf = [](const RecordedJob& job, const QStringList& skip, bool skipValueCells) {
        const RecordedLayout layout(job, BodyPitch17);
        std::map<int, Marks> pages;
        // A text is a value cell when it lies below the head (row 18.5 on page 1, 5.5 later) and
        // starts at the quantity or amount column, is centred at 5.5 in the number cell, or is a
        // size-8 text centred at 60 in the unit cell 56-64.
        for (const LaidText& text : layout.texts()) {
            // The quantities, the amounts and the line numbers of the table's rows.
            const bool valueCell = text.row > (text.page == 1 ? 18.5 : 5.5)
                                   && (std::abs(text.left - 76.2) < 0.01 || std::abs(text.left - 88.2) < 0.01
                                       || std::abs(text.centre - 5.5) < 0.01
                                       || (std::abs(text.centre - 60) < 0.01 && text.font.size == 8));
            if (!skip.contains(text.text) && !(skipValueCells && valueCell))
                pages[text.page].insert(text.text + " " + text.describe());
        }
        // Rules are compared too, so an empty row of the blank must draw the same rules as a
        // filled row.
        for (const LaidRule& rule : layout.rules())
            pages[rule.page].insert(rule.notation());
        return pages;
    };
    // The back names the act it belongs to; the blank has no number or date to name.
    const QString act = QStringLiteral("Акт о передаче товаров и тары при смене материально ответственного лица");
    // On the filled act the back's title carries the number and date, so it is removed as a value;
    // the blank prints only the bare title, which is removed from it instead.
    values << act + QStringLiteral(" № АП00005 от 05.03.2007");
    const std::map<int, Marks> filled = marksOf(filledJob.job, values, true);
    // The blank keeps its value cells, so any text it prints where the filled act's values were
    // dropped makes the pages differ.
    const std::map<int, Marks> blank = marksOf(blankJob.job, {act}, false);
    // 75 lines fill page 1's 35 rows and page 2's 40, so both prints have exactly two pages.
    ASSERT_EQ(filled.size(), 2u);
    ASSERT_EQ(blank.size(), 2u);
    // Compares each blank page with the filled page of the same number; filled.at throws if the
    // filled act lacks that page.
    for (const auto& [page, marks] : blank)
        EXPECT_TRUE(sameMarks(marks, filled.at(page))) << "page " << page << " (blank first)";
}

// Checks the blank's two sides: the caption under its own pitch, the front's and back's heads, the
// 35 and 40 empty rows, and the totals and signature block.
TEST(TransferActForm, BlankRowsOnBothSides)
{
    const RecordedJob job = blankAct();
    ASSERT_EQ(job.pages.size(), 2u);
    // The form caption is read under CaptionPitch, where it falls on row 1.
    const RecordedLayout captions(job, CaptionPitch);
    EXPECT_TRUE(at(captions, "Унифицированная форма № ОП-18", "row 1 R 96 FS 6"));
    const RecordedLayout layout(job, BodyPitch17);
    EXPECT_TRUE(at(layout, "0330518", "page 1 row 4 C 86-96 FS 9 B"));
    EXPECT_TRUE(at(layout, "О ПЕРЕДАЧЕ ТОВАРОВ И ТАРЫ ПРИ СМЕНЕ", "page 1 row 13.04 R 51 FS 10 B"));
    EXPECT_TRUE(at(layout, "МАТЕРИАЛЬНО ОТВЕТСТВЕННОГО ЛИЦА", "page 1 row 14 L 13 FS 10 B"));
    EXPECT_TRUE(at(layout, "Товар, тара", "page 1 row 16 C 7-56 FS 8"));
    EXPECT_TRUE(layout.hasRule("rule 4-96 row 16 DW 3", 1));
    EXPECT_TRUE(layout.hasRule("rule 7-70 row 17 DW 3", 1));
    EXPECT_TRUE(at(layout, "9", "page 1 row 18 C 88-96 FS 8"));
    EXPECT_TRUE(layout.hasRule("rule 4-96 row 19 DW 5", 1));
    // The back's head is thin, its heavy rule as heavy as the front's.
    EXPECT_TRUE(at(layout, "Акт о передаче товаров и тары при смене материально ответственного лица",
                   "page 2 row 2 L 4 FS 8"));
    EXPECT_TRUE(at(layout, "Лист 2", "page 2 row 2 R 96 FS 8"));
    EXPECT_TRUE(at(layout, "Товар, тара", "page 2 row 3 C 7-56 FS 8", 1));
    EXPECT_TRUE(layout.hasRule("rule 4-96 row 3 DW 1", 2));
    EXPECT_TRUE(layout.hasRule("rule 4-96 row 6 DW 5", 2));

    // 35 empty rows on the front, 40 on the back: their rules, and no more.
    for (int page : {1, 2}) {
        const QStringList rules = layout.ruleNotations(page);
        // Front rows 20 to 54 and back rows 7 to 46 each carry a full-width rule, and none follows
        // the last.
        const int first = page == 1 ? 20 : 7;
        const int last = page == 1 ? 54 : 46;
        for (int row = first; row <= last; ++row)
            EXPECT_TRUE(rules.contains(QStringLiteral("rule 4-96 row %1 DW 1").arg(row))) << page << " " << row;
        EXPECT_FALSE(rules.contains(QStringLiteral("rule 4-96 row %1 DW 1").arg(last + 1))) << page;
        // No rule at x 7 may span past the last row either.
        EXPECT_FALSE(rules.contains(QStringLiteral("rule 7 rows %1-%2 DW 1").arg(last).arg(last + 1))) << page;
    }
    EXPECT_TRUE(at(layout, "ИТОГО :", "page 1 row 54 R 52 FS 10 B"));
    EXPECT_TRUE(at(layout, "X", "page 1 row 54 C 82-88 FS 10 B", 4));
    EXPECT_TRUE(layout.hasRule("rule 53-96 row 55 DW 1", 1));
    EXPECT_TRUE(at(layout, "ИТОГО :", "page 2 row 46 R 52 FS 10 B", 1));
    EXPECT_TRUE(at(layout, "ИТОГО ПО АКТУ :", "page 2 row 47 R 52 FS 10 B"));
    EXPECT_TRUE(layout.hasRule("rule 53-96 row 48 DW 5", 2));
    // The blank leaves the act total's cells empty, both the one centred in 76-82 and the amount
    // at 88.2.
    EXPECT_TRUE(centredIn(layout, 2, 47, 76, 82).isEmpty());
    EXPECT_FALSE(textFrom(layout, 2, 47, 88.2).has_value());
    EXPECT_TRUE(at(layout, "Сдал", "page 2 row 49 L 4 FS 10"));
    EXPECT_TRUE(layout.hasRule("rule 50-65 row 50 DW 2", 2));
    EXPECT_TRUE(at(layout, "Принял", "page 2 row 51 L 4 FS 10"));
    EXPECT_TRUE(at(layout, "Представитель администрации", "page 2 row 53 L 4 FS 10"));
    EXPECT_TRUE(at(layout, "подпись", "page 2 row 54 C 50-65 FS 6", 2));
    // The back's footer is on row 56, nine rows under the act total on row 47, as in a filled
    // 75-line act.
    EXPECT_TRUE(at(layout, FooterLine(), "page 2 row 56 R 96 FS 6 B I"));
}

// Covers an act whose line table was dropped, a number with no header row and an empty number;
// each must show one refusal box and nothing else.
TEST(TransferActForm, AMissingActOrLineTableIsRefusedBeforeAnyToneOrNotice)
{
    Storeroom store;
    store.addAct("АП00006", linesOf(2));
    // Only the line table is dropped; the header row of АП00006 stays.
    store.database.dropTable("АП00006");
    // Each case gets its own printers, tone recorder and box script, so each must show exactly one
    // box.
    for (const QString number : {"АП00006", "АП00099", ""}) {
        ScopedPrinters printers;
        Sound::ToneRecorder tones;
        MsgBoxScript boxes;
        boxes.expect(vbOK);
        PrintJob job(onPrinter(0));
        printStoredTransferAct(job, store.database, number);
        EXPECT_TRUE(printers.recorder().jobs.empty());
        // No job may be left open on the printer after the refusal.
        EXPECT_FALSE(Printer::instance().jobOpen());
        // No tone sounds, so the refusal comes before the tones that a print starts with.
        EXPECT_TRUE(tones.tones.empty());
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.last().prompt, "Невозможно распечатать несуществующий документ");
        EXPECT_EQ(boxes.last().title, "ОТМЕНА ОПЕРАЦИИ");
    }
}

// Renders the blank and a filled two-line act to PDF text and searches it.
TEST(TransferActForm, PdfOfBlankAndFilledHoldsCodeTitleAndTotal)
{
    Storeroom store;
    store.addAct("АП00007", {{"РИС", "кг", "", "2.5", "80", "200"}, {"СОЛЬ", "кг", "", "1", "34.5", "34.5"}});
    for (bool filled : {false, true}) {
        const QString text = PrintoutsSupport::formPdfText([&](PrintJob& job) {
            if (filled) {
                printStoredTransferAct(job, store.database, "АП00007");
            } else {
                PrintTransferActBlank(job);
            }
        });
        ASSERT_FALSE(text.isEmpty());
        EXPECT_TRUE(text.contains("0330518")) << text.toStdString();
        EXPECT_TRUE(text.contains("АКТ")) << text.toStdString();
        if (filled) {
            // The filled act's total is 200 + 34.5 = 234,50.
            EXPECT_TRUE(text.contains("234,50")) << text.toStdString();
        }
    }
}

// Books an act through the shift operations, checks that smena and the journal agree, then checks
// that the print shows the same amount.
TEST(TransferActForm, PrintedTotalIsTheTotalTheActBookedToTheKopeck)
{
    Storeroom store;
    QString number;
    // Each shift call must return a false value here; beginTransferAct writes the new act number
    // into number.
    ASSERT_FALSE(shift::beginTransferAct(store.database, Date::fromYmd(2007, 3, 5), number));
    // Quantity 0.333 at price 12.50 is 4.1625, which is booked as 4,16.
    ASSERT_FALSE(shift::addTransferActLine(store.database, number,
                                           {"РИС", "СЫПУЧИЕ ПРОДУКТЫ", "кг", "", "12,50", "0,333"}));
    ASSERT_FALSE(shift::applyTransferAct(store.database, {number, "ИВАНОВ И.И.", "ПЕТРОВА А.С.", shift::ActBooking::Issue}));
    const Money booked = store.database.openRecordset("SELECT summa FROM smena WHERE vnum = ?", {number}).money("summa");
    const Money journal =
        store.database.openRecordset("SELECT summa FROM tekotchet WHERE name = 'АКТ ПЕРЕДАЧИ'").money("summa");
    EXPECT_EQ(booked, journal);

    const RecordedLayout layout(filledAct(store, number), BodyPitch17);
    EXPECT_TRUE(at(layout, "0,333", "row 19 L 76.2 FS 8"));
    EXPECT_TRUE(at(layout, "12,50", "row 19 L 82.2 FS 8"));
    // The single line's amount, the page total on row 45 and the act total on row 46 must all
    // equal the booked sum.
    EXPECT_EQ(textFrom(layout, 1, 19, 88.2)->text, booked.format00());
    EXPECT_EQ(textFrom(layout, 1, 45, 88.2)->text, booked.format00());
    EXPECT_EQ(textFrom(layout, 1, 46, 88.2)->text, booked.format00());
    EXPECT_EQ(booked.format00(), "4,16");
}

TEST(TransferActForm, BothKeysAreRegisteredWithTheDispatcher)
{
    EXPECT_NE(findRoutine("Акт передачи"), nullptr);
    EXPECT_NE(findRoutine("Акт о передаче товаров и тары при смене материально ответственного лица"), nullptr);
}

TEST(TransferActForm, ALongActsLineNumbersStayInTheirCell)
{
    // From the ten thousandth line the number is wider than its cell at size 8.
    TransferAct act{.number = "АП00008", .date = Date::fromYmd(2007, 3, 5), .handingOver = {}, .takingOver = {}, .lines = {}};
    // Ten thousand identical lines; only the number of the last one needs a smaller font.
    act.lines.assign(10000, {"ХЛЕБ", "шт", "", "1", Money::fromRubles(1), Money::fromRubles(1)});
    // printTransferAct takes the act from memory, so no database is involved.
    const RecordedLayout layout(printed([&](PrintJob& job) { printTransferAct(job, act); }).job, BodyPitch17);
    const auto last = layout.find("10000");
    ASSERT_EQ(last.size(), 1u);
    // The number stays centred at 5.5 and inside 4-7 because its font drops below 8.
    EXPECT_NEAR(last[0].centre, 5.5, 0.01);
    EXPECT_GE(last[0].left, 4);
    EXPECT_LE(last[0].right, 7);
    EXPECT_LT(last[0].font.size, 8);
    EXPECT_EQ(layout.find("9999").at(0).font.size, 8);  // the size in force while a number fits
}
