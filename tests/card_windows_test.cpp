// The technological and calculation card windows driven as a user drives them.

#include "invoice_testing.h"
#include "window_testing.h"

#include "app/modules.h"
#include "app/windows.h"
#include "kitchen/card_tables.h"
#include "kitchen/tech_cards.h"
#include "kitchen/form11.h"
#include "kitchen/form12.h"
#include "kitchen/form13.h"
#include "kitchen/form14.h"
#include "platform/msgbox.h"
#include "platform/print_recorder.h"
#include "print/dispatcher.h"
#include "print/form4.h"

#include <QMouseEvent>
#include <gtest/gtest.h>

using namespace invoice_testing;
using namespace window_testing;

namespace {

// Shared fixture for the card window tests. Each test starts from the database that firstStart()
// returns in the member initializer. That runs in the constructor, before any SetUp, so a derived
// fixture's SetUp can already use db.
class CardWindows : public ::testing::Test {
protected:
    // Teardown order matters. The open card is settled first, then the static progress flag is
    // reset, windows are unloaded and their deferred deletions run. Program files go last, so the
    // next test's firstStart() starts from nothing.
    void TearDown() override
    {
        // A card left unfinished is cancelled, so that closing its window asks nothing.
        if (Form11* window = Forms::find<Form11>(); window && window->CardEditing) {
            // Command3_Click cancels only while the static flag says a card is being formed. When
            // the window edits without that flag, clearing CardEditing is enough for unloadAll()
            // to close it without a question.
            if (Модуль1::TechCardInProgress)
                window->Command3_Click();
            else
                window->CardEditing = false;
        }
        // Модуль1::TechCardInProgress is static and outlives the fixture, so it is cleared here
        // whatever state the test left.
        Модуль1::TechCardInProgress = false;
        Forms::unloadAll();
        processDeletes();
        // Runs after the forms are gone, so no window still holds the files being removed.
        removeProgramFiles();
    }

    // Adds one stock batch for a product, passing the same price twice. A second call for the same
    // name adds another lot rather than changing the first; the recalculation steps of the first
    // test depend on this.
    void lot(const char* name, const char* unit, const char* price)
    {
        addBatch(db, QString::fromUtf8(name), QString::fromUtf8(unit), {}, QString::fromUtf8(price),
            QString::fromUtf8(price), QStringLiteral("10"));
    }

    // Picks a product in the stock grid and adds it with its masses through the line dialog.
    void addLine(Form11* window, const char* product, const char* gross, const char* net)
    {
        // The pick opens the line dialog only while a card is being formed. The ASSERT stops this
        // helper, though not the calling test, if no dialog appeared.
        window->DataGrid1->pickRow(rowOf(window->DataGrid1, QString::fromUtf8(product)));
        Form12* dialog = Forms::find<Form12>();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->Text1->Text(), QString::fromUtf8(product));
        dialog->Text2->setText(QString::fromUtf8(gross));
        dialog->Text3->setText(QString::fromUtf8(net));
        dialog->Command1_Click();
        // Lets the closed dialog be destroyed, so the next addLine finds the new dialog and not
        // this one.
        processDeletes();
    }

    // Linear search of one column, returning the first matching row, or -1 when no row matches.
    static int rowNamed(DataGrid* grid, int column, const QString& text)
    {
        for (int row = 0; row < grid->RowCount(); ++row)
            if (grid->text(row, column) == text)
                return row;
        return -1;
    }

    // Built before SetUp of this or any derived fixture, and used by every helper above.
    Database db = firstStart();
};

