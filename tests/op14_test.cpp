/*
 * Tests for the goods report print form (0330514), the blank and the filled one. Storeroom and
 * shiftOf write shift journal rows into a scratch main database, and loadJournalEntries turns them
 * into a GoodsReport. printed runs one print job under recording printers with the double-sided
 * notice scripted to OK, and RecordedLayout turns the recorded job into texts and rules placed by
 * page, row and column. The tests then find marks by their notation with at, placesOf and hasRule.
 * Every print call must be inside printed, because each one expects exactly one notice box and one
 * recorded job.
 */
#include "printouts_support.h"

#include "app/modules.h"
#include "platform/msgbox.h"
#include "print/dispatcher.h"
#include "print/forms/op14.h"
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

// A main database in a folder of its own whose shift journal the tests fill.
struct Storeroom : PrintoutsSupport::ScratchMainDatabase {
    // Writes one row into the shift journal, tekotchet. An option of "приход" gets the receipt
    // document name and any other option gets the issue name. The sum goes through Money::parse,
    // so it takes the same text forms as typed amounts.
    void book(const QString& option, const QString& number, const QString& sum, const Date& date = Date::fromYmd(2007, 3, 5))
    {
        database.execute("INSERT INTO tekotchet (name, date, vnum, summa, option) VALUES (?, ?, ?, ?, ?)",
                         {option == "приход" ? QString("НАКЛАДНАЯ") : QString("ЗАБОРНЫЙ ЛИСТ"), date, number,
                          *Money::parse(sum), option});
    }
};

// A shift of `receipts` receipts and `issues` issues booked in turn, as a day
// goes, numbered in the order they were booked.
GoodsReport shiftOf(int receipts, int issues)
{
    // The database lives only inside this function; the returned report holds what
    // loadJournalEntries read from it.
    Storeroom store;
    Transaction transaction = store.database.transaction();
    // Receipts and issues alternate until the longer list runs out. For example, shiftOf(2, 1)
    // books П1 at 1.5, then Р1 at 1, then П2 at 2.5.
    for (int k = 1; k <= std::max(receipts, issues); ++k) {
        if (k <= receipts)
            store.book("приход", QStringLiteral("П%1").arg(k), QStringLiteral("%1.5").arg(k));
        if (k <= issues)
            store.book("расход", QStringLiteral("Р%1").arg(k), QStringLiteral("%1").arg(k));
    }
    // The rows are committed before loadJournalEntries reads the open shift, so the report sees
    // all of them.
    transaction.commit();
    GoodsReport report;
    report.person = "ИВАНОВ И.И.";
    loadJournalEntries(store.database, shift::ReportChoice::openShift(), report);
    return report;
}

RecordedJob printed(const std::function<void(PrintJob&)>& print)
{
    // ScopedPrinters records jobs instead of printing them, and MsgBoxScript answers the one
    // notice box with vbOK. Both last only for this call.
    ScopedPrinters printers;
    MsgBoxScript boxes;
    boxes.expect(vbOK);
    PrintJob job(onPrinter(0));
    print(job);
    EXPECT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.last().prompt, "Внимание !\r\nДокумент печатается на двух сторонах листа.");
    EXPECT_EQ(printers.recorder().jobs.size(), 1u);
    // An empty RecordedJob is returned when nothing was recorded, so the caller's checks fail
    // rather than index an empty list.
    return printers.recorder().jobs.empty() ? RecordedJob{} : printers.recorder().jobs[0];
}

RecordedJob filledReport(const GoodsReport& report)
{
    return printed([&](PrintJob& job) { printGoodsReport(job, report); });
}

RecordedJob blankReport()
{
    return printed([](PrintJob& job) { PrintGoodsReportBlank(job); });
}

// The texts that begin at x, in the order of the pages and rows.
QStringList column(const RecordedLayout& layout, double x)
{
    // A left edge within 0.01 of x counts as a match, to allow for fractional column positions.
    std::vector<LaidText> texts;
    for (const LaidText& text : layout.texts())
        if (std::abs(text.left - x) < 0.01)
            texts.push_back(text);
    // The sort is stable, so texts on the same page and row keep the order in which they were
    // recorded.
    std::stable_sort(texts.begin(), texts.end(), [](const LaidText& a, const LaidText& b) {
        return std::pair(a.page, a.row) < std::pair(b.page, b.row);
    });
    QStringList result;
    for (const LaidText& text : texts)
        result << text.text;
    return result;
}

}

