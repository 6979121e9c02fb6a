// The windows driven from the keyboard alone, as a storekeeper who types drives them: every key
// goes to the widget that has the focus, from the opened window to the posted document.

#include "invoice_testing.h"
#include "keyboard_testing.h"
#include "kitchen_testing.h"
#include "window_testing.h"

#include "app/form1.h"
#include "app/form2.h"
#include "app/modules.h"
#include "invoices/form17.h"
#include "invoices/form18.h"
#include "invoices/form7.h"
#include "invoices/form8.h"
#include "kitchen/form11.h"
#include "kitchen/form12.h"
#include "kitchen/form13.h"
#include "kitchen/form14.h"
#include "kitchen/form15.h"
#include "kitchen/form16.h"
#include "kitchen/form19.h"
#include "kitchen/form20.h"
#include "platform/controls.h"
#include "platform/msgbox.h"
#include "shift/form10.h"
#include "shift/form9.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>

using namespace invoice_testing;
using namespace keyboard_testing;
using namespace kitchen_testing;
using namespace window_testing;

namespace {

// One cook, five kilograms of carrots at 60 and the ragout card КК00001, whose 12 and 50 come to
// 120 and 500 for ten portions on the withdrawal sheet; no technological card is added.
class KeyboardWindows : public FirstStartWindows {
protected:
    void SetUp() override
    {
        // The rows below all go into mainDatabase(), so the base setup runs first.
        FirstStartWindows::SetUp();
        Database& db = mainDatabase();
        db.execute(QStringLiteral("INSERT INTO personal (name, dol, tn) VALUES (?, ?, ?)"),
            { QStringLiteral("ПЕТРОВА В.В."), QStringLiteral("ПОВАР"), QStringLiteral("7") });
        addBatch(db, QStringLiteral("МОРКОВЬ"), QStringLiteral("кг"), {}, QStringLiteral("60"), QStringLiteral("60"),
            QStringLiteral("5"));
        addCard(db, QStringLiteral("КК00001"), QStringLiteral("РАГУ"), { { "МОРКОВЬ", "200", "кг" } },
            QStringLiteral("50"), QStringLiteral("12"));
    }
};

TEST_F(KeyboardWindows, AnIssueInvoiceOfOneLineIsFormedAndPostedWithKeysAlone)
{
    Database& db = mainDatabase();
    Form17* window = opened<Form17>();
    Keyboard keys;

    // "НОВЫЙ ДОКУМЕНТ" is reached back from the first control.
    keys.tabTo(window->Command1, true);
    keys.press(Qt::Key_Return);
    ASSERT_TRUE(window->FormingDocument);
    // The keys counted so far reached and pressed НОВЫЙ ДОКУМЕНТ; the report below gives the rest
    // apart.
    const int begun = keys.count();

    // Backwards from the button to the stock grid, whose current row is the carrots.
    keys.tabTo(window->DataGrid1, true);
    keys.press(Qt::Key_Return); // the carrots, the one product, are the current row
    Form18* dialog = Forms::find<Form18>();
    ASSERT_NE(dialog, nullptr);
    // The issue dialog opens on its quantity box, Text5.
    EXPECT_TRUE(hasKeys(dialog->Text5)) << focusName().toStdString();
    // 3 kg issued of the 5 on hand leaves 2, and at 60 makes a sum of 180.
    keys.type(QStringLiteral("3"));
    keys.tabTo(dialog->Command1);
    keys.press(Qt::Key_Return);
    ASSERT_EQ(Forms::find<Form18>(), nullptr);
    ASSERT_EQ(window->DataGrid2->RowCount(), 1);

    // The receiver and the person are typed in lower case and stored in upper case.
    keys.tabTo(window->Text4);
    keys.type(QStringLiteral("кухня"));
    keys.tabTo(window->Text5);
    keys.type(QStringLiteral("петров"));
    // Command3 posts the invoice.
    keys.tabTo(window->Command3);
    keys.press(Qt::Key_Return);

    EXPECT_FALSE(window->FormingDocument);
    // Posting clears the program-wide flag of an outgoing invoice being formed.
    EXPECT_FALSE(Модуль1::OutgoingInvoiceInProgress);
    const QString today = Date::today().text();
    // РН00001 is the number of this first issue; 180 is 3 × 60.
    EXPECT_EQ(rows(db, QStringLiteral("rnakl")), QStringList { QStringLiteral("1|%1|РН00001|КУХНЯ|ПЕТРОВ|180").arg(today) });
    EXPECT_EQ(rows(db, QStringLiteral("rashod")),
        QStringList { QStringLiteral("1|%1|НАКЛАДНАЯ|РН00001|МОРКОВЬ|3|РН00001").arg(today) });
    // 5 − 3 = 2 remain of the batch.
    EXPECT_EQ(stock(db), QStringList { QStringLiteral("МОРКОВЬ|кг||60|60|2|ОВОЩИ И ФРУКТЫ") });
    std::cout << "[ keys     ] an issue invoice of one line: " << keys.count() << " keys from the opened window, "
              << keys.count() - begun << " after it was begun\n";
}

TEST_F(KeyboardWindows, AWithdrawalSheetOfOneDishIsFormedAndPostedWithKeysAlone)
{
    Database& db = mainDatabase();
    Form19* window = opened<Form19>();
    // The card КК00001 is the one dish listed.
    ASSERT_EQ(window->DataGrid2->RowCount(), 1);
    Keyboard keys;

    keys.tabTo(window->Command1);
    keys.press(Qt::Key_Return);
    ASSERT_TRUE(window->FormingDocument);

    // The cook into Combo3 and the place into Text3, both before the dish is picked.
    keys.tabTo(window->Combo3);
    keys.type(QStringLiteral("петрова в.в."));
    keys.tabTo(window->Text3);
    keys.type(QStringLiteral("кухня"));
    // The one dish of the list is the current row already: Enter picks it.
    keys.tabTo(window->DataGrid2, true);
    keys.press(Qt::Key_Return);
    Form20* dialog = Forms::find<Form20>();
    ASSERT_NE(dialog, nullptr);
    // Portions are typed into Text6.
    EXPECT_TRUE(hasKeys(dialog->Text6)) << focusName().toStdString();
    keys.type(QStringLiteral("10"));
    keys.tabTo(dialog->Command1);
    keys.press(Qt::Key_Return);
    ASSERT_EQ(Forms::find<Form20>(), nullptr);
    ASSERT_EQ(window->DataGrid1->RowCount(), 1);

    // Command3 posts the sheet.
    keys.tabTo(window->Command3);
    keys.press(Qt::Key_Return);

    EXPECT_FALSE(window->FormingDocument);
    EXPECT_FALSE(Модуль1::WithdrawalSheetInProgress);
    const QString today = Date::today().text();
    // ЗЛ00001 is the number of this first sheet; 120 and 500 are ten portions at the card's 12 and
    // 50, and the stock below loses 10 × 0.2 = 2 kg of its 5.
    EXPECT_EQ(rows(db, QStringLiteral("zabor")),
        QStringList { QStringLiteral("1|%1|ЗЛ00001|КУХНЯ|ПЕТРОВА В.В.|120|500").arg(today) });
    // Ten portions of 200 g of carrots.
    EXPECT_EQ(stock(db), QStringList { QStringLiteral("МОРКОВЬ|кг||60|60|3|ОВОЩИ И ФРУКТЫ") });
}

TEST_F(KeyboardWindows, ATechnologicalCardOfOneLineIsFormedAndSavedWithKeysAlone)
{
    Database& db = mainDatabase();
    Form11* window = opened<Form11>();
    Keyboard keys;

    // Command1 is reached with Shift+Tab from wherever the window puts the focus first.
    keys.tabTo(window->Command1, true);
    keys.press(Qt::Key_Return);
    ASSERT_TRUE(window->CardEditing);
    // The new card's number, read now: its header row is found by it and its lines are stored in a
    // table of that name.
    const QString number = window->Text1->Text();

    keys.tabTo(window->Text3, true);
    keys.type(QStringLiteral("морковь тушеная"));
    keys.tabTo(window->Text4);
    keys.type(QStringLiteral("12/2005"));
    keys.tabTo(window->Text5);
    keys.type(QStringLiteral("250"));
    keys.tabTo(window->Combo3);
    keys.press(Qt::Key_Down); // the first group of dishes
    // The first group is read back rather than named, and expected later in the kat column.
    const QString group = window->Combo3->Text();

    keys.tabTo(window->DataGrid1, true);
    // Enter on the carrots' row opens Form12 on its first box.
    keys.press(Qt::Key_Return);
    Form12* dialog = Forms::find<Form12>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(hasKeys(dialog->Text2)) << focusName().toStdString();
    // Text2 takes 250 and Text3 200; the stored line reads 1|МОРКОВЬ|250|200|кг.
    keys.type(QStringLiteral("250"));
    keys.tabTo(dialog->Text3);
    keys.type(QStringLiteral("200"));
    keys.tabTo(dialog->Command1);
    keys.press(Qt::Key_Return);
    ASSERT_EQ(Forms::find<Form12>(), nullptr);
    ASSERT_EQ(window->DataGrid3->RowCount(), 1);

    // The technology takes a Tab as the way on, not as a character.
    keys.tabTo(window->Text6);
    keys.type(QStringLiteral("тушить"));
    // The Tab leaves the box: the check below finds no tab character added to the text.
    keys.press(Qt::Key_Tab);
    EXPECT_EQ(window->Text6->Text(), QStringLiteral("тушить"));
    // Command4 saves the card, ending CardEditing and the card-in-progress flag.
    keys.tabTo(window->Command4);
    keys.press(Qt::Key_Return);

    EXPECT_FALSE(window->CardEditing);
    EXPECT_FALSE(Модуль1::TechCardInProgress);
    // The header is found by the number read at the start.
    Recordset card = db.openRecordset(QStringLiteral("SELECT name, numttk, vihod, kat FROM tkarta WHERE vnum=?"), { number });
    ASSERT_FALSE(card.eof());
    EXPECT_EQ(card.text(0), QStringLiteral("МОРКОВЬ ТУШЕНАЯ"));
    EXPECT_EQ(card.text(1), QStringLiteral("12/2005"));
    EXPECT_EQ(card.text(2), QStringLiteral("250"));
    EXPECT_EQ(card.text(3), group);
    EXPECT_EQ(rows(db, number), QStringList { QStringLiteral("1|МОРКОВЬ|250|200|кг") });
}

TEST_F(KeyboardWindows, AnIncomingLineIsAddedWithKeysAlone)
{
    Form7* window = opened<Form7>();
    Keyboard keys;
    keys.tabTo(window->Command1);
    keys.press(Qt::Key_Return);
    ASSERT_FALSE(window->DraftClosed);
    // Only the keys after the invoice is begun are reported below.
    const int begun = keys.count();

    keys.tabTo(window->Command4, true); // "ДОБАВИТЬ"
    keys.press(Qt::Key_Return);
    Form8* dialog = Forms::find<Form8>();
    ASSERT_NE(dialog, nullptr);
    // A new product's dialog opens on its name box.
    EXPECT_TRUE(hasKeys(dialog->Text1)) << focusName().toStdString();
    keys.type(QStringLiteral("свекла"));
    keys.press(Qt::Key_Tab);
    keys.press(Qt::Key_Down); // the group: the first of the list
    keys.press(Qt::Key_Tab);
    keys.type(QStringLiteral("к")); // the unit: "кг"
    keys.press(Qt::Key_Tab); // past the mass, which a kilogram has none of
    // The price 40, then the quantity 2, make the line total of 80,00 shown in Text6.
    keys.type(QStringLiteral("40"));
    keys.press(Qt::Key_Tab);
    keys.type(QStringLiteral("2"));
    // The last Tab lands on OK, Command1, so Return presses it.
    keys.press(Qt::Key_Tab);
    EXPECT_TRUE(hasKeys(dialog->Command1)) << focusName().toStdString();
    keys.press(Qt::Key_Return);
    ASSERT_EQ(Forms::find<Form8>(), nullptr);

    ASSERT_EQ(window->DataGrid2->RowCount(), 1);
    // The name is upper-cased; the unit stays as the combo holds it.
    EXPECT_EQ(window->DataGrid2->text(0, 1), QStringLiteral("СВЕКЛА"));
    EXPECT_EQ(window->DataGrid2->text(0, 2), QStringLiteral("кг"));
    EXPECT_EQ(window->Text6->Text(), QStringLiteral("80,00"));
    std::cout << "[ keys     ] one incoming line of a new product: " << keys.count() - begun
              << " keys from the begun invoice\n";
}

// Arrows move through a list of products without opening the line dialog; Enter opens it for the
// row reached.
TEST_F(KeyboardWindows, ArrowsMoveThroughTheStockAndEnterPicksTheRowReached)
{
    Database& db = mainDatabase();
    // Onions and beets join the carrots, so the issue grid lists three products.
    addBatch(db, QStringLiteral("ЛУК"), QStringLiteral("кг"), {}, QStringLiteral("30"), QStringLiteral("30"),
        QStringLiteral("4"));
    addBatch(db, QStringLiteral("СВЕКЛА"), QStringLiteral("кг"), {}, QStringLiteral("20"), QStringLiteral("20"),
        QStringLiteral("6"));
    Form17* window = opened<Form17>();
    // Begun through its handler: only the arrows and Enter are under test.
    window->Command1_Click();
    ASSERT_EQ(window->DataGrid1->RowCount(), 3);
    Keyboard keys;
    keys.tabTo(window->DataGrid1, true);
    keys.press(Qt::Key_Down);
    keys.press(Qt::Key_Down);
    EXPECT_EQ(Forms::find<Form18>(), nullptr);
    // The grid starts on row 0 here: two Downs reach row 2, with no dialog opened on the way.
    EXPECT_EQ(window->DataGrid1->Row(), 2);
    // Up goes back to row 1, again without opening a dialog.
    keys.press(Qt::Key_Up);
    EXPECT_EQ(Forms::find<Form18>(), nullptr);
    // The keypad Enter, not Return, opens the dialog as well.
    keys.press(Qt::Key_Enter);
    Form18* dialog = Forms::find<Form18>();
    ASSERT_NE(dialog, nullptr);
    // The dialog's name is row 1's, the row reached by the arrows.
    EXPECT_EQ(dialog->Text1->Text(), window->DataGrid1->text(1, 1));
}

// Tab and Shift+Tab take the focus out of a grid to the controls before and after it, whatever
// rows it shows, and move no row of it.
struct GridCase {
    const char* name;
    DataGrid* (*open)();
};

// One grid from each of six windows; each must list at least one row, which SetUp's carrots and
// card provide.
const GridCase kGrids[] = {
    { "MainStock", [] { return opened<Form1>()->DataGrid1; } },
    { "IncomingStock", [] { return opened<Form7>()->DataGrid1; } },
    { "IssueStock", [] { return opened<Form17>()->DataGrid1; } },
    { "SheetDishes", [] { return opened<Form19>()->DataGrid2; } },
    { "MenuDishes", [] { return opened<Form15>()->DataGrid2; } },
    { "TechCardStock", [] { return opened<Form11>()->DataGrid1; } },
};

class GridTab : public KeyboardWindows, public ::testing::WithParamInterface<GridCase> { };

TEST_P(GridTab, TabAndShiftTabLeaveTheGrid)
{
    DataGrid* grid = GetParam().open();
    ASSERT_GE(grid->RowCount(), 1);
    Keyboard keys;
    keys.tabTo(grid);
    // The current row before any Tab; no Tab or Shift+Tab below may change it.
    const int row = grid->Row();
    keys.press(Qt::Key_Tab);
    EXPECT_FALSE(hasKeys(grid)) << "Tab stays in the grid";
    // Shift+Tab comes back into the grid from the control after it.
    keys.press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_TRUE(hasKeys(grid)) << focusName().toStdString();
    // A second Shift+Tab leaves it backwards.
    keys.press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_FALSE(hasKeys(grid)) << "Shift+Tab stays in the grid";
    EXPECT_EQ(grid->Row(), row);
}

INSTANTIATE_TEST_SUITE_P(Windows, GridTab, ::testing::ValuesIn(kGrids),
    [](const auto& info) { return std::string(info.param.name); });

// Each line dialog opens with the focus on the box typed first, and Esc does what its cancel
// button does: the dialog closes and the document keeps no line.
struct LineDialogCase {
    const char* name;
    // Opens the dialog from the keyboard; returns the box typed first.
    QWidget* (*open)(Keyboard& keys);
    // The dialog if it is open, else nullptr.
    Form* (*dialog)();
    int (*lines)(); // the lines of the document being formed
};

// Opens the window and begins its document through Command1's handler, so each case starts with a
// document being formed.
template <class Window> Window* begunByKeys(Keyboard& keys)
{
    Window* window = opened<Window>();
    window->Command1_Click();
    Q_UNUSED(keys);
    return window;
}

// Each open reaches a grid or the ДОБАВИТЬ button with keys and presses Enter; the box returned is
// the one the dialog should focus.
const LineDialogCase kLineDialogs[] = {
    { "IssueLine",
        [](Keyboard& keys) -> QWidget* {
            Form17* window = begunByKeys<Form17>(keys);
            keys.tabTo(window->DataGrid1, true);
            keys.press(Qt::Key_Return);
            return Forms::find<Form18>() ? Forms::find<Form18>()->Text5 : nullptr;
        },
        [] { return static_cast<Form*>(Forms::find<Form18>()); },
        [] { return Forms::get<Form17>()->DataGrid2->RowCount(); } },
    { "SheetDish",
        [](Keyboard& keys) -> QWidget* {
            Form19* window = begunByKeys<Form19>(keys);
            keys.tabTo(window->DataGrid2, true);
            keys.press(Qt::Key_Return);
            return Forms::find<Form20>() ? Forms::find<Form20>()->Text6 : nullptr;
        },
        [] { return static_cast<Form*>(Forms::find<Form20>()); },
        [] { return Forms::get<Form19>()->DataGrid1->RowCount(); } },
    { "MenuPlanDish",
        [](Keyboard& keys) -> QWidget* {
            Form15* window = begunByKeys<Form15>(keys);
            keys.tabTo(window->DataGrid2, true);
            keys.press(Qt::Key_Return);
            return Forms::find<Form16>() ? Forms::find<Form16>()->Text4 : nullptr;
        },
        [] { return static_cast<Form*>(Forms::find<Form16>()); },
        [] { return Forms::get<Form15>()->DataGrid1->RowCount(); } },
    { "TechCardLine",
        [](Keyboard& keys) -> QWidget* {
            Form11* window = begunByKeys<Form11>(keys);
            keys.tabTo(window->DataGrid1, true);
            keys.press(Qt::Key_Return);
            return Forms::find<Form12>() ? Forms::find<Form12>()->Text2 : nullptr;
        },
        [] { return static_cast<Form*>(Forms::find<Form12>()); },
        [] { return Forms::get<Form11>()->DataGrid3->RowCount(); } },
    { "IncomingLine",
        [](Keyboard& keys) -> QWidget* {
            Form7* window = begunByKeys<Form7>(keys);
            keys.tabTo(window->Command4, true);
            keys.press(Qt::Key_Return);
            return Forms::find<Form8>() ? Forms::find<Form8>()->Text1 : nullptr;
        },
        [] { return static_cast<Form*>(Forms::find<Form8>()); },
        [] { return Forms::get<Form7>()->DataGrid2->RowCount(); } },
    { "TransferActLine",
        [](Keyboard& keys) -> QWidget* {
            Form9* window = begunByKeys<Form9>(keys);
            keys.tabTo(window->Command7, true);
            keys.press(Qt::Key_Return);
            return Forms::find<Form10>() ? Forms::find<Form10>()->Text1 : nullptr;
        },
        [] { return static_cast<Form*>(Forms::find<Form10>()); },
        [] { return Forms::get<Form9>()->DataGrid1->RowCount(); } },
    { "CalculationCard",
        [](Keyboard& keys) -> QWidget* {
            // An applied technological card to cost.
            mainDatabase().execute(QStringLiteral("INSERT INTO tkarta (date, vnum, numttk, name, vihod, tech, kat) "
                                                  "VALUES (?, 'ТК00001', '12/2005', 'РАГУ', '250', '-', ?)"),
                { Date::fromYmd(2007, 12, 1), QStringLiteral("ВТОРЫЕ БЛЮДА") });
            // Form13 is opened after the insert, so the card is among the rows it lists.
            Form13* window = opened<Form13>();
            keys.tabTo(window->DataGrid1);
            keys.press(Qt::Key_Return); // as a double click on the card
            return Forms::find<Form14>() ? Forms::find<Form14>()->Text4 : nullptr;
        },
        [] { return static_cast<Form*>(Forms::find<Form14>()); },
        [] {
            // Calculation cards other than the setup's КК00001: none if Esc formed nothing.
            return int(mainDatabase().openRecordset(QStringLiteral("SELECT * FROM kkarta WHERE vnum <> 'КК00001'"))
                    .RecordCount());
        } },
};

class LineDialogKeys : public KeyboardWindows, public ::testing::WithParamInterface<LineDialogCase> { };

TEST_P(LineDialogKeys, OpensOnTheBoxTypedFirstAndEscCancels)
{
    const LineDialogCase& line = GetParam();
    Keyboard keys;
    // Opens the dialog by keys; null if it never appeared.
    QWidget* first = line.open(keys);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(line.dialog(), nullptr);
    EXPECT_TRUE(hasKeys(first)) << focusName().toStdString();
    // Something is typed before Esc, so the cancel has a change to throw away.
    keys.type(QStringLiteral("2"));
    keys.press(Qt::Key_Escape);
    EXPECT_EQ(line.dialog(), nullptr);
    // No line reached the document: Esc added nothing.
    EXPECT_EQ(line.lines(), 0);
}

INSTANTIATE_TEST_SUITE_P(Windows, LineDialogKeys, ::testing::ValuesIn(kLineDialogs),
    [](const auto& info) { return std::string(info.param.name); });

// Enter presses the focused button; on the wipe button it asks, and a second Enter, the question's
// default, keeps the storeroom.
TEST_F(KeyboardWindows, TheWipeQuestionKeepsTheStoreroomOnEnter)
{
    // Command5 of this window is the wipe button the test presses.
    Form2* settings = opened<Form2>();
    Keyboard keys;
    keys.tabTo(settings->Command5);
    // The answer is scripted before the key that shows the question.
    MsgBoxScript boxes;
    // vbCancel stands for the second Enter, the default the question is expected to have.
    boxes.expect(vbCancel);
    keys.press(Qt::Key_Return);
    // Exactly one question was shown.
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.last().title, QStringLiteral("ОЧИСТКА БАЗЫ ДАННЫХ"));
    EXPECT_EQ(boxes.last().buttons, vbOKCancel);
    EXPECT_EQ(boxes.last().defaultAnswer, vbCancel);
    // The carrots are still on hand: nothing was wiped.
    EXPECT_EQ(stock(mainDatabase()), QStringList { QStringLiteral("МОРКОВЬ|кг||60|60|5|ОВОЩИ И ФРУКТЫ") });
}

// Enter on a box presses no button: only the focused button is pressed.
TEST_F(KeyboardWindows, EnterInABoxPressesNoButton)
{
    Form17* window = opened<Form17>();
    // Begun through its handler: only Enter in the box is under test.
    window->Command1_Click();
    Keyboard keys;
    keys.tabTo(window->DataGrid1, true);
    // Opens the issue dialog on the carrots.
    keys.press(Qt::Key_Return);
    Form18* dialog = Forms::find<Form18>();
    ASSERT_NE(dialog, nullptr);
    // 3 goes into the focused box.
    keys.type(QStringLiteral("3"));
    // Return in a box, not on a button.
    keys.press(Qt::Key_Return);
    // The same dialog is still open.
    EXPECT_EQ(Forms::find<Form18>(), dialog);
    // No line was added.
    EXPECT_EQ(window->DataGrid2->RowCount(), 0);
}

}
