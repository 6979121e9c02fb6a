/*
 * Tests the stock comparison sheet at three levels: how one lot becomes printed rows, how a
 * packaged amount splits into whole packages and a leftover, and how whole sheets are laid out
 * across pages. The row tests call StockSheet::linesOf and StockSheet::splitPackaged directly. The
 * layout tests fill a fresh database with batches, print through PrintStockComparisonSheet and
 * read the recorded layout by row, column and page. The dialog tests go through Form4 to check
 * that an empty store and a failing step each end with a message box and no recorded job.
 */
#include "print/stock_sheet.h"

#include "platform/msgbox.h"
#include "platform/print_recorder.h"
#include "print/form4.h"
#include "print/page_model.h"
#include "printouts_support.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using PrintoutsSupport::rub;

// The on-hand amount is kept as text with a decimal point, as the database holds it. The prices
// pass through rub, so they are written with a comma.
StockSheet::Lot lot(const char* unit, const char* grams, const char* onHand, const char* unitPrice,
                    const char* kiloPrice)
{
    return {.name = QStringLiteral("ТОВАР"),
            .unit = QString::fromUtf8(unit),
            .grams = QString::fromUtf8(grams),
            .unitPrice = rub(QString::fromUtf8(unitPrice)),
            .kgPrice = rub(QString::fromUtf8(kiloPrice)),
            .onHandText = QString::fromUtf8(onHand)};
}

// Holds one expected pair per printed line, in order. Only the first pair belongs to the row that
// opens the lot.
struct LineCase {
    const char* title;
    StockSheet::Lot lot;
    std::vector<std::pair<const char*, const char*>> rows; // quantity text, sum "0.00"
};

class LinesOf : public ::testing::TestWithParam<LineCase> {};

// Checks that the first flag is set on row 0 alone, then compares each row's quantity text and its
// sum as format00 renders it.
TEST_P(LinesOf, RowsQuantitiesAndSums)
{
    const LineCase& c = GetParam();
    const auto lines = StockSheet::linesOf(c.lot);
    ASSERT_EQ(lines.size(), c.rows.size()) << c.title;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].first, i == 0) << c.title;
        EXPECT_EQ(lines[i].quantity, QString::fromUtf8(c.rows[i].first)) << c.title << " row " << i;
        EXPECT_EQ(lines[i].sum.format00(), QString::fromUtf8(c.rows[i].second)) << c.title << " row " << i;
    }
}

// Traced cases: 1.75 kg in 500 g bottles gives 3 bottles (1.5 kg) at 45,50 = 136,50, plus 0,25 kg
// at 91 = 22,75. 1.49996 kg is short of a third package by 0.00004, so it counts as 3 packages at
// 10 = 30,00. A shortfall of 0.0001 instead gives 2 packages and a 0.4999 kg row at 20 = 10,00.
// 0.5 × 0.25 = 0.125 prints as 0,12.
INSTANTIATE_TEST_SUITE_P(
    StockSheet, LinesOf,
    ::testing::Values(
        LineCase{"kilograms keep their stored digits, with the comma", lot("кг", "", "2.5", "40", "40"), {{"2,5 кг", "100,00"}}},
        LineCase{"pieces", lot("шт", "", "12", "7,35", "7,35"), {{"12 шт", "88,20"}}},
        LineCase{"kilogram sum rounds half to even", lot("кг", "", "0.5", "0,25", "0,25"), {{"0,5 кг", "0,12"}}},
        LineCase{"whole packages only", lot("бут", "500", "1.5", "45,5", "91"), {{"3 бут", "136,50"}}},
        LineCase{"packages and a leftover",
                 lot("бут", "500", "1.75", "45,5", "91"),
                 {{"3 бут   +", "136,50"}, {"0,25 кг", "22,75"}}},
        LineCase{"short of whole packages within the tolerance",
                 lot("бан", "500", "1.49996", "10", "20"),
                 {{"3 бан", "30,00"}}},
        LineCase{"short of whole packages beyond the tolerance",
                 lot("уп", "500", "1.4999", "10", "20"),
                 {{"2 уп   +", "20,00"}, {"0,4999 кг", "10,00"}}},
        LineCase{"leftover shown to five places",
                 lot("уп", "330", "1", "33", "100"),
                 {{"3 уп   +", "99,00"}, {"0,01 кг", "1,00"}}},
        LineCase{"leftover below five places is no row", lot("уп", "1000", "0.000004", "10", "10"), {{"0 уп", "0,00"}}},
        LineCase{"packaged lot without a mass is shown in kilograms",
                 lot("бут", "", "2", "50", "100"),
                 {{"2 кг", "200,00"}}}));

