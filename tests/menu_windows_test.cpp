// The menu plan window and its dish dialog driven as a user drives them.

#include "kitchen_testing.h"
#include "window_testing.h"

#include "app/form1.h"
#include "app/modules.h"
#include "kitchen/form15.h"
#include "kitchen/form16.h"
#include "kitchen/menu_plan.h"
#include "platform/msgbox.h"
#include "print/form4.h"
#include "print/words.h"

#include <gtest/gtest.h>

using namespace invoice_testing;
using namespace kitchen_testing;
using namespace window_testing;

namespace {

// Unlike MenuPrints, this fixture has no recording printers. Its TearDown gives up any begun
// document through giveUpBegunDocuments before windows and files are removed.
class MenuWindows : public ::testing::Test {
protected:
    void TearDown() override
    {
        giveUpBegunDocuments();
        Модуль3::MenuPrintWithoutPrices = false;
        Forms::unloadAll();
        processDeletes();
        removeProgramFiles();
    }

    // Form1 is fetched before the menu window. Calling this again after the window was closed
    // yields a window that reloads the stored plan, as the reopen check in the first test shows.
    Form15* open()
    {
        Forms::get<Form1>();
        Form15* window = Forms::get<Form15>();
        window->Show();
        return window;
    }
    // A dish picked in the dish grid and added in `portions`.
    void addDish(Form15* window, const QString& dish, const QString& portions)
    {
        // Only the first matching row is picked. If the dish is missing, dishRow returns -1 and
        // that value goes to pickRow unchanged.
        window->DataGrid2->pickRow(dishRow(window, dish));
        Form16* dialog = Forms::find<Form16>();
        ASSERT_NE(dialog, nullptr);
        dialog->Text4->setText(portions);
        dialog->Command1_Click();
        processDeletes();
    }
    static int dishRow(Form15* window, const QString& dish)
    {
        for (int row = 0; row < window->DataGrid2->RowCount(); ++row)
            if (window->DataGrid2->text(row, 4) == dish)
                return row;
        return -1;
    }

    Database db = menuKitchen();
};

TEST_F(MenuWindows, APlanIsFormedAppliedAndTurnedIntoARequisition)
{
    Form15* window = open();
    // No plan stored: empty boxes, the captions over no rows, and nothing written.
    EXPECT_EQ(window->Combo3->ListCount(), 0);
    EXPECT_EQ(window->Text1->Text(), QString());
    EXPECT_EQ(window->DataGrid1->RowCount(), 0);
    EXPECT_EQ(window->DataGrid1->Columns(4).Caption(), QStringLiteral("кол-во"));
    EXPECT_TRUE(rows(db, QStringLiteral("menu")).isEmpty());
    EXPECT_FALSE(window->Command4->isEnabled());

    // Command1 numbers the plan ПМ00001 and dates it today, marks a plan in progress, and locks
    // new, requisition and plan choice until the plan is applied or abandoned.
    window->Command1_Click();
    EXPECT_EQ(window->Text1->Text(), QStringLiteral("ПМ00001"));
    EXPECT_EQ(window->Text2->Text(), Date::today().text());
    EXPECT_TRUE(Модуль1::MenuPlanInProgress);
    EXPECT_FALSE(window->Command1->isEnabled());
    EXPECT_FALSE(window->Command2->isEnabled());
    EXPECT_FALSE(window->Combo3->isEnabled());
    EXPECT_TRUE(window->Command4->isEnabled());

    // The menu date and author typed before the dishes survive the dialog's reloads.
    window->Text3->setText(QStringLiteral("25.12.2007"));
    window->Combo2->setText(QStringLiteral("ИВАНОВА А.А."));
    addDish(window, QStringLiteral("КОТЛЕТА"), QStringLiteral("20"));
    addDish(window, QStringLiteral("ГУЛЯШ"), QStringLiteral("10"));
    EXPECT_EQ(window->DataGrid1->RowCount(), 2);
    EXPECT_EQ(window->Text3->Text(), QStringLiteral("25.12.2007"));
    EXPECT_EQ(window->Combo2->Text(), QStringLiteral("ИВАНОВА А.А."));
    // Each line holds its number, dish, a date field, a yield, the portions, the price and the
    // sum, with 20 × 125,5 = 2510 and 10 × 90 = 900. The plan's table is named by the plan number.
    EXPECT_EQ(rows(db, QStringLiteral("ПМ00001")),
        (QStringList { QStringLiteral("1|КОТЛЕТА|12/2005|250|20|125,5|2510|КК00001|ВТОРЫЕ БЛЮДА"),
            QStringLiteral("2|ГУЛЯШ|12/2005|250|10|90|900|КК00002|ВТОРЫЕ БЛЮДА") }));

    // The apply ends forming and lists the plan in Combo3 as "menu date / number"; Command2
    // becomes available for the requisition.
    window->Command4_Click();
    EXPECT_FALSE(window->FormingDocument);
    EXPECT_FALSE(Модуль1::MenuPlanInProgress);
    EXPECT_TRUE(window->Command4->isEnabled());
    EXPECT_TRUE(window->Command2->isEnabled());
    EXPECT_EQ(window->Combo3->List(0), QStringLiteral("25.12.2007 / ПМ00001"));
    EXPECT_EQ(window->Text1->Text(), QStringLiteral("ПМ00001"));

    window->Command2_Click();
    Form4* dialog = Forms::find<Form4>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Label1->Caption(), QStringLiteral("Требование в кладовую_"));
    // The beef total of 3.8 is 20 portions × 0.150 plus 10 portions × 0.080, the amounts traced in
    // the print test.
    EXPECT_EQ(rows(db, QStringLiteral("treb")),
        (QStringList { QStringLiteral("1|ГОВЯДИНА|3.8"), QStringLiteral("2|ЛУК|0.2") }));
    dialog->Command2_Click();