TEST_F(CardWindows, ARecipeIsCostedMarkedUpRecalculatedAndPrinted)
{
    // Three products at different prices give distinct parts in the cost checked below.
    lot("ГОВЯДИНА", "кг", "45,5");
    lot("ЯЙЦО", "шт", "15");
    lot("ЛУК", "кг", "30");
    ShowWindow(AppWindow::Form11);
    Form11* tech = Forms::find<Form11>();
    ASSERT_NE(tech, nullptr);
    // Browsing: the header is not typed into.
    EXPECT_TRUE(tech->Text3->Locked());

    // Starting a card on a fresh database numbers it ТК00001 and dates it today. The category
    // shows the placeholder "__", the header opens for typing while the date stays locked, and
    // only cancelling remains enabled.
    tech->Command1_Click();
    EXPECT_EQ(tech->Text1->Text(), QStringLiteral("ТК00001"));
    EXPECT_EQ(tech->Text2->Text(), Date::today().text());
    EXPECT_EQ(tech->Combo3->Text(), QStringLiteral("__"));
    EXPECT_TRUE(Модуль1::TechCardInProgress);
    EXPECT_FALSE(tech->Text3->Locked());
    EXPECT_TRUE(tech->Text2->Locked());
    EXPECT_FALSE(tech->Command1->isEnabled());
    EXPECT_TRUE(tech->Command3->isEnabled());
    addLine(tech, "ГОВЯДИНА", "150", "120");
    addLine(tech, "ЯЙЦО", "1", "1");
    addLine(tech, "ЛУК", "25,0", "20");
    ASSERT_EQ(tech->DataGrid3->RowCount(), 3);
    // The gross mass is kept as typed ("25,0"), not normalised.
    EXPECT_EQ(tech->DataGrid3->text(2, 2), QStringLiteral("25,0"));

    tech->Text3->setText(QStringLiteral("БИТОЧКИ"));
    tech->Text4->setText(QStringLiteral("12/2026"));
    tech->Text5->setText(QStringLiteral("250"));
    {
        // The first apply has no technology text. It only shows the prompt; the scripted vbOK
        // answers it and the card stays in progress.
        MsgBoxScript boxes;
        boxes.expect(vbOK);
        tech->Command4_Click();
        EXPECT_EQ(boxes.last().prompt, QStringLiteral("Опишите технологию или поствьте '-'"));
    }
    tech->Text6->setText(QStringLiteral("-"));
    tech->Combo3->setText(QStringLiteral("ВТОРЫЕ БЛЮДА"));
    // With "-" as the technology and a category set, the card applies. Editing ends, the header
    // locks again and the filter returns to all dishes, so the new card is the only row.
    tech->Command4_Click();
    EXPECT_FALSE(tech->CardEditing);
    EXPECT_FALSE(Модуль1::TechCardInProgress);
    EXPECT_TRUE(tech->Text3->Locked());
    EXPECT_EQ(tech->Combo2->Text(), QStringLiteral("ВСЕ БЛЮДА"));
    EXPECT_EQ(tech->DataGrid2->RowCount(), 1);

    ShowWindow(AppWindow::Form13);
    Form13* calc = Forms::find<Form13>();
    ASSERT_NE(calc, nullptr);
    EXPECT_TRUE(calc->Option1->Value());
    // In the technological card grid of this window, column 4 holds the dish name and column 2 the
    // card number.
    const int row = rowNamed(calc->DataGrid1, 4, QStringLiteral("БИТОЧКИ"));
    ASSERT_GE(row, 0);
    // A single click on a technological card forms nothing.
    calc->DataGrid1->pickRow(row);
    EXPECT_EQ(Forms::find<Form14>(), nullptr);
    // Only the double click opens the creation dialog, carrying the dish name and the
    // technological card number.
    calc->DataGrid1->doubleClickRow(row);
    Form14* create = Forms::find<Form14>();
    ASSERT_NE(create, nullptr);
    EXPECT_EQ(create->Text1->Text(), QStringLiteral("БИТОЧКИ"));
    EXPECT_EQ(create->Label3->Caption(), QStringLiteral("ТК00001"));
    create->Text4->setText(QStringLiteral("12,5"));
    create->Command1_Click();
    processDeletes();
    EXPECT_EQ(Forms::find<Form14>(), nullptr);

    // 150 g at 45,50 + 1 piece at 15 + 25 g at 30: 22,575; at 12,5 %: 25,396875.
    EXPECT_EQ(calc->Text1->Text(), QStringLiteral("КК00001"));
    // Worked through: 0,15 kg × 45,5 = 6,825, plus 1 × 15, plus 0,025 kg × 30 = 0,75, gives
    // 22,575. The price 22,575 × 1,125 = 25,396875 shows rounded as 25,40. The markup box shows
    // 25,40 − 22,575 = 2,825, not 22,575 × 0,125.
    EXPECT_EQ(calc->Label2->Caption(), QStringLiteral("КК00001"));
    EXPECT_EQ(calc->Text5->Text(), QStringLiteral("БИТОЧКИ"));
    EXPECT_EQ(calc->Text6->Text(), QStringLiteral("22,575"));
    EXPECT_EQ(calc->Text7->Text(), QStringLiteral("12,5"));
    EXPECT_EQ(calc->Text8->Text(), QStringLiteral("2,825"));
    EXPECT_EQ(calc->Text9->Text(), QStringLiteral("25,40"));
    ASSERT_EQ(calc->DataGrid3->RowCount(), 3);
    // Column 4 of the line grid holds the line's cost, 0,15 × 45,5 for the beef.
    EXPECT_EQ(calc->DataGrid3->text(0, 4), QStringLiteral("6,825"));
    EXPECT_EQ(calc->DataGrid2->RowCount(), 1);
    ASSERT_EQ(calc->List1->ListCount(), 1);
    // The change list entry reads name, yield in brackets, markup with a percent sign, then the
    // card number.
    EXPECT_EQ(calc->List1->List(0), QStringLiteral("БИТОЧКИ (250) 12,5% КК00001"));

    // A dearer lot of beef arrives.
    lot("ГОВЯДИНА", "кг", "50");
    {
        MsgBoxScript boxes;
        boxes.expect(vbOK);
        // Recalculating after the new lot prices beef at 50. That gives 7,5 + 15 + 0,75 = 23,25,
        // then 23,25 × 1,125 = 26,15625, shown as 26,16, with a markup of 26,16 − 23,25 = 2,91.
        calc->Command3_Click();
        EXPECT_EQ(boxes.last().prompt, QStringLiteral("Расчет окончен,изменения применены"));
        EXPECT_EQ(boxes.last().title, QStringLiteral("ВЫПОЛНЕНО"));
    }
    EXPECT_EQ(calc->Text6->Text(), QStringLiteral("23,25"));
    EXPECT_EQ(calc->Text9->Text(), QStringLiteral("26,16"));
    EXPECT_EQ(calc->Text8->Text(), QStringLiteral("2,91"));
    EXPECT_EQ(calc->DataGrid3->text(0, 3), QStringLiteral("50"));
    EXPECT_EQ(calc->DataGrid3->text(0, 4), QStringLiteral("7,5"));
    // The recalculated card keeps a single entry in the change list; it is not added twice.
    EXPECT_EQ(calc->List1->ListCount(), 1);
    {
        MsgBoxScript boxes;
        boxes.expect(vbOK);
        // A second recalculation on the same stock finds nothing to change and says so.
        calc->Command3_Click();
        EXPECT_EQ(boxes.last().prompt, QStringLiteral("Расчет окончен,изменений нет "));
    }

    // Printed into the third column of a sheet printed before.
    ScopedPrinters printers;
    // The print routine records the number it was asked to print and checks that the column
    // setting was already in place when it ran. The second routine, run after printing, removes
    // the printed card from the change list.
    QString printedNumber;
    ScopedRoutine routine(
        DocumentKeys::CalcCardColumn,
        [&](PrintJob& job) {
            printedNumber = job.inputs().documentNumber;
            EXPECT_EQ(Модуль2::CalcCardPrintColumn, 36);
            job.JobSetup(JobValues {});
            job.EndDoc();
        },
        [](PrintJob& job) { RemovePrintedCardFromChangeList(job.database(), job.inputs().documentNumber); });
    // Option3 chooses the third column of a sheet printed before. The column value is expected to
    // be set as soon as Command1 opens the dialog.
    calc->Option3->setValue(true);
    calc->Command1_Click();
    Form4* dialog = Forms::find<Form4>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Label1->Caption(), QStringLiteral("Калькуляционная карточка_"));
    EXPECT_EQ(Модуль2::CalcCardPrintColumn, 36);
    dialog->List1->setListIndex(0);
    // Printing the first listed entry runs both routines. The izmen table ends empty, the change
    // list empties and Label2 clears, while the card's own boxes stay filled.
    dialog->Command1_Click();
    processDeletes();
    EXPECT_EQ(printedNumber, QStringLiteral("КК00001"));
    EXPECT_TRUE(rows(db, QStringLiteral("izmen")).isEmpty());
    // The card stays shown; the change list and the print number follow the clean-up.
    EXPECT_EQ(calc->Text1->Text(), QStringLiteral("КК00001"));
    EXPECT_EQ(calc->Label2->Caption(), QString());
    EXPECT_EQ(calc->List1->ListCount(), 0);

    // Every card over again on the same stock: nothing changed, nothing to print.
    {
        MsgBoxScript boxes;
        boxes.expect(vbOK);
        // Command8 recalculates every card. The stock is unchanged since the last recalculation,
        // so the price stays 26,16 and nothing returns to the change list.
        calc->Command8_Click();
        EXPECT_EQ(boxes.last().prompt, QStringLiteral("Завершено"));
        EXPECT_EQ(boxes.last().title, QStringLiteral("РСЧЕТ СТОИМОСТИ БЛЮД"));
    }
    EXPECT_EQ(calc->Text9->Text(), QStringLiteral("26,16"));
    EXPECT_EQ(calc->List1->ListCount(), 0);
}

