// The withdrawal sheet window and its line dialog driven as a user drives them.

#include "kitchen_testing.h"
#include "window_testing.h"

#include "app/form1.h"
#include "app/modules.h"
#include "kitchen/form19.h"
#include "kitchen/form20.h"
#include "kitchen/withdrawal_sheet.h"
#include "platform/msgbox.h"
#include "print/form4.h"

#include <gtest/gtest.h>

using namespace invoice_testing;
using namespace kitchen_testing;
using namespace window_testing;

namespace {

// Each test gets a fresh database from startAnew through the member initializer at construction.
// TearDown then gives up begun documents, unloads every form, processes pending deletes and
// removes the program files, so no window, sheet or file outlives a test.
class WithdrawalWindows : public ::testing::Test {
protected:
    // The two flour lots cost 30 and 32 and hold 2 and 5; the egg lot holds 30. Issues take flour
    // from the first lot before the second.
    static Database startAnew()
    {
        Database db = firstStartWithStaff(QStringLiteral("ПЕТРОВА В.В."), QStringLiteral("ПОВАР"), QStringLiteral("7"));
        addBatch(db, QStringLiteral("МУКА"), QStringLiteral("кг"), {}, QStringLiteral("30"), QStringLiteral("30"),
            QStringLiteral("2"));
        addBatch(db, QStringLiteral("МУКА"), QStringLiteral("кг"), {}, QStringLiteral("32"), QStringLiteral("32"),
            QStringLiteral("5"));
        addBatch(db, QStringLiteral("ЯЙЦО"), QStringLiteral("шт"), {}, QStringLiteral("8"), QStringLiteral("8"),
            QStringLiteral("30"));
        // Card quantities are per portion, with flour in grams against a кг unit. Blini need 150 g
        // of flour and one egg at 20 and 12,34; oladyi need 100 g at 15 and 3,335.
        addCard(db, QStringLiteral("КК00001"), QStringLiteral("БЛИНЫ"), { { "МУКА", "150", "кг" }, { "ЯЙЦО", "1", "шт" } },
            QStringLiteral("20"), QStringLiteral("12,34"));
        addCard(db, QStringLiteral("КК00002"), QStringLiteral("ОЛАДЬИ"), { { "МУКА", "100", "кг" } },
            QStringLiteral("15"), QStringLiteral("3,335"));
        return db;
    }
    void TearDown() override
    {
        giveUpBegunDocuments();
        Forms::unloadAll();
        processDeletes();
        removeProgramFiles();
    }

    // The main window is fetched first and kept in `main`, because tests read and set its controls
    // next to the withdrawal window.
    Form19* open()
    {
        main = Forms::get<Form1>();
        Form19* window = Forms::get<Form19>();
        window->Show();
        return window;
    }
    // Column 4 of the dish list holds the dish name. A missing dish gives -1, which pickDish then
    // hands to pickRow as it is.
    static int dishRow(Form19* window, const QString& dish)
    {
        for (int row = 0; row < window->DataGrid2->RowCount(); ++row)
            if (window->DataGrid2->text(row, 4) == dish)
                return row;
        return -1;
    }
    // Picking a dish row opens the line dialog. A null result means the window refused, as it does
    // for a full sheet.
    Form20* pickDish(Form19* window, const QString& dish)
    {
        window->DataGrid2->pickRow(dishRow(window, dish));
        return Forms::find<Form20>();
    }
    // Typing the portions and pressing Command1 adds the line. processDeletes lets the closed
    // dialog go before the next pick.
    void addDish(Form19* window, const QString& dish, const QString& portions)
    {
        Form20* dialog = pickDish(window, dish);
        ASSERT_NE(dialog, nullptr);
        dialog->Text6->setText(portions);
        dialog->Command1_Click();
        processDeletes();
    }
    // Picking an existing line opens the same dialog on that line, so the test can change or
    // delete it.
    Form20* pickLine(Form19* window, int row)
    {
        window->DataGrid1->pickRow(row);
        return Forms::find<Form20>();
    }