TEST(GoodsReportForm, RowPlansKeepEveryEntryOnThePage)
{
    using Place = std::pair<int, int>;
    // Each Place is a (page, row) pair. The page of attachments is also the page count, which is
    // used below.
    struct Case {
        int receipts;
        int issues;
        Place receiptsTotal;  // "Итого по приходу"; "Итого с остатком" follows on the next row
        Place issuesTotal;    // "Итого по расходу"; the back begins on the page after the receipts
        Place attachments;    // "Приложение :"; the footer follows 19 rows lower
    } cases[] = {
        {0, 0, {1, 51}, {2, 32}, {2, 38}},
        {1, 25, {1, 51}, {2, 32}, {2, 38}},
        {30, 26, {1, 51}, {2, 33}, {2, 39}},
        {31, 27, {1, 52}, {3, 6}, {3, 12}},
        {35, 0, {1, 56}, {2, 32}, {2, 38}},
        {36, 60, {2, 6}, {4, 15}, {4, 21}},
        {80, 0, {2, 49}, {3, 32}, {3, 38}},
    };
    // Read across the cases: with 0 to 30 receipts the receipts total stays on row 51; 31 receipts
    // move it to 52 and 35 to 56; 36 push it to row 6 of page 2. The issues total and everything
    // under it then move by the same rule on the back.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.receipts << " receipts, " << c.issues << " issues");
        const GoodsReport report = shiftOf(c.receipts, c.issues);
        const RecordedLayout layout(filledReport(report), BodyPitch17);
        const int pages = c.attachments.first;
        ASSERT_EQ(layout.pageCount(), pages);

        const auto [front, receiptsRow] = c.receiptsTotal;
        EXPECT_EQ(placesOf(layout, "Итого по приходу"), (std::vector<Place>{c.receiptsTotal}));
        // The back always starts on the page after the receipts total. There, "Итого с остатком"
        // is carried to row 6 as the first line under the head.
        const int back = front + 1;
        EXPECT_EQ(placesOf(layout, "Итого с остатком"), (std::vector<Place>{{front, receiptsRow + 1}, {back, 6}}));
        EXPECT_EQ(placesOf(layout, "Итого по расходу"), (std::vector<Place>{c.issuesTotal}));
        const auto [last, issuesRow] = c.issuesTotal;
        // The shortage line sits four rows under the issues total. In the blank form these are
        // rows 33 and 37.
        EXPECT_EQ(placesOf(layout, "Недостача"), (std::vector<Place>{{last, issuesRow + 4}}));
        EXPECT_EQ(placesOf(layout, "Приложение :"), (std::vector<Place>{c.attachments}));
        EXPECT_EQ(placesOf(layout, FooterLine()), (std::vector<Place>{{last, c.attachments.second + 19}}));

        // Every page after the first, the back too, names the report on row 2 and opens with
        // the head on rows 3 to 5.
        for (int page = 2; page <= pages; ++page) {
            EXPECT_TRUE(at(layout, QStringLiteral("Лист %1").arg(page), QStringLiteral("page %1 row 2 R 96 FS 8").arg(page)));
            // Indexing by page - 1 expects the head caption exactly once on every page, in page
            // order.
            EXPECT_EQ(placesOf(layout, "Оборот по ценам фак-")[size_t(page - 1)], Place(page, 3));
            EXPECT_TRUE(layout.hasRule("rule 4-96 row 6 DW 5", page)) << page;
            EXPECT_TRUE(layout.hasRule("rule 4-96 row 3 DW 1", page)) << page;
        }
        // Every entry once, in journal order: receipts on the front, issues on the back.
        QStringList numbers;
        for (const GoodsReportEntry& entry : report.receipts)
            numbers << entry.number;
        for (const GoodsReportEntry& entry : report.issues)
            numbers << entry.number;
        // Column 42.5 is where entry numbers print. Receipt numbers come first, then issue
        // numbers, so each entry must appear once and in the same order as the report's lists.
        EXPECT_EQ(column(layout, 42.5), numbers);
        // A section heading is printed only when its section has entries.
        EXPECT_EQ(placesOf(layout, "II. Приход").size(), c.receipts ? 1u : 0u);
        EXPECT_EQ(placesOf(layout, "III. Расход").size(), c.issues ? 1u : 0u);
        // Nothing lies below row 58, the last that begins on the printable area.
        for (const LaidText& text : layout.texts())
            EXPECT_LE(text.row, 58.01) << text.text.toStdString() << " page " << text.page;
        for (const LaidRule& rule : layout.rules())
            EXPECT_LE(std::max(rule.row1, rule.row2), 58.01) << rule.notation().toStdString() << " page " << rule.page;
    }
}