TEST_F(CardWindows, TheLineDialogWritesOnlyIntoTheCardBeingFormed)
{
    lot("ЛУК", "кг", "30");
    ShowWindow(AppWindow::Form11);
    Form11* tech = Forms::find<Form11>();
    // While browsing a pick in the stock opens nothing.
    tech->DataGrid1->pickRow(rowOf(tech->DataGrid1, QStringLiteral("ЛУК")));
    // No line dialog opens while only browsing.
    EXPECT_EQ(Forms::find<Form12>(), nullptr);

    tech->Command1_Click();
    tech->DataGrid1->pickRow(rowOf(tech->DataGrid1, QStringLiteral("ЛУК")));
    Form12* dialog = Forms::find<Form12>();
    ASSERT_NE(dialog, nullptr);
    // A gross mass that is not a number fails with an input error box, and no line reaches the
    // card.
    dialog->Text2->setText(QStringLiteral("abc"));
    dialog->Text3->setText(QStringLiteral("1"));
    {
        MsgBoxScript boxes;
        boxes.expect(vbOK);
        dialog->Command1_Click();
        EXPECT_EQ(boxes.last().title, QStringLiteral("ОШИБКА ВВОДА ДАННЫХ"));
    }
    EXPECT_EQ(tech->DataGrid3->RowCount(), 0);

    // The card is cancelled: its dialog goes with it, and one opened for it refuses.
    tech->Command3_Click();
    // Cancelling drops the card's line table and closes the line dialog opened for it.
    processDeletes();
    EXPECT_EQ(Forms::find<Form12>(), nullptr);
    EXPECT_FALSE(db.tableExists(QStringLiteral("ТК00001")));
    // Forms::get builds a fresh dialog, opened by hand for a card number that is no longer in
    // progress. Its OK refuses with a message and does not recreate the table.
    dialog = Forms::get<Form12>();
    dialog->openForAdding(QStringLiteral("ТК00001"), QStringLiteral("ЛУК"), QStringLiteral("кг"));
    dialog->Text2->setText(QStringLiteral("10"));
    dialog->Text3->setText(QStringLiteral("10"));
    {
        MsgBoxScript boxes;
        boxes.expect(vbOK);
        dialog->Command1_Click();
        EXPECT_EQ(boxes.last().prompt, QStringLiteral("Технологическая карта, для которой открыто это окно, уже не оформляется !"));
    }
    EXPECT_FALSE(db.tableExists(QStringLiteral("ТК00001")));
}