    // Ticked, closed and opened again: the box is unticked and the prices print.
    window->Check1->setValue(1);
    EXPECT_TRUE(Модуль3::MenuPrintWithoutPrices);
    window->Command6_Click();
    processDeletes();
    window = open();
    EXPECT_EQ(window->Check1->Value(), 0);
    EXPECT_FALSE(Модуль3::MenuPrintWithoutPrices);
    EXPECT_EQ(window->Text1->Text(), QStringLiteral("ПМ00001"));
    EXPECT_EQ(window->Text3->Text(), QStringLiteral("25.12.2007"));
}

TEST_F(MenuWindows, ARefusedApplyKeepsThePlanInForming)
{
    Form15* window = open();
    window->Command1_Click();
    window->Text3->setText(QStringLiteral("31.02.2007"));
    window->Combo2->setText(QStringLiteral("ИВАНОВА А.А."));
    MsgBoxScript script;
    // Two OK answers are scripted, one for each refused apply: an empty plan, then an impossible
    // date.
    script.expect(vbOK).expect(vbOK);
    window->Command4_Click();
    EXPECT_EQ(script.last().prompt, QStringLiteral("Не стоит проводить пустой документ !"));
    addDish(window, QStringLiteral("КОТЛЕТА"), QStringLiteral("2"));
    window->Command4_Click();
    EXPECT_EQ(script.last().prompt, QStringLiteral("Неверный формат даты !"));
    EXPECT_TRUE(window->FormingDocument);
    EXPECT_TRUE(Модуль1::MenuPlanInProgress);
    // The plan's row in menu, written when forming began, keeps an empty menu date and author
    // because no apply succeeded.
    EXPECT_EQ(rows(db, QStringLiteral("menu")), QStringList { QStringLiteral("1|%1|ПМ00001||").arg(Date::today().text()) });
}

