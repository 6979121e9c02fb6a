/*
 * Tests the print page model. A PrintJob on the recording printer takes a JobSetup, then places
 * text and rules by percent of page width and by row, and EndDoc hands the finished job to the
 * recorder. ScopedPrinters provides the printer list and the recorder for one test. RecordedLayout
 * reads the recorded marks back at a chosen row pitch as notations such as "row 1 R 96 FS 10", and
 * check returns an empty string on a match. Only EndDoc records anything; KillDoc discards the
 * job, and a job can then be set up again.
 */
#include "platform/print_recorder.h"
#include "platform/msgbox.h"
#include "platform/sound.h"
#include "print/page_model.h"
#include "store/date.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A job on the recording printer (index 0 of the test list).
PrintJob recordingJob()
{
    return PrintJob(PrintInputs{.printerIndex = 0});
}

// Records a failure unless exactly one job was recorded, yet returns the last one so the test goes
// on.
const RecordedJob& onlyJob(const ScopedPrinters& printers)
{
    const auto& jobs = printers.recorder().jobs;
    EXPECT_EQ(jobs.size(), 1u);
    return jobs.back();
}

}

// With a page 1000 wide and "abc" 30 wide, R 96 puts the text's left edge at 930, C 86-96 at 860 +
// (100 - 30) / 2 = 895, CPage at 485 and L 4 at 40. Widths are read while the job is open and size
// 10 is in force.
TEST(PageModel, PlacementsFollowTheirFormulas)
{
    ScopedPrinters printers;
    PrintJob job = recordingJob();
    job.JobSetup({.fontSize = 10, .bodyPitch = BodyPitch15});
    job.R(96, "abc");
    job.C(86, 96, "abc");
    job.CPage("abc");
    job.L(4, "abc");
    const float w = Printer::instance().TextWidth("abc");
    const float width = Printer::instance().ScaleWidth();
    job.EndDoc();

    const auto& marks = onlyJob(printers).pages.at(0).marks;
    ASSERT_EQ(marks.size(), 4u);
    EXPECT_FLOAT_EQ(marks[0].x1, float(0.96 * width - w));
    EXPECT_FLOAT_EQ(marks[1].x1, float(0.86 * width + (0.10 * width - w) / 2));
    EXPECT_FLOAT_EQ(marks[2].x1, float((width - w) / 2));
    EXPECT_FLOAT_EQ(marks[3].x1, float(0.04 * width));

    const RecordedLayout layout(onlyJob(printers), BodyPitch15);
    EXPECT_EQ(layout.check("abc", "row 1 R 96 FS 10", 0), "");
    EXPECT_EQ(layout.check("abc", "row 1 C 86-96", 1), "");
    EXPECT_EQ(layout.check("abc", "row 1 C page", 2), "");
    EXPECT_EQ(layout.check("abc", "row 1 L 4", 3), "");
    // A different percent or a bold flag that was not in force both make check report a mismatch.
    EXPECT_NE(layout.check("abc", "row 1 R 95", 0), "");
    EXPECT_NE(layout.check("abc", "row 1 R 96 FS 10 B", 0), "");
}

// The width measured on the recording printer must equal the width measured on the device at index
// 1. KillDoc closes the first job before the second is set up.
TEST(PageModel, TextWidthIsTheSameOnEveryDevice)
{
    ScopedPrinters printers;
    PrintJob job = recordingJob();
    job.JobSetup({.fontSize = 10});
    const float onRecorder = Printer::instance().TextWidth("Вcего на сумму");
    job.KillDoc();
    PrintJob pdf(PrintInputs{.printerIndex = 1});
    pdf.JobSetup({.fontSize = 10});
    EXPECT_EQ(Printer::instance().TextWidth("Вcего на сумму"), onRecorder);
    EXPECT_GT(onRecorder, 0);
    pdf.KillDoc();
}