TEST_F(CardWindows, AnUnfinishedCardShowsItsEmptyFieldsEmpty)
{
    // One row with every header field filled, which the windows treat as applied.
    db.execute(QStringLiteral("INSERT INTO tkarta (date, vnum, numttk, name, vihod, tech, kat) "
                              "VALUES ('2026-12-01', 'ТК00001', '1', 'БОРЩ', '300', '-', 'ПЕРВЫЕ БЛЮДА')"));
    // A row with only a date and a number: a card never applied.
    db.execute(QStringLiteral("INSERT INTO tkarta (date, vnum) VALUES ('2026-12-02', 'ТК00002')"));
    {
        // The window opens asking about the card never applied; it is only looked at.
        MsgBoxScript boxes;
        // Opening the window with an unapplied card asks about it; vbCancel means only look.
        boxes.expect(vbCancel);
        ShowWindow(AppWindow::Form11);
    }
    Form11* tech = Forms::find<Form11>();
    // Column 2 of this card list holds the card number.
    tech->DataGrid2->pickRow(rowNamed(tech->DataGrid2, 2, QStringLiteral("ТК00001")));
    EXPECT_EQ(tech->Combo3->Text(), QStringLiteral("ПЕРВЫЕ БЛЮДА"));
    {
        // Never applied, it is asked about, and only looked at.
        MsgBoxScript boxes;
        boxes.expect(vbCancel);
        // Picking the unapplied card asks the question again, and vbCancel shows it without
        // editing.
        tech->DataGrid2->pickRow(rowNamed(tech->DataGrid2, 2, QStringLiteral("ТК00002")));
    }
    EXPECT_EQ(tech->Text1->Text(), QStringLiteral("ТК00002"));
    // The stored ISO date '2026-12-02' is shown as 02.12.2026.
    EXPECT_EQ(tech->Text2->Text(), QStringLiteral("02.12.2026"));
    // Empty header fields show as empty boxes, and the missing category shows the placeholder
    // "__".
    EXPECT_EQ(tech->Text3->Text(), QString());
    EXPECT_EQ(tech->Text5->Text(), QString());
    EXPECT_EQ(tech->Combo3->Text(), QStringLiteral("__"));

    // The calculation card window offers only applied cards.
    ShowWindow(AppWindow::Form13);
    Form13* calc = Forms::find<Form13>();
    // Only the applied card ТК00001 is offered in the calculation window.
    EXPECT_EQ(calc->DataGrid1->RowCount(), 1);
    EXPECT_EQ(calc->DataGrid1->text(0, 2), QStringLiteral("ТК00001"));
}