TEST(GoodsReportForm, AFullPageIsClosedAcrossAndItsSectionGoesOnUnderTheNextHead)
{
    // 80 receipts fill the front at rows 21 to 57 (37 entries). The other 43 go on page 2 at rows
    // 6 to 48, which is 48 - 6 + 1 = 43.
    const RecordedLayout layout(filledReport(shiftOf(80, 28)), BodyPitch17);
    // 37 receipts on the front, rows 21 to 57, the last closed across the table.
    EXPECT_TRUE(at(layout, "II. Приход", "page 1 row 21 L 4 FS 8 B"));
    EXPECT_TRUE(at(layout, "П37", "page 1 row 57 L 42.5 FS 8 B"));
    EXPECT_TRUE(layout.hasRule("rule 19-96 row 57 DW 1", 1));
    // On a full page the last row is closed by a full-width rule at row 58 instead of the inner
    // 19-96 rule.
    EXPECT_TRUE(layout.hasRule("rule 4-96 row 58 DW 1", 1));
    EXPECT_FALSE(layout.hasRule("rule 19-96 row 58 DW 1", 1));
    EXPECT_TRUE(at(layout, "П38", "page 2 row 6 L 42.5 FS 8 B"));
    EXPECT_TRUE(at(layout, "П80", "page 2 row 48 L 42.5 FS 8 B"));
    EXPECT_TRUE(layout.hasRule("rule 4-19 row 49 DW 1", 2));
    // The back of the sheet begins on a page of its own; its 28 issues leave no
    // room for the closing rows, which begin the next page under the head.
    EXPECT_TRUE(at(layout, "III. Расход", "page 3 row 7 L 4 FS 8 B"));
    // The 28 issues take rows 7 to 34 of page 3, so "Итого по расходу" moves to row 6 of page 4
    // and is not preceded by the column 1 rule.
    EXPECT_TRUE(at(layout, "Р28", "page 3 row 34 L 42.5 FS 8 B"));
    EXPECT_TRUE(layout.hasRule("rule 4-96 row 35 DW 1", 3));
    EXPECT_TRUE(at(layout, "Итого по расходу", "page 4 row 6 L 4 FS 8 B"));
    EXPECT_FALSE(layout.hasRule("rule 4-19 row 6 DW 1", 4));
    EXPECT_TRUE(at(layout, "Руководитель", "page 4 row 28 L 4 FS 10"));
    EXPECT_TRUE(at(layout, FooterLine(), "page 4 row 31 R 96 FS 6 B I"));
    // Each later page names the report it belongs to; the open shift's has no number yet.
    for (int page = 2; page <= 4; ++page)
        EXPECT_TRUE(at(layout, "Ведомость учета движения продуктов и тары на кухне",
                       QStringLiteral("page %1 row 2 L 4 FS 8").arg(page), page - 2));
}

