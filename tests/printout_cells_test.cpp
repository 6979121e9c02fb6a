// Values that a form cannot know the length of stay within their cells on the storeroom's
// printouts, prices print so that each line's amount recomputes from them, and the duplicate
// prints the invoice its request recorded.

#include "printouts_support.h"
#include "window_testing.h"

#include "app/modules.h"
#include "invoices/form7.h"
#include "invoices/invoice_document.h"
#include "platform/msgbox.h"
#include "platform/sound.h"
#include "print/forms/op18.h"
#include "print/forms/op2.h"
#include "print/forms/op4.h"
#include "print/invoice_duplicate.h"
#include "print/stock_sheet.h"
#include "store/quantity.h"

#include <gtest/gtest.h>

namespace {

using PrintoutsSupport::onPrinter;
using PrintoutsSupport::recordedJob;

// Realistic values at the lengths the fields take.
const QString kLongName = QStringLiteral("ШАМПИНЬОНЫ ЗАМОРОЖЕННЫЕ ЦЕЛЫЕ"); // 29 characters
// kLongDepartment serves both as the settings' department and as invoice fields, so one value can
// appear several times on a printout; the tests count its occurrences.
const QString kLongDepartment = QStringLiteral("СТОЛОВАЯ № 2 ПРИ КОМБИНАТЕ ШКОЛЬНОГО ПИТАНИЯ РАЙОН"); // 50

// The one text of this content; fails the test when there is not exactly one.
LaidText only(const RecordedLayout& layout, const QString& text)
{
    // On zero or several matches, the EXPECT marks the test failed but execution goes on. With
    // none, a default LaidText is returned so callers still get a value; with several, the first
    // one find returns is used.
    const std::vector<LaidText> found = layout.find(text);
    EXPECT_EQ(found.size(), 1u) << text.toStdString();
    return found.empty() ? LaidText {} : found.front();
}

// A text that stands within the cell a-b.
::testing::AssertionResult within(const RecordedLayout& layout, const QString& text, double a, double b)
{
    // The 0.01 margin on each side absorbs rounding of laid positions, so a text ending at 32.005
    // still counts as within 7.2-32.
    const LaidText laid = only(layout, text);
    if (laid.left >= a - 0.01 && laid.right <= b + 0.01)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << text.toStdString() << " runs from " << laid.left << " to " << laid.right
                                         << ", past " << a << "-" << b;
}

// Prints an issue invoice directly on the recording printer with values at the longest lengths its
// fields take, then checks each printed text against the cell bounds given here.
TEST(PrintoutCells, IssueInvoiceKeepsLongValuesInTheirCellsAndItsCaptionsApart)
{
    // Set before printing because onPrinter copies OrgName and DeptName into the PrintInputs that
    // recordedJob builds; this puts the long department into the header as well as into
    // receivingUnit.
    Модуль2::OrgName = QStringLiteral("ООО РОМАШКА");
    Модуль2::DeptName = kLongDepartment;
    // The quantity is typed with a point and must print with a comma. The em of 500 for the first
    // line is what prints as " 0,5 " below, and the price's raw part brings it to the 1234567,89
    // checked below.
    IssueInvoice invoice { .number = QStringLiteral("РН00012"),
        .date = Date::fromYmd(2026, 12, 12),
        .receivingUnit = kLongDepartment,
        .throughWhom = QStringLiteral("ИВАНОВ И.И."),
        .total = QStringLiteral("2469135,78"),
        .lines = { { kLongName, QStringLiteral("бан"), QStringLiteral("1234.125"), QStringLiteral("500"),
                         Money::fromRubles(1'234'567) + Money::fromRaw(8900), Money::fromRubles(2'469'135) },
            // Not one of the package units: no mass in one place, whatever em holds.
            { QStringLiteral("ВОДА"), QStringLiteral("л"), QStringLiteral("2"), QStringLiteral("1000"),
                Money::fromRubles(1), Money::fromRubles(2) } } };
    // The layout is built from the recorded job before the globals are cleared, so clearing them
    // does not change what is checked; clearing keeps them from reaching later tests that call
    // onPrinter.
    const RecordedLayout layout(recordedJob([&](PrintJob& job) { printIssueInvoice(job, invoice); }), BodyPitch15);
    Модуль2::OrgName.clear();
    Модуль2::DeptName.clear();

    // Each bound pair is the left and right edge of the column the value belongs to, in the units
    // RecordedLayout reports.
    EXPECT_TRUE(within(layout, kLongName, 7.2, 32));
    EXPECT_TRUE(within(layout, QStringLiteral("1234,125"), 48, 54));
    EXPECT_TRUE(within(layout, QStringLiteral("1234567,89"), 66.2, 72));
    EXPECT_TRUE(within(layout, QStringLiteral("2469135,00"), 72.2, 78));
    // The invoice total shares the line amount's column, so both must fit 72.2-78.
    EXPECT_TRUE(within(layout, invoice.total, 72.2, 78));
    // The department and the receiving unit end before the codes box.
    for (const LaidText& laid : layout.find(kLongDepartment))
        EXPECT_LE(laid.right, 84.01) << laid.describe().toStdString();
    // Two occurrences are expected: the department from the settings and the receiving unit field.
    EXPECT_EQ(layout.find(kLongDepartment).size(), 2u);

    // Numbers are laid with a blank on each side (see printedNumber), so " 0,5 " matches the unit
    // mass and not a fragment of a longer number.
    EXPECT_EQ(layout.find(QStringLiteral(" 0,5 ")).size(), 1u);
    // If the ВОДА line printed a mass for its em of 1000, it would add a second " 1 " next to the
    // line counter.
    EXPECT_TRUE(layout.find(QStringLiteral(" 1 ")).size() == 1u); // the line counter only, no mass of "л"

    // These are caption fragments of two neighbouring header cells. Each must stay in its own
    // cell, and the first must end before the second starts, so the captions cannot run into one
    // another.
    const LaidText okei = only(layout, QStringLiteral("ОКЕИ"));
    const LaidText required = only(layout, QStringLiteral("бовано"));
    EXPECT_TRUE(within(layout, QStringLiteral("ОКЕИ"), 40, 44));
    EXPECT_TRUE(within(layout, QStringLiteral("бовано"), 44, 48));
    EXPECT_LT(okei.right, required.left);
}

// Each test gets a fresh main database and a ScopedPrinters whose recorder collects every job
// printed during the test.
class StoreroomPrintouts : public ::testing::Test {
protected:
    Database db = invoice_testing::freshMainDatabase();
    ScopedPrinters printers;
};

// Writes an incoming invoice header into pnakl and one line into its own document table, with the
// long department in every party field. It then prints the duplicate, which reads both back
// through the number and database passed in PrintInputs.
TEST_F(StoreroomPrintouts, DuplicateKeepsLongValuesInTheirCells)
{
    const QString number = QStringLiteral("ПН00001");
    db.execute(QStringLiteral("INSERT INTO pnakl (date, vnum, poluchat, cherez, summa, num, otpr) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?)"),
        { Date::fromYmd(2026, 12, 12), number, kLongDepartment, kLongDepartment, Money::fromRubles(2'469'135),
            QStringLiteral("1234567890"), kLongDepartment });
    // The line table must exist before the insert into Database::docTable(number) below.
    db.createTable(invoices::incomingInvoice().lineTable(number));
    db.execute(QStringLiteral("INSERT INTO ") + Database::docTable(number)
            + QStringLiteral(" (name, ei, em, cena, kol, summa, kat, cenak, kolk) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        { kLongName, QStringLiteral("кг"), QString(), Money::fromRubles(1'234'567) + Money::fromRaw(5000),
            QStringLiteral("2"), Money::fromRubles(2'469'135), QStringLiteral("ОВОЩИ И ФРУКТЫ"),
            Money::fromRubles(1'234'567), QStringLiteral("2") });
    // The job carries the invoice number and a database accessor; PrintIncomingInvoiceDuplicate
    // takes no other input.
    PrintJob job(onPrinter(0, number, &db));
    PrintIncomingInvoiceDuplicate(job);
    ASSERT_EQ(printers.recorder().jobs.size(), 1u);
    const RecordedLayout layout(printers.recorder().jobs[0], BodyPitch15);

    // The price has a raw part, and it must print as 1234567,50 within the price cell 81-88.
    EXPECT_TRUE(within(layout, kLongName, 8.5, 44));
    EXPECT_TRUE(within(layout, QStringLiteral("1234567,50"), 81, 88));
    EXPECT_EQ(layout.find(QStringLiteral("2469135,00")).size(), 2u); // the line and the total
    for (const LaidText& laid : layout.find(QStringLiteral("2469135,00")))
        EXPECT_LE(laid.right, 96.01);
    for (const LaidText& laid : layout.find(kLongDepartment))
        EXPECT_LE(laid.right, 80.01) << laid.describe().toStdString();
    EXPECT_TRUE(within(layout, QStringLiteral("1234567890"), 40, 51));
}

// One stock batch of 12.125 at 1234567,5 gives 1234567.5 × 12.125 = 14969130.9375, printed as
// 14969130,94 on the lot line and in both totals.
TEST_F(StoreroomPrintouts, StockSheetKeepsLongValuesInTheirCells)
{
    invoice_testing::addBatch(db, kLongName, QStringLiteral("кг"), {}, QStringLiteral("1234567,5"),
        QStringLiteral("1234567,5"), QStringLiteral("12.125"));
    PrintJob job(onPrinter(0, {}, &db));
    PrintStockComparisonSheet(job);
    ASSERT_EQ(printers.recorder().jobs.size(), 1u);
    const RecordedLayout layout(printers.recorder().jobs[0], BodyPitch15);

    EXPECT_TRUE(within(layout, kLongName, 8, 37));
    EXPECT_TRUE(within(layout, QStringLiteral("1234567,50"), 49, 56));
    EXPECT_TRUE(within(layout, QStringLiteral("12,125 кг"), 57, 68));
    for (const LaidText& laid : layout.find(QStringLiteral("14969130,94")))
        EXPECT_LE(laid.right, 76.01) << laid.describe().toStdString();
    EXPECT_EQ(layout.find(QStringLiteral("14969130,94")).size(), 3u); // the lot, the page and the sheet
}

// ThroughTheDialog's TearDown unloads every form and delivers deferred deletes, so a closed window
// is really gone after each test.
class DuplicateOfAClosedWindow : public PrintoutsSupport::ThroughTheDialog<StoreroomPrintouts> { };

// Requests the duplicate from the incoming invoice window, destroys that window, and only then
// confirms the print dialog. The job can therefore only come from what the dialog recorded when it
// was opened.
TEST_F(DuplicateOfAClosedWindow, PrintsTheInvoiceTheRequestRecorded)
{
    const QString number = beginDocument(db, invoices::incomingInvoice(), Date::fromYmd(2026, 12, 12));
    db.execute(QStringLiteral("UPDATE pnakl SET num='17', otpr='ОВОЩБАЗА', poluchat='СТОЛОВАЯ', cherez='-', "
                              "summa=? WHERE vnum=?"),
        { Money::fromRubles(30), number });
    db.execute(QStringLiteral("INSERT INTO ") + Database::docTable(number)
            + QStringLiteral(" (name, ei, em, cena, kol, summa, kat, cenak, kolk) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        { QStringLiteral("ЛУК"), QStringLiteral("кг"), QString(), Money::fromRubles(30), QStringLiteral("1"),
            Money::fromRubles(30), QStringLiteral("ОВОЩИ И ФРУКТЫ"), Money::fromRubles(30), QStringLiteral("1") });

    Form7* window = Forms::get<Form7>();
    window->Show();
    window->Label2->setCaption(number);
    // Confirms that setting the caption loaded the invoice header into the window before the print
    // is requested.
    ASSERT_EQ(window->Text1->Text(), QStringLiteral("17"));
    window->Command7_Click();
    Form4* dialog = Forms::find<Form4>();
    ASSERT_NE(dialog, nullptr);
    dialog->List1->setListIndex(0);
    // processDeletes completes the window's destruction before the dialog's print button is
    // clicked.
    window->Unload();
    window_testing::processDeletes();

    dialog->Command1_Click();
    ASSERT_EQ(printers.recorder().jobs.size(), 1u);
    const RecordedLayout layout(printers.recorder().jobs[0], BodyPitch15);
    EXPECT_EQ(layout.find(QStringLiteral("ЛУК")).size(), 1u);
    // The dialog unloads itself once it has printed.
    EXPECT_FALSE(dialog->isLoaded());
}


// ---- price columns --------------------------------------------------------------------------

// One line of 39,05 units at the price: what each form with a price column prints of it.
const QString kUnits = QStringLiteral("39.05");

// Left and right edge of a column on the printout, compared with the 0.01 margin within uses.
struct Cell {
    double a;
    double b;
};

// One printout with a price column: form names the case, the two cells bound the price and the
// line amount, and print lays out one line of kUnits at the given price and amount.
struct PriceColumn {
    const char* form;
    Cell price;
    Cell amount;
    void (*print)(PrintJob& job, Database& db, const Money& price, const Money& amount);
};

// A failing case names its printout.
void PrintTo(const PriceColumn& column, std::ostream* out)
{
    *out << column.form;
}

// Passed to onPrinter for every case, but used only by the duplicate case, which creates its
// document table under this number.
const QString kDuplicateNumber = QStringLiteral("ПН00001");

// Each print routine fills its own inputs, so the same price and amount go through every form's
// path to its columns.
const PriceColumn kPriceColumns[] = {
    { "menu plan", { 80, 88 }, { 88, 96 },
        [](PrintJob& job, Database&, const Money& price, const Money& amount) {
            printMenuPlan(job,
                { .number = QStringLiteral("ПМ00001"), .made = Date::fromYmd(2026, 12, 12),
                    .menuDate = Date::fromYmd(2026, 12, 13), .author = QStringLiteral("ИВАНОВА Е.А."),
                    .withoutPrices = false,
                    .lines = { { QStringLiteral("БОРЩ"), QStringLiteral("101"), QStringLiteral("250"), kUnits, price,
                        amount } } });
        } },
    { "issue invoice", { 66.2, 72 }, { 72.2, 78 },
        [](PrintJob& job, Database&, const Money& price, const Money& amount) {
            printIssueInvoice(job,
                { .number = QStringLiteral("РН00001"), .date = Date::fromYmd(2026, 12, 12),
                    .receivingUnit = QStringLiteral("БАР"), .throughWhom = QStringLiteral("ИВАНОВ И.И."),
                    .total = amount.fixedText(2),
                    .lines = { { QStringLiteral("ЛУК"), QStringLiteral("кг"), kUnits, {}, price, amount } } });
        } },
    { "transfer act", { 82.2, 88 }, { 88.2, 96 },
        [](PrintJob& job, Database&, const Money& price, const Money& amount) {
            // The transfer act's print raises one message box here, answered OK by the script, and
            // its tones are captured rather than played.
            Sound::ToneRecorder silent;
            MsgBoxScript notice;
            notice.expect(vbOK);
            printTransferAct(job,
                { .number = QStringLiteral("АП00001"), .date = Date::fromYmd(2026, 12, 12), .handingOver = {},
                    .takingOver = {},
                    .lines = { { QStringLiteral("ЛУК"), QStringLiteral("кг"), {}, kUnits, price, amount } } });
        } },
    { "duplicate", { 81, 88 }, { 89, 96 },
        [](PrintJob& job, Database& db, const Money& price, const Money& amount) {
            db.execute(QStringLiteral("INSERT INTO pnakl (date, vnum, poluchat, cherez, summa, num, otpr) "
                                      "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                { Date::fromYmd(2026, 12, 12), kDuplicateNumber, QStringLiteral("СТОЛОВАЯ"), QStringLiteral("-"),
                    amount, QStringLiteral("17"), QStringLiteral("ОВОЩБАЗА") });
            db.createTable(invoices::incomingInvoice().lineTable(kDuplicateNumber));
            // Only five columns are set; the other columns of the line table keep their defaults.
            db.execute(QStringLiteral("INSERT INTO %1 (name, ei, cena, kol, summa) VALUES (?, ?, ?, ?, ?)")
                           .arg(Database::docTable(kDuplicateNumber)),
                { QStringLiteral("ЛУК"), QStringLiteral("кг"), price, kUnits, amount });
            PrintIncomingInvoiceDuplicate(job);
        } },
    { "stock sheet", { 49, 56 }, { 69, 76 },
        [](PrintJob& job, Database& db, const Money& price, const Money&) {
            invoice_testing::addBatch(db, QStringLiteral("ЛУК"), QStringLiteral("кг"), {}, price.plainText(),
                price.plainText(), kUnits);
            PrintStockComparisonSheet(job);
        } },
};

// Combines the fresh database and recording printers with one PriceColumn per instantiation.
class PriceColumns : public StoreroomPrintouts, public ::testing::WithParamInterface<PriceColumn> { };

// Quantity times the price as printed gives the amount printed beside it: a price with parts of a
// kopeck prints them, and the wider price keeps to its cell.
TEST_P(PriceColumns, APricePrintsWithItsPartsOfAKopeckWithinItsCell)
{
    // Each price is paired with how it must print: 12,5 gains a second decimal, while prices with
    // parts of a kopeck keep all four decimals.
    const PriceColumn& column = GetParam();
    const struct {
        const char* price;
        const char* printed;
    } prices[] = { { "12,5", "12,50" }, { "20,0125", "20,0125" }, { "45,3388", "45,3388" },
        { "99999,9999", "99999,9999" } };
    const Quantity units = Quantity::fromDecimalText(kUnits);
    for (const auto& [typed, printed] : prices) {
        SCOPED_TRACE(typed);
        // Every print routine inserts rows, so the previous price's stock, header and line table
        // are removed first. Dropping the table also lets createTable succeed again.
        db.execute(QStringLiteral("DELETE FROM sklad"));
        db.execute(QStringLiteral("DELETE FROM pnakl"));
        if (db.tableExists(kDuplicateNumber))
            db.execute(QStringLiteral("DROP TABLE ") + Database::docTable(kDuplicateNumber));
        const Money price = *Money::parse(QString::fromUtf8(typed));
        // The amount handed to the form comes from the invoice rule; the check below recomputes it
        // independently from the printed price.
        const Money amount = invoices::lineAmountOf(price, units);
        // Clearing the recorder makes the job count cover only this price's print.
        printers.recorder().jobs.clear();
        PrintJob job(onPrinter(0, kDuplicateNumber, &db));
        column.print(job, db, price, amount);
        ASSERT_EQ(printers.recorder().jobs.size(), 1u);
        const RecordedLayout layout(printers.recorder().jobs[0], BodyPitch15);

        const QString priceText = QString::fromUtf8(printed);
        EXPECT_TRUE(within(layout, priceText, column.price.a, column.price.b));
        // The amount on the line is the quantity times that price, to the even kopeck.
        const QString recomputed = Money::parse(priceText)->times(units, 2, Rounding::HalfToEven).fixedText(2);
        const std::vector<LaidText> amounts = layout.find(recomputed);
        ASSERT_FALSE(amounts.empty()) << recomputed.toStdString();
        // Only the first occurrence is placed, which must be the line's amount in its own column.
        EXPECT_GE(amounts.front().left, column.amount.a - 0.01) << amounts.front().describe().toStdString();
        EXPECT_LE(amounts.front().right, column.amount.b + 0.01) << amounts.front().describe().toStdString();
    }
}

// Builds a test name from the form by dropping blanks and capitalising each word, for example
// "stock sheet" becomes StockSheet.
INSTANTIATE_TEST_SUITE_P(Printouts, PriceColumns, ::testing::ValuesIn(kPriceColumns), [](const auto& info) {
    std::string name;
    for (const char* c = info.param.form; *c; ++c)
        if (*c != ' ')
            name += name.empty() || c[-1] == ' ' ? char(std::toupper(*c)) : *c;
    return name;
});

}