// JobSetup with a form prints the three caption lines at CaptionPitch from firstRow and leaves
// row() at 3 for the body. A layout read at pitch 0.01 gives positions in hundredths, so the rule
// drawn at row 3 shows the offset from that row at the form's body pitch.
TEST(PageModel, FormCaptionLinesThenBodyPitch)
{
    struct Case {
        const char16_t* form;
        double pitch;
        int firstRow;
        double percentOfRow3;  // where the row of the third caption line lies at the body pitch
    } cases[] = {{u"ОП-4", BodyPitch15, 1, 4.5}, {u"ОП-2", BodyPitch17, 1, 5.1}};
    for (const Case& c : cases) {
        ScopedPrinters printers;
        PrintJob job = recordingJob();
        job.JobSetup({.fontSize = 6, .form = c.form, .bodyPitch = c.pitch, .firstRow = c.firstRow});
        EXPECT_EQ(job.row(), 3);
        job.rule(86, 96);
        job.EndDoc();
        const RecordedJob& recorded = onlyJob(printers);
        const RecordedLayout captions(recorded, CaptionPitch);
        EXPECT_EQ(captions.check(QStringLiteral("Унифицированная форма № ") + QString::fromUtf16(c.form),
                                 "row 1 R 96 FS 6"), "");
        EXPECT_EQ(captions.check("Утверждена постановлением Госкомстата России", "row 2 R 96 FS 6"), "");
        EXPECT_EQ(captions.check("от 25.12.98 № 132", "row 3 R 96 FS 6"), "");
        const RecordedLayout percent(recorded, 0.01);
        EXPECT_EQ(percent.ruleNotations().value(0), QStringLiteral("rule 86-96 row %1 DW 1").arg(c.percentOfRow3));
    }
}

TEST(PageModel, CalculationCardCaptionLinesStartOnRow3)
{
    ScopedPrinters printers;
    PrintJob job = recordingJob();
    job.JobSetup({.orientation = 2, .italic = std::nullopt, .fontSize = 6, .form = u"ОП-1",
                  .bodyPitch = BodyPitch17, .firstRow = 3});
    job.rule(86, 96);
    job.EndDoc();
    const RecordedJob& recorded = onlyJob(printers);
    EXPECT_EQ(recorded.orientation, 2);
    EXPECT_GT(recorded.scaleWidth, recorded.scaleHeight);
    const RecordedLayout percent(recorded, 0.01);
    EXPECT_EQ(percent.check("от 25.12.98 № 132", "row 5 R 96"), "");
    EXPECT_TRUE(percent.hasRule("rule 86-96 row 8.5 DW 1"));
}

// BodyRow rules the inner columns over the current row, runs the callback, rules the bottom across
// 4-96 and moves down one row. From row 25 this gives two verticals over 25-26 and the bottom rule
// at 26; the second BodyRow adds its bottom rule at 27. PaddingRows(30) from row 24 fills rows
// down to 24 + 30 = 54, overdrawing rows already used.
TEST(PageModel, TableRowsAdvanceAndRuleTheirBottom)
{
    ScopedPrinters printers;
    PrintJob job = recordingJob();
    job.JobSetup({.fontSize = 8, .bodyPitch = BodyPitch15});
    const ColumnGrid grid{.inner = {7, 32}};
    job.setRow(25);
    job.BodyRow(grid, [&] { job.C(4, 7, "1"); });
    EXPECT_EQ(job.row(), 26);
    job.BodyRow(grid);
    job.setRow(24);
    job.PaddingRows(30, grid);
    EXPECT_EQ(job.row(), 54);
    EXPECT_EQ(job.state.FillIndex, 31);
    job.EndDoc();

    const RecordedLayout layout(onlyJob(printers), BodyPitch15);
    const QStringList rules = layout.ruleNotations();
    EXPECT_EQ(rules.mid(0, 3), QStringList({"rule 7 rows 25-26 DW 1", "rule 32 rows 25-26 DW 1", "rule 4-96 row 26 DW 1"}));
    EXPECT_EQ(rules.value(5), "rule 4-96 row 27 DW 1");
    EXPECT_EQ(rules.last(), "rule 4-96 row 54 DW 1");
    EXPECT_EQ(layout.check("1", "row 25 C 4-7 FS 8"), "");
}

