/*
 * Checks where drawUnifiedHeader puts the codes box, labels, rules, titles and filled values of
 * each unified form's header, in blank and in filled mode. Each test records one print job through
 * headerJob and reads it back with RecordedLayout at a pitch. It then checks each text with at()
 * and each rule with hasRule() against a notation string giving its row, its placement and its
 * font. Captions and body are read from the same job, each at its own pitch.
 */
#include "printouts_support.h"

#include "print/forms/unified_header.h"

namespace {

using PrintoutsSupport::at;

// Values default to empty, so a blank call and a filled call with no values differ only in mode.
// EndDoc closes the job so that the recording is complete before it is read.
RecordedJob headerJob(UnifiedForm form, FormMode mode, const UnifiedHeaderValues& values = {})
{
    return PrintoutsSupport::recordedJob([&](PrintJob& job) {
        job.JobSetup(unifiedJobValues(form));
        drawUnifiedHeader(job, form, mode, values);
        // Where the header leaves the row and the font for the form's own rows.
        job.L(4, QStringLiteral("next"));
        job.EndDoc();
    });
}

}

TEST(UnifiedHeader, RowsOfEachForm)
{
    // One row per form. Rows that depend on the form are kept here; the rows common to all forms
    // are checked inline in the loop.
    struct Case {
        UnifiedForm form;
        double pitch;
        const char* caption;
        const char* okud;
        // The rule closing the codes box lies two rows below activityRow. For example, activityRow
        // 8 gives "Вид операции" at row 9 and the rule at row 10.
        int activityRow;     // "Вид деятельности по ОКДП"; "Вид операции" one row lower
        const char* labels;  // "Номер документа"
        const char* title;
        const char* titleAt;
        const char* boxBottom;
        // An empty string marks a form without this line, and the check is then skipped.
        const char* lastLine;  // title line under the box, or "" when none
        const char* lastLineAt;
        const char* next;  // the first mark of the form's own rows
    } cases[] = {
        {UnifiedForm::Op2, BodyPitch17, "Унифицированная форма № ОП-2", "0330502", 8, "row 14 C 40-51", "ПЛАН-МЕНЮ",
         "row 15 R 37 FS 14 B", "rule 40-65 row 16 DW 3", "", "", "row 18 FS 10"},
        {UnifiedForm::Op3, BodyPitch15, "Унифицированная форма № ОП-3", "0330503", 10, "row 13 C 50-61",
         "ТРЕБОВАНИЕ В КЛАДОВУЮ", "row 14 R 48 FS 11 B", "rule 50-75 row 15 DW 3", "", "", "row 15 FS 10"},
        {UnifiedForm::Op4, BodyPitch15, "Унифицированная форма № ОП-4", "0330504", 10, "row 13 C 40-51", "НАКЛАДНАЯ",
         "row 13.82 R 37 FS 13 B", "rule 40-65 row 15 DW 3", "", "", "row 15 FS 13 B"},
        {UnifiedForm::Op6, BodyPitch15, "Унифицированная форма № ОП-6", "0330506", 10, "row 13 C 50-61",
         "ДНЕВНОЙ ЗАБОРНЫЙ ЛИСТ", "row 14 R 48 FS 11 B", "rule 50-75 row 15 DW 3", "", "", "row 15 FS 10"},
        {UnifiedForm::Op14, BodyPitch17, "Унифицированная форма № ОП-14", "0330514", 8, "row 11 C 40-51",
         "ВЕДОМОСТЬ УЧЕТА", "row 12 R 37 FS 13 B", "rule 40-65 row 13 DW 3", "( ТОВАРНЫЙ ОТЧЕТ )",
         "row 14 L 20 FS 10 B", "row 14 FS 10"},
        {UnifiedForm::Op18, BodyPitch17, "Унифицированная форма № ОП-18", "0330518", 8, "row 11 C 40-51", "АКТ",
         "row 12 R 37 FS 13 B", "rule 40-65 row 13 DW 3", "МАТЕРИАЛЬНО ОТВЕТСТВЕННОГО ЛИЦА", "row 14 L 13 FS 10 B",
         "row 14 FS 10"},
        {UnifiedForm::Op21, BodyPitch17, "Унифицированная форма № ОП-21", "0330521", 8, "row 14 C 40-51", "АКТ",
         "row 15 R 37 FS 14 B", "rule 40-65 row 16 DW 3", "НА ОТПУСК ПИТАНИЯ СОТРУДНИКАМ ОРГАНИЗАЦИИ",
         "row 16.5 R 65 FS 10 B", "row 18 FS 10"},
    };
    for (const Case& c : cases) {
        // Each failure is labelled with the form's caption, because all seven forms run in one
        // test.
        SCOPED_TRACE(c.caption);
        const RecordedJob job = headerJob(c.form, FormMode::BlankMode);
        // The small captions are measured on CaptionPitch; the body of the same job is measured on
        // the form's own pitch (BodyPitch15 or BodyPitch17).
        const RecordedLayout captions(job, CaptionPitch);
        EXPECT_TRUE(at(captions, c.caption, "row 1 R 96 FS 6"));
        EXPECT_TRUE(at(captions, "от 25.12.98 № 132", "row 3 R 96 FS 6"));

        const RecordedLayout layout(job, c.pitch);
        EXPECT_TRUE(layout.hasRule("rule 86-96 row 3 DW 1"));
        EXPECT_TRUE(at(layout, "Коды", "row 3 C 86-96 FS 9"));
        EXPECT_TRUE(at(layout, c.okud, "row 4 C 86-96 FS 9 B"));
        EXPECT_TRUE(at(layout, "Форма по ОКУД", "row 4 R 84 FS 10"));
        EXPECT_TRUE(at(layout, "Организация", "row 5 L 4 FS 10"));
        EXPECT_TRUE(layout.hasRule("rule 14-76 row 6 DW 3"));
        EXPECT_TRUE(at(layout, "наименование,адрес,телефон,факс", "row 6 C page FS 6"));
        EXPECT_TRUE(layout.hasRule("rule 25-84 row 8 DW 3"));
        EXPECT_TRUE(at(layout, "Вид деятельности по ОКДП", QStringLiteral("row %1 R 84 FS 10").arg(c.activityRow)));
        EXPECT_TRUE(at(layout, "Вид операции", QStringLiteral("row %1 R 84 FS 10").arg(c.activityRow + 1)));
        EXPECT_TRUE(layout.hasRule(QStringLiteral("rule 86-96 row %1 DW 3").arg(c.activityRow + 2)));
        EXPECT_TRUE(at(layout, "Номер документа", c.labels));
        EXPECT_TRUE(at(layout, c.title, c.titleAt));
        EXPECT_TRUE(layout.hasRule(c.boxBottom)) << layout.ruleNotations().join("\n").toStdString();
        if (*c.lastLine) {
            EXPECT_TRUE(at(layout, c.lastLine, c.lastLineAt));
        }
        EXPECT_TRUE(at(layout, "next", c.next));

        // The table ties the receiving-unit line to activityRow 10. Op3, Op4 and Op6 must draw it
        // exactly once at row 9, with its rule at row 10, and the forms with activityRow 8 must
        // not draw it at all.
        const bool receivingUnit = c.activityRow == 10;
        EXPECT_EQ(layout.find("Структурное подразделение\"получатель\"").size(), receivingUnit ? 1u : 0u);
        if (receivingUnit) {
            EXPECT_TRUE(at(layout, "Структурное подразделение\"получатель\"", "row 9 L 4 FS 10"));
            EXPECT_TRUE(layout.hasRule("rule 35-84 row 10 DW 3"));
        }
    }
}