// A shortfall of exactly 0.00005 still counts as a whole package and leaves a negative leftover. A
// shortfall of 0.000051 (1.499949) does not, so only 2 packages count. Zero on hand gives zero
// packages.
TEST(StockSheet, SplitOfPackagesCountsAShortfallOfATenThousandthAsAWholePackage)
{
    struct Case {
        const char* onHand;
        const char* packageKg;
        int whole;
        const char* leftover;
    };
    for (const Case& c :
         {Case{"1.75", "0.5", 3, "0.25"}, Case{"1.5", "0.5", 3, "0"}, Case{"1.49995", "0.5", 3, "-0.00005"},
          Case{"1.499949", "0.5", 2, "0.499949"}, Case{"0.99", "0.33", 3, "0"}, Case{"0", "0.5", 0, "0"}}) {
        const auto split =
            StockSheet::splitPackaged(Quantity::fromDecimalText(c.onHand), Quantity::fromDecimalText(c.packageKg));
        EXPECT_EQ(split.wholeUnits, c.whole) << c.onHand << " / " << c.packageKg;
        EXPECT_EQ(split.leftover, Quantity::fromDecimalText(c.leftover)) << c.onHand << " / " << c.packageKg;
    }
}

using invoice_testing::addBatch;
using PrintoutsSupport::onPrinter;
using PrintoutsSupport::placed;
using PrintoutsSupport::printedNumber;

// One "кг" batch per number, named so that the sheet keeps their order.
void addKiloLots(Database& db, int count, int from = 1)
{
    // Names are zero-padded to three digits so that alphabetical order matches numeric order. Lot
    // i has i kg on hand at 10 per kg, so its sum is 10 × i; for example, lot 54 alone makes
    // 540,00.
    for (int i = from; i < from + count; ++i)
        addBatch(db, QStringLiteral("ПРОДУКТ %1").arg(i, 3, 10, QChar('0')), QStringLiteral("кг"), {},
                 QStringLiteral("10"), QStringLiteral("10"), QString::number(i));
}

// Each test gets its own main database and a print recorder in place of the machine's printers.
class StockSheetPrint : public ::testing::Test {
protected:
    Database db = invoice_testing::freshMainDatabase();
    ScopedPrinters printers;

    // Prints on recorder printer 0 with the fixture's database. It expects exactly one recorded
    // job and lays out the last one at body pitch 15.
    RecordedLayout print()
    {
        PrintJob job(onPrinter(0, {}, &db));
        PrintStockComparisonSheet(job);
        const auto& jobs = printers.recorder().jobs;
        EXPECT_EQ(jobs.size(), 1u);
        return RecordedLayout(jobs.back(), BodyPitch15);
    }
};

using StockSheetThroughTheDialog = PrintoutsSupport::ThroughTheDialog<StockSheetPrint>;

// Even a single lot leaves the page's empty rows in place: its row is 6, while the page total,
// sheet total, page number and footer stay at rows 59, 60, 62 and 64.
TEST_F(StockSheetPrint, OneLotClosesItsPage)
{
    addBatch(db, QStringLiteral("МУКА"), QStringLiteral("кг"), {}, QStringLiteral("40"), QStringLiteral("40"),
             QStringLiteral("2.5"));
    const RecordedLayout sheet = print();
    EXPECT_EQ(sheet.pageCount(), 1);
    EXPECT_EQ(placed(sheet, QStringLiteral("СЛИЧИТЕЛЬНАЯ  ВЕДОМОСТЬ  (кладовая) на  ") + Date::today().text(),
                     QStringLiteral("row 2 C page FS 12 B")),
              "");
    EXPECT_EQ(placed(sheet, printedNumber(QStringLiteral("1")), QStringLiteral("row 6 C 4-7 number FS 9")), "");
    EXPECT_EQ(placed(sheet, QStringLiteral("МУКА"), QStringLiteral("row 6 L 8 FS 9")), "");
    EXPECT_EQ(placed(sheet, QStringLiteral("2,5 кг"), QStringLiteral("row 6 L 57 FS 9")), "");
    EXPECT_EQ(placed(sheet, QStringLiteral("100,00"), QStringLiteral("row 6 L 69 FS 9")), "");
    EXPECT_TRUE(sheet.hasRule(QStringLiteral("rule 4-96 row 59 DW 2"))); // under the last empty row
    EXPECT_EQ(placed(sheet, QStringLiteral("ИТОГО"), QStringLiteral("row 59 R 55 FS 10 B")), "");
    EXPECT_EQ(placed(sheet, QStringLiteral("100,00"), QStringLiteral("row 59 L 69 FS 10 B"), 1), "");
    EXPECT_EQ(placed(sheet, QStringLiteral("ВСЕГО ПО ВЕДОМОСТИ"), QStringLiteral("row 60 R 55 FS 10 B")), "");
    EXPECT_EQ(placed(sheet, QStringLiteral("100,00"), QStringLiteral("row 60 L 69 FS 10 B"), 2), "");
    EXPECT_EQ(placed(sheet, QStringLiteral("Стр. 1"), QStringLiteral("row 62 C page FS 10 B")), "");
    EXPECT_EQ(placed(sheet, FooterLine(), QStringLiteral("row 64 R 96 FS 10 B I")), "");
}