// Each header level rules its top, draws its borders and captions, and moves down one row; a
// partial rule (7-34 here) replaces the full one. A row of column numbers follows, with "3"
// centred in the last column 34-96. The header closes with a rule five wide at row 23, and
// DrawWidth is back to 1 afterwards.
TEST(PageModel, ColumnHeaderEndsWithTheThickRule)
{
    ScopedPrinters printers;
    PrintJob job = recordingJob();
    job.JobSetup({.fontSize = 8, .bodyPitch = BodyPitch15});
    const ColumnGrid grid{.inner = {7, 34}};
    job.setRow(20);
    job.ColumnHeader(grid, {{.borders = {7, 34}, .captions = {{7, 34, "Продукты"}}},
                            {.rules = {{7, 34}}, .borders = {7, 34}, .captions = {{4, 7, "№"}}}});
    EXPECT_EQ(job.row(), 23);
    job.EndDoc();
    const RecordedLayout layout(onlyJob(printers), BodyPitch15);
    EXPECT_EQ(layout.ruleNotations(),
              QStringList({"rule 4-96 row 20 DW 1", "rule 7 rows 20-21 DW 1", "rule 34 rows 20-21 DW 1",
                           "rule 7-34 row 21 DW 1", "rule 7 rows 21-22 DW 1", "rule 34 rows 21-22 DW 1",
                           "rule 4-96 row 22 DW 1", "rule 7 rows 22-23 DW 1", "rule 34 rows 22-23 DW 1",
                           "rule 4-96 row 23 DW 5"}));
    EXPECT_EQ(layout.check("3", "row 22 C 34-96"), "");
    EXPECT_EQ(Printer::instance().DrawWidth(), 1);
}

// PrintFooter moves two rows, from 62 to 64, and prints right at 96 in bold italic at the size in
// force, 6 here.
TEST(PageModel, FooterStandsTwoRowsBelowBoldItalicAtTheSizeInForce)
{
    ScopedPrinters printers;
    PrintJob job = recordingJob();
    job.JobSetup({.fontSize = 6, .bodyPitch = BodyPitch15});
    job.setRow(62);
    job.PrintFooter();
    EXPECT_EQ(job.row(), 64);
    job.EndDoc();
    const RecordedLayout layout(onlyJob(printers), BodyPitch15);
    EXPECT_EQ(layout.check(FooterLine(), "row 64 R 96 FS 6 B I"), "");
    EXPECT_TRUE(FooterLine().startsWith(ShortFooterLine()));
    EXPECT_EQ(ShortFooterLine(), "© Тарвела");
}

// The first job ends with bold and italic still on. The second job's text must show neither, so
// JobSetup clears both even when italic is given as nullopt.
TEST(PageModel, EveryJobStartsWithBoldAndItalicOff)
{
    ScopedPrinters printers;
    PrintJob first = recordingJob();
    first.JobSetup({.fontSize = 6});
    first.PrintFooter();  // leaves bold and italic on
    first.EndDoc();
    PrintJob second = recordingJob();
    second.JobSetup({.italic = std::nullopt, .fontSize = 6});
    second.L(4, "Коды");
    second.EndDoc();
    const RecordedLayout layout(printers.recorder().jobs.at(1), BodyPitch15);
    EXPECT_EQ(layout.check("Коды", "row 1 L 4 FS 6"), "");
}

// Nothing drawn before KillDoc reaches the recorder. After PageBreak, row() is 2 and Page() is 2.
// The second EndDoc adds no job, and the copies count of the inputs goes with the job.
TEST(PageModel, KillDocSendsNothingAndEndDocSendsTheJobOnce)
{
    ScopedPrinters printers;
    PrintJob job(PrintInputs{.printerIndex = 0, .copies = 3});
    job.JobSetup({.fontSize = 10});
    job.L(4, "черновик");
    job.KillDoc();
    EXPECT_TRUE(printers.recorder().jobs.empty());

    job.JobSetup({.fontSize = 10});
    job.L(4, "первая");
    job.PageBreak();
    EXPECT_EQ(job.row(), 2);
    EXPECT_EQ(job.Page(), 2);
    job.L(4, "вторая");
    job.EndDoc();
    job.EndDoc();
    const RecordedJob& recorded = onlyJob(printers);
    EXPECT_EQ(recorded.copies, 3);
    ASSERT_EQ(recorded.pages.size(), 2u);
    EXPECT_EQ(recorded.pages[1].marks.at(0).text, "вторая");
}

// Printer index -1 makes JobSetup throw PrinterError, and no job is left open on the printer.
TEST(PageModel, NoPrinterChosenFailsBeforeAnythingIsDrawn)
{
    ScopedPrinters printers;
    PrintJob job(PrintInputs{.printerIndex = -1});
    EXPECT_THROW(job.JobSetup({.fontSize = 10}), PrinterError);
    EXPECT_FALSE(Printer::instance().jobOpen());
}