    Database db = startAnew();
    Form1* main = nullptr;
};

TEST_F(WithdrawalWindows, ASheetIsBegunFilledAndApplied)
{
    Form19* window = open();
    // The name in the main window's Label7 is the one Command1 puts into Combo3 as the person of a
    // new sheet.
    main->Label7->setCaption(QStringLiteral("ИВАНОВА А.А."));
    window->Command1_Click();
    EXPECT_EQ(window->Text1->Text(), QStringLiteral("ЗЛ00001"));
    EXPECT_EQ(window->Text2->Text(), Date::today().text());
    EXPECT_EQ(window->Combo3->Text(), QStringLiteral("ИВАНОВА А.А."));
    EXPECT_TRUE(Модуль1::WithdrawalSheetInProgress);
    // While a sheet is being formed, the sheet list and the print button stay disabled.
    EXPECT_FALSE(window->Combo2->isEnabled());
    EXPECT_FALSE(window->Command4->isEnabled());

    // Dishes are added in order, so row 0 is blini and row 1 is oladyi.
    addDish(window, QStringLiteral("БЛИНЫ"), QStringLiteral("10"));
    addDish(window, QStringLiteral("ОЛАДЬИ"), QStringLiteral("2,5"));
    EXPECT_EQ(window->DataGrid1->RowCount(), 2);
    // Portions are kept as "2.5" and shown with the comma they were typed with.
    EXPECT_EQ(window->DataGrid1->text(1, 3), QStringLiteral("2,5"));
    // The cost is 10 × 12,34 = 123,40 plus 2.5 × 3,335 = 8,3375, shown as 8,34, which makes
    // 131,74.
    EXPECT_EQ(window->Text4->Text(), QStringLiteral("131,74"));
    // The sale value is 10 × 20 + 2.5 × 15 = 200 + 37,50 = 237,50.
    EXPECT_EQ(window->Text5->Text(), QStringLiteral("237,50"));

    window->Text3->setText(QStringLiteral("КУХНЯ"));
    // Applying needs the department in Text3. The person already came from Label7.
    window->Command3_Click();
    EXPECT_FALSE(window->FormingDocument);
    EXPECT_FALSE(Модуль1::WithdrawalSheetInProgress);
    EXPECT_TRUE(window->Command4->isEnabled());
    EXPECT_EQ(window->Text1->Text(), QStringLiteral("ЗЛ00001"));
    EXPECT_EQ(window->Text4->Text(), QStringLiteral("131,74"));
    // 10 × 150 g + 2.5 × 100 g of flour from the oldest lot on; ten eggs.
    EXPECT_EQ(stock(db),
        (QStringList { QStringLiteral("МУКА|кг||30|30|0.25|ОВОЩИ И ФРУКТЫ"),
            QStringLiteral("МУКА|кг||32|32|5|ОВОЩИ И ФРУКТЫ"), QStringLiteral("ЯЙЦО|шт||8|8|20|ОВОЩИ И ФРУКТЫ") }));
    const QString today = Date::today().text();
    // Flour is one issue row of 1.5 + 0.25 = 1.75 kg, though only the first lot was drawn on. Eggs
    // are 10 portions × 1.
    EXPECT_EQ(rows(db, QStringLiteral("rashod")),
        (QStringList { QStringLiteral("1|%1|ЗАБОРНЫЙ ЛИСТ|ЗЛ00001|МУКА|1.75|ЗЛ00001").arg(today),
            QStringLiteral("2|%1|ЗАБОРНЫЙ ЛИСТ|ЗЛ00001|ЯЙЦО|10|ЗЛ00001").arg(today) }));
    EXPECT_EQ(rows(db, QStringLiteral("tekotchet")),
        QStringList { QStringLiteral("1|ЗАБОРНЫЙ ЛИСТ|%1|ЗЛ00001|131,74|расход").arg(today) });
    EXPECT_EQ(rows(db, QStringLiteral("zabor")),
        QStringList { QStringLiteral("1|%1|ЗЛ00001|КУХНЯ|ИВАНОВА А.А.|131,74|237,5").arg(today) });
    // The main window's product list was reloaded.
    const int flour = rowOf(main->DataGrid1, QStringLiteral("МУКА"));
    ASSERT_GE(flour, 0);
    EXPECT_EQ(main->DataGrid1->text(flour, 6), QStringLiteral("0,25")); // kept as 0.25

    // Only an applied sheet opens the print dialog.
    window->Command4_Click();
    Form4* dialog = Forms::find<Form4>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Label1->Caption(), QStringLiteral("Дневной заборный лист_"));
}

