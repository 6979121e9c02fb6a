// The menu plan and its requisition printed from the menu plan window through
// the print dialog, as the user prints them.

#include "kitchen_testing.h"
#include "printouts_support.h"
#include "window_testing.h"

#include "app/databases.h"
#include "app/form1.h"
#include "app/modules.h"
#include "kitchen/form15.h"
#include "kitchen/form16.h"
#include "platform/msgbox.h"
#include "print/form4.h"

#include <gtest/gtest.h>

using namespace kitchen_testing;
using namespace window_testing;
using PrintoutsSupport::at;

namespace {

class MenuPrints : public ::testing::Test {
protected:
    void TearDown() override
    {
        // TearDown clears both module flags directly because they are globals that outlive the
        // forms; a test that stops with a plan still being formed or with prices switched off
        // would otherwise carry that state into the next test.
        Модуль1::MenuPlanInProgress = false;
        Модуль3::MenuPrintWithoutPrices = false;
        // Windows are unloaded first so that processDeletes can run the deletions they queue; the
        // program's files are removed only after that.
        Forms::unloadAll();
        processDeletes();
        removeProgramFiles();
    }

    // A plan of two dishes for 25.12.2007, formed and applied in the window.
    Form15* appliedPlan()
    {
        Forms::get<Form1>();
        Form15* window = Forms::get<Form15>();
        window->Show();
        // Command1 begins a new plan, which in the empty kitchen is numbered ПМ00001; the menu
        // date and author are typed before the dishes are added.
        window->Command1_Click();
        window->Text3->setText(QStringLiteral("25.12.2007"));
        window->Combo2->setText(QStringLiteral("ИВАНОВА А.А."));
        addDish(window, QStringLiteral("КОТЛЕТА"), QStringLiteral("20"));
        addDish(window, QStringLiteral("ГУЛЯШ"), QStringLiteral("10"));
        // Command4 applies the plan, so each test starts from a stored plan that is no longer
        // being formed.
        window->Command4_Click();
        return window;
    }
    void addDish(Form15* window, const QString& dish, const QString& portions)
    {
        // Every row whose column 4 holds the dish name is picked. If no row matches, no dialog
        // opens and the ASSERT below fails.
        for (int row = 0; row < window->DataGrid2->RowCount(); ++row)
            if (window->DataGrid2->text(row, 4) == dish)
                window->DataGrid2->pickRow(row);
        Form16* dialog = Forms::find<Form16>();
        // An ASSERT inside a helper returns only from addDish, not from the test that called it.
        ASSERT_NE(dialog, nullptr);
        dialog->Text4->setText(portions);
        dialog->Command1_Click();
        processDeletes();
    }
    // "ПЕЧАТЬ" of the dialog the window opened, on the recording printer.
    static Form4* pressPrint()
    {
        Form4* dialog = Forms::find<Form4>();
        // gtest's ASSERT macros need a function that returns void, so a missing dialog is only
        // recorded here as a failure.
        EXPECT_NE(dialog, nullptr);
        // Index 0 is the first printer in the dialog's list, which under ScopedPrinters is the
        // recording printer.
        dialog->List1->setListIndex(0);
        dialog->Command1_Click();
        return dialog;
    }

    // Members are built in the order they are declared, so the recording printers exist before the
    // kitchen database is made.
    ScopedPrinters printers;
    Database db = menuKitchen();
};

}