// Only Op2 and Op21 carry the approval block. Both use BodyPitch17, so the same rows are expected
// for each.
TEST(UnifiedHeader, ApprovalBlockBesideTheBoxOfTheMenuPlanAndTheStaffMealAct)
{
    for (UnifiedForm form : {UnifiedForm::Op2, UnifiedForm::Op21}) {
        const RecordedLayout layout(headerJob(form, FormMode::BlankMode), BodyPitch17);
        EXPECT_TRUE(at(layout, "УТВЕРЖДАЮ :", "row 11 R 91 FS 10"));
        EXPECT_TRUE(at(layout, "Руководитель", "row 12 R 91 FS 10"));
        EXPECT_TRUE(layout.hasRule("rule 70-96 row 14 DW 3"));
        EXPECT_TRUE(at(layout, "должность", "row 14 C 70-96 FS 6"));
        EXPECT_TRUE(at(layout, "подпись", "row 16 C 70-79 FS 6"));
        EXPECT_TRUE(at(layout, "\"", "row 17 L 70 FS 10"));
        // The trailing argument 1 picks the second match of the quote mark, the one that closes
        // the day at column 75.
        EXPECT_TRUE(at(layout, "\"", "row 17 L 75 FS 10", 1));
        EXPECT_TRUE(at(layout, "20      г.", "row 17 R 96 FS 10"));
        EXPECT_TRUE(layout.hasRule("rule 70-96 row 18 DW 3"));
    }
}