TEST(GoodsReportForm, FrontCarriesTheReportThePersonAndTheReceipts)
{
    Storeroom store;
    // A staff row lets findStaff give the position (printed at column 30) and the personnel number
    // (centred in 87 to 96).
    store.database.execute("INSERT INTO personal (name, dol, tn) VALUES (?, ?, ?)",
                           {QString("О'НИЛ Д."), QString("КЛАДОВЩИК"), QString("-")});
    // The archive table for ТО00012 gets one receipt and one issue. Those two entries make the
    // count in words " Два ".
    store.database.createTable(shift::shiftJournalArchiveTable("ТО00012"));
    store.database.execute("INSERT INTO " + Database::docTable("ТО00012")
                               + " (name, date, vnum, summa, option) VALUES (?, ?, ?, ?, ?), (?, ?, ?, ?, ?)",
                           {QString("НАКЛАДНАЯ"), QString("04.03.2007"), QString("1234"), *Money::parse("250"),
                            QString("приход"), QString("ЗАБОРНЫЙ ЛИСТ"), QString("05.03.2007"), QString("ЗЛ00003"),
                            *Money::parse("99.9"), QString("расход")});
    GoodsReport report;
    report.number = "ТО00012";
    report.date = Date::fromYmd(2007, 3, 5);
    report.person = "О'НИЛ Д.";
    report.staff = findStaff(store.database, report.person);
    // The figures are set by hand and agree with one another: 100 + 250 = 350; 350 - 99.9 = 250.1;
    // and 234.9 - 250.1 = -15.2 is the shortage.
    report.figures.opening = *Money::parse("100");
    report.figures.receipts = *Money::parse("250");
    report.figures.withOpening = *Money::parse("350");
    report.figures.issues = *Money::parse("99.9");
    report.figures.bookClosing = *Money::parse("250.1");
    report.figures.actualClosing = *Money::parse("234.9");
    report.figures.shortage = *Money::parse("-15.2");
    loadJournalEntries(store.database, shift::ReportChoice::stored("ТО00012"), report);
    const RecordedLayout layout(filledReport(report), BodyPitch17);

    EXPECT_TRUE(at(layout, "ВЕДОМОСТЬ УЧЕТА", "row 12 R 37 FS 13 B"));
    // The report number and the day, month and year of its date each print centred in a cell of
    // their own on row 12.
    EXPECT_TRUE(at(layout, "ТО00012", "row 12 C 40-51 FS 9"));
    EXPECT_TRUE(at(layout, "05", "row 12 C 51-55 FS 9"));
    EXPECT_TRUE(at(layout, "03", "row 12 C 55-59 FS 9"));
    EXPECT_TRUE(at(layout, "2007", "row 12 C 59-65 FS 9"));
    EXPECT_TRUE(at(layout, "( ТОВАРНЫЙ ОТЧЕТ )", "row 14 L 20 FS 10 B"));
    EXPECT_TRUE(at(layout, "Материально ответственное лицо", "row 15 L 4 FS 10"));
    EXPECT_TRUE(at(layout, "КЛАДОВЩИК", "row 15 L 30 FS 10"));
    EXPECT_TRUE(at(layout, "О'НИЛ Д.", "row 15 L 49 FS 10"));
    EXPECT_TRUE(at(layout, "-", "row 15 C 87-96 FS 10"));
    EXPECT_TRUE(at(layout, "Табельный номер", "row 15 R 86 FS 10"));
    EXPECT_TRUE(layout.hasRule("rule 87 rows 15-16 DW 3"));
    EXPECT_TRUE(at(layout, "Фамилия И. О.", "row 16 C 48-73 FS 6"));

    // The head: column 5's caption stands off its cell's middle by the blank before its hyphen.
    EXPECT_TRUE(layout.hasRule("rule 4-96 row 17 DW 3"));
    EXPECT_TRUE(layout.hasRule("rule 61-90 row 18 DW 3"));
    EXPECT_TRUE(at(layout, "10", "row 19 C 90-96 FS 8 B"));
    EXPECT_TRUE(layout.hasRule("rule 4-96 row 20 DW 5"));
    // The caption must lie off the cell's middle at 55.5, by more than 0.05 but by less than 1.
    const LaidText caption = layout.find("стоимость по -").at(0);
    EXPECT_GT(caption.centre, 55.5 + 0.05);
    EXPECT_LT(caption.centre, 55.5 + 1);

    EXPECT_TRUE(at(layout, "I.Остаток на нач. дня", "row 20 L 4 FS 8 B"));
    EXPECT_TRUE(at(layout, "100,00", "row 20 L 50.5 FS 8 B"));
    EXPECT_TRUE(at(layout, "II. Приход", "row 21 L 4 FS 8 B"));
    EXPECT_TRUE(at(layout, "04.03.2007", "row 21 L 34.5 FS 8 B"));  // the archive's date as stored
    EXPECT_TRUE(at(layout, "1234", "row 21 L 42.5 FS 8 B"));
    EXPECT_TRUE(at(layout, "250,00", "row 21 L 50.5 FS 8 B"));
    EXPECT_TRUE(layout.hasRule("rule 19-96 row 22 DW 1"));
    EXPECT_FALSE(layout.hasRule("rule 4-96 row 22 DW 1"));
    EXPECT_TRUE(layout.hasRule("rule 4-19 row 51 DW 1"));
    // The last argument 1 selects the second "250,00": the receipts total on row 51, after the
    // receipt itself on row 21.
    EXPECT_TRUE(at(layout, "250,00", "row 51 L 50.5 FS 8 B", 1));
    EXPECT_TRUE(at(layout, "350,00", "row 52 L 50.5 FS 8 B"));
    EXPECT_TRUE(layout.hasRule("rule 4-96 row 53 DW 1"));

    // The back: the issues, the closing rows with their signs, the count in words.
    EXPECT_TRUE(at(layout, "350,00", "page 2 row 6 L 50.5 FS 8 B", 1));
    EXPECT_TRUE(at(layout, "III. Расход", "page 2 row 7 L 4 FS 8 B"));
    EXPECT_TRUE(at(layout, "ЗЛ00003", "page 2 row 7 L 42.5 FS 8 B"));
    EXPECT_TRUE(at(layout, "99,90", "page 2 row 32 L 50.5 FS 8 B", 1));
    EXPECT_TRUE(at(layout, "250,10", "page 2 row 33 L 50.5 FS 8 B"));
    EXPECT_TRUE(at(layout, "234,90", "page 2 row 34 L 50.5 FS 8 B"));
    EXPECT_TRUE(at(layout, "0,00", "page 2 row 35 L 50.5 FS 8 B"));
    EXPECT_TRUE(at(layout, "-15,20", "page 2 row 36 L 50.5 FS 8 B"));
    EXPECT_TRUE(layout.hasRule("rule 4-96 row 37 DW 1", 2));
    EXPECT_TRUE(at(layout, " Два ", "page 2 row 38 L 16 FS 10"));
    EXPECT_TRUE(at(layout, "документов", "page 2 row 38 R 96 FS 10"));
    EXPECT_TRUE(at(layout, "расшифровка подписи", "page 2 row 49 C 71-91 FS 6"));
    EXPECT_TRUE(layout.hasRule("rule 71-96 row 49 DW 1", 2));
    EXPECT_TRUE(at(layout, "Руководитель", "page 2 row 54 L 4 FS 10"));
    EXPECT_TRUE(at(layout, FooterLine(), "page 2 row 57 R 96 FS 6 B I"));
}