TEST_F(CardWindows, AProductGoneFromStockFormsNoCardAndLeavesNoCardShown)
{
    lot("ГОВЯДИНА", "кг", "45,5");
    lot("СЫР", "кг", "300");
    const auto recipe = [&](const QString& dish, const QStringList& products) {
        // Builds a card through the kitchen functions rather than the window. Each call is
        // expected to return false here; the ASSERTs later in the file treat that as success.
        const QString number = kitchen::beginTechCard(db, Date::today());
        for (const QString& product : products)
            EXPECT_FALSE(kitchen::addTechCardLine(
                db, number, { product, QStringLiteral("кг"), QStringLiteral("100"), QStringLiteral("90") }));
        EXPECT_FALSE(kitchen::applyTechCard(db,
            { number, QStringLiteral("1"), dish, QStringLiteral("200"), QStringLiteral("-"), QStringLiteral("ВТОРЫЕ БЛЮДА") }));
    };
    recipe(QStringLiteral("БИФШТЕКС"), { QStringLiteral("ГОВЯДИНА") });
    recipe(QStringLiteral("СЫРНИКИ"), { QStringLiteral("ГОВЯДИНА"), QStringLiteral("СЫР") });
    ShowWindow(AppWindow::Form13);
    Form13* calc = Forms::find<Form13>();
    const auto formFrom = [&](const QString& dish) {
        // Forms a calculation card at 50 % markup for the named dish through the creation dialog.
        calc->DataGrid1->doubleClickRow(rowNamed(calc->DataGrid1, 4, dish));
        Form14* create = Forms::find<Form14>();
        ASSERT_NE(create, nullptr);
        create->Text4->setText(QStringLiteral("50"));
        create->Command1_Click();
        processDeletes();
    };
    formFrom(QStringLiteral("БИФШТЕКС"));
    ASSERT_EQ(calc->Text1->Text(), QStringLiteral("КК00001"));

    // Removing the cheese from stock makes the second recipe impossible to cost.
    db.execute(QStringLiteral("DELETE FROM sklad WHERE name = ?"), { QStringLiteral("СЫР") });
    {
        MsgBoxScript boxes;
        boxes.expect(vbOK);
        // The refusal closes the creation dialog and clears the boxes that still showed КК00001.
        // No row is added to kkarta and no КК00002 table is created.
        formFrom(QStringLiteral("СЫРНИКИ"));
        EXPECT_EQ(boxes.last().prompt, QStringLiteral("Невозможно! Отсутствуют ингридиенты."));
        EXPECT_EQ(boxes.last().title, QStringLiteral("ОТМЕНА ОПЕРАЦИИ"));
    }
    EXPECT_EQ(Forms::find<Form14>(), nullptr);
    for (TextBox* box : { calc->Text1, calc->Text5, calc->Text6, calc->Text9 })
        EXPECT_EQ(box->Text(), QString());
    EXPECT_EQ(calc->Label2->Caption(), QString());
    EXPECT_EQ(rows(db, QStringLiteral("kkarta")).size(), 1);
    EXPECT_FALSE(db.tableExists(QStringLiteral("КК00002")));
}

TEST_F(CardWindows, ClicksOnEmptyCardListsTakeTheirEmptyListWays)
{
    ShowWindow(AppWindow::Form11);
    Form11* tech = Forms::find<Form11>();
    // The technological card list starts empty, so a click cannot pick a row.
    ASSERT_EQ(tech->DataGrid2->RowCount(), 0);
    // A card left in the boxes from before goes with the empty list's answer.
    tech->Text1->setText(QStringLiteral("ТК00009"));
    tech->Text3->setText(QStringLiteral("БОРЩ"));
    tech->Text6->setText(QStringLiteral("Варить"));
    QWidget* cards = tech->DataGrid2->viewport();
    {
        MsgBoxScript boxes;
        boxes.expect(vbOK);
        // A real mouse click on the empty viewport takes the empty-list path, which only shows a
        // message.
        QTest::mouseClick(cards, Qt::LeftButton, {}, cards->rect().center());
        EXPECT_EQ(boxes.last().prompt, QStringLiteral("Не создано ни одной карты"));
        EXPECT_EQ(boxes.last().title, QStringLiteral("ОТМЕНА ОПЕРАЦИИ"));
    }
    for (TextBox* box : { tech->Text1, tech->Text2, tech->Text3, tech->Text4, tech->Text5, tech->Text6 })
        EXPECT_TRUE(box->Text().isEmpty());

    // An applied card is inserted with its date bound as a parameter, so the calculation window
    // has a row to open.
    db.execute(QStringLiteral("INSERT INTO tkarta (date, vnum, numttk, name, vihod, tech, kat) "
                              "VALUES (?, 'ТК00001', '1', 'КОМПОТ', '200', '-', 'НАПИТКИ')"),
        { Date::fromYmd(2026, 3, 5) });
    ShowWindow(AppWindow::Form13);
    Form13* calc = Forms::find<Form13>();
    // The double click opens the creation dialog for the only row.
    calc->DataGrid1->doubleClickRow(0);
    ASSERT_NE(Forms::find<Form14>(), nullptr);
    // Another group empties the list; a double click on it closes the creation dialog again.
    calc->Combo1->setText(QStringLiteral("ГАРНИРЫ"));
    // The group ГАРНИРЫ has no cards, so the grid empties.
    ASSERT_EQ(calc->DataGrid1->RowCount(), 0);
    QWidget* techCards = calc->DataGrid1->viewport();
    // Double-clicking the empty grid closes the open creation dialog rather than opening one.
    QTest::mouseDClick(techCards, Qt::LeftButton, {}, techCards->rect().center());
    processDeletes();
    EXPECT_EQ(Forms::find<Form14>(), nullptr);
}