TEST_F(WithdrawalWindows, AShortageIsAskedAbout)
{
    Form19* window = open();
    window->Command1_Click();
    // Ninety portions × 100 g need 9 kg of flour, against 2 + 5 = 7 kg in stock.
    addDish(window, QStringLiteral("ОЛАДЬИ"), QStringLiteral("90"));
    window->Text3->setText(QStringLiteral("КУХНЯ"));
    window->Combo3->setText(QStringLiteral("ПЕТРОВА В.В."));
    const QStringList before = everything(db);
    // The script answers Cancel to the shortage question. That must leave every file untouched and
    // the sheet still being formed.
    MsgBoxScript script;
    script.expect(vbCancel);
    window->Command3_Click();
    EXPECT_EQ(script.last().title, QStringLiteral("НЕХВАТКА ПРОДУКТОВ"));
    EXPECT_EQ(script.last().prompt,
        QStringLiteral("На складе не хватает продуктов (нужно / есть):\r\nМУКА: 9 / 7\r\nСписать то, что есть ?"));
    EXPECT_EQ(everything(db), before);
    EXPECT_TRUE(window->FormingDocument);

    // With OK, both flour lots leave stock and the eggs stay. The issue row still records the 9 kg
    // needed.
    script.expect(vbOK);
    window->Command3_Click();
    EXPECT_FALSE(window->FormingDocument);
    EXPECT_EQ(stock(db), QStringList { QStringLiteral("ЯЙЦО|шт||8|8|30|ОВОЩИ И ФРУКТЫ") });
    EXPECT_EQ(rows(db, QStringLiteral("rashod")).first().section(QLatin1Char('|'), 4, 5), QStringLiteral("МУКА|9"));
}

TEST_F(WithdrawalWindows, TheDialogActsOnThePickedLineOnly)
{
    Form19* window = open();
    window->Command1_Click();
    addDish(window, QStringLiteral("ОЛАДЬИ"), QStringLiteral("3"));
    addDish(window, QStringLiteral("БЛИНЫ"), QStringLiteral("1"));
    addDish(window, QStringLiteral("ОЛАДЬИ"), QStringLiteral("1"));
    // 3 × 3.335 = 10.005 rounds to 10,00 however the lines got there.
    Form20* dialog = pickLine(window, 2);
    ASSERT_NE(dialog, nullptr);
    // A dialog opened on an existing line hides its add button, and its portions box starts at
    // that line's value.
    EXPECT_FALSE(dialog->Command1->isVisible());
    EXPECT_EQ(dialog->Text6->Text(), QStringLiteral("1"));
    dialog->Text6->setText(QStringLiteral("2"));
    dialog->Command3_Click();
    processDeletes();
    // The sheet's own table is named by its number, and field 3 of each row holds portions.
    // Changing row 2 to 2 leaves row 0 at 3.
    EXPECT_EQ(rows(db, window->Text1->Text()).at(0).section(QLatin1Char('|'), 3, 3), QStringLiteral("3"));
    EXPECT_EQ(rows(db, window->Text1->Text()).at(2).section(QLatin1Char('|'), 3, 3), QStringLiteral("2"));
    dialog = pickLine(window, 2);
    dialog->Command4_Click();
    processDeletes();
    dialog = pickLine(window, 1);
    dialog->Command4_Click();
    processDeletes();
    EXPECT_EQ(rows(db, window->Text1->Text()).size(), 1);
    EXPECT_EQ(window->Text4->Text(), QStringLiteral("10,00"));
    // Three portions at 15 make 45,00.
    EXPECT_EQ(window->Text5->Text(), QStringLiteral("45,00"));
}