TEST(GoodsReportForm, OpenShiftPrintsNoNumberTheDayOfPrintingAndTheJournalsDates)
{
    GoodsReport report = shiftOf(1, 0);
    report.date = Date::today();
    report.person = "СИДОРОВ";  // not in the staff list: the name alone
    const RecordedLayout layout(filledReport(report), BodyPitch17);
    for (const LaidText& text : layout.texts())
        EXPECT_FALSE(std::abs(text.row - 12) < 0.01 && std::abs(text.centre - 45.5) < 0.01) << text.text.toStdString();
    // The day and year come from the report date, which this test sets to the day of printing.
    EXPECT_TRUE(at(layout, Date::today().text().left(2), "row 12 C 51-55 FS 9"));
    EXPECT_TRUE(at(layout, QString::number(Date::today().year()), "row 12 C 59-65 FS 9"));
    EXPECT_TRUE(at(layout, "05.03.2007", "row 21 L 34.5 FS 8 B"));
    EXPECT_TRUE(at(layout, "СИДОРОВ", "row 15 L 49 FS 10"));
    // This person is not in the staff list, so row 15 must have nothing at the position column
    // (left 30) or in the personnel number cell (centre 91.5).
    for (const LaidText& text : layout.texts())
        EXPECT_FALSE(std::abs(text.row - 15) < 0.01 && (std::abs(text.left - 30) < 0.01 || std::abs(text.centre - 91.5) < 0.01))
            << text.text.toStdString();
    EXPECT_TRUE(at(layout, " Один ", "page 2 row 38 L 16 FS 10"));
}