TEST_F(CardWindows, ClosingWhileFormingAsksAndDiscards)
{
    ShowWindow(AppWindow::Form11);
    Form11* tech = Forms::find<Form11>();
    // Starting a card creates its line table at once, which is checked below.
    tech->Command1_Click();
    {
        MsgBoxScript boxes;
        boxes.expect(vbCancel);
        // Answering the closing question with vbCancel keeps the window open and the card
        // untouched.
        EXPECT_FALSE(tech->Unload());
        EXPECT_EQ(boxes.last().title, QStringLiteral("ПРЕКРАЩЕНИЕ ОПЕРАЦИИ"));
    }
    EXPECT_TRUE(db.tableExists(QStringLiteral("ТК00001")));
    {
        MsgBoxScript boxes;
        boxes.expect(vbOK);
        // Confirming closes the window, drops the card's table, leaves tkarta empty and clears the
        // progress flag.
        EXPECT_TRUE(tech->Unload());
    }
    processDeletes();
    EXPECT_FALSE(Модуль1::TechCardInProgress);
    EXPECT_FALSE(db.tableExists(QStringLiteral("ТК00001")));
    EXPECT_TRUE(rows(db, QStringLiteral("tkarta")).isEmpty());
}

TEST_F(CardWindows, TheChangeListFindsCardsPastFiveDigitsAndDeletionEmptiesTheBoxes)
{
    // A card numbered past five digits, with ssn and cenap stored as whole numbers. The
    // expectations read 68250 as 6,825 and 102400 as 10,24, so these columns hold ten-thousandths.
    db.execute(QStringLiteral("INSERT INTO kkarta (date, vnum, numttk, name, vihod, nac, snac, ssn, kat, round, cenap) "
                              "VALUES ('2026-12-01', 'КК100000', '1', 'БОРЩ', '300', '50', '3,415', 68250, "
                              "'ПЕРВЫЕ БЛЮДА', 0, 102400)"));
    db.createTable(kitchen::calcCardLines(QStringLiteral("КК100000")));
    // The card is put straight into the change list, so List1 offers it when the window opens.
    db.execute(QStringLiteral("INSERT INTO izmen (name, vnum, vihod, nac) VALUES ('БОРЩ', 'КК100000', '300', '50')"));
    ShowWindow(AppWindow::Form13);
    Form13* calc = Forms::find<Form13>();
    ASSERT_EQ(calc->List1->ListCount(), 1);
    // Picking it from the change list fills the same boxes as picking it from the card grid below.
    calc->List1->setListIndex(0);
    EXPECT_EQ(calc->Text1->Text(), QStringLiteral("КК100000"));
    EXPECT_EQ(calc->Label2->Caption(), QStringLiteral("КК100000"));
    // The same texts whichever list the card was picked from.
    EXPECT_EQ(calc->Text6->Text(), QStringLiteral("6,825"));
    EXPECT_EQ(calc->Text8->Text(), QStringLiteral("3,415"));
    EXPECT_EQ(calc->Text9->Text(), QStringLiteral("10,24"));
    // The number box is cleared first, so the grid pick has to fill the boxes again.
    calc->Text1->setText(QString());
    calc->DataGrid2->pickRow(0);
    EXPECT_EQ(calc->Text6->Text(), QStringLiteral("6,825"));

    {
        MsgBoxScript boxes;
        boxes.expect(vbOK);
        // Confirming the deletion drops the card's line table. It empties the boxes, the change
        // list and the card grid.
        calc->Command2_Click();
        EXPECT_EQ(boxes.last().prompt, QStringLiteral("Вы действительно хотите удалить карточку\r\n'БОРЩ' ?"));
    }
    EXPECT_EQ(calc->Text1->Text(), QString());
    EXPECT_EQ(calc->Label2->Caption(), QString());
    EXPECT_EQ(calc->List1->ListCount(), 0);
    EXPECT_EQ(calc->DataGrid2->RowCount(), 0);
    EXPECT_FALSE(db.tableExists(QStringLiteral("КК100000")));
}

// Checks a real double click on a grid row, without the doubleClickRow helper.
TEST(DataGridDoubleClick, ADoubleClickOnARowIsRaised)
{
    DataGrid grid(nullptr);
    grid.resize(600, 300);
    grid.show();
    GridSnapshot snapshot;
    snapshot.fields = QStringList({ "id", "name" });
    snapshot.addRow({ "1", "БОРЩ" });
    snapshot.addRow({ "2", "ЩИ" });
    grid.setSnapshot(snapshot);
    int doubleClicks = 0;
    QObject::connect(&grid, &DataGrid::DblClick, [&] { ++doubleClicks; });
    const QPoint at = grid.visualRect(grid.model()->index(1, 1)).center();
    // A press comes before the double-click event, as Qt delivers them. The press makes row 1
    // current, so cellText(1) then reads that row's second column.
    QMouseEvent press(QEvent::MouseButtonPress, at, grid.viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
        Qt::NoModifier);
    QCoreApplication::sendEvent(grid.viewport(), &press);
    QMouseEvent twice(QEvent::MouseButtonDblClick, at, grid.viewport()->mapToGlobal(at), Qt::LeftButton,
        Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(grid.viewport(), &twice);
    // The handler fires exactly once for the pair of events.
    EXPECT_EQ(doubleClicks, 1);
    EXPECT_EQ(grid.cellText(1), QStringLiteral("ЩИ"));
}

}