TEST_F(WithdrawalWindows, AFullSheetTakesNoMoreDishesButItsLinesChange)
{
    Form19* window = open();
    window->Command1_Click();
    // Each of the 25 additions made straight in the database must give a false result. Each adds
    // one portion at a cost of 1 and a price of 2.
    for (int i = 0; i < kitchen::kMaxSheetLines; ++i)
        ASSERT_FALSE(kitchen::addSheetDish(db, window->Text1->Text(),
            { QStringLiteral("КК00002"), QStringLiteral("ОЛАДЬИ"), Money::fromRubles(1), Money::fromRubles(2) },
            QStringLiteral("1")));
    // The number is cleared and set again, so the window shows the lines added behind it.
    window->Text1->setText(QString());
    window->Text1->setText(QStringLiteral("ЗЛ00001"));
    MsgBoxScript script;
    script.expect(vbOK);
    // A full sheet refuses a new dish with a message and opens no dialog.
    EXPECT_EQ(pickDish(window, QStringLiteral("БЛИНЫ")), nullptr);
    EXPECT_EQ(script.last().prompt, QStringLiteral("Заборный лист вмещает не более 25 записей. "));
    Form20* dialog = pickLine(window, 24);
    ASSERT_NE(dialog, nullptr);
    dialog->Text6->setText(QStringLiteral("3"));
    dialog->Command3_Click();
    processDeletes();
    // A changed line is still allowed: 24 lines × 1 + 3 × 1 = 27,00.
    EXPECT_EQ(window->Text4->Text(), QStringLiteral("27,00"));
    dialog = pickLine(window, 0);
    dialog->Command4_Click();
    processDeletes();
    // Deleting a line is allowed too, leaving 24.
    EXPECT_EQ(window->DataGrid1->RowCount(), 24);
}

TEST_F(WithdrawalWindows, ADialogLeftOpenAcrossApplyOrCancelWritesNothing)
{
    Form19* window = open();
    window->Command1_Click();
    addDish(window, QStringLiteral("ОЛАДЬИ"), QStringLiteral("1"));
    // The dialog is left open on purpose, with no portions confirmed.
    Form20* dialog = pickDish(window, QStringLiteral("БЛИНЫ"));
    ASSERT_NE(dialog, nullptr);
    window->Text3->setText(QStringLiteral("КУХНЯ"));
    window->Combo3->setText(QStringLiteral("ПЕТРОВА В.В."));
    window->Command3_Click();
    processDeletes();
    // The apply closed the dialog.
    EXPECT_EQ(Forms::find<Form20>(), nullptr);

    // A second sheet is begun and cancelled with the dialog open and 2 typed in. That must leave
    // no ЗЛ00002 table, and the applied sheet must stay as it was.
    window->Command1_Click();
    dialog = pickDish(window, QStringLiteral("БЛИНЫ"));
    ASSERT_NE(dialog, nullptr);
    dialog->Text6->setText(QStringLiteral("2"));
    window->Command2_Click();
    processDeletes();
    EXPECT_EQ(Forms::find<Form20>(), nullptr);
    EXPECT_FALSE(db.tableExists(QStringLiteral("ЗЛ00002")));
    EXPECT_EQ(rows(db, QStringLiteral("ЗЛ00001")).size(), 1);
    EXPECT_EQ(rows(db, QStringLiteral("zabor")).size(), 1);
}