// NumberText uses a decimal comma and drops trailing zeros. It prints 0.1 + 0.2 as 0,3 rather than
// its binary tail, keeps 15 significant digits so 123456789012345678 becomes 123456789012346000,
// and writes 1e-5 without an exponent.
TEST(PageModel, NumbersPrintWithBlanksAndArePlacedByTheirDigits)
{
    struct Case {
        double value;
        const char* text;
    } cases[] = {{12.5, "12,5"}, {0.25, "0,25"}, {-3, "-3"}, {0, "0"}, {1234567.891, "1234567,891"},
                 {0.1 + 0.2, "0,3"}, {123456789012345678.0, "123456789012346000"}, {1e-5, "0,00001"}};
    for (const Case& c : cases)
        EXPECT_EQ(NumberText(c.value), QString::fromUtf8(c.text)) << c.value;

    ScopedPrinters printers;
    PrintJob job = recordingJob();
    job.JobSetup({.fontSize = 9});
    job.R(90, Num(12.5));
    // Num wraps the text in blanks, giving " 12,5 ", but "-3 " has no leading blank. Right
    // placement aligns the digits, not the trailing blank: the left edge of "-3" is at 90 % of the
    // width minus the width of "-3".
    job.R(90, Num(-3), 2);  // the minus sign stands in the place of the leading blank
    const float minusThree = Printer::instance().TextWidth("-3");
    const float width = Printer::instance().ScaleWidth();
    job.EndDoc();
    const RecordedLayout layout(onlyJob(printers), BodyPitch15);
    EXPECT_EQ(layout.check(" 12,5 ", "row 1 R 90 number"), "");
    EXPECT_EQ(layout.check("-3 ", "row 2 R 90 number"), "");
    EXPECT_FLOAT_EQ(onlyJob(printers).pages.at(0).marks.at(1).x1, float(0.9 * width - minusThree));
}

// Value prints bold italic at the given column and row without moving row(), so the following L
// still lands on row 1. The empty value draws nothing, which leaves two texts.
TEST(PageModel, ValuesAreBoldItalicAndEmptyOnesPrintNothing)
{
    ScopedPrinters printers;
    PrintJob job = recordingJob();
    job.JobSetup({.fontSize = 10, .bodyPitch = BodyPitch15});
    job.Value(26, "ООО ПОСТАВЩИК", 3);
    job.Value(9, "");
    job.L(4, "Через");
    job.EndDoc();
    const RecordedLayout layout(onlyJob(printers), BodyPitch15);
    ASSERT_EQ(layout.texts().size(), 2u);
    EXPECT_EQ(layout.check("ООО ПОСТАВЩИК", "row 3 L 26 FS 10 B I"), "");
    EXPECT_EQ(layout.check("Через", "row 1 L 4 FS 10"), "");
}

// The label takes the bold in force on row 58. Each span gets a rule on the next row with its
// caption centred under it at size 6.
TEST(PageModel, SignatureLinesAndRuleCaptions)
{
    ScopedPrinters printers;
    PrintJob job = recordingJob();
    job.JobSetup({.fontSize = 10, .bodyPitch = BodyPitch15});
    job.setRow(58);
    job.Bold(true);
    job.SignatureBlock("Сдал", 4, {4, 14}, {16, 24}, {26, 46});
    job.EndDoc();
    const RecordedLayout layout(onlyJob(printers), BodyPitch15);
    EXPECT_EQ(layout.check("Сдал", "row 58 L 4 FS 10 B"), "");
    EXPECT_EQ(layout.ruleNotations(), QStringList({"rule 4-14 row 59 DW 1", "rule 16-24 row 59 DW 1", "rule 26-46 row 59 DW 1"}));
    EXPECT_EQ(layout.check("должность", "row 59 C 4-14 FS 6"), "");
    EXPECT_EQ(layout.check("подпись", "row 59 C 16-24 FS 6"), "");
    EXPECT_EQ(layout.check("расшифровка подписи", "row 59 C 26-46 FS 6"), "");
}

