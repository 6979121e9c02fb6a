// A storekeeper counting down a document's lines by keys goes on from the line just written: after
// a line's dialog changes it, the line stays current and picked, so Down then Enter opens the line
// below it; after a delete the line that took its place is current, after an add the added line.
// The keyboard stays in the list throughout.

#include "invoice_testing.h"
#include "keyboard_testing.h"
#include "kitchen_testing.h"
#include "window_testing.h"

#include "invoices/form17.h"
#include "invoices/form18.h"
#include "invoices/form7.h"
#include "invoices/form8.h"
#include "invoices/shift_lock.h"
#include "kitchen/form11.h"
#include "kitchen/form12.h"
#include "kitchen/form15.h"
#include "kitchen/form16.h"
#include "kitchen/form19.h"
#include "kitchen/form20.h"
#include "platform/msgbox.h"
#include "shift/form10.h"
#include "shift/form9.h"

#include <gtest/gtest.h>

using namespace invoice_testing;
using namespace keyboard_testing;
using namespace kitchen_testing;
using namespace window_testing;

namespace {

const char* const kProducts[] = { "КАПУСТА", "КАРТОФЕЛЬ", "ЛУК", "МОРКОВЬ", "СВЕКЛА", "ЧЕСНОК" };
const char* const kDishes[] = { "БОРЩ", "ГУЛЯШ", "КОТЛЕТА", "ПЮРЕ", "РАГУ", "ЩИ" };
constexpr int kLines = 5; // each document begins with the first five; the sixth is added

// Six vegetables on hand and six calculation cards, a cook and a storekeeper.
class KeptLine : public FirstStartWindows {
protected:
    void SetUp() override
    {
        FirstStartWindows::SetUp();
        Database& db = mainDatabase();
        for (const auto& [name, position, number] :
            { std::tuple { QStringLiteral("ПЕТРОВА В.В."), QStringLiteral("ПОВАР"), QStringLiteral("7") },
                std::tuple { QStringLiteral("ИВАНОВ И.И."), QStringLiteral("КЛАДОВЩИК"), QStringLiteral("8") } })
            db.execute(QStringLiteral("INSERT INTO personal (name, dol, tn) VALUES (?, ?, ?)"), { name, position, number });
        for (const char* product : kProducts)
            addBatch(db, QString::fromUtf8(product), QStringLiteral("кг"), {}, QStringLiteral("40"),
                QStringLiteral("40"), QStringLiteral("10"));
        int number = 0;
        for (const char* dish : kDishes)
            addCard(db, QStringLiteral("КК%1").arg(++number, 5, 10, QLatin1Char('0')), QString::fromUtf8(dish),
                { { "КАПУСТА", "100", "кг" } });
    }
};

// Whether the row is in the part of the list the user sees.
bool inView(DataGrid* grid, int row)
{
    const QRect shown = grid->visualRect(grid->model()->index(row, 1));
    return grid->viewport()->rect().contains(shown.center());
}

// The line dialogs, each as a person uses it: the box typed in when a line is opened, its
// "ИЗМЕНИТЬ" and its "УДАЛИТЬ".
template <class Dialog> Dialog* dialog() { return Forms::find<Dialog>(); }

// Picks the row of the source list (the stock, the dishes) and adds it through the line dialog.
template <class Dialog> void addFrom(DataGrid* source, int row, TextBox* Dialog::*box, const char* typed,
    CommandButton* Dialog::*ok)
{
    source->pickRow(row);
    settle();
    Dialog* opened = dialog<Dialog>();
    ASSERT_NE(opened, nullptr);
    (opened->*box)->setText(QString::fromUtf8(typed));
    (opened->*ok)->click();
    settle();
}

// A window forming a document, and how its lines are reached.
struct LineWindow {
    const char* name;
    // Opens the window and begins its document with kLines lines; returns the grid of its lines.
    DataGrid* (*begin)();
    // Adds one more line, as a person does; returns the added line's name.
    QString (*addOne)();
    TextBox* (*typedBox)(); // in the dialog opened on a line; none while no dialog is open
    CommandButton* (*change)(); // its "ИЗМЕНИТЬ"
    CommandButton* (*remove)(); // its "УДАЛИТЬ"
    int nameColumn; // of the grid of lines
    int countColumn; // of the grid of lines: the figure typed in the dialog
    const char* counts[2]; // typed on two lines one after the other
};

void PrintTo(const LineWindow& window, std::ostream* out) { *out << window.name; }

// Opens the window, begins its document ("НОВЫЙ ДОКУМЕНТ") and adds the first kLines rows of the
// source list through the line dialog; returns the grid of the document's lines.
template <class Window, class Dialog>
DataGrid* beginFrom(DataGrid* Window::*source, DataGrid* Window::*lines, TextBox* Dialog::*box, const char* typed,
    CommandButton* Dialog::*ok)
{
    Window* window = opened<Window>();
    window->Command1_Click();
    for (int row = 0; row < kLines; ++row)
        addFrom<Dialog>(window->*source, row, box, typed, ok);
    return window->*lines;
}

DataGrid* beginTechCard()
{
    Form11* window = opened<Form11>();
    window->Command1_Click();
    for (int row = 0; row < kLines; ++row) {
        window->DataGrid1->pickRow(row);
        settle();
        Form12* line = dialog<Form12>();
        if (!line)
            break;
        line->Text2->setText(QStringLiteral("100"));
        line->Text3->setText(QStringLiteral("80"));
        line->Command1->click();
        settle();
    }
    return window->DataGrid3;
}

DataGrid* beginAct()
{
    Form9* window = opened<Form9>();
    window->Command1_Click();
    // "ЗАПОЛНИТЬ" takes the whole stock; the last product is counted out of it.
    window->Command5_Click();
    settle();
    Forms::get<Form9>()->DataGrid1->pickRow(kLines);
    settle();
    dialog<Form10>()->Command2->click();
    settle();
    return window->DataGrid1;
}

const LineWindow kWindows[] = {
    { "TransferAct", beginAct,
        [] {
            Forms::get<Form9>()->Command7_Click(); // "ДОБАВИТЬ"
            Form10* line = dialog<Form10>();
            line->Text1->setText(QStringLiteral("ЧЕСНОК"));
            line->Combo2->setText(QStringLiteral("ОВОЩИ И ФРУКТЫ"));
            line->Combo1->setText(QStringLiteral("кг"));
            line->Text3->setText(QStringLiteral("40"));
            line->Text4->setText(QStringLiteral("2"));
            line->Command4->click();
            settle();
            return QStringLiteral("ЧЕСНОК");
        },
        [] { return dialog<Form10>() ? dialog<Form10>()->Text4 : nullptr; },
        [] { return dialog<Form10>()->Command1; }, [] { return dialog<Form10>()->Command2; }, 1, 6, { "7", "8,5" } },
    { "IssueInvoice",
        [] {
            return beginFrom<Form17, Form18>(&Form17::DataGrid1, &Form17::DataGrid2, &Form18::Text5, "1", &Form18::Command1);
        },
        [] {
            addFrom<Form18>(Forms::get<Form17>()->DataGrid1, kLines, &Form18::Text5, "1", &Form18::Command1);
            return QString::fromUtf8(kProducts[kLines]);
        },
        [] { return dialog<Form18>() ? dialog<Form18>()->Text5 : nullptr; },
        [] { return dialog<Form18>()->Command3; }, [] { return dialog<Form18>()->Command4; }, 1, 3, { "2", "3" } },
    { "WithdrawalSheet",
        [] {
            return beginFrom<Form19, Form20>(&Form19::DataGrid2, &Form19::DataGrid1, &Form20::Text6, "10", &Form20::Command1);
        },
        [] {
            addFrom<Form20>(Forms::get<Form19>()->DataGrid2, kLines, &Form20::Text6, "10", &Form20::Command1);
            return QString::fromUtf8(kDishes[kLines]);
        },
        [] { return dialog<Form20>() ? dialog<Form20>()->Text6 : nullptr; },
        [] { return dialog<Form20>()->Command3; }, [] { return dialog<Form20>()->Command4; }, 2, 3, { "12", "14" } },
    { "MenuPlan",
        [] {
            return beginFrom<Form15, Form16>(&Form15::DataGrid2, &Form15::DataGrid1, &Form16::Text4, "10", &Form16::Command1);
        },
        [] {
            addFrom<Form16>(Forms::get<Form15>()->DataGrid2, kLines, &Form16::Text4, "10", &Form16::Command1);
            return QString::fromUtf8(kDishes[kLines]);
        },
        [] { return dialog<Form16>() ? dialog<Form16>()->Text4 : nullptr; },
        [] { return dialog<Form16>()->Command3; }, [] { return dialog<Form16>()->Command4; }, 1, 4, { "12", "14" } },
    { "TechCard", beginTechCard,
        [] {
            Form11* window = Forms::get<Form11>();
            window->DataGrid1->pickRow(kLines);
            settle();
            dialog<Form12>()->Text2->setText(QStringLiteral("100"));
            dialog<Form12>()->Text3->setText(QStringLiteral("80"));
            dialog<Form12>()->Command1->click();
            settle();
            return QString::fromUtf8(kProducts[kLines]);
        },
        [] { return dialog<Form12>() ? dialog<Form12>()->Text2 : nullptr; },
        [] { return dialog<Form12>()->Command3; }, [] { return dialog<Form12>()->Command4; }, 1, 2, { "300", "400" } },
};

class KeptLineWindows : public KeptLine, public ::testing::WithParamInterface<LineWindow> {
protected:
    // Opens the current line with Enter and types the count over the one shown.
    void count(Keyboard& keys, DataGrid* lines, const char* typed)
    {
        const LineWindow& window = GetParam();
        keys.press(Qt::Key_Return);
        TextBox* box = window.typedBox();
        ASSERT_NE(box, nullptr) << "Enter on line " << lines->Row() + 1 << " opened no dialog";
        EXPECT_TRUE(hasKeys(box)) << focusName().toStdString();
        keys.type(QString::fromUtf8(typed));
        keys.tabTo(window.change());
        keys.press(Qt::Key_Return);
        ASSERT_EQ(window.typedBox(), nullptr);
    }
    // Up or Down, as a person presses them, until the row is current.
    static void reachRow(Keyboard& keys, DataGrid* lines, int row)
    {
        for (int presses = 0; presses < 20 && lines->Row() != row; ++presses)
            keys.press(lines->Row() > row ? Qt::Key_Up : Qt::Key_Down);
        ASSERT_EQ(lines->Row(), row);
    }
    static bool picked(DataGrid* lines, int row) { return lines->selectionModel()->isRowSelected(row, {}); }
    static QString nameOn(DataGrid* lines, int row) { return lines->text(row, GetParam().nameColumn); }
};

TEST_P(KeptLineWindows, ACountChangedStaysCurrentSoTheNextCountLandsOnTheLineBelow)
{
    const LineWindow& window = GetParam();
    DataGrid* lines = window.begin();
    ASSERT_EQ(lines->RowCount(), kLines);
    const QString third = nameOn(lines, 2);
    const QString fourth = nameOn(lines, 3);
    Keyboard keys;
    keys.tabTo(lines);
    reachRow(keys, lines, 2);
    count(keys, lines, window.counts[0]);
    if (HasFatalFailure())
        return;

    // The line just counted: current, picked, and the keyboard in the list.
    EXPECT_TRUE(hasKeys(lines)) << focusName().toStdString();
    ASSERT_EQ(lines->Row(), 2);
    EXPECT_EQ(nameOn(lines, 2), third);
    EXPECT_TRUE(picked(lines, 2));

    keys.press(Qt::Key_Down);
    ASSERT_EQ(lines->Row(), 3);
    count(keys, lines, window.counts[1]);
    if (HasFatalFailure())
        return;
    EXPECT_EQ(lines->Row(), 3);
    EXPECT_EQ(nameOn(lines, 3), fourth);
    EXPECT_EQ(lines->text(2, window.countColumn), QString::fromUtf8(window.counts[0]));
    EXPECT_EQ(lines->text(3, window.countColumn), QString::fromUtf8(window.counts[1]));
}

TEST_P(KeptLineWindows, AfterADeleteTheLineThatTookItsPlaceIsCurrent)
{
    const LineWindow& window = GetParam();
    DataGrid* lines = window.begin();
    ASSERT_EQ(lines->RowCount(), kLines);
    const QString fourth = nameOn(lines, 3);
    Keyboard keys;
    keys.tabTo(lines);
    reachRow(keys, lines, 2);
    keys.press(Qt::Key_Return);
    ASSERT_NE(window.typedBox(), nullptr);
    keys.tabTo(window.remove());
    keys.press(Qt::Key_Return);
    ASSERT_EQ(window.typedBox(), nullptr);

    ASSERT_EQ(lines->RowCount(), kLines - 1);
    EXPECT_TRUE(hasKeys(lines)) << focusName().toStdString();
    ASSERT_EQ(lines->Row(), 2);
    EXPECT_EQ(nameOn(lines, 2), fourth);
    // Current, not picked: no button acts on a line the user did not choose.
    EXPECT_FALSE(picked(lines, 2));
    count(keys, lines, window.counts[0]);
    if (HasFatalFailure())
        return;
    EXPECT_EQ(nameOn(lines, 2), fourth);
    EXPECT_EQ(lines->text(2, window.countColumn), QString::fromUtf8(window.counts[0]));
}

TEST_P(KeptLineWindows, AfterAnAddTheAddedLineIsCurrent)
{
    const LineWindow& window = GetParam();
    DataGrid* lines = window.begin();
    ASSERT_EQ(lines->RowCount(), kLines);
    lines->pickRow(1);
    settle();
    if (QWidget* box = window.typedBox())
        static_cast<Form*>(box->window())->Unload();
    settle();
    const QString added = window.addOne();
    ASSERT_EQ(lines->RowCount(), kLines + 1);
    ASSERT_GE(lines->Row(), 0);
    EXPECT_EQ(nameOn(lines, lines->Row()), added);
}

INSTANTIATE_TEST_SUITE_P(Windows, KeptLineWindows, ::testing::ValuesIn(kWindows),
    [](const auto& info) { return std::string(info.param.name); });

// The incoming invoice has no dialog on its lines: a line picked is deleted by the window's own
// "УДАЛИТЬ", and its lines are added from the stock.
TEST_F(KeptLine, IncomingInvoiceKeepsTheLineAfterItsDeleteAndItsAdd)
{
    Form7* window = opened<Form7>();
    window->Command1_Click();
    for (int row = 0; row < kLines + 1; ++row) {
        window->DataGrid1->pickRow(row);
        settle();
        Form8* line = dialog<Form8>();
        ASSERT_NE(line, nullptr);
        line->Text3->setText(QStringLiteral("41"));
        line->Text4->setText(QStringLiteral("1"));
        line->Command1->click();
        settle();
        DataGrid* lines = window->DataGrid2;
        ASSERT_EQ(lines->RowCount(), row + 1);
        EXPECT_EQ(lines->Row(), row) << "the line added is current";
        EXPECT_EQ(lines->text(lines->Row(), 1), QString::fromUtf8(kProducts[row]));
    }
    DataGrid* lines = window->DataGrid2;
    clickRow(lines, 2);
    QTest::mouseClick(window->Command5, Qt::LeftButton); // "УДАЛИТЬ"
    settle();
    ASSERT_EQ(lines->RowCount(), kLines);
    EXPECT_EQ(lines->Row(), 2);
    EXPECT_EQ(lines->text(2, 1), QString::fromUtf8(kProducts[3]));
    EXPECT_TRUE(inView(lines, 2));
    // The keyboard is back in the list, not on "УДАЛИТЬ", where Enter would press it again.
    EXPECT_TRUE(hasKeys(lines)) << focusName().toStdString();
    // Nothing is picked for deleting until the user picks it.
    {
        MsgBoxScript boxes;
        boxes.expect(vbOK);
        QTest::mouseClick(window->Command5, Qt::LeftButton);
        EXPECT_EQ(boxes.last().prompt, QStringLiteral("Выделите строку для удаления !"));
        EXPECT_EQ(lines->RowCount(), kLines);
    }
    // A click on the line that took the place picks it, and "УДАЛИТЬ" then deletes it.
    clickRow(lines, 2);
    QTest::mouseClick(window->Command5, Qt::LeftButton);
    settle();
    ASSERT_EQ(lines->RowCount(), kLines - 1);
    EXPECT_EQ(lines->text(2, 1), QString::fromUtf8(kProducts[4]));
    EXPECT_EQ(lines->Row(), 2);
}

// A line typed whole into its dialog, opened by the window's "ДОБАВИТЬ", all by keys: the name,
// the group (the first of the list), the unit "кг", the price and the count.
struct AddedByButton {
    QWidget* button; // the window's "ДОБАВИТЬ"
    Form* (*dialog)();
    QWidget* (*unit)();
    QWidget* (*price)();
    QWidget* (*count)();
    QWidget* (*ok)();
};

void addByKeys(Keyboard& keys, const AddedByButton& add, const QString& name)
{
    keys.tabTo(add.button);
    keys.press(Qt::Key_Return);
    ASSERT_NE(add.dialog(), nullptr) << "Enter on the button opened no dialog";
    keys.type(name);
    keys.press(Qt::Key_Tab);
    keys.press(Qt::Key_Down);
    keys.tabTo(add.unit());
    keys.type(QStringLiteral("к"));
    keys.tabTo(add.price());
    keys.type(QStringLiteral("40"));
    keys.tabTo(add.count());
    keys.type(QStringLiteral("2"));
    keys.tabTo(add.ok());
    keys.press(Qt::Key_Return);
    ASSERT_EQ(add.dialog(), nullptr) << "the line was not added";
}

AddedByButton incomingAdd()
{
    return { Forms::get<Form7>()->Command4, [] { return static_cast<Form*>(dialog<Form8>()); },
        []() -> QWidget* { return dialog<Form8>()->Combo1; }, []() -> QWidget* { return dialog<Form8>()->Text3; },
        []() -> QWidget* { return dialog<Form8>()->Text4; }, []() -> QWidget* { return dialog<Form8>()->Command1; } };
}

// A window whose lines are added through its own "ДОБАВИТЬ", begun with more lines than its list
// shows at once.
struct ButtonAddWindow {
    const char* name;
    DataGrid* (*begin)(); // the grid of the document's lines
    AddedByButton (*add)();
};

void PrintTo(const ButtonAddWindow& window, std::ostream* out) { *out << window.name; }

constexpr int kManyProducts = 40;

const ButtonAddWindow kButtonAddWindows[] = {
    { "IncomingInvoice",
        [] {
            Form7* window = opened<Form7>();
            window->Command1_Click();
            for (int row = 0; row < window->DataGrid1->RowCount(); ++row) {
                window->DataGrid1->pickRow(row);
                settle();
                Form8* line = dialog<Form8>();
                if (!line)
                    break;
                line->Text3->setText(QStringLiteral("41"));
                line->Text4->setText(QStringLiteral("1"));
                line->Command1->click();
                settle();
            }
            return window->DataGrid2;
        },
        incomingAdd },
    { "TransferAct",
        [] {
            Form9* window = opened<Form9>();
            window->Command1_Click();
            window->Command5_Click(); // "ЗАПОЛНИТЬ": the whole stock
            settle();
            return window->DataGrid1;
        },
        [] {
            return AddedByButton { Forms::get<Form9>()->Command7, [] { return static_cast<Form*>(dialog<Form10>()); },
                []() -> QWidget* { return dialog<Form10>()->Combo1; }, []() -> QWidget* { return dialog<Form10>()->Text3; },
                []() -> QWidget* { return dialog<Form10>()->Text4; },
                []() -> QWidget* { return dialog<Form10>()->Command4; } };
        } },
};

class KeptLineAddedByButton : public KeptLine, public ::testing::WithParamInterface<ButtonAddWindow> {
protected:
    void SetUp() override
    {
        KeptLine::SetUp();
        Database& db = mainDatabase();
        for (int i = 0; i < kManyProducts; ++i)
            addBatch(db, QStringLiteral("ПРОДУКТ %1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("кг"), {},
                QStringLiteral("10"), QStringLiteral("10"), QStringLiteral("1"));
    }
};

// After "ДОБАВИТЬ" and its dialog the line added is current and in view, and the keyboard is in the
// list, not on "ДОБАВИТЬ", where Enter would open another dialog.
TEST_P(KeptLineAddedByButton, TheLineAddedIsCurrentInViewAndTheKeyboardInTheList)
{
    DataGrid* lines = GetParam().begin();
    ASSERT_GE(lines->RowCount(), kManyProducts);
    const QStringList typed = { QStringLiteral("редис"), QStringLiteral("репа"), QStringLiteral("тыква") };
    Keyboard keys;
    for (const QString& name : typed) {
        const int before = lines->RowCount();
        addByKeys(keys, GetParam().add(), name);
        if (HasFatalFailure())
            return;
        ASSERT_EQ(lines->RowCount(), before + 1);
        const int added = rowOf(lines, name.toUpper());
        ASSERT_GE(added, 0);
        EXPECT_EQ(lines->Row(), added) << name.toStdString();
        EXPECT_TRUE(inView(lines, added)) << name.toStdString();
        EXPECT_TRUE(hasKeys(lines)) << focusName().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, KeptLineAddedByButton, ::testing::ValuesIn(kButtonAddWindows),
    [](const auto& info) { return std::string(info.param.name); });

// The incoming invoice counted by keys alone: three lines added, Up then Enter picks the second and
// "УДАЛИТЬ" deletes it; Enter picks the line that took its place and "УДАЛИТЬ" deletes that one;
// "УДАЛИТЬ" with nothing picked deletes nothing.
TEST_F(KeptLine, IncomingInvoiceByKeysDeletesOnlyTheLinePicked)
{
    Form7* window = opened<Form7>();
    Keyboard keys;
    keys.tabTo(window->Command1);
    keys.press(Qt::Key_Return); // "НОВЫЙ  ДОКУМЕНТ"
    ASSERT_FALSE(window->DraftClosed);
    for (const char* name : { "редис", "репа", "тыква" }) {
        addByKeys(keys, incomingAdd(), QString::fromUtf8(name));
        if (HasFatalFailure())
            return;
    }
    DataGrid* lines = window->DataGrid2;
    ASSERT_EQ(lines->RowCount(), 3);
    ASSERT_EQ(lines->Row(), 2);
    ASSERT_TRUE(hasKeys(lines)) << focusName().toStdString();

    keys.press(Qt::Key_Up);
    keys.press(Qt::Key_Return); // picks "РЕПА"
    keys.tabTo(window->Command5); // "УДАЛИТЬ"
    keys.press(Qt::Key_Return);
    ASSERT_EQ(lines->RowCount(), 2);
    EXPECT_EQ(rowOf(lines, QStringLiteral("РЕПА")), -1);
    EXPECT_EQ(lines->Row(), 1);
    EXPECT_EQ(lines->text(1, 1), QStringLiteral("ТЫКВА"));
    EXPECT_FALSE(lines->selectionModel()->isRowSelected(1, {})) << "the line that took the place is not picked";
    ASSERT_TRUE(hasKeys(lines)) << focusName().toStdString();

    keys.press(Qt::Key_Return); // picks "ТЫКВА"
    keys.tabTo(window->Command5);
    keys.press(Qt::Key_Return);
    ASSERT_EQ(lines->RowCount(), 1);
    EXPECT_EQ(lines->text(0, 1), QStringLiteral("РЕДИС"));
    EXPECT_EQ(lines->Row(), 0);
    EXPECT_TRUE(hasKeys(lines)) << focusName().toStdString();

    keys.tabTo(window->Command5);
    MsgBoxScript boxes;
    boxes.expect(vbOK);
    keys.press(Qt::Key_Return);
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("Выделите строку для удаления !"));
    EXPECT_EQ(lines->RowCount(), 1);
    EXPECT_EQ(lines->text(0, 1), QStringLiteral("РЕДИС"));
}

// An act filled from a stock of many products: the line counted far down the list stays in view.
TEST_F(KeptLine, AnActLineCountedFarDownStaysInView)
{
    Database& db = mainDatabase();
    for (int i = 0; i < 60; ++i)
        addBatch(db, QStringLiteral("ПРОДУКТ %1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("кг"), {},
            QStringLiteral("10"), QStringLiteral("10"), QStringLiteral("1"));
    Form9* window = opened<Form9>();
    window->Command1_Click();
    window->Command5_Click();
    settle();
    DataGrid* lines = window->DataGrid1;
    ASSERT_GT(lines->RowCount(), 50);
    Keyboard keys;
    keys.tabTo(lines);
    while (lines->Row() < 50 && keys.count() < 80)
        keys.press(Qt::Key_Down);
    const QString name = lines->text(50, 1);
    keys.press(Qt::Key_Return);
    ASSERT_NE(dialog<Form10>(), nullptr);
    keys.type(QStringLiteral("3"));
    keys.tabTo(dialog<Form10>()->Command1);
    keys.press(Qt::Key_Return);
    ASSERT_EQ(dialog<Form10>(), nullptr);
    ASSERT_EQ(lines->Row(), 50);
    EXPECT_EQ(lines->text(50, 1), name);
    const QRect row = lines->visualRect(lines->model()->index(50, 1));
    EXPECT_TRUE(lines->viewport()->rect().contains(row.center())) << "the counted line is out of view";
}

}