// Fifty-three lots fill rows 6 to 58 exactly, so one page holds them and a single ИТОГО follows.
TEST_F(StockSheetPrint, FiftyThreeLotsFillTheFirstPage)
{
    addKiloLots(db, 53);
    const RecordedLayout sheet = print();
    EXPECT_EQ(sheet.pageCount(), 1);
    EXPECT_EQ(placed(sheet, printedNumber(QStringLiteral("53")), QStringLiteral("row 58 C 4-7 number")), "");
    EXPECT_EQ(sheet.find(QStringLiteral("ИТОГО")).size(), 1u);
    EXPECT_EQ(placed(sheet, QStringLiteral("ИТОГО"), QStringLiteral("row 59 R 55")), "");
    EXPECT_EQ(placed(sheet, QStringLiteral("ВСЕГО ПО ВЕДОМОСТИ"), QStringLiteral("row 60 R 55")), "");
}

// Page 2 repeats the column head and starts its lots at row 5, not 6. Its page total covers lot 54
// only, giving 540,00.
TEST_F(StockSheetPrint, TheFiftyFourthLotBeginsTheSecondPage)
{
    addKiloLots(db, 54);
    const RecordedLayout sheet = print();
    ASSERT_EQ(sheet.pageCount(), 2);
    EXPECT_EQ(placed(sheet, QStringLiteral("ИТОГО"), QStringLiteral("page 1 row 59 R 55")), "");
    EXPECT_EQ(placed(sheet, QStringLiteral("Стр. 1"), QStringLiteral("page 1 row 62 C page")), "");
    // A loose sheet names its document above the repeated column head.
    EXPECT_EQ(placed(sheet, QStringLiteral("Сличительная ведомость (кладовая) на ") + Date::today().text(),
                     QStringLiteral("page 2 row 2 L 4 FS 9")),
              "");
    EXPECT_EQ(placed(sheet, QStringLiteral("Лист 2"), QStringLiteral("page 2 row 2 R 96 FS 9")), "");
    EXPECT_EQ(placed(sheet, QStringLiteral("Наименование продуктов"), QStringLiteral("page 2 row 3 C 7-37 FS 9 B"), 1),
              "");
    EXPECT_EQ(placed(sheet, QStringLiteral("сумма р.к."), QStringLiteral("page 2 row 4 C 68-76 FS 9 B"), 2), "");
    EXPECT_TRUE(sheet.hasRule(QStringLiteral("rule 4-96 row 5 DW 5"), 2));
    EXPECT_EQ(placed(sheet, printedNumber(QStringLiteral("54")), QStringLiteral("page 2 row 5 C 4-7 number FS 9")), "");
    EXPECT_EQ(placed(sheet, QStringLiteral("ИТОГО"), QStringLiteral("page 2 row 59 R 55"), 1), "");
    EXPECT_EQ(placed(sheet, QStringLiteral("540,00"), QStringLiteral("page 2 row 59 L 69 B"), 1), "");
    EXPECT_EQ(placed(sheet, QStringLiteral("ВСЕГО ПО ВЕДОМОСТИ"), QStringLiteral("page 2 row 60 R 55")), "");
    EXPECT_EQ(placed(sheet, QStringLiteral("Стр. 2"), QStringLiteral("page 2 row 62 C page")), "");
}