TEST_F(WithdrawalWindows, APickedSheetShowsOnlyItsOwnHeader)
{
    // Both sheets are begun without the window, so neither has a department, person or totals
    // until the UPDATE fills in the second.
    ASSERT_TRUE(std::holds_alternative<QString>(kitchen::beginWithdrawalSheet(db, Date::today().addDays(-1))));
    ASSERT_TRUE(std::holds_alternative<QString>(kitchen::beginWithdrawalSheet(db, Date::today())));
    // The window opens on the newer sheet, ЗЛ00002, and shows its header.
    db.execute(QStringLiteral("UPDATE zabor SET poluchat='БАР', mol='СИДОРОВ', summa=?, summap=? WHERE vnum='ЗЛ00002'"),
        { Money::fromRubles(5), Money::fromRubles(7) });
    Form19* window = open();
    EXPECT_EQ(window->Text1->Text(), QStringLiteral("ЗЛ00002"));
    EXPECT_EQ(window->Text3->Text(), QStringLiteral("БАР"));
    EXPECT_EQ(window->Text4->Text(), QStringLiteral("5,00"));

    // The older sheet has no department, person or totals: nothing of the newer one stays. Never
    // applied, it is asked about, and only looked at.
    MsgBoxScript script;
    script.expect(vbCancel);
    // Picking the older sheet raises the unfinished-sheet question. Cancel answers it, which only
    // shows that sheet.
    window->Combo2->setListIndex(1);
    EXPECT_EQ(window->Text1->Text(), QStringLiteral("ЗЛ00001"));
    EXPECT_EQ(window->Text2->Text(), Date::today().addDays(-1).text());
    for (TextBox* box : { window->Text3, window->Text4, window->Text5 })
        EXPECT_EQ(box->Text(), QString());
    EXPECT_EQ(window->Combo3->Text(), QString());
}

TEST_F(WithdrawalWindows, ANewSheetIsShownWhateverTheListPutsFirst)
{
    // Two sheets on today and one three days later. The UPDATE gives every sheet a person and
    // department.
    ASSERT_TRUE(std::holds_alternative<QString>(kitchen::beginWithdrawalSheet(db, Date::today())));
    ASSERT_TRUE(std::holds_alternative<QString>(kitchen::beginWithdrawalSheet(db, Date::today())));
    ASSERT_TRUE(std::holds_alternative<QString>(kitchen::beginWithdrawalSheet(db, Date::today().addDays(3))));
    db.execute(QStringLiteral("UPDATE zabor SET mol='СИДОРОВ', poluchat='БАР', summa=0, summap=0"));
    Form19* window = open();
    // The sheet on show keeps its person; the staff list does not replace it.
    EXPECT_EQ(window->Text1->Text(), QStringLiteral("ЗЛ00003"));
    EXPECT_EQ(window->Combo3->Text(), QStringLiteral("СИДОРОВ"));

    // Command1 begins ЗЛ00004 dated today with no department. Dishes added then go into its table,
    // whichever sheet was shown before.
    window->Command1_Click();
    EXPECT_EQ(window->Text1->Text(), QStringLiteral("ЗЛ00004"));
    EXPECT_EQ(window->Text3->Text(), QString());
    EXPECT_EQ(window->Text2->Text(), Date::today().text());
    addDish(window, QStringLiteral("ОЛАДЬИ"), QStringLiteral("1"));
    EXPECT_EQ(rows(db, QStringLiteral("ЗЛ00004")).size(), 1);
}

}

// With the dish dialog open and no lines yet, a click in the middle of the empty line grid must
// close the dialog.
TEST_F(WithdrawalWindows, AClickOnTheEmptyLineListClosesTheDishDialog)
{
    Form19* window = open();
    window->Command1_Click();
    window->DataGrid2->pickRow(dishRow(window, QStringLiteral("БЛИНЫ")));
    ASSERT_NE(Forms::find<Form20>(), nullptr);
    ASSERT_EQ(window->DataGrid1->RowCount(), 0);
    QWidget* lines = window->DataGrid1->viewport();
    QTest::mouseClick(lines, Qt::LeftButton, {}, lines->rect().center());
    processDeletes();
    EXPECT_EQ(Forms::find<Form20>(), nullptr);
    // Cancels the begun sheet.
    window->Command2_Click();
}

