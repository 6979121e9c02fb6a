// The money and numbers of every window grid as a storekeeper reads them: a price with its parts
// of a kopeck, an amount with its kopecks, each whole in its column; the row a window takes up
// for editing keeps the value exactly as stored.

#include "invoice_testing.h"
#include "window_testing.h"

#include "app/form1.h"
#include "invoices/form17.h"
#include "invoices/form7.h"
#include "invoices/invoice_document.h"
#include "kitchen/card_tables.h"
#include "kitchen/form11.h"
#include "kitchen/form13.h"
#include "kitchen/form19.h"
#include "kitchen/withdrawal_sheet.h"
#include "platform/forms.h"
#include "shift/form21.h"
#include "shift/form9.h"
#include "shift/shift_report.h"
#include "shift/transfer_act.h"

#include <QFontMetrics>
#include <gtest/gtest.h>

using namespace invoice_testing;
using namespace window_testing;

namespace {

const QString kCarrots = QStringLiteral("МОРКОВЬ");
const QString kVegetables = QStringLiteral("ОВОЩИ И ФРУКТЫ");

Money money(const char* text) { return *Money::parse(QString::fromLatin1(text)); }

// A lot at 20,0125 a kilogram, and one document of every kind with a line at that price: a
// quarter of a kilogram, 5,00 (20,0125 × 0,25 = 5,003125 to kopecks), and a calculation card
// whose 25 grams cost 0,5003.
void storeDocuments(Database& db)
{
    addBatch(db, kCarrots, QStringLiteral("кг"), {}, QStringLiteral("20,0125"), QStringLiteral("20,0125"),
        QStringLiteral("12.5"));

    db.createTable(invoices::incomingInvoice().lineTable(QStringLiteral("ПН00001")));
    db.execute(QStringLiteral("INSERT INTO ПН00001 (name, ei, cena, kol, summa, kat, cenak, kolk) "
                              "VALUES (?, 'кг', ?, '0.25', ?, ?, ?, '0.25')"),
        { kCarrots, money("20.0125"), money("5"), kVegetables, money("20.0125") });

    db.createTable(invoices::outgoingInvoice().lineTable(QStringLiteral("РН00001")));
    db.execute(QStringLiteral("INSERT INTO РН00001 (name, ei, col, cena, summa) VALUES (?, 'кг', '0.25', ?, ?)"),
        { kCarrots, money("20.0125"), money("5") });

    db.createTable(kitchen::withdrawalSheetLinesTable(QStringLiteral("ЗЛ00001")));
    db.execute(QStringLiteral("INSERT INTO ЗЛ00001 (vnum, name, kol, cena, summa, cena1, summa1) "
                              "VALUES ('КК00001', 'ПЮРЕ', '0.25', ?, ?, ?, ?)"),
        { money("20.0125"), money("5"), money("20.0125"), money("5") });

    db.createTable(shift::transferActLineTable(QStringLiteral("АП00001")));
    db.execute(QStringLiteral("INSERT INTO АП00001 (name, ei, ec, kc, kk, kat, summa) VALUES (?, 'кг', ?, ?, '0.25', ?, ?)"),
        { kCarrots, money("20.0125"), money("20.0125"), kVegetables, money("5") });

    db.execute(QStringLiteral("INSERT INTO kkarta (date, vnum, numttk, name, vihod, nac, snac, ssn, kat, round, cenap) "
                              "VALUES (?, 'КК00001', '1', 'ПЮРЕ', '250', '20', '0,10', ?, 'ГАРНИРЫ', 0, ?)"),
        { Date::fromYmd(2026, 12, 1), money("0.5003"), money("0.6") });
    db.createTable(kitchen::calcCardLines(QStringLiteral("КК00001")));
    db.execute(QStringLiteral("INSERT INTO КК00001 (name, norm, cena, summa, ei) VALUES (?, '25', ?, ?, 'кг')"),
        { kCarrots, money("20.0125"), money("0.5003") });

    db.execute(QStringLiteral("INSERT INTO tekotchet (name, date, vnum, summa, option) VALUES ('НАКЛАДНАЯ', ?, '17', ?, ?)"),
        { Date::today(), money("5"), shift::kReceipt });
}

template <class Window> Window* shown()
{
    Window* window = Forms::get<Window>();
    window->Show();
    return window;
}

DataGrid* incomingLines()
{
    Form7* window = shown<Form7>();
    window->Label2->setCaption(QStringLiteral("ПН00001"));
    return window->DataGrid2;
}

DataGrid* outgoingLines()
{
    Form17* window = shown<Form17>();
    window->Text1->setText(QStringLiteral("РН00001"));
    return window->DataGrid2;
}

DataGrid* sheetLines()
{
    Form19* window = shown<Form19>();
    window->Text1->setText(QStringLiteral("ЗЛ00001"));
    return window->DataGrid1;
}

DataGrid* actLines()
{
    Form9* window = shown<Form9>();
    window->Label1->setCaption(QStringLiteral("АП00001"));
    return window->DataGrid1;
}

DataGrid* cardLines()
{
    Form13* window = shown<Form13>();
    window->Text1->setText(QStringLiteral("КК00001"));
    return window->DataGrid3;
}

struct MoneyCell {
    const char* grid; // the window and grid, for the test's name
    DataGrid* (*show)();
    int column;
    const char* read; // the value a window takes up from the picked row
    const char* shown; // what the storekeeper sees
};

void PrintTo(const MoneyCell& cell, std::ostream* out) { *out << cell.grid << " column " << cell.column; }

const MoneyCell kCells[] = {
    { "ProductList", [] { return shown<Form1>()->DataGrid1; }, 5, "20,0125", "20,0125" },
    { "IncomingStock", [] { return shown<Form7>()->DataGrid1; }, 5, "20,0125", "20,0125" },
    { "IncomingPrice", incomingLines, 4, "20,0125", "20,0125" },
    { "IncomingSum", incomingLines, 6, "5", "5,00" },
    { "IncomingStockPrice", incomingLines, 8, "20,0125", "20,0125" },
    { "OutgoingStock", [] { return shown<Form17>()->DataGrid1; }, 5, "20,0125", "20,0125" },
    { "OutgoingPrice", outgoingLines, 5, "20,0125", "20,0125" },
    { "OutgoingSum", outgoingLines, 6, "5", "5,00" },
    { "CardStock", [] { return shown<Form11>()->DataGrid1; }, 5, "20,0125", "20,0125" },
    { "SheetPrice", sheetLines, 4, "20,0125", "20,0125" },
    { "SheetSum", sheetLines, 5, "5", "5,00" },
    { "SheetSalePrice", sheetLines, 6, "20,0125", "20,0125" },
    { "SheetSaleSum", sheetLines, 7, "5", "5,00" },
    { "ActPrice", actLines, 5, "20,0125", "20,0125" },
    { "ActSum", actLines, 8, "5", "5,00" },
    { "CalcCardPrice", cardLines, 3, "20,0125", "20,0125" },
    // A card's line costs its norm at the price, to the part of a kopeck, as the card prints it.
    { "CalcCardLineCost", cardLines, 4, "0,5003", "0,5003" },
    { "CalcCardPortionCost", [] { return shown<Form13>()->DataGrid2; }, 8, "0,5003", "0,5003" },
    { "CalcCardSalePrice", [] { return shown<Form13>()->DataGrid2; }, 11, "0,6", "0,60" },
    { "ShiftReceipts", [] { return shown<Form21>()->DataGrid1; }, 4, "5", "5,00" },
};

class GridWidths : public FirstStartWindows {
protected:
    void SetUp() override
    {
        FirstStartWindows::SetUp();
        storeDocuments(mainDatabase());
    }
};

class GridMoney : public GridWidths, public ::testing::WithParamInterface<MoneyCell> { };

TEST_P(GridMoney, ShowsMoneyAsPrintedAndWhole)
{
    const MoneyCell& cell = GetParam();
    DataGrid* grid = cell.show();
    ASSERT_NE(grid, nullptr);
    const int row = grid->RowCount() == 1 ? 0 : rowOf(grid, kCarrots);
    ASSERT_GE(row, 0);
    // The row a window takes up keeps the value as stored.
    EXPECT_EQ(grid->text(row, cell.column), QString::fromLatin1(cell.read));
    // What the grid draws, in a column that holds it whole: its text and a cell's margins of a
    // pixel on either side and the grid line.
    const QString text = grid->model()->index(row, cell.column).data().toString();
    EXPECT_EQ(text, QString::fromLatin1(cell.shown));
    EXPECT_FALSE(grid->isColumnHidden(cell.column));
    EXPECT_LE(QFontMetrics(grid->font()).horizontalAdvance(text) + 3, grid->columnWidth(cell.column))
        << text.toStdString() << " in " << grid->columnWidth(cell.column) << " px";
}

INSTANTIATE_TEST_SUITE_P(WindowGrids, GridMoney, ::testing::ValuesIn(kCells),
    [](const ::testing::TestParamInfo<MoneyCell>& info) { return std::string(info.param.grid); });

// Columns the window hides stay hidden, and a number column whose values fit keeps the width the
// window gives it.
TEST_F(GridWidths, HiddenColumnsStayHiddenAndFittingWidthsStay)
{
    Form7* incoming = shown<Form7>();
    EXPECT_TRUE(incoming->DataGrid1->isColumnHidden(4)); // the unit price of the lot
    EXPECT_EQ(incoming->DataGrid1->Columns(5).Width(), 1095); // "цена" in 1100 twips holds 20,0125
    incoming->Label2->setCaption(QStringLiteral("ПН00001"));
    EXPECT_EQ(incoming->DataGrid2->Columns(5).Width(), 600); // the quantity 0,25
    EXPECT_EQ(incoming->DataGrid2->Columns(1).Width(), 2205); // names are not numbers

    Form1* main = shown<Form1>();
    EXPECT_TRUE(main->DataGrid1->isColumnHidden(3));
    EXPECT_TRUE(main->DataGrid1->isColumnHidden(4));
    EXPECT_EQ(main->DataGrid1->Columns(0).Width(), 495); // the code 1
}

}