namespace {

// A technological card that a run left unfinished when it ended abruptly: begun in the window
// and given a line, never applied, so it stands in the card list by its number.
class UnfinishedTechCard : public CardWindows {
protected:
    // Runs after the base fixture has built db. Its card gets one line before endRunAbruptly(), so
    // ТК00001 stays in the list as never applied.
    void SetUp() override
    {
        lot("ЛУК", "кг", "30");
        lot("МОРКОВЬ", "кг", "20");
        ShowWindow(AppWindow::Form11);
        Form11* tech = Forms::find<Form11>();
        tech->Command1_Click();
        addLine(tech, "ЛУК", "100", "80");
        endRunAbruptly();
    }
    // The window opened anew on the files the run left, the card picked in its list and the
    // question answered with `answers`.
    Form11* pickTheCard(std::initializer_list<int> answers)
    {
        if (!Forms::find<Form11>()) {
            // The window opens asking about the card; it is only looked at, then picked.
            MsgBoxScript opening;
            opening.expect(vbCancel);
            ShowWindow(AppWindow::Form11);
        }
        Form11* tech = Forms::find<Form11>();
        MsgBoxScript boxes;
        for (int answer : answers)
            boxes.expect(answer);
        tech->DataGrid2->pickRow(rowNamed(tech->DataGrid2, 2, number));
        // pending() of 0 means every queued answer was taken by a box.
        EXPECT_EQ(boxes.pending(), 0);
        // No box means the pick asked nothing, and there is nothing to check.
        if (boxes.shown().empty())
            return tech;
        EXPECT_EQ(boxes.shown().front().title, QStringLiteral("НЕЗАКОНЧЕННАЯ ТЕХНОЛОГИЧЕСКАЯ КАРТА"));
        EXPECT_EQ(boxes.shown().front().prompt,
            QStringLiteral("Технологическая карта № ТК00001 от %1 не применена: работа программы прервалась во время "
                           "ее оформления.\r\n\r\nДа - продолжить оформление карты\r\nНет - отменить карту\r\n"
                           "Отмена - только просмотреть")
                .arg(Date::today().text()));
        return tech;
    }
    // The first number on a fresh database, as the SetUp card received it.
    const QString number = QStringLiteral("ТК00001");
};

TEST_F(UnfinishedTechCard, TheWindowOpenedAsksAboutItAndShowsIt)
{
    MsgBoxScript boxes;
    boxes.expect(vbCancel);
    ShowWindow(AppWindow::Form11);
    Form11* tech = Forms::find<Form11>();
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.last().title, QStringLiteral("НЕЗАКОНЧЕННАЯ ТЕХНОЛОГИЧЕСКАЯ КАРТА"));
    EXPECT_EQ(boxes.last().prompt,
        QStringLiteral("Технологическая карта № ТК00001 от %1 не применена: работа программы прервалась во время "
                       "ее оформления.\r\n\r\nДа - продолжить оформление карты\r\nНет - отменить карту\r\n"
                       "Отмена - только просмотреть")
            .arg(Date::today().text()));
    // Three buttons: Yes continues, No cancels and Cancel only shows.
    EXPECT_EQ(boxes.last().buttons, vbYesNoCancel);
    // Only looked at: the card is shown with its line, nothing of it is formed or removed.
    EXPECT_EQ(tech->Text1->Text(), number);
    EXPECT_EQ(tech->Text2->Text(), Date::today().text());
    // Only looked at: the card and its single line are shown, editing stays off and the line table
    // remains.
    EXPECT_EQ(tech->DataGrid3->RowCount(), 1);
    EXPECT_FALSE(tech->CardEditing);
    EXPECT_FALSE(Модуль1::TechCardInProgress);
    EXPECT_TRUE(db.tableExists(number));

    // Opened anew after an abrupt end, it is formed on from the question.
    endRunAbruptly();
    // The same script keeps counting, so after this second opening two boxes have been shown in
    // all. Yes resumes editing.
    boxes.expect(vbYes);
    ShowWindow(AppWindow::Form11);
    tech = Forms::find<Form11>();
    EXPECT_EQ(boxes.shown().size(), 2u);
    EXPECT_TRUE(tech->CardEditing);
    EXPECT_TRUE(Модуль1::TechCardInProgress);
    EXPECT_EQ(tech->Text1->Text(), number);
    EXPECT_FALSE(tech->Text3->Locked());
}