// The box edges are 40, 51, 55, 59 and 65. The number cell spans 40-51, and the date cell spans
// 51-65, split into day 51-55, month 55-59 and year 59-65. The labels print at size 8 although 6
// is in force. The date cells take the size 9 set before them and zero-pad 5 March 2007 to 05, 03
// and 2007.
TEST(PageModel, NumberDateBoxAndDateCells)
{
    ScopedPrinters printers;
    PrintJob job = recordingJob();
    job.JobSetup({.fontSize = 6, .bodyPitch = BodyPitch15});
    const NumberDateBox box{40, 51, 55, 59, 65};
    job.setRow(13);
    job.NumberDateLabels(box, 13, 14, 13);
    job.nextRow();
    job.NumberDateCellRules(box, 14, 15);
    job.FS(9);
    job.DateCells(box, Date::fromYmd(2007, 3, 5));
    job.EndDoc();
    const RecordedLayout layout(onlyJob(printers), BodyPitch15);
    EXPECT_EQ(layout.check("Номер документа", "row 13 C 40-51 FS 8"), "");
    EXPECT_EQ(layout.check("Дата составления", "row 13 C 51-65 FS 8"), "");
    EXPECT_EQ(layout.check("05", "row 14 C 51-55 FS 9"), "");
    EXPECT_EQ(layout.check("03", "row 14 C 55-59 FS 9"), "");
    EXPECT_EQ(layout.check("2007", "row 14 C 59-65 FS 9"), "");
    EXPECT_EQ(layout.ruleNotations(),
              QStringList({"rule 40-65 row 13 DW 1", "rule 40 rows 13-14 DW 1", "rule 51 rows 13-14 DW 1",
                           "rule 65 rows 13-14 DW 1", "rule 40-65 row 14 DW 1", "rule 40 rows 14-15 DW 1",
                           "rule 51 rows 14-15 DW 1", "rule 55 rows 14-15 DW 1", "rule 59 rows 14-15 DW 1",
                           "rule 65 rows 14-15 DW 1"}));
}

// Each notice shows one message box, so the script answers two. The tone recorder captures what
// ThreeToneSignal plays, three pairs with falling first values.
TEST(PageModel, NoticesAndTheThreeTones)
{
    ScopedPrinters printers;  // the recorder prints both sides
    MsgBoxScript script;
    script.expect(vbOK).expect(vbOK);
    PrintInputs onTheRecorder;
    onTheRecorder.printerIndex = 0;
    TwoSidedNotice(PrintJob(onTheRecorder));
    PageTurnNotice(PrintJob(onTheRecorder));
    ASSERT_EQ(script.shown().size(), 2u);
    EXPECT_EQ(script.shown()[0].prompt, "Внимание !\r\nДокумент печатается на двух сторонах листа.");
    EXPECT_EQ(script.shown()[0].icon, vbInformation);
    EXPECT_EQ(script.shown()[0].buttons, vbOKOnly);
    EXPECT_EQ(script.shown()[0].title, "© Тарвела");
    EXPECT_EQ(script.shown()[1].prompt, "ВНИМАНИЕ ! Размер документа превышает одну страницу.\r\n"
                                        "Оставьте в принтере один лист и после окончания\r\n"
                                        "печати первой страницы переверните его для печати второй.");
    EXPECT_EQ(script.shown()[1].icon, vbExclamation);
    EXPECT_EQ(script.shown()[1].title, "ДВУХСТОРОННЯЯ ПЕЧАТЬ");

    Sound::ToneRecorder tones;
    ThreeToneSignal();
    EXPECT_EQ(tones.tones, (std::vector<Sound::Tone>{{800, 400}, {700, 400}, {600, 400}}));
}