// Blank mode draws the template right-aligned to column 37. The filled line must begin at the
// template's left edge, so that edge is read from the blank layout and then required as an L
// position.
TEST(UnifiedHeader, MenuDateLineStartsWhereTheBlanksTemplateStarts)
{
    const QString blankLine = QStringLiteral("НА \"______\"________________20____г.");
    const RecordedLayout blank(headerJob(UnifiedForm::Op2, FormMode::BlankMode), BodyPitch17);
    ASSERT_TRUE(at(blank, blankLine, "row 16.5 R 37 FS 10 B"));

    const QString filledLine = QStringLiteral("НА  \"05\" марта 2007 г.");
    UnifiedHeaderValues values;
    values.number = "ПМ00003";
    values.date = Date::fromYmd(2007, 3, 1);
    values.dateLine = filledLine;
    const RecordedJob job = headerJob(UnifiedForm::Op2, FormMode::FilledMode, values);
    const RecordedLayout filled(job, BodyPitch17);
    const double left = blank.find(blankLine).at(0).left;
    EXPECT_TRUE(at(filled, filledLine, QStringLiteral("row 16.5 L %1 FS 10 B").arg(left)));
    // The rule under the filled date line is drawn in filled mode only; the blank template carries
    // its own underscores instead.
    EXPECT_TRUE(filled.hasRule("rule 10-28 row 17.5 DW 3"));
    EXPECT_FALSE(blank.hasRule("rule 10-28 row 17.5 DW 3"));
    // The day cell comes from values.date (the 1st), not from dateLine, whose text says the 5th.
    // The two values are set independently.
    EXPECT_TRUE(at(filled, "01", "row 15 C 51-55 FS 9"));
    EXPECT_TRUE(at(filled, "ПМ00003", "row 15 C 40-51 FS 9"));
}

TEST(UnifiedHeader, FilledValuesOfTheGoodsIssueInvoice)
{
    UnifiedHeaderValues values;
    values.organisation = "ООО \"РОМАШКА\"";
    values.department = "СТОЛОВАЯ № 2";
    values.receivingUnit = "БАР";
    values.number = "РН00012";
    values.date = Date::fromYmd(2007, 3, 5);
    const RecordedLayout layout(headerJob(UnifiedForm::Op4, FormMode::FilledMode, values), BodyPitch15);
    // Filled values are drawn bold and italic. Each one starts at a fixed column after its label,
    // for example the organisation at 15 and the receiving unit at 36.
    EXPECT_TRUE(at(layout, values.organisation, "row 5 L 15 FS 10 B I"));
    EXPECT_TRUE(at(layout, values.department, "row 7 L 26 FS 10 B I"));
    EXPECT_TRUE(at(layout, values.receivingUnit, "row 9 L 36 FS 10 B I"));
    EXPECT_TRUE(at(layout, "РН00012", "row 14 C 40-51 FS 9"));
    EXPECT_TRUE(at(layout, "05", "row 14 C 51-55 FS 9"));
    EXPECT_TRUE(at(layout, "03", "row 14 C 55-59 FS 9"));
    // The year cell holds the year padded with one space on each side, and its notation carries an
    // extra "number" mark.
    EXPECT_TRUE(at(layout, " 2007 ", "row 14 C 59-65 number FS 9"));
    // The labels after a value are regular again.
    EXPECT_TRUE(at(layout, "Структурное подразделение", "row 7 L 4 FS 10"));
    EXPECT_TRUE(at(layout, "next", "row 15 FS 9 B"));
}