TEST_F(MenuWindows, ADishDialogOfAnAbandonedPlanWritesNothing)
{
    Form15* window = open();
    window->Command1_Click();
    window->DataGrid2->pickRow(dishRow(window, QStringLiteral("КОТЛЕТА")));
    Form16* dialog = Forms::find<Form16>();
    ASSERT_NE(dialog, nullptr);
    // A dish picked from the dish grid opens the dialog for adding, so the change button Command3
    // stays hidden.
    EXPECT_FALSE(dialog->Command3->isVisible());
    dialog->Text4->setText(QStringLiteral("3"));

    // The abandon closes the dialog; one kept open by other means refuses.
    MsgBoxScript script;
    script.expect(vbOK);
    // Command3 abandons the plan being formed after one OK; this removes its menu row and table
    // and closes the open dish dialog.
    window->Command3_Click();
    processDeletes();
    EXPECT_EQ(Forms::find<Form16>(), nullptr);
    EXPECT_TRUE(rows(db, QStringLiteral("menu")).isEmpty());
    EXPECT_FALSE(db.tableExists(QStringLiteral("ПМ00001")));

    // Because the first plan was removed, the new plan takes the number ПМ00001 again.
    window->Command1_Click();
    window->DataGrid2->pickRow(dishRow(window, QStringLiteral("ГУЛЯШ")));
    dialog = Forms::find<Form16>();
    ASSERT_NE(dialog, nullptr);
    dialog->Text4->setText(QStringLiteral("3"));
    window->Text3->setText(QStringLiteral("01.03.2007"));
    window->Combo2->setText(QStringLiteral("ИВАНОВА А.А."));
    // The helper returns false yet writes a line: the single row counted at the end is this
    // КОТЛЕТА, since the dialog's ГУЛЯШ is refused.
    ASSERT_FALSE(kitchen::addMenuDish(db, QStringLiteral("ПМ00001"),
        { QStringLiteral("КОТЛЕТА"), {}, {}, QStringLiteral("КК00001"), {}, Money::fromRubles(100) }, QStringLiteral("1")));
    window->Command4_Click();
    // Applied: the plan is no longer being formed, so the add is refused.
    script.expect(vbOK);
    // The dialog stayed open across the apply, and its add is checked against the plan's current
    // state before anything is written.
    dialog->Command1_Click();
    EXPECT_EQ(script.last().prompt, QStringLiteral("План-меню, для которого открыто это окно, удален или изменен !"));
    EXPECT_EQ(rows(db, QStringLiteral("ПМ00001")).size(), 1);
}

TEST_F(MenuWindows, DeletingAStoredPlanNamesItsStoredMenuDate)
{
    Form15* window = open();
    window->Command1_Click();
    window->Text3->setText(QStringLiteral("05.03.2007"));
    window->Combo2->setText(QStringLiteral("ИВАНОВА А.А."));
    addDish(window, QStringLiteral("КОТЛЕТА"), QStringLiteral("2"));
    window->Command4_Click();
    ASSERT_FALSE(window->FormingDocument);

    // The box now holds no date, yet the delete prompt below names the stored 05.03.2007.
    window->Text3->setText(QStringLiteral("не дата"));
    MsgBoxScript script;
    // The first delete is cancelled and keeps the row; the second is confirmed.
    script.expect(vbCancel).expect(vbOK);
    window->Command3_Click();
    EXPECT_EQ(script.last().prompt,
        QStringLiteral("Вы действительно хотите удалить меню \r\nна ") + DocumentDateText(Date::fromYmd(2007, 3, 5))
            + QStringLiteral(" ?"));
    EXPECT_EQ(rows(db, QStringLiteral("menu")).size(), 1);
    window->Command3_Click();
    // After the delete, the window shows no plan: the list and number are empty and apply is
    // disabled.
    EXPECT_TRUE(rows(db, QStringLiteral("menu")).isEmpty());
    EXPECT_FALSE(db.tableExists(QStringLiteral("ПМ00001")));
    EXPECT_EQ(window->Combo3->ListCount(), 0);
    EXPECT_EQ(window->Text1->Text(), QString());
    EXPECT_FALSE(window->Command4->isEnabled());
}