TEST_F(UnfinishedTechCard, IsFormedOnAndApplied)
{
    // Resuming keeps the line from before the abrupt end, and the next line adds to it.
    Form11* tech = pickTheCard({ vbYes });
    EXPECT_TRUE(tech->CardEditing);
    EXPECT_TRUE(Модуль1::TechCardInProgress);
    EXPECT_TRUE(tech->Command3->isEnabled());
    EXPECT_FALSE(tech->Command1->isEnabled());
    EXPECT_FALSE(tech->Text3->Locked());
    EXPECT_EQ(tech->DataGrid3->RowCount(), 1);
    addLine(tech, "МОРКОВЬ", "50", "40");
    EXPECT_EQ(tech->DataGrid3->RowCount(), 2);
    tech->Text3->setText(QStringLiteral("СУП"));
    tech->Text4->setText(QStringLiteral("3/2026"));
    tech->Text5->setText(QStringLiteral("300"));
    tech->Text6->setText(QStringLiteral("-"));
    tech->Combo3->setText(QStringLiteral("ПЕРВЫЕ БЛЮДА"));
    tech->Command4_Click();
    EXPECT_FALSE(tech->CardEditing);
    EXPECT_FALSE(Модуль1::TechCardInProgress);
    // The card is read back through the kitchen functions to confirm it applied with both lines.
    const std::optional<kitchen::TechCard> card = kitchen::readTechCard(db, number);
    ASSERT_TRUE(card);
    EXPECT_TRUE(card->applied());
    EXPECT_EQ(card->name, QStringLiteral("СУП"));
    EXPECT_EQ(kitchen::readTechCardLines(db, number)->size(), 2u);
}

TEST_F(UnfinishedTechCard, IsCancelledWholeOnlyOnTheUsersWord)
{
    // No asks for confirmation, and Cancel on that keeps the card and its table.
    Form11* tech = pickTheCard({ vbNo, vbCancel });
    EXPECT_FALSE(tech->CardEditing);
    EXPECT_TRUE(db.tableExists(number));

    // The window is still open, so there is no opening question. No with OK removes the card's
    // table and its tkarta row and empties the boxes and lists.
    tech = pickTheCard({ vbNo, vbOK });
    EXPECT_FALSE(tech->CardEditing);
    EXPECT_FALSE(Модуль1::TechCardInProgress);
    EXPECT_FALSE(db.tableExists(number));
    EXPECT_TRUE(rows(db, QStringLiteral("tkarta")).isEmpty());
    EXPECT_EQ(tech->DataGrid2->RowCount(), 0);
    EXPECT_TRUE(tech->Text1->Text().isEmpty());
    EXPECT_EQ(tech->DataGrid3->RowCount(), 0);
}

// A calculation card is formed whole in one step: a run ended with its creation dialog open
// leaves no card, and one ended after leaves a whole card that the window shows and deletes.
TEST_F(CardWindows, ACalculationCardIsLeftWholeOrNotAtAllByAnAbruptEnd)
{
    lot("ЛУК", "кг", "30");
    const QString techCard = kitchen::beginTechCard(db, Date::today());
    ASSERT_FALSE(kitchen::addTechCardLine(
        db, techCard, { QStringLiteral("ЛУК"), QStringLiteral("кг"), QStringLiteral("100"), QStringLiteral("80") }));
    ASSERT_FALSE(kitchen::applyTechCard(db,
        { techCard, QStringLiteral("1"), QStringLiteral("СУП"), QStringLiteral("300"), QStringLiteral("-"),
            QStringLiteral("ПЕРВЫЕ БЛЮДА") }));
    // Opens the calculation window and the creation dialog for the single technological card with
    // 10 % markup, without confirming.
    const auto openCreation = [] {
        ShowWindow(AppWindow::Form13);
        Form13* calc = Forms::find<Form13>();
        calc->DataGrid1->doubleClickRow(0);
        Form14* create = Forms::find<Form14>();
        EXPECT_NE(create, nullptr);
        create->Text4->setText(QStringLiteral("10"));
        return create;
    };
    openCreation();
    endRunAbruptly();
    // An abrupt end with the dialog open leaves no kkarta row and no line table.
    EXPECT_TRUE(rows(db, QStringLiteral("kkarta")).isEmpty());
    EXPECT_FALSE(db.tableExists(QStringLiteral("КК00001")));

    // Confirmed before the abrupt end, the card survives whole: listed, with its one line.
    openCreation()->Command1_Click();
    endRunAbruptly();
    ShowWindow(AppWindow::Form13);
    Form13* calc = Forms::find<Form13>();
    ASSERT_EQ(calc->DataGrid2->RowCount(), 1);
    calc->DataGrid2->pickRow(0);
    EXPECT_EQ(calc->Text1->Text(), QStringLiteral("КК00001"));
    EXPECT_EQ(calc->DataGrid3->RowCount(), 1);
    MsgBoxScript boxes;
    boxes.expect(vbOK);
    // Deleting it removes both the kkarta row and the line table.
    calc->Command2_Click();
    EXPECT_TRUE(rows(db, QStringLiteral("kkarta")).isEmpty());
    EXPECT_FALSE(db.tableExists(QStringLiteral("КК00001")));
}

}