TEST_F(MenuPrints, ThePlanShownPrintsWithTheWindowsBoxes)
{
    Form15* window = appliedPlan();
    // Edited after the apply: the print takes the boxes as they are.
    window->Combo2->setText(QStringLiteral("ПЕТРОВА Б.Б."));
    window->Command5_Click();
    Form4* dialog = pressPrint();
    EXPECT_FALSE(dialog->isLoaded());
    ASSERT_EQ(printers.recorder().jobs.size(), 1u);
    // The plan layout is measured at pitch 17 and the requisition at pitch 15, so each check must
    // use its own pitch.
    const RecordedLayout layout(printers.recorder().jobs.front(), BodyPitch17);
    EXPECT_TRUE(at(layout, "ПЛАН-МЕНЮ", "row 15 R 37 FS 14 B"));
    EXPECT_TRUE(at(layout, "ПМ00001", "row 15 C 40-51 FS 9"));
    EXPECT_TRUE(at(layout, "НА  \" 25 \" декабря 2007 г.", "row 16.5 FS 10 B"));
    EXPECT_TRUE(at(layout, "КОТЛЕТА", "row 23 L 7.5 FS 9"));
    EXPECT_TRUE(at(layout, "ГУЛЯШ", "row 24 L 7.5 FS 9"));
    // The total is 20 portions × 125,5 = 2510 plus 10 × 90 = 900, which gives 3410.
    EXPECT_TRUE(at(layout, "3410,00", "row 53 L 88.5 FS 9 B"));  // 2510 + 900
    // The author in the signature is the one edited after the apply, not ИВАНОВА from the stored
    // plan.
    EXPECT_TRUE(at(layout, "/ ПЕТРОВА Б.Б. /", "row 54 L 56 FS 9 B I"));
}

TEST_F(MenuPrints, AMenuDateThatIsNoDayIsRefusedWithTheDialogLeftOpen)
{
    Form15* window = appliedPlan();
    window->Text3->setText(QStringLiteral("31.02.2007"));
    window->Command5_Click();
    // The script answers the one box that the print raises for 31.02.2007 with OK.
    MsgBoxScript boxes;
    boxes.expect(vbOK);
    Form4* dialog = pressPrint();
    // A refused print leaves the dialog loaded and sends no job to the printer.
    EXPECT_TRUE(dialog->isLoaded());
    EXPECT_TRUE(printers.recorder().jobs.empty());
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("Неверный формат даты !"));

    // Mended in the window, the same dialog prints.
    window->Text3->setText(QStringLiteral("26.12.2007"));
    // The same dialog reads the window's date again when it is pressed, so fixing Text3 is enough
    // to let it print.
    dialog->Command1_Click();
    ASSERT_EQ(printers.recorder().jobs.size(), 1u);
}

TEST_F(MenuPrints, TheRequisitionIsBuiltPrintedAndDropped)
{
    Form15* window = appliedPlan();
    // Command2 first writes the treb table and then opens the print dialog; the check that follows
    // proves the table exists before printing.
    window->Command2_Click();
    EXPECT_TRUE(db.tableExists(QStringLiteral("treb")));
    Form4* dialog = pressPrint();
    EXPECT_FALSE(dialog->isLoaded());
    ASSERT_EQ(printers.recorder().jobs.size(), 1u);
    const RecordedLayout layout(printers.recorder().jobs.front(), BodyPitch15);
    EXPECT_TRUE(at(layout, "ТРЕБОВАНИЕ В КЛАДОВУЮ", "row 14 R 48 FS 11 B"));
    // The day of the menu date, 25, is printed in its own centred box.
    EXPECT_TRUE(at(layout, "25", "row 14 C 61-65 FS 10"));
    EXPECT_TRUE(at(layout, "ГОВЯДИНА", "row 21 L 8 FS 9"));
    // Beef: 20 × 0.150 + 10 × 0.080 = 3.0 + 0.8 = 3.8.
    EXPECT_TRUE(at(layout, " 3,8 ", "row 21 L 78.2 FS 9"));  // 20 × 0.150 + 10 × 0.080
    EXPECT_TRUE(at(layout, "ЛУК", "row 22 L 8 FS 9"));
    EXPECT_TRUE(at(layout, "/ ИВАНОВА А.А. /", "row 57 L 71 FS 10 B I"));
    // After printing, the treb table is dropped, so each requisition is rebuilt from the plan.
    EXPECT_FALSE(db.tableExists(QStringLiteral("treb")));
}