namespace {

// A sheet that a run left unfinished when it ended abruptly: begun in the window after an applied
// one and given a dish, never applied, so nothing was written off by it.
class UnfinishedSheet : public WithdrawalWindows {
protected:
    // SetUp applies ЗЛ00001 with one oladyi and records the files in `before`. It then begins
    // ЗЛ00002 with two blini, keeps its cost of 2 × 12,34 = 24,68 in linesCost, and ends the run
    // mid-sheet.
    void SetUp() override
    {
        Form19* window = open();
        window->Command1_Click();
        addDish(window, QStringLiteral("ОЛАДЬИ"), QStringLiteral("1"));
        window->Text3->setText(QStringLiteral("КУХНЯ"));
        window->Combo3->setText(QStringLiteral("ПЕТРОВА В.В."));
        window->Command3_Click();
        ASSERT_FALSE(window->FormingDocument);
        before = everything(db);
        window->Command1_Click();
        addDish(window, QStringLiteral("БЛИНЫ"), QStringLiteral("2"));
        ASSERT_EQ(window->Text1->Text(), number);
        linesCost = window->Text4->Text();
        // After this, the files hold a begun ЗЛ00002 that wrote nothing off.
        endRunAbruptly();
    }
    // Opens the window on the files the run left, answering its questions with `answers`.
    Form19* reopen(std::initializer_list<int> answers)
    {
        MsgBoxScript script;
        for (int answer : answers)
            script.expect(answer);
        Form19* window = open();
        // Every queued answer must be used, and the first message must be the unfinished-sheet
        // question.
        EXPECT_EQ(script.pending(), 0);
        if (!script.shown().empty()) {
            EXPECT_EQ(script.shown().front().title, QStringLiteral("НЕЗАКОНЧЕННЫЙ ЗАБОРНЫЙ ЛИСТ"));
        }
        return window;
    }
    // Forming means apply and cancel are enabled and every browsing control (Command1, Command4,
    // Command5, Combo2) is disabled. Browsing is the reverse. The window flag and the module flag
    // must agree.
    static bool forming(Form19* window)
    {
        const bool formingButtons = window->Command3->isEnabled() && window->Command2->isEnabled();
        const bool browsingControls = window->Command1->isEnabled() || window->Command4->isEnabled()
            || window->Command5->isEnabled() || window->Combo2->isEnabled();
        EXPECT_EQ(formingButtons, !browsingControls);
        EXPECT_EQ(window->FormingDocument, Модуль1::WithdrawalSheetInProgress);
        return window->FormingDocument && formingButtons;
    }

    // Both the number and the day are named in the question.
    const QString number = QStringLiteral("ЗЛ00002");
    QStringList before; // the files before the sheet was begun
    QString linesCost;
};

TEST_F(UnfinishedSheet, TheWindowOpenedOnItAsksNamingItsNumberAndDay)
{
    MsgBoxScript script;
    script.expect(vbCancel);
    Form19* window = open();
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.last().prompt,
        QStringLiteral("Заборный лист № ЗЛ00002 от %1 не проведен: работа программы прервалась во время его "
                       "оформления.\r\n\r\nДа - продолжить оформление заборного листа\r\nНет - отменить заборный "
                       "лист\r\nОтмена - только просмотреть")
            .arg(Date::today().text()));
    // Yes resumes forming, No cancels the sheet, and Cancel only shows it.
    EXPECT_EQ(script.last().buttons, vbYesNoCancel);
    // Only looked at: the sheet is shown, nothing of it is formed or removed.
    EXPECT_EQ(window->Text1->Text(), number);
    EXPECT_EQ(window->DataGrid1->RowCount(), 1);
    EXPECT_FALSE(forming(window));
    EXPECT_TRUE(db.tableExists(number));

    // Picked again in the list, it is asked about again; the applied sheet asks nothing.
    window->Combo2->setListIndex(1);
    EXPECT_EQ(window->Text1->Text(), QStringLiteral("ЗЛ00001"));
    script.expect(vbCancel);
    // Switching back to the unfinished sheet asks again.
    window->Combo2->setListIndex(0);
    EXPECT_EQ(script.shown().size(), 2u);
    EXPECT_EQ(script.pending(), 0);
}