TEST(GoodsReportForm, PrintsTheFiguresTheCloseStoredAndRefusesAShiftClosedSinceTheRequest)
{
    Storeroom store;
    store.book("приход", "1234", "1000", Date::fromYmd(2026, 3, 1));
    store.book("расход", "ЗЛ00001", "1150.25", Date::fromYmd(2026, 3, 2));
    const QString person = "ПЕТРОВ П.П.";
    // The request for the open shift is recorded before the close. A falsy result from closeShift
    // means it succeeded, and it writes the new report number into number.
    const QString openShift = recordedGoodsReport(store.database, shift::ReportChoice::openShift(), person);
    QString number;
    ASSERT_FALSE(shift::closeShift(store.database, shift::ReportChoice::openShift(), person, Date::fromYmd(2026, 3, 5),
                                   &number));

    // The open shift asked for before the close is now another shift: refused before the notice.
    {
        ScopedPrinters printers;
        MsgBoxScript boxes;
        boxes.expect(vbOK);
        PrintJob job(onPrinter(0));
        // Printing that earlier request after the close must stop before any job: one box, titled
        // as a cancelled operation with the exclamation icon.
        printRecordedGoodsReport(job, store.database, openShift);
        EXPECT_TRUE(printers.recorder().jobs.empty());
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.last().title, "ОТМЕНА ОПЕРАЦИИ");
        EXPECT_EQ(boxes.last().icon, vbExclamation);
    }

    const QString stored = recordedGoodsReport(store.database, shift::ReportChoice::stored(number), person);
    const RecordedLayout layout(
        printed([&](PrintJob& job) { printRecordedGoodsReport(job, store.database, stored); }), BodyPitch17);
    // The tot row for the closed shift holds the stored figures, and each printed figure is
    // compared with its field.
    Recordset tot = store.database.openRecordset("SELECT * FROM tot WHERE vnum = ?", {number});
    ASSERT_FALSE(tot.eof());
    EXPECT_TRUE(at(layout, number, "row 12 C 40-51 FS 9"));
    EXPECT_TRUE(at(layout, "05", "row 12 C 51-55 FS 9"));
    EXPECT_TRUE(at(layout, "2026", "row 12 C 59-65 FS 9"));
    EXPECT_TRUE(at(layout, person, "row 15 L 49 FS 10"));
    EXPECT_TRUE(at(layout, "01.03.2026", "row 21 L 34.5 FS 8 B"));  // the archive's dates as stored
    EXPECT_TRUE(at(layout, "02.03.2026", "page 2 row 7 L 34.5 FS 8 B"));
    const struct {
        int page;
        int row;
        const char* field;
    } figures[] = {{1, 20, "nost"}, {1, 51, "prihod"}, {1, 52, "itogp"}, {2, 6, "itogp"}, {2, 32, "rashod"},
                   {2, 33, "kost"}, {2, 34, "fost"}, {2, 35, "izl"}, {2, 36, "nedost"}};
    for (const auto& figure : figures) {
        // nost is read as text and parsed; the other fields are read with tot.money.
        const Money value = figure.field == std::string("nost") ? *Money::parse(tot.text("nost")) : tot.money(figure.field);
        std::optional<LaidText> printedValue;
        for (const LaidText& text : layout.texts())
            if (text.page == figure.page && std::abs(text.row - figure.row) < 0.01 && std::abs(text.left - 50.5) < 0.01)
                printedValue = text;
        ASSERT_TRUE(printedValue.has_value()) << figure.field;
        EXPECT_EQ(printedValue->text, value.format00()) << figure.field;
    }
    // -150,25 matches 1000 received less 1150.25 issued.
    EXPECT_TRUE(at(layout, "-150,25", "page 2 row 33 L 50.5 FS 8 B"));
    EXPECT_TRUE(at(layout, " Два ", "page 2 row 38 L 16 FS 10"));
}