TEST_F(MenuWindows, ClosingWhileFormingAsksAndAbandons)
{
    Form15* window = open();
    window->Command1_Click();
    MsgBoxScript script;
    script.expect(vbCancel).expect(vbOK);
    // Answering Cancel makes Unload return false and keeps the plan in progress; the second
    // answer, OK, abandons it and lets the window close.
    EXPECT_FALSE(window->Unload());
    EXPECT_TRUE(Модуль1::MenuPlanInProgress);
    EXPECT_TRUE(window->Unload());
    EXPECT_FALSE(Модуль1::MenuPlanInProgress);
    EXPECT_TRUE(rows(db, QStringLiteral("menu")).isEmpty());
    EXPECT_FALSE(db.tableExists(QStringLiteral("ПМ00001")));
}

TEST_F(MenuWindows, AStoredPlansLinesChangeThroughTheDialog)
{
    Form15* window = open();
    window->Command1_Click();
    window->Text3->setText(QStringLiteral("01.03.2007"));
    window->Combo2->setText(QStringLiteral("ИВАНОВА А.А."));
    addDish(window, QStringLiteral("КОТЛЕТА"), QStringLiteral("2"));
    window->Command4_Click();
    ASSERT_FALSE(window->FormingDocument);

    // Browsing, a picked dish opens nothing.
    window->DataGrid2->pickRow(dishRow(window, QStringLiteral("ГУЛЯШ")));
    EXPECT_EQ(Forms::find<Form16>(), nullptr);

    // Picking a line of the plan opens the dialog for changing it, with Add hidden and the stored
    // portions filled in.
    window->DataGrid1->pickRow(0);
    Form16* dialog = Forms::find<Form16>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->Command1->isVisible());
    EXPECT_EQ(dialog->Text4->Text(), QStringLiteral("2"));
    MsgBoxScript script;
    script.expect(vbOK);
    // Non-numeric portions raise an input-error box, and the dialog stays open with nothing
    // written.
    dialog->Text4->setText(QStringLiteral("abc"));
    dialog->Command3_Click();
    EXPECT_EQ(script.last().title, QStringLiteral("ОШИБКА ВВОДА ДАННЫХ"));
    ASSERT_EQ(Forms::find<Form16>(), dialog);
    // 2,5 is stored as 2.5 and gives a sum of 2.5 × 125,5 = 313,75.
    dialog->Text4->setText(QStringLiteral("2,5"));
    dialog->Command3_Click();
    processDeletes();
    EXPECT_EQ(Forms::find<Form16>(), nullptr);
    EXPECT_EQ(rows(db, QStringLiteral("ПМ00001")),
        QStringList { QStringLiteral("1|КОТЛЕТА|12/2005|250|2.5|125,5|313,75|КК00001|ВТОРЫЕ БЛЮДА") });
    // Kept as "2.5", shown with the comma it was typed with.
    EXPECT_EQ(window->DataGrid1->text(0, 4), QStringLiteral("2,5"));
}

}

TEST_F(MenuWindows, AClickOnTheEmptyMenuClosesTheDishDialog)
{
    Form15* window = open();
    window->Command1_Click();
    window->DataGrid2->pickRow(dishRow(window, QStringLiteral("КОТЛЕТА")));
    ASSERT_NE(Forms::find<Form16>(), nullptr);
    ASSERT_EQ(window->DataGrid1->RowCount(), 0);
    QWidget* menu = window->DataGrid1->viewport();
    // A click on the empty area of the plan grid closes the open dish dialog without adding a
    // line.
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->rect().center());
    processDeletes();
    EXPECT_EQ(Forms::find<Form16>(), nullptr);
    MsgBoxScript script;
    script.expect(vbOK);
    // The begun plan is abandoned with one OK, so no plan is left in forming for TearDown.
    window->Command3_Click();
}