TEST_F(UnfinishedSheet, PrintsOnlyOnceApplied)
{
    Form19* window = reopen({ vbCancel });
    MsgBoxScript script;
    script.expect(vbOK);
    // Printing the unfinished sheet is refused with a message, and no print dialog opens.
    window->Command4_Click();
    EXPECT_EQ(script.last().prompt,
        QStringLiteral("Заборный лист № ЗЛ00002 не проведен: продукты по нему не списаны.\r\nПечатается только "
                       "проведенный заборный лист."));
    EXPECT_EQ(Forms::find<Form4>(), nullptr);

    // Index 1 is the applied sheet.
    window->Combo2->setListIndex(1); // the applied sheet prints
    window->Command4_Click();
    EXPECT_NE(Forms::find<Form4>(), nullptr);
}

TEST_F(UnfinishedSheet, IsFormedOnAndApplied)
{
    // Yes restores the sheet with its one blini line and cost, but the department and person start
    // empty.
    Form19* window = reopen({ vbYes });
    EXPECT_TRUE(forming(window));
    EXPECT_EQ(window->Text1->Text(), number);
    EXPECT_EQ(window->Text2->Text(), Date::today().text());
    EXPECT_EQ(window->DataGrid1->RowCount(), 1);
    EXPECT_EQ(window->Text4->Text(), linesCost);
    // The department and person were never written: they are chosen anew.
    EXPECT_TRUE(window->Text3->Text().isEmpty());
    EXPECT_TRUE(window->Combo3->Text().isEmpty());

    addDish(window, QStringLiteral("ОЛАДЬИ"), QStringLiteral("2"));
    EXPECT_EQ(window->DataGrid1->RowCount(), 2);
    {
        MsgBoxScript script;
        script.expect(vbOK);
        // Applying without a department and person is refused with a message, and forming goes on.
        window->Command3_Click();
        EXPECT_EQ(script.last().prompt, QStringLiteral("Заполните все поля"));
        EXPECT_TRUE(forming(window));
    }
    window->Text3->setText(QStringLiteral("БАР"));
    window->Combo3->setText(QStringLiteral("ПЕТРОВА В.В."));
    window->Command3_Click();
    EXPECT_FALSE(window->FormingDocument);
    EXPECT_FALSE(Модуль1::WithdrawalSheetInProgress);
    EXPECT_TRUE(window->Command4->isEnabled());
    EXPECT_FALSE(kitchen::withdrawalSheetInProgress(db, number));
    // 1 + 2 × 100 g and 2 × 150 g of flour from the oldest lot on, two eggs.
    EXPECT_EQ(stock(db),
        (QStringList { QStringLiteral("МУКА|кг||30|30|1.4|ОВОЩИ И ФРУКТЫ"),
            QStringLiteral("МУКА|кг||32|32|5|ОВОЩИ И ФРУКТЫ"), QStringLiteral("ЯЙЦО|шт||8|8|28|ОВОЩИ И ФРУКТЫ") }));
    // The first flour lot went from 2 to 1.9 after ЗЛ00001. This sheet takes 0.3 + 0.2 = 0.5 kg
    // more, leaving 1.4.
    const QStringList issues = rows(db, QStringLiteral("rashod"));
    ASSERT_EQ(issues.size(), 3);
    EXPECT_EQ(issues[1].section(QLatin1Char('|'), 3, 5), QStringLiteral("ЗЛ00002|МУКА|0.5"));
    EXPECT_EQ(issues[2].section(QLatin1Char('|'), 3, 5), QStringLiteral("ЗЛ00002|ЯЙЦО|2"));
    EXPECT_EQ(rows(db, QStringLiteral("zabor")).last().section(QLatin1Char('|'), 2, 4),
        QStringLiteral("ЗЛ00002|БАР|ПЕТРОВА В.В."));
}