// Lots 1 to 52 occupy rows 6 to 57. A two-row lot starting at row 58 stays whole on page 1, which
// moves the closing rule to row 60, ИТОГО to row 60 and the page number to row 63. Lot 54 then
// opens page 2.
TEST_F(StockSheetPrint, TwoRowLotFromRowFiftyEightMovesThePageEndDown)
{
    addKiloLots(db, 52); // rows 6 to 57
    addBatch(db, QStringLiteral("ПРОДУКТ 053"), QStringLiteral("бут"), QStringLiteral("500"), QStringLiteral("45,5"),
             QStringLiteral("91"), QStringLiteral("1.75"));
    addKiloLots(db, 1, 54);
    const RecordedLayout sheet = print();
    ASSERT_EQ(sheet.pageCount(), 2);
    EXPECT_EQ(placed(sheet, QStringLiteral("3 бут   +"), QStringLiteral("page 1 row 58 L 57")), "");
    EXPECT_EQ(placed(sheet, printedNumber(QStringLiteral("0,5")), QStringLiteral("page 1 row 58 C 43-48 number")), "");
    EXPECT_EQ(placed(sheet, QStringLiteral("0,25 кг"), QStringLiteral("page 1 row 59 L 57")), "");
    EXPECT_EQ(placed(sheet, QStringLiteral("22,75"), QStringLiteral("page 1 row 59 L 69")), "");
    EXPECT_FALSE(sheet.hasRule(QStringLiteral("rule 4-96 row 59 DW 2"), 1)); // no rule inside the lot
    EXPECT_TRUE(sheet.hasRule(QStringLiteral("rule 4-96 row 60 DW 2"), 1));
    EXPECT_EQ(placed(sheet, QStringLiteral("ИТОГО"), QStringLiteral("page 1 row 60 R 55")), "");
    EXPECT_EQ(placed(sheet, QStringLiteral("Стр. 1"), QStringLiteral("page 1 row 63 C page")), "");
    EXPECT_EQ(placed(sheet, printedNumber(QStringLiteral("54")), QStringLiteral("page 2 row 5 C 4-7 number")), "");
}

// With no lot after it, the two-row lot pushes the totals, page number and footer each down by one
// row on the single page.
TEST_F(StockSheetPrint, LastLotOfTwoRowsFromRowFiftyEightMovesTheTotalsDown)
{
    addKiloLots(db, 52);
    addBatch(db, QStringLiteral("ПРОДУКТ 053"), QStringLiteral("уп"), QStringLiteral("500"), QStringLiteral("10"),
             QStringLiteral("20"), QStringLiteral("1.75"));
    const RecordedLayout sheet = print();
    ASSERT_EQ(sheet.pageCount(), 1);
    EXPECT_EQ(placed(sheet, QStringLiteral("0,25 кг"), QStringLiteral("row 59 L 57")), "");
    EXPECT_EQ(placed(sheet, QStringLiteral("ИТОГО"), QStringLiteral("row 60 R 55")), "");
    EXPECT_EQ(placed(sheet, QStringLiteral("ВСЕГО ПО ВЕДОМОСТИ"), QStringLiteral("row 61 R 55")), "");
    EXPECT_EQ(placed(sheet, QStringLiteral("Стр. 1"), QStringLiteral("row 63 C page")), "");
    EXPECT_EQ(placed(sheet, FooterLine(), QStringLiteral("row 65 R 96")), "");
}