namespace {

// A plan that a run left unfinished when it ended abruptly: begun in the window and given a
// dish, never applied, so it has no menu date.
class UnfinishedPlan : public MenuWindows {
protected:
    // The plan is begun and given one dish of 20 portions with no menu date or author; then
    // endRunAbruptly leaves the files as an interrupted run would.
    void SetUp() override
    {
        Form15* window = open();
        window->Command1_Click();
        addDish(window, QStringLiteral("КОТЛЕТА"), QStringLiteral("20"));
        endRunAbruptly();
    }
    // Opens the window on the files the run left, answering its questions with `answers`.
    Form15* reopen(std::initializer_list<int> answers)
    {
        MsgBoxScript script;
        for (int answer : answers)
            script.expect(answer);
        Form15* window = open();
        EXPECT_EQ(script.pending(), 0);
        if (script.shown().empty())
            return window;
        EXPECT_EQ(script.shown().front().title, QStringLiteral("НЕЗАКОНЧЕННЫЙ ПЛАН-МЕНЮ"));
        EXPECT_EQ(script.shown().front().prompt,
            QStringLiteral("План-меню № ПМ00001 от %1 не проведен: работа программы прервалась во время его "
                           "оформления.\r\n\r\nДа - продолжить оформление плана-меню\r\nНет - отменить план-меню\r\n"
                           "Отмена - только просмотреть")
                .arg(Date::today().text()));
        return window;
    }
    const QString number = QStringLiteral("ПМ00001");
};

TEST_F(UnfinishedPlan, IsFormedOnAndApplied)
{
    // Yes resumes forming with the one stored line; the date and author are empty because they are
    // only stored on apply.
    Form15* window = reopen({ vbYes });
    EXPECT_TRUE(window->FormingDocument);
    EXPECT_TRUE(Модуль1::MenuPlanInProgress);
    EXPECT_TRUE(window->Command4->isEnabled());
    EXPECT_FALSE(window->Command1->isEnabled());
    EXPECT_FALSE(window->Combo3->isEnabled());
    EXPECT_EQ(window->Text1->Text(), number);
    EXPECT_EQ(window->DataGrid1->RowCount(), 1);
    EXPECT_TRUE(window->Text3->Text().isEmpty());
    EXPECT_TRUE(window->Combo2->Text().isEmpty());

    addDish(window, QStringLiteral("ГУЛЯШ"), QStringLiteral("10"));
    EXPECT_EQ(window->DataGrid1->RowCount(), 2);
    window->Text3->setText(QStringLiteral("25.12.2007"));
    window->Combo2->setText(QStringLiteral("ИВАНОВА А.А."));
    window->Command4_Click();
    EXPECT_FALSE(window->FormingDocument);
    EXPECT_FALSE(Модуль1::MenuPlanInProgress);
    // After the apply, the stored plan itself is no longer marked in progress, not just the global
    // flag.
    EXPECT_FALSE(kitchen::menuPlanInProgress(db, number));
    EXPECT_EQ(window->Combo3->List(0), QStringLiteral("25.12.2007 / ПМ00001"));
}

TEST_F(UnfinishedPlan, IsCancelledWholeOnlyOnTheUsersWord)
{
    // No followed by Cancel declines the cancellation: the plan's table survives and the window
    // only views it.
    Form15* window = reopen({ vbNo, vbCancel });
    EXPECT_FALSE(window->FormingDocument);
    EXPECT_TRUE(db.tableExists(number));
    Forms::unloadAll();
    processDeletes();

    // The plan is still unfinished, so the question comes again on reopening; No then OK removes
    // the plan's table and menu row.
    window = reopen({ vbNo, vbOK });
    EXPECT_FALSE(window->FormingDocument);
    EXPECT_FALSE(Модуль1::MenuPlanInProgress);
    EXPECT_FALSE(db.tableExists(number));
    EXPECT_TRUE(rows(db, QStringLiteral("menu")).isEmpty());
    EXPECT_EQ(window->Combo3->ListCount(), 0);
    EXPECT_TRUE(window->Text1->Text().isEmpty());
    EXPECT_EQ(window->DataGrid1->RowCount(), 0);
}

}