// Empty organisation, department and unit strings add no text and no rule.
TEST(UnifiedHeader, EmptySettingsLeaveTheLinesBare)
{
    const RecordedJob blankJob = headerJob(UnifiedForm::Op4, FormMode::BlankMode);
    UnifiedHeaderValues values;
    values.number = "РН00001";
    values.date = Date::fromYmd(2026, 12, 12);
    const RecordedJob filledJob = headerJob(UnifiedForm::Op4, FormMode::FilledMode, values);
    const RecordedLayout blank(blankJob, BodyPitch15);
    const RecordedLayout filled(filledJob, BodyPitch15);
    // Only the number and the three date cells are added.
    EXPECT_EQ(filled.texts().size(), blank.texts().size() + 4);
    EXPECT_EQ(filled.ruleNotations(), blank.ruleNotations());
}

// Op1 is checked on its own rather than in the table. Its job is set to orientation 2, its
// captions sit two rows lower than on the other forms (rows 3 and 5 rather than 1 and 3), and its
// number and date box is drawn on half rows.
TEST(UnifiedHeader, CalculationCardRowsInLandscapeWithTheBoxOnHalfRows)
{
    const RecordedJob blankJob = headerJob(UnifiedForm::Op1, FormMode::BlankMode);
    EXPECT_EQ(blankJob.orientation, 2);
    const RecordedLayout captions(blankJob, CaptionPitch);
    EXPECT_TRUE(at(captions, "Унифицированная форма № ОП-1", "row 3 R 96 FS 6"));
    EXPECT_TRUE(at(captions, "от 25.12.98 № 132", "row 5 R 96 FS 6"));

    const RecordedLayout blank(blankJob, BodyPitch17);
    EXPECT_TRUE(blank.hasRule("rule 86-96 row 5 DW 1"));
    EXPECT_TRUE(at(blank, "Коды", "row 5 C 86-96 FS 9"));
    EXPECT_TRUE(at(blank, "0330501", "row 6 C 86-96 FS 9 B"));
    EXPECT_TRUE(at(blank, "Организация", "row 7 L 4 FS 10"));
    EXPECT_TRUE(blank.hasRule("rule 10-78 row 8 DW 3"));
    EXPECT_TRUE(at(blank, "наименование,адрес,телефон,факс", "row 8 C page FS 5"));
    EXPECT_TRUE(at(blank, "Структурное подразделение", "row 8 L 4 FS 10"));
    EXPECT_TRUE(blank.hasRule("rule 19-84 row 9 DW 3"));
    EXPECT_TRUE(at(blank, "Вид деятельности по ОКДП", "row 9 R 84 FS 10"));
    EXPECT_TRUE(at(blank, "Блюдо", "row 10 L 4 FS 10"));
    // This rule under the dish line is drawn in blank mode as well; the filled part below checks
    // that it stays in place.
    EXPECT_TRUE(blank.hasRule("rule 8-84 row 11 DW 3"));  // the filled card's line on the blank too
    EXPECT_TRUE(at(blank, "Номер блюда по сборнику рецептур,ТТК,СТП", "row 11 R 84 FS 10"));
    EXPECT_TRUE(at(blank, "наименование", "row 11 C page FS 5"));
    EXPECT_TRUE(at(blank, "Вид операции", "row 12 R 84 FS 10"));
    EXPECT_TRUE(blank.hasRule("rule 86-96 row 13 DW 3"));
    EXPECT_TRUE(blank.hasRule("rule 50-70 row 12.5 DW 3"));
    // Vertical rules are written as a single column with a row span. Here column 58 runs from 12.5
    // to 14, splitting the number cell from the date cell.
    EXPECT_TRUE(blank.hasRule("rule 58 rows 12.5-14 DW 3"));
    EXPECT_TRUE(at(blank, "Номер документа", "row 13 C 50-58 FS 8"));
    EXPECT_TRUE(at(blank, "Дата составления", "row 13 C 58-70 FS 8"));
    EXPECT_TRUE(at(blank, "КАЛЬКУЛЯЦИОННАЯ КАРТОЧКА", "row 14 R 48 FS 14 B"));
    EXPECT_TRUE(blank.hasRule("rule 64 rows 14-15.5 DW 3"));
    EXPECT_TRUE(blank.hasRule("rule 50-70 row 15.5 DW 3"));
    EXPECT_TRUE(at(blank, "next", "row 16 FS 8"));

    UnifiedHeaderValues values;
    values.organisation = "ООО РОМАШКА";
    values.department = "КАФЕ";
    values.dish = "БОРЩ";
    values.recipeNumber = "110";
    values.number = "КК00004";
    values.date = Date::fromYmd(2007, 3, 5);
    const RecordedLayout filled(headerJob(UnifiedForm::Op1, FormMode::FilledMode, values), BodyPitch17);
    EXPECT_TRUE(at(filled, "ООО РОМАШКА", "row 7 L 13 FS 10 B I"));
    EXPECT_TRUE(at(filled, "КАФЕ", "row 8 L 21 FS 10 B I"));
    EXPECT_TRUE(at(filled, "БОРЩ", "row 10 L 10 FS 10 B I"));
    EXPECT_TRUE(filled.hasRule("rule 8-84 row 11 DW 3"));
    EXPECT_TRUE(at(filled, "110", "row 11 C 86-96 FS 10"));
    EXPECT_TRUE(at(filled, "КК00004", "row 14 C 50-58 FS 9"));
    // On Op1 the date cells are narrower than on Op4 (58-61, 61-64, 64-67), and they sit on row
    // 14, below the labels on row 13.
    EXPECT_TRUE(at(filled, "05", "row 14 C 58-61 FS 9"));
    EXPECT_TRUE(at(filled, "03", "row 14 C 61-64 FS 9"));
    EXPECT_TRUE(at(filled, " 2007 ", "row 14 C 64-67 number FS 9"));
    EXPECT_TRUE(at(filled, "next", "row 16 FS 8"));
}