// A value cell is matched to its label as text on the same page, within 0.01 of the label's row,
// and starting between columns 68 and 70.
TEST_F(StockSheetPrint, SheetTotalIsTheSumOfThePageTotals)
{
    Fixtures::fill(db, {.lots = 150, .movements = 0, .staff = 0});
    const RecordedLayout sheet = print();
    ASSERT_GE(sheet.pageCount(), 3);

    // The value cells of a total row stand right of its label, on the same row and page.
    const auto valueBeside = [&](const LaidText& label) {
        for (const LaidText& t : sheet.texts())
            if (t.page == label.page && std::abs(t.row - label.row) < 0.01 && t.left > 68 && t.left < 70)
                return PrintoutsSupport::rub(t.text);
        ADD_FAILURE() << "no value beside " << label.describe().toStdString();
        return Money();
    };
    // Exactly one ИТОГО is expected per page, and the sheet total must equal the sum of those page
    // totals.
    Money pages;
    for (const LaidText& label : sheet.find(QStringLiteral("ИТОГО")))
        pages += valueBeside(label);
    EXPECT_EQ(sheet.find(QStringLiteral("ИТОГО")).size(), std::size_t(sheet.pageCount()));
    const Money sheetTotal = valueBeside(sheet.find(QStringLiteral("ВСЕГО ПО ВЕДОМОСТИ")).at(0));
    EXPECT_EQ(sheetTotal, pages);

    // Cross-checks the printed total against the sums linesOf gives for every lot readStock
    // returns.
    Money lots;
    for (const StockSheet::Lot& lot : StockSheet::readStock(db))
        for (const StockSheet::Line& line : StockSheet::linesOf(lot))
            lots += line.sum;
    EXPECT_EQ(sheetTotal, lots);
}

// 2.5 kg at 40 is 100. The 3.25 kg of juice in 1000 g bottles makes 3 bottles at 80 = 240, plus
// 0.25 kg at 80 = 20. The expected total is therefore 360,00.
TEST_F(StockSheetPrint, PdfHoldsTitleAndTotals)
{
    addBatch(db, QStringLiteral("МУКА"), QStringLiteral("кг"), {}, QStringLiteral("40"), QStringLiteral("40"),
             QStringLiteral("2.5"));
    addBatch(db, QStringLiteral("СОК"), QStringLiteral("бут"), QStringLiteral("1000"), QStringLiteral("80"),
             QStringLiteral("80"), QStringLiteral("3.25"));
    const QString text = PrintoutsSupport::pdfText([&](int printer) {
        PrintJob job(onPrinter(printer, {}, &db));
        PrintStockComparisonSheet(job);
    });
    for (const char* expected : {"ВЕДОМОСТЬ", "(кладовая)", "ИТОГО", "ВСЕГО ПО ВЕДОМОСТИ", "360,00", "Стр. 1"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
}

// With no batches, one exclamation box is answered with OK. Nothing reaches the recorder, no job
// stays open, and the dialog unloads.
TEST_F(StockSheetThroughTheDialog, EmptyStockIsRefusedBeforeTheJobAndTheDialogCloses)
{
    Form4* dialog = request(DocumentKeys::StockComparisonSheet);
    MsgBoxScript boxes;
    boxes.expect(vbOK);
    dialog->Command1_Click();
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("В базе нет ни одной записи"));
    EXPECT_EQ(boxes.last().title, QStringLiteral("ОТМЕНА ОПЕРАЦИИ"));
    EXPECT_EQ(boxes.last().icon, vbExclamation);
    EXPECT_TRUE(printers.recorder().jobs.empty());
    EXPECT_FALSE(Printer::instance().jobOpen());
    EXPECT_FALSE(dialog->isLoaded());
}

// The second batch's value, 9999999999 at 900000000 per unit, is too large for a money amount. The
// print stops with one error box naming the document, no job is recorded or left open, and the
// dialog stays loaded.
TEST_F(StockSheetThroughTheDialog, AFailingStepAbandonsTheJobAndIsReported)
{
    addBatch(db, QStringLiteral("АНИС"), QStringLiteral("кг"), {}, QStringLiteral("10"), QStringLiteral("10"),
             QStringLiteral("1"));
    // Its value does not fit a money amount: the sheet cannot be totalled.
    addBatch(db, QStringLiteral("БАДЬЯН"), QStringLiteral("кг"), {}, QStringLiteral("900000000"),
             QStringLiteral("900000000"), QStringLiteral("9999999999"));
    Form4* dialog = request(DocumentKeys::StockComparisonSheet);
    MsgBoxScript boxes;
    boxes.expect(vbOK);
    dialog->Command1_Click();
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.last().title, QStringLiteral("ОШИБКА ПЕЧАТИ"));
    EXPECT_EQ(
        boxes.last().prompt,
        QStringLiteral("Документ «Сличительная ведомость» не напечатан: стоимость партии вне допустимых пределов."));
    EXPECT_TRUE(printers.recorder().jobs.empty());
    EXPECT_FALSE(Printer::instance().jobOpen());
    EXPECT_TRUE(dialog->isLoaded());
}

} // namespace