TEST(GoodsReportForm, AttachedDocumentsAreCountedInWords)
{
    // Zero has no leading space; every other count is wrapped in spaces. Thousands take the
    // feminine form "Одна тысяча".
    const std::pair<int, const char*> cases[] = {{0, "Ноль "}, {1, " Один "}, {3, " Три "}, {21, " Двадцать один "},
                                                 {1000, " Одна тысяча "}};
    for (const auto& [count, words] : cases)
        EXPECT_EQ(AttachedCountInWords(count), QString::fromUtf8(words)) << count;
}

TEST(GoodsReportForm, BlankGivesEachSectionHeadingARowOfItsOwn)
{
    const RecordedJob job = blankReport();
    // The blank is one double-sided job (duplex 1) with two pages.
    ASSERT_EQ(job.pages.size(), 2u);
    EXPECT_EQ(job.duplex, 1);
    const RecordedLayout layout(job, BodyPitch17);
    EXPECT_TRUE(at(layout, "0330514", "page 1 row 4 C 86-96 FS 9 B"));
    EXPECT_TRUE(at(layout, "ВЕДОМОСТЬ УЧЕТА", "page 1 row 12 R 37 FS 13 B"));
    EXPECT_TRUE(at(layout, "Табельный номер", "page 1 row 15 R 86 FS 10"));
    EXPECT_TRUE(at(layout, "I.Остаток на нач. дня", "page 1 row 20 L 4 FS 8 B"));
    EXPECT_TRUE(at(layout, "II. Приход", "page 1 row 21 L 4 FS 8 B"));

    // Front: the heading and 30 passes, column 1 open down to row 52.
    const QStringList front = layout.ruleNotations(1);
    // The front has the heading row plus 30 blank passes, rows 22 to 52. Only the 19-96 rule is
    // drawn on each row, which leaves column 1 open.
    for (int row = 22; row <= 52; ++row) {
        EXPECT_TRUE(front.contains(QStringLiteral("rule 19-96 row %1 DW 1").arg(row))) << row;
        EXPECT_FALSE(front.contains(QStringLiteral("rule 4-96 row %1 DW 1").arg(row))) << row;
    }
    EXPECT_TRUE(front.contains("rule 4-19 row 52 DW 1"));
    // The count of "X" marks is a sum of fixed groups: 1 + 1 + 30 + 3 + 3 + 3 + 1 + 25 + 5 × 3.
    EXPECT_EQ(placesOf(layout, "X").size(), size_t(1 + 1 + 30 + 3 + 3 + 3 + 1 + 25 + 5 * 3));
    EXPECT_TRUE(at(layout, "Итого по приходу", "page 1 row 52 L 4 FS 8 B"));
    EXPECT_TRUE(at(layout, "Итого с остатком", "page 1 row 53 L 4 FS 8 B"));
    EXPECT_TRUE(front.contains("rule 4-96 row 54 DW 1"));
    // The vertical rules at x = 90 count 3 in the head and 34 in the body.
    EXPECT_EQ(front.filter(QRegularExpression("^rule 90 rows ")).size(), 3 + 34);  // head, body

    // Back: the carried total, the heading and 25 passes, the closing rows.
    const QStringList back = layout.ruleNotations(2);
    EXPECT_TRUE(at(layout, "Итого с остатком", "page 2 row 6 L 4 FS 8 B", 1));
    EXPECT_TRUE(at(layout, "III. Расход", "page 2 row 7 L 4 FS 8 B"));
    for (int row = 8; row <= 33; ++row)
        EXPECT_TRUE(back.contains(QStringLiteral("rule 19-96 row %1 DW 1").arg(row))) << row;
    EXPECT_TRUE(back.contains("rule 4-19 row 33 DW 1"));
    EXPECT_TRUE(at(layout, "Итого по расходу", "page 2 row 33 L 4 FS 8 B"));
    EXPECT_TRUE(at(layout, "Недостача", "page 2 row 37 L 4 FS 8 B"));
    EXPECT_TRUE(back.contains("rule 4-96 row 38 DW 1"));
    EXPECT_TRUE(at(layout, "Приложение :", "page 2 row 39 L 4 FS 10"));
    EXPECT_TRUE(back.contains("rule 15-86 row 40 DW 1"));
    EXPECT_TRUE(at(layout, "Работники :", "page 2 row 43 L 4 FS 10"));
    EXPECT_TRUE(back.contains("rule 56-96 row 48 DW 1"));
    EXPECT_TRUE(at(layout, "Руководитель", "page 2 row 55 L 4 FS 10"));
    EXPECT_TRUE(back.contains("rule 60-96 row 56 DW 1"));
    EXPECT_TRUE(at(layout, FooterLine(), "page 2 row 58 R 96 FS 6 B I"));
    // Only the front's head is drawn 3 wide.
    EXPECT_TRUE(back.contains("rule 4-96 row 3 DW 1"));
    EXPECT_TRUE(back.contains("rule 4-96 row 6 DW 5"));
}