// The first No is only a question. A second answer of Cancel keeps the sheet; OK removes it.
TEST_F(UnfinishedSheet, IsCancelledWholeOnlyOnTheUsersWord)
{
    // "Нет", then the user thinks again: the sheet stays, only shown.
    Form19* window = reopen({ vbNo, vbCancel });
    EXPECT_FALSE(forming(window));
    EXPECT_TRUE(db.tableExists(number));
    Forms::unloadAll();
    processDeletes();

    window = reopen({ vbNo, vbOK });
    // Cancelling puts every file back as it was before the sheet was begun.
    EXPECT_EQ(everything(db), before);
    EXPECT_FALSE(db.tableExists(number));
    // The list is read anew and shows the applied sheet, asking nothing of it.
    EXPECT_EQ(window->Combo2->ListCount(), 1);
    EXPECT_EQ(window->Text1->Text(), QStringLiteral("ЗЛ00001"));
    EXPECT_EQ(window->DataGrid1->RowCount(), 1);
    EXPECT_FALSE(forming(window));
    EXPECT_TRUE(window->Command1->isEnabled());
}

TEST_F(UnfinishedSheet, FormedOnMayStillBeCancelled)
{
    Form19* window = reopen({ vbYes });
    // A resumed sheet cancelled by Command2 removes its table and restores the files, and the
    // window falls back to ЗЛ00001.
    window->Command2_Click();
    EXPECT_FALSE(forming(window));
    EXPECT_EQ(everything(db), before);
    EXPECT_EQ(window->Text1->Text(), QStringLiteral("ЗЛ00001"));
}

// The only sheet left unfinished: cancelled, it leaves the window with nothing to show.
TEST_F(WithdrawalWindows, TheOnlySheetCancelledLeavesTheWindowEmpty)
{
    Form19* window = open();
    window->Command1_Click();
    addDish(window, QStringLiteral("БЛИНЫ"), QStringLiteral("2"));
    endRunAbruptly();
    MsgBoxScript script;
    // No, then OK confirming it, cancels the only sheet. This leaves the list empty, the number
    // and date blank, and no header rows.
    script.expect(vbNo).expect(vbOK);
    window = open();
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(window->Combo2->ListCount(), 0);
    EXPECT_TRUE(window->Text1->Text().isEmpty());
    EXPECT_TRUE(window->Text2->Text().isEmpty());
    EXPECT_EQ(window->DataGrid1->RowCount(), 0);
    EXPECT_TRUE(rows(db, QStringLiteral("zabor")).isEmpty());
}

// A transfer act booked and waiting for its shift report: the sheet may be formed on, as an
// invoice may, but it writes nothing off until the report is made; it may still be cancelled.
TEST_F(UnfinishedSheet, WaitsForTheShiftReportBeforeItsApply)
{
    // A transfer act recorded as an expense in tekotchet blocks the apply until the act is gone.
    db.execute(QStringLiteral("INSERT INTO tekotchet (name, date, vnum, summa, option) VALUES (?, ?, ?, ?, ?)"),
        { QStringLiteral("АКТ ПЕРЕДАЧИ"), Date::today(), QStringLiteral("АП00001"), Money::fromRubles(10),
            QStringLiteral("расход") });
    Form19* window = reopen({ vbYes });
    EXPECT_TRUE(forming(window));
    window->Text3->setText(QStringLiteral("БАР"));
    window->Combo3->setText(QStringLiteral("ПЕТРОВА В.В."));
    const QStringList locked = everything(db);
    {
        MsgBoxScript script;
        script.expect(vbOK);
        // The refusal uses the same text as invoices, and nothing in the files changes.
        window->Command3_Click();
        EXPECT_EQ(script.last().prompt, invoices::transferActRefusal().text);
    }
    EXPECT_TRUE(forming(window));
    EXPECT_EQ(everything(db), locked);
    // Cancelling still works while blocked: ЗЛ00002's table goes, and ЗЛ00001's header stays.
    window->Command2_Click();
    EXPECT_FALSE(db.tableExists(number));
    EXPECT_EQ(rows(db, QStringLiteral("zabor")).size(), 1);
    // The report made, the program may close.
    db.execute(QStringLiteral("DELETE FROM tekotchet WHERE name='АКТ ПЕРЕДАЧИ'"));
}

}