// Three departments of rising length are tried. Each one must end left of the caption sharing row
// 8, must keep its start at column 21, and must not be drawn below SmallestFittingSize.
TEST(UnifiedHeader, TheDepartmentOfTheCalculationCardStaysClearOfTheOrganisationsCaption)
{
    // The card's department shares its row with "наименование,адрес,телефон,факс"; on the
    // other forms the caption has a row of its own, which no value reaches.
    const QString caption = QStringLiteral("наименование,адрес,телефон,факс");
    for (const char* department : {"КАФЕ", "СТОЛОВАЯ № 14 ПРИ ЗАВОДЕ ЭЛЕКТРОЩИТ",
                                   "СТОЛОВАЯ ДЛЯ СОТРУДНИКОВ АДМИНИСТРАЦИИ ГЛАВНОГО КО"}) {
        SCOPED_TRACE(department);
        UnifiedHeaderValues values;
        values.department = QString::fromUtf8(department);
        const RecordedLayout layout(headerJob(UnifiedForm::Op1, FormMode::FilledMode, values), BodyPitch17);
        EXPECT_TRUE(at(layout, caption, "row 8 C page FS 5"));
        // The caption is looked up by its text, and the first match gives the left edge that the
        // department must stay clear of.
        const std::vector<LaidText> captions = layout.find(caption);
        const std::vector<LaidText> found = layout.find(values.department);
        ASSERT_EQ(found.size(), 1u);
        // The 0.005 tolerance allows for rounding in recorded positions; the start column and row
        // must not move however long the name is.
        EXPECT_NEAR(found[0].left, 21, 0.005);
        EXPECT_NEAR(found[0].row, 8, 0.005);
        EXPECT_LT(found[0].right, captions.front().left) << found[0].describe().toStdString();
        EXPECT_GE(found[0].font.size, SmallestFittingSize);
    }
    // A short one keeps the size of its line.
    UnifiedHeaderValues values;
    values.department = "КАФЕ";
    // A short name fits without shrinking, so it keeps the line's regular FS 10 bold italic.
    const RecordedLayout layout(headerJob(UnifiedForm::Op1, FormMode::FilledMode, values), BodyPitch17);
    EXPECT_TRUE(at(layout, "КАФЕ", "row 8 L 21 FS 10 B I"));
}