// Fit placement keeps the size in force when the text fits the cell. Otherwise it prints at the
// largest half-point size below that which fits, never under SmallestFittingSize, and then
// restores the size in force. The edge check is skipped at the smallest size, where the text may
// still overflow the cell.
TEST(PageModel, FitPlacementShrinksOnlyWhatDoesNotFit)
{
    const QString shortName = QStringLiteral("ИВАНОВА Е.А.");
    const QString longName = QStringLiteral("ШАМПИНЬОНЫ ЗАМОРОЖЕННЫЕ ЦЕЛЫЕ ВЕСОВЫЕ ОТБОРНЫЕ");
    struct Case {
        char placement;
        QString text;
        double a, b;  // the cell
        float inForce;
        bool shrinks;
    } cases[] = {
        {'L', shortName, 56, 96, 9, false},  {'L', longName, 8, 32, 9, true},  {'L', longName, 8, 40, 8.5, true},
        {'R', shortName, 56, 96, 10, false}, {'R', longName, 50, 96, 10, true}, {'C', shortName, 40, 65, 11, false},
        {'C', longName, 40, 90, 11, true},   {'L', longName, 40, 42, 10, true},
        // Ten digits of rubles in a six-percent amount cell fit only below 6 points.
        {'L', "1484551816,95", 72.3, 78, 8, true}, {'C', "77777777.77", 60, 66, 8, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.placement) + " " + c.text.toStdString());
        ScopedPrinters printers;
        PrintJob job = recordingJob();
        job.JobSetup({.fontSize = c.inForce, .bodyPitch = BodyPitch15});
        Printer& p = Printer::instance();
        const double unitX = job.state.UnitX;
        if (c.placement == 'L')
            job.FitL(c.a, c.b, c.text, 3);
        else if (c.placement == 'R')
            job.FitR(c.a, c.b, c.text, 3);
        else
            job.FitC(c.a, c.b, c.text, 3);
        EXPECT_EQ(p.FontSize(), c.inForce);  // the size in force is kept
        job.EndDoc();

        const RecordedLayout layout(onlyJob(printers), BodyPitch15);
        ASSERT_EQ(layout.texts().size(), 1u);
        const LaidText& laid = layout.texts()[0];
        const float size = laid.font.size;
        if (!c.shrinks) {
            EXPECT_EQ(size, c.inForce);
        } else {
            EXPECT_LT(size, c.inForce);
            EXPECT_GE(size, SmallestFittingSize);
            EXPECT_EQ(size * 2, std::floor(size * 2));  // half points
            // The largest such size: half a point more no longer fits, or it is the size in force.
            p.setFontSize(size + 0.5f);
            if (size > SmallestFittingSize && size + 0.5f < c.inForce)
                EXPECT_GT(p.TextWidth(c.text), (c.b - c.a) * unitX);
        }
        if (size > SmallestFittingSize) {
            EXPECT_GE(laid.left, c.a - 0.01);
            EXPECT_LE(laid.right, c.b + 0.01);
        }
    }
}

// When even SmallestFittingSize does not fit, the text is printed at 4 points anyway and may run
// past its cell.
TEST(PageModel, FitPlacementGoesDownToFourPointsBeforeItGivesUp)
{
    ScopedPrinters printers;
    PrintJob job = recordingJob();
    job.JobSetup({.fontSize = 8, .bodyPitch = BodyPitch15});
    job.FitL(72.3, 78, QStringLiteral("1484551816,95"), 3);
    job.FitL(40, 42, QStringLiteral("ШАМПИНЬОНЫ ЗАМОРОЖЕННЫЕ"), 4);
    job.EndDoc();
    const RecordedLayout layout(onlyJob(printers), BodyPitch15);
    const LaidText& amount = layout.texts()[0];
    EXPECT_LT(amount.font.size, 6);
    EXPECT_LE(amount.right, 78.005) << amount.describe().toStdString();
    EXPECT_EQ(layout.texts()[1].font.size, 4);  // nothing smaller is printed
}

// The cell is set to 0.9 of the width of " 123456789,25 " at size 10, blanks included. The large
// number therefore drops to 9 points with its blanks kept, and " 12,5 " still fits at 10.
TEST(PageModel, FitPlacementOfANumberKeepsItsBlanks)
{
    ScopedPrinters printers;
    PrintJob job = recordingJob();
    job.JobSetup({.fontSize = 10, .bodyPitch = BodyPitch15});
    // A cell a tenth narrower than the large number at size 10.
    const double end = 66.3 + 0.9 * Printer::instance().TextWidth(" 123456789,25 ") / job.state.UnitX;
    job.FitL(66.3, end, Num(12.5), 3);
    job.FitL(66.3, end, Num(123456789.25), 4);
    job.EndDoc();
    const RecordedLayout layout(onlyJob(printers), BodyPitch15);
    ASSERT_EQ(layout.texts().size(), 2u);
    EXPECT_EQ(layout.texts()[0].text, " 12,5 ");
    EXPECT_EQ(layout.texts()[0].font.size, 10);
    EXPECT_EQ(layout.texts()[1].text, " 123456789,25 ");
    EXPECT_EQ(layout.texts()[1].font.size, 9);
    EXPECT_LE(layout.texts()[1].right, end + 0.01);
}