TEST(GoodsReportForm, BlankIsTheEmptyShiftWithARowForEachSectionHeading)
{
    // A default GoodsReport gives a filled form with no entries. Its only values are 0,00 amounts
    // and the count "Ноль ".
    GoodsReport empty;  // no number, no date, no person: only its amounts and count are values
    const RecordedLayout filled(filledReport(empty), BodyPitch17);
    const RecordedLayout blank(blankReport(), BodyPitch17);
    // The marks of a page; on the blank the heading's row is left out and the
    // rows under it move up one.
    const auto marksOf = [](const RecordedLayout& layout, int page, int headingRow) {
        Marks marks;
        // A row below the removed heading row moves up by one. A headingRow of 0 leaves every row
        // as it is, which is how the filled form is read.
        const auto moved = [&](double row) { return headingRow && row > headingRow ? row - 1 : row; };
        for (const LaidText& text : layout.texts()) {
            // The 0,00 and "Ноль " values exist only on the filled form, so they are skipped.
            if (text.page != page || text.text == "0,00" || text.text == "Ноль "
                || (headingRow && std::abs(text.row - headingRow) < 0.01))
                continue;
            LaidText shown = text;
            shown.row = moved(text.row);
            marks.insert(text.text + " " + shown.describe());
        }
        for (const LaidRule& rule : layout.rules()) {
            if (rule.page != page)
                continue;
            const bool vertical = rule.x1 == rule.x2;
            // For the heading row, a vertical rule starts on that row, while its horizontal rule
            // lies on the row below. Both are dropped.
            if (headingRow && (vertical ? std::abs(rule.row1 - headingRow) < 0.01 : std::abs(rule.row1 - headingRow - 1) < 0.01))
                continue;
            LaidRule shown = rule;
            shown.row1 = moved(rule.row1);
            shown.row2 = moved(rule.row2);
            marks.insert(shown.notation());
        }
        return marks;
    };
    ASSERT_EQ(filled.pageCount(), 2);
    ASSERT_EQ(blank.pageCount(), 2);
    // The blank's own heading rows are row 21 on the front and row 7 on the back. After those rows
    // are removed, both pages must match the empty filled report mark for mark.
    for (const auto& [page, headingRow] : {std::pair(1, 21), std::pair(2, 7)})
        EXPECT_TRUE(sameMarks(marksOf(blank, page, headingRow), marksOf(filled, page, 0))) << "page " << page << " (blank first)";
}

TEST(GoodsReportForm, PdfOfBlankAndFilledHoldsTitleAndCode)
{
    const GoodsReport report = shiftOf(2, 1);
    for (bool filled : {false, true}) {
        const QString text = PrintoutsSupport::formPdfText([&](PrintJob& job) {
            if (filled) {
                printGoodsReport(job, report);
            } else {
                PrintGoodsReportBlank(job);
            }
        });
        ASSERT_FALSE(text.isEmpty());
        EXPECT_TRUE(text.contains("ВЕДОМОСТЬ УЧЕТА")) << text.toStdString();
        EXPECT_TRUE(text.contains("0330514")) << text.toStdString();
        if (filled) {
            // shiftOf(2, 1) books receipt П2 at 2.5, so its amount must appear in the filled PDF's
            // text as "2,50".
            EXPECT_TRUE(text.contains("2,50")) << text.toStdString();
        }
    }
}
