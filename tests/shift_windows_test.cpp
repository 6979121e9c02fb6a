// The transfer act and shift report windows driven as a user drives them.

#include "invoice_testing.h"
#include "window_testing.h"

#include "app/databases.h"
#include "app/exit_checks.h"
#include "app/form1.h"
#include "app/modules.h"
#include "invoices/form7.h"
#include "invoices/refusal.h"
#include "platform/msgbox.h"
#include "platform/print_recorder.h"
#include "print/dispatcher.h"
#include "print/form4.h"
#include "shift/form10.h"
#include "shift/form21.h"
#include "shift/form9.h"
#include "shift/transfer_act.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace invoice_testing;
using namespace window_testing;

namespace {

const QString kVegetables = QStringLiteral("ОВОЩИ И ФРУКТЫ");
const QString kIvanov = QStringLiteral("ИВАНОВ И.И.");
const QString kPetrov = QStringLiteral("ПЕТРОВ П.П.");

class ShiftWindows : public ::testing::Test {
protected:
    // Runs in a fixed order: documents still begun are given up first, then the windows are
    // unloaded, then pending deletions are processed, and only then are the program files removed.
    void TearDown() override
    {
        giveUpBegunDocuments();
        Forms::unloadAll();
        processDeletes();
        removeProgramFiles();
    }

    // Each test gets a fresh database with the two storekeepers, which is why the person combos at
    // 78 and 295 list exactly two names.
    Database db = firstStartWithStorekeepers(kIvanov, kPetrov);
    Form1* main = Forms::get<Form1>();

    // Fetches the form through Forms::get and shows it. For Form9 the show itself may raise the
    // unfinished-act question, so callers that expect it queue their answers before calling this.
    template <class Window> Window* open()
    {
        Window* window = Forms::get<Window>();
        window->Show();
        return window;
    }

    // Deletions are processed before the lookup, so a dialog that closed itself on a button click
    // is reported as nullptr instead of being found half-destroyed. Tests use this to check that a
    // dialog went away.
    Form10* lineDialog()
    {
        processDeletes();
        return Forms::find<Form10>();
    }
};

// Follows one act through its whole life: begun, filled from stock, a line changed, a line added,
// a refused and then an accepted apply, and the shift report that must close the shift before
// invoices or exit are allowed again.
TEST_F(ShiftWindows, AnActIsFilledChangedAppliedAndTheShiftClosed)
{
    // The two batches give the filled act its total: jam 80 × 2.3 = 184 plus onion 30 × 5 = 150
    // makes 334,00, checked at 84.
    addBatch(db, QStringLiteral("ДЖЕМ"), QStringLiteral("уп"), QStringLiteral("500"), QStringLiteral("40"),
        QStringLiteral("80"), QStringLiteral("2.3"));
    addBatch(db, QStringLiteral("ЛУК"), QStringLiteral("кг"), {}, QStringLiteral("30"), QStringLiteral("30"),
        QStringLiteral("5"));
    // Opens the act window through the application's window switch instead of open<>, so it is
    // fetched with find afterwards.
    ShowWindow(AppWindow::Form9);
    Form9* window = Forms::find<Form9>();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->Command6->isEnabled()); // no act yet: the first may be booked as a receipt
    EXPECT_FALSE(window->Command2->isEnabled());
    EXPECT_FALSE(window->Combo2->isEnabled());

    // Command1 begins the first act, so it is numbered АП00001, dated today, and raises the
    // module-wide in-progress flag. Only the handing-over combo gets the two storekeepers.
    window->Command1_Click();
    EXPECT_EQ(window->Text1->Text(), QStringLiteral("АП00001"));
    EXPECT_EQ(window->Text2->Text(), Date::today().text());
    EXPECT_TRUE(Модуль1::TransferActInProgress);
    EXPECT_EQ(window->Combo2->ListCount(), 2);
    EXPECT_TRUE(window->Combo3->isEnabled());
    EXPECT_FALSE(window->Command4->isEnabled());

    // Command5 copies the stock into the act once, then disables itself so the stock cannot be
    // copied in twice.
    window->Command5_Click();
    EXPECT_EQ(window->DataGrid1->RowCount(), 3);
    EXPECT_EQ(window->Text3->Text(), QStringLiteral("334,00"));
    EXPECT_FALSE(window->Command5->isEnabled());

    // A picked line lets only its quantity change.
    window->DataGrid1->pickRow(rowOf(window->DataGrid1, QStringLiteral("ЛУК")));
    // Picking a row opens Form10 for an existing line. The add button is hidden and the price is
    // locked, so only the quantity can change. Onion going from 5 to 4,5 turns 150 into 135, and
    // the total becomes 184 + 135 = 319,00.
    Form10* dialog = lineDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->Command4->isVisibleTo(dialog));
    EXPECT_TRUE(dialog->Text3->Locked());
    EXPECT_EQ(dialog->Text4->Text(), QStringLiteral("5"));
    dialog->Text4->setText(QStringLiteral("4,5"));
    dialog->Command1_Click();
    EXPECT_EQ(lineDialog(), nullptr);
    EXPECT_EQ(window->Text3->Text(), QStringLiteral("319,00"));

    // Command7 opens the same dialog for a new line, with the add button in use instead of the
    // save button.
    window->Command7_Click();
    dialog = lineDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->Text1->setText(QStringLiteral("СОЛЬ"));
    dialog->Combo2->setText(kVegetables);
    dialog->Combo1->setText(QStringLiteral("кг"));
    EXPECT_FALSE(dialog->Text2->isEnabled());
    dialog->Text3->setText(QStringLiteral("12,5"));
    dialog->Text4->setText(QStringLiteral("0,333"));
    // The added line costs 12,5 × 0,333 = 4,1625, shown as 4,16, so the total goes from 319,00 to
    // 323,16 and the grid gains a fourth row.
    dialog->Command4_Click();
    EXPECT_EQ(lineDialog(), nullptr);
    EXPECT_EQ(window->DataGrid1->RowCount(), 4);
    EXPECT_EQ(window->Text3->Text(), QStringLiteral("323,16"));

    {
        // Nobody taking over: refused, the act stays in progress.
        MsgBoxScript script;
        // The receiving person is still empty, so applying is refused with a single OK box. The
        // act stays in forming.
        script.expect(vbOK);
        window->Combo2->setText(kIvanov);
        window->Command2_Click();
        EXPECT_EQ(script.last().prompt, QStringLiteral("Заполните все поля"));
        EXPECT_TRUE(window->FormingDocument);
        EXPECT_FALSE(window->Command6->isEnabled());
    }
    // With both persons set, Command2 applies the act. The stock keeps the changed onion quantity
    // and gains the salt. The journal gets one expense line for the act, and the main window shows
    // the receiving person.
    window->Combo3->setText(kPetrov);
    window->Command2_Click();
    EXPECT_FALSE(window->FormingDocument);
    EXPECT_FALSE(Модуль1::TransferActInProgress);
    // The stock rows read name, unit, then the batch values as added; onion's quantity field is
    // now 4.5.
    EXPECT_EQ(stock(db),
        (QStringList { QStringLiteral("ДЖЕМ|уп|500|40|80|2.3|ОВОЩИ И ФРУКТЫ"),
            QStringLiteral("ЛУК|кг||30|30|4.5|ОВОЩИ И ФРУКТЫ"), QStringLiteral("СОЛЬ|кг||12,5|12,5|0.333|ОВОЩИ И ФРУКТЫ") }));
    EXPECT_EQ(rows(db, QStringLiteral("tekotchet")),
        QStringList { QStringLiteral("1|АКТ ПЕРЕДАЧИ|%1|АП00001|323,16|расход").arg(Date::today().text()) });
    EXPECT_EQ(main->Label7->Caption(), kPetrov);
    EXPECT_EQ(window->Combo1->ListCount(), 1);
    EXPECT_EQ(window->Text3->Text(), QStringLiteral("323,16"));
    EXPECT_FALSE(window->Combo2->isEnabled());

    // No invoice may be begun and the program may not end before the shift report.
    Form7* incoming = open<Form7>();
    {
        // While the applied act still waits for its shift report, beginning an incoming invoice is
        // refused with the shared transfer-act refusal, and the draft stays closed.
        MsgBoxScript script;
        script.expect(vbOK);
        incoming->Command1_Click();
        EXPECT_EQ(script.last().prompt, invoices::transferActRefusal().text);
        EXPECT_TRUE(incoming->DraftClosed);
    }
    {
        MsgBoxScript script;
        script.expect(vbOK);
        // Exit is refused for the same reason, and the refusal leaves the shift report window
        // open, which is found just after.
        EXPECT_FALSE(ExitChecks());
    }
    Form21* reports = Forms::find<Form21>();
    ASSERT_NE(reports, nullptr);
    // The current shift holds one document, the act, with 323,16 in Text4 and 0,00 in Text6.
    EXPECT_EQ(reports->Combo1->Text(), QStringLiteral("ТЕКУЩАЯ СМЕНА"));
    EXPECT_EQ(reports->Text9->Text(), QStringLiteral("1"));
    EXPECT_EQ(reports->Text4->Text(), QStringLiteral("323,16"));
    EXPECT_EQ(reports->Text6->Text(), QStringLiteral("0,00"));
    EXPECT_EQ(reports->Text7->Text(), QStringLiteral("323,16")); // the handed-over stock was never received in this shift
    EXPECT_EQ(reports->DataGrid2->RowCount(), 1);
    {
        // Closing the shift without a responsible person is refused with a prompt to enter one.
        MsgBoxScript script;
        script.expect(vbOK);
        reports->Command1_Click();
        EXPECT_EQ(script.last().prompt, QStringLiteral("Введите фамилию, и. о. мат. ответственного лица"));
    }
    // With a person, Command1 files report ТО00001. The combo switches to the stored entry "date /
    // number", and the close button and person combo are disabled.
    reports->Combo2->setText(kPetrov);
    reports->Command1_Click();
    const QString entry = Date::today().text() + QStringLiteral(" / ТО00001");
    EXPECT_EQ(reports->Combo1->Text(), entry);
    EXPECT_EQ(reports->Combo2->Text(), kPetrov);
    EXPECT_EQ(reports->Text7->Text(), QStringLiteral("323,16"));
    EXPECT_EQ(reports->DataGrid2->RowCount(), 1);
    EXPECT_FALSE(reports->Command1->isEnabled());
    EXPECT_FALSE(reports->Combo2->isEnabled());
    {
        // A second click files nothing: the report shown is a stored one.
        MsgBoxScript script;
        script.expect(vbOK);
        reports->Command1_Click();
        EXPECT_EQ(script.last().prompt, shift::storedReportCloseRefusal().text);
    }
    // Exactly one report is stored. The journal is now cleared down to the act again, this time as
    // a receipt with id 2, so the act carries over into the next shift.
    EXPECT_EQ(rows(db, QStringLiteral("tot")).size(), 1);
    EXPECT_EQ(rows(db, QStringLiteral("tekotchet")),
        QStringList { QStringLiteral("2|АКТ ПЕРЕДАЧИ|%1|АП00001|323,16|приход").arg(Date::today().text()) });

    // The open shift begins with the act among its receipts.
    reports->Combo1->setListIndex(0);
    // Index 0 is the open shift: it has nothing spent yet and 323,16 received, and it can be
    // closed again.
    EXPECT_EQ(reports->Text1->Text(), QStringLiteral("0,00"));
    EXPECT_EQ(reports->Text2->Text(), QStringLiteral("323,16"));
    EXPECT_TRUE(reports->Command1->isEnabled());

    // With the report filed, the invoice window may begin a draft. After Command2 on it, the exit
    // checks pass.
    incoming->Command1_Click();
    EXPECT_FALSE(incoming->DraftClosed);
    incoming->Command2_Click();
    EXPECT_TRUE(ExitChecks());
}

// An act applied with Command6 is booked as a receipt into an empty storeroom and, unlike
// Command2, leaves no act waiting for a shift report.
TEST_F(ShiftWindows, TheFirstActMayComeInAsAReceipt)
{
    Form9* window = open<Form9>();
    {
        MsgBoxScript script;
        script.expect(vbOK);
        // Before any act is begun, Command6 only refuses with a message box.
        window->Command6_Click();
        EXPECT_EQ(script.last().prompt, QStringLiteral("Сначало необходимо создать документ"));
    }
    window->Command1_Click();
    window->Command7_Click();
    Form10* dialog = lineDialog();
    dialog->Text1->setText(QStringLiteral("ЧАЙ"));
    dialog->Combo2->setText(kVegetables);
    dialog->Combo1->setText(QStringLiteral("уп"));
    dialog->Text2->setText(QStringLiteral("250"));
    dialog->Text3->setText(QStringLiteral("30,50"));
    dialog->Text4->setText(QStringLiteral("4"));
    dialog->Command4_Click();
    window->Combo2->setText(kIvanov);
    window->Combo3->setText(kPetrov);
    // The tea line becomes the stock, and no report is awaited, so invoices and exit are not held
    // up.
    window->Command6_Click();
    EXPECT_FALSE(window->FormingDocument);
    EXPECT_FALSE(window->Command6->isEnabled());
    EXPECT_EQ(stock(db), QStringList { QStringLiteral("ЧАЙ|уп|250|30,5|122|1|ОВОЩИ И ФРУКТЫ") });
    EXPECT_FALSE(Модуль3::TransferActAwaitsReport());
    // The next act begins at once.
    window->Command1_Click();
    // The next act takes the next number, АП00002, because the applied act keeps its number.
    EXPECT_EQ(window->Text1->Text(), QStringLiteral("АП00002"));
}

// Lowercase names typed into either person combo are shown and stored in capitals: in smena as the
// handing and receiving persons, and in tot as the report's responsible person.
TEST_F(ShiftWindows, PersonsTypedOnTheKeyboardAreBookedInCapitals)
{
    addBatch(db, QStringLiteral("ЛУК"), QStringLiteral("кг"), {}, QStringLiteral("30"), QStringLiteral("30"),
        QStringLiteral("5"));
    Form9* window = open<Form9>();
    window->Command1_Click();
    window->Command5_Click();
    keyboardTypes(window->Combo2, QStringLiteral("сидорова а.в."));
    keyboardTypes(window->Combo3, QStringLiteral("петров п.п."));
    EXPECT_EQ(window->Combo2->Text(), QStringLiteral("СИДОРОВА А.В."));
    EXPECT_EQ(window->Combo3->Text(), kPetrov);
    window->Command2_Click();
    ASSERT_FALSE(window->FormingDocument);
    // The single row of smena is the act just applied; its sdal and prin columns hold the two
    // persons.
    auto act = db.openRecordset(QStringLiteral("SELECT sdal, prin FROM smena"));
    EXPECT_EQ(act.text(QStringLiteral("sdal")), QStringLiteral("СИДОРОВА А.В."));
    EXPECT_EQ(act.text(QStringLiteral("prin")), kPetrov);

    Form21* reports = open<Form21>();
    keyboardTypes(reports->Combo2, QStringLiteral("петров п.п."));
    EXPECT_EQ(reports->Combo2->Text(), kPetrov);
    reports->Command1_Click();
    EXPECT_EQ(db.openRecordset(QStringLiteral("SELECT mol FROM tot")).text(0), kPetrov);
}

// An act that a run left unfinished when it ended abruptly: begun and filled from the stock,
// never applied, so it stands in the act list without persons.
class UnfinishedAct : public ShiftWindows {
protected:
    // The act is begun and filled through the shift library without the window, leaving it in the
    // act list with a line but no persons. Each call must return a false result for setup to go
    // on, and the act number comes back in `number`.
    void SetUp() override
    {
        addBatch(db, QStringLiteral("ЛУК"), QStringLiteral("кг"), {}, QStringLiteral("30"), QStringLiteral("30"),
            QStringLiteral("5"));
        ASSERT_FALSE(shift::beginTransferAct(db, Date::today(), number));
        ASSERT_FALSE(shift::fillTransferActFromStock(db, number));
    }
    // Opens the act window anew, answering its question about the act with `answers`.
    Form9* reopen(std::initializer_list<int> answers)
    {
        // Any open act window is unloaded and deletions processed, so the next open builds a new
        // window and runs its startup question again.
        if (Form9* window = Forms::find<Form9>())
            window->Unload();
        processDeletes();
        // The answers are queued before the window is shown because the question is asked during
        // Show. Pending must be 0 afterwards, so every queued answer was used.
        MsgBoxScript script;
        for (int answer : answers)
            script.expect(answer);
        Form9* window = open<Form9>();
        EXPECT_EQ(script.pending(), 0);
        // The question's title and text are checked only when a box was actually shown; reopen({})
        // expects none.
        if (!script.shown().empty()) {
            EXPECT_EQ(script.shown().front().title, QStringLiteral("НЕЗАКОНЧЕННЫЙ АКТ ПЕРЕДАЧИ"));
            EXPECT_EQ(script.shown().front().prompt,
                QStringLiteral("Акт передачи № %1 от %2 не проведен: работа программы прервалась во время его "
                               "оформления.\r\n\r\nДа - продолжить оформление акта\r\nНет - отменить акт\r\n"
                               "Отмена - только просмотреть")
                    .arg(number, Date::today().text()));
        }
        return window;
    }
    // Set by beginTransferAct in SetUp and used by every test to find the act's table and text.
    QString number;
};

TEST_F(UnfinishedAct, IsFormedOnAndAppliedAsTheStoreroomsFirstAct)
{
    // "Да" resumes forming. The one onion line gives 30 × 5 = 150,00, both persons are offered,
    // and Command6 stays open because no act was ever applied.
    Form9* window = reopen({ vbYes });
    EXPECT_TRUE(window->FormingDocument);
    EXPECT_TRUE(Модуль1::TransferActInProgress);
    EXPECT_EQ(window->Text1->Text(), number);
    EXPECT_EQ(window->DataGrid1->RowCount(), 1);
    EXPECT_EQ(window->Text3->Text(), QStringLiteral("150,00"));
    EXPECT_EQ(window->Combo2->ListCount(), 2);
    EXPECT_FALSE(window->Command5->isEnabled()); // filled from the stock already
    EXPECT_TRUE(window->Command6->isEnabled()); // no act was ever applied
    window->Combo2->setText(kIvanov);
    window->Combo3->setText(kPetrov);
    // Applied as a receipt, the act gets its persons and sum written into its smena row, the first
    // row.
    window->Command6_Click();
    EXPECT_FALSE(window->FormingDocument);
    EXPECT_FALSE(Модуль1::TransferActInProgress);
    EXPECT_EQ(rows(db, QStringLiteral("smena")),
        QStringList { QStringLiteral("1|%1|%2|150|%3|%4").arg(Date::today().text(), number, kIvanov, kPetrov) });
}

TEST_F(UnfinishedAct, IsCancelledWholeOnlyOnTheUsersWord)
{
    // "Нет", then the user thinks again: the act stays, only shown.
    Form9* window = reopen({ vbNo, vbCancel });
    // "Нет" asks again, and Cancel on that second box backs out: the act is only shown, cannot be
    // applied, and its table remains.
    EXPECT_FALSE(window->FormingDocument);
    EXPECT_FALSE(window->Command2->isEnabled());
    EXPECT_EQ(window->DataGrid1->RowCount(), 1);
    EXPECT_TRUE(db.tableExists(number));

    // "Нет" confirmed with OK drops the act's table and its smena row and empties the window. The
    // stock is left as it was, because the act was never applied.
    window = reopen({ vbNo, vbOK });
    EXPECT_FALSE(db.tableExists(number));
    EXPECT_TRUE(rows(db, QStringLiteral("smena")).isEmpty());
    EXPECT_EQ(stock(db), QStringList { QStringLiteral("ЛУК|кг||30|30|5|ОВОЩИ И ФРУКТЫ") });
    EXPECT_EQ(window->Combo1->ListCount(), 0);
    EXPECT_TRUE(window->Text1->Text().isEmpty());
    EXPECT_EQ(window->DataGrid1->RowCount(), 0);
    EXPECT_FALSE(window->FormingDocument);
}

TEST_F(UnfinishedAct, FormedOnMayStillBeCancelled)
{
    // Command3 cancels a resumed act as well, dropping its table and clearing the list, the
    // caption and the flags.
    Form9* window = reopen({ vbYes });
    window->Command3_Click();
    EXPECT_FALSE(window->FormingDocument);
    EXPECT_FALSE(Модуль1::TransferActInProgress);
    EXPECT_FALSE(db.tableExists(number));
    EXPECT_EQ(window->Combo1->ListCount(), 0);
    EXPECT_TRUE(window->Label1->Caption().isEmpty());
    EXPECT_TRUE(window->Combo1->isEnabled());
}

// The act left unfinished is only looked at; "НОВЫЙ ДОКУМЕНТ" then begins no second act beside
// it: it names the act and asks about it again. Formed on, it is the window's act; cancelled
// through the question, a new act begins.
TEST_F(UnfinishedAct, NoSecondActBeginsBesideIt)
{
    // Cancel leaves the act only shown, so FormingDocument is false when New Document is clicked.
    Form9* window = reopen({ vbCancel });
    {
        MsgBoxScript script;
        script.expect(vbOK); // the refusal
        script.expect(vbCancel); // the question about the act: only look once more
        // A real mouse click goes through the button's signal wiring rather than calling the slot.
        // It yields two boxes: the exclamation refusal naming the act, then the same
        // unfinished-act question as on opening.
        QTest::mouseClick(window->Command1, Qt::LeftButton);
        ASSERT_EQ(script.shown().size(), 2u);
        EXPECT_EQ(script.shown()[0].prompt, invoices::transferActUnfinishedRefusal(number).text);
        EXPECT_TRUE(script.shown()[0].prompt.contains(number));
        EXPECT_EQ(script.shown()[0].title, QStringLiteral("НЕВЕРНЫЕ ДЕЙСТВИЯ ПОЛЬЗОВАТЕЛЯ"));
        EXPECT_EQ(script.shown()[0].icon, vbExclamation);
        EXPECT_EQ(script.shown()[1].title, QStringLiteral("НЕЗАКОНЧЕННЫЙ АКТ ПЕРЕДАЧИ"));
    }
    // Answering Cancel again creates nothing: smena still has its one row and no АП00002 table
    // appears.
    EXPECT_EQ(rows(db, QStringLiteral("smena")).size(), 1);
    EXPECT_FALSE(db.tableExists(QStringLiteral("АП00002")));
    EXPECT_FALSE(window->FormingDocument);
    EXPECT_EQ(window->Text1->Text(), number);

    {
        // This time the question is answered "Нет" and the cancel confirmed, so the act's table
        // and row are gone.
        MsgBoxScript script;
        script.expect(vbOK); // the refusal
        script.expect(vbNo); // "Нет - отменить акт"
        script.expect(vbOK); // the cancel confirmed
        QTest::mouseClick(window->Command1, Qt::LeftButton);
        EXPECT_EQ(script.pending(), 0);
    }
    EXPECT_FALSE(db.tableExists(number));
    EXPECT_TRUE(rows(db, QStringLiteral("smena")).isEmpty());
    {
        // With no unfinished act left, the click begins an act with no box at all. It takes
        // АП00001 again, because the cancelled act left no row behind.
        MsgBoxScript script;
        QTest::mouseClick(window->Command1, Qt::LeftButton);
        EXPECT_TRUE(script.shown().empty());
    }
    EXPECT_TRUE(window->FormingDocument);
    EXPECT_EQ(window->Text1->Text(), QStringLiteral("АП00001"));
}

TEST_F(UnfinishedAct, RefusedASecondOneItIsFormedOnByTheQuestion)
{
    // After the refusal, "Да" on the repeated question makes the unfinished act the window's act,
    // with its number in Label1, instead of beginning a second one.
    Form9* window = reopen({ vbCancel });
    {
        MsgBoxScript script;
        script.expect(vbOK);
        script.expect(vbYes); // "Да - продолжить оформление акта"
        QTest::mouseClick(window->Command1, Qt::LeftButton);
        EXPECT_EQ(script.pending(), 0);
    }
    EXPECT_TRUE(window->FormingDocument);
    EXPECT_EQ(window->Label1->Caption(), number);
    EXPECT_EQ(window->DataGrid1->RowCount(), 1);
    EXPECT_EQ(rows(db, QStringLiteral("smena")).size(), 1);
}

// A file from before one act at a time was kept: the act left unfinished was followed by another
// act, applied since. Picked in the list, it is offered only for cancelling, and nothing of the
// stock or the journal moves.
TEST_F(UnfinishedAct, BegunBeforeAnAppliedActItCanOnlyBeCancelled)
{
    // A later act is built by hand: begun, given one onion line of 30 × 4 = 120, marked applied
    // with both persons, and journalled as an expense. The stock is replaced by the 4 onions the
    // later act left.
    const QString later = beginDocument(db, shift::transferAct(), Date::today());
    db.execute(QStringLiteral("INSERT INTO %1 (name, ei, ec, kc, kk, kat, summa) VALUES ('ЛУК', 'кг', ?, ?, '4', ?, ?)")
                   .arg(Database::docTable(later)),
        { Money::fromRubles(30), Money::fromRubles(30), kVegetables, Money::fromRubles(120) });
    db.execute(QStringLiteral("DELETE FROM sklad"));
    addBatch(db, QStringLiteral("ЛУК"), QStringLiteral("кг"), {}, QStringLiteral("30"), QStringLiteral("30"),
        QStringLiteral("4"));
    db.execute(QStringLiteral("UPDATE smena SET summa=?, sdal=?, prin=? WHERE vnum=?"),
        { Money::fromRubles(120), kIvanov, kPetrov, later });
    db.execute(QStringLiteral("INSERT INTO tekotchet (name, date, vnum, summa, option) VALUES "
                               "('АКТ ПЕРЕДАЧИ', ?, ?, ?, 'расход')"),
        { Date::today(), later, Money::fromRubles(120) });
    const QStringList stockBefore = stock(db);
    const QStringList journalBefore = rows(db, QStringLiteral("tekotchet"));

    // The applied later act is listed first and shown on opening, so no question is asked. Both
    // acts are in the list.
    Form9* window = reopen({}); // the applied act is shown first: nothing to ask
    ASSERT_EQ(window->Combo1->ListCount(), 2);
    EXPECT_EQ(window->Text1->Text(), later);
    window->Combo1->setFocus();
    const QString question = QStringLiteral(
        "Акт передачи № %1 от %2 не проведен: работа программы прервалась во время его оформления.\r\nПосле него "
        "применен акт № %3, поэтому остатки, посчитанные в этом акте, устарели: его можно только отменить.\r\n\r\n"
        "ОК - отменить акт\r\nОтмена - только просмотреть")
                                 .arg(number, Date::today().text(), later);
    {
        MsgBoxScript script;
        script.expect(vbCancel);
        // Moving down to the older act asks with only OK and Cancel. The question names the later
        // act as the reason its counted stock no longer holds.
        QTest::keyClick(window->Combo1, Qt::Key_Down);
        ASSERT_EQ(script.shown().size(), 1u);
        EXPECT_EQ(script.last().prompt, question);
        EXPECT_EQ(script.last().title, QStringLiteral("НЕЗАКОНЧЕННЫЙ АКТ ПЕРЕДАЧИ"));
    }
    // Cancel only shows the old act; it cannot be applied and its table stays.
    EXPECT_FALSE(window->FormingDocument);
    EXPECT_FALSE(window->Command2->isEnabled());
    EXPECT_TRUE(db.tableExists(number));
    {
        MsgBoxScript script;
        // Moving up and back down selects the old act again, which asks again; this time OK
        // cancels it.
        QTest::keyClick(window->Combo1, Qt::Key_Up);
        script.expect(vbOK);
        QTest::keyClick(window->Combo1, Qt::Key_Down);
        EXPECT_EQ(script.pending(), 0);
    }
    // Only the old act's table and list entry go. Stock and journal are compared with their
    // snapshots to show nothing was booked back.
    EXPECT_FALSE(db.tableExists(number));
    EXPECT_EQ(rows(db, QStringLiteral("smena")).size(), 1);
    EXPECT_EQ(window->Combo1->ListCount(), 1);
    EXPECT_EQ(stock(db), stockBefore);
    EXPECT_EQ(rows(db, QStringLiteral("tekotchet")), journalBefore);
    // The applied act's shift report is not this test's business: leave the program without it.
    db.execute(QStringLiteral("DELETE FROM tekotchet"));
}

// Unloading the window while an act is being formed and a line dialog is open asks first. Cancel
// keeps everything and makes Unload return false.
TEST_F(ShiftWindows, ClosingTheWindowAsksBeforeAbandoningTheAct)
{
    Form9* window = open<Form9>();
    window->Command1_Click();
    window->Command7_Click();
    ASSERT_NE(lineDialog(), nullptr);
    {
        MsgBoxScript script;
        script.expect(vbCancel);
        EXPECT_FALSE(window->Unload());
        EXPECT_EQ(script.last().title, QStringLiteral("ПРЕКРАЩЕНИЕ ОПЕРАЦИИ"));
    }
    EXPECT_TRUE(db.tableExists(QStringLiteral("АП00001")));
    EXPECT_TRUE(Модуль1::TransferActInProgress);
    {
        // OK lets the unload go through: the line dialog closes, and the act's table, its smena
        // row and the module flag are all removed.
        MsgBoxScript script;
        script.expect(vbOK);
        EXPECT_TRUE(window->Unload());
    }
    EXPECT_EQ(lineDialog(), nullptr);
    EXPECT_FALSE(db.tableExists(QStringLiteral("АП00001")));
    EXPECT_TRUE(rows(db, QStringLiteral("smena")).isEmpty());
    EXPECT_FALSE(Модуль1::TransferActInProgress);
}

TEST_F(ShiftWindows, ALineDialogWritesOnlyIntoTheActItWasOpenedFor)
{
    Form9* window = open<Form9>();
    window->Command1_Click();
    window->Command7_Click();
    ASSERT_NE(lineDialog(), nullptr);
    // Cancelling the act closes its dialog.
    window->Command3_Click();
    // Cancelling with Command3 closes the open line dialog along with the act.
    EXPECT_EQ(lineDialog(), nullptr);

    window->Command1_Click();
    const QString number = window->Label1->Caption();
    window->Command7_Click();
    Form10* dialog = lineDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->Text1->setText(QStringLiteral("ЧАЙ"));
    dialog->Combo2->setText(kVegetables);
    dialog->Combo1->setText(QStringLiteral("кг"));
    dialog->Text3->setText(QStringLiteral("10"));
    dialog->Text4->setText(QStringLiteral("1"));
    // The act is cancelled behind the dialog's back: its line goes nowhere.
    shift::cancelTransferAct(db, number);
    {
        // The dialog's add is refused with the act-gone message instead of writing a line, and no
        // table for the number is created again.
        MsgBoxScript script;
        script.expect(vbOK);
        dialog->Command4_Click();
        EXPECT_EQ(script.last().prompt, shift::actGoneRefusal().text);
    }
    EXPECT_FALSE(db.tableExists(number));
    // The window was not told of the library-side cancel, so the test clears its forming flag and
    // the module flag itself.
    window->FormingDocument = false;
    Модуль1::TransferActInProgress = false;
}

TEST_F(ShiftWindows, APrintRequestRecordsTheReportShown)
{
    // The print routine for the shift goods report is replaced by one that records the document
    // number it was given. The journal row gives the open shift something to print.
    ScopedPrinters printers;
    QStringList printed;
    ScopedRoutine routine(DocumentKeys::ShiftGoodsReport, [&](PrintJob& job) {
        printed << job.inputs().documentNumber;
        job.JobSetup({ .fontSize = 10 });
        job.EndDoc();
    });
    db.execute(QStringLiteral("INSERT INTO tekotchet (name, date, vnum, summa, option) VALUES "
                              "('НАКЛАДНАЯ', '2026-03-01', '17', 100000, 'приход')"));
    Form21* reports = open<Form21>();
    // Without a responsible person the print request opens no printer dialog.
    reports->Command2_Click(); // no person: nothing
    EXPECT_EQ(Forms::find<Form4>(), nullptr);
    reports->Combo2->setText(kIvanov);
    reports->Command2_Click();
    Form4* dialog = Forms::find<Form4>();
    ASSERT_NE(dialog, nullptr);
    dialog->List1->setListIndex(0);
    // The current shift prints under the combo's text and the person, separated by a newline.
    dialog->Command1_Click();
    EXPECT_EQ(printed, QStringList { QStringLiteral("ТЕКУЩАЯ СМЕНА\nИВАНОВ И.И.") });

    // A close between the request and the print refuses it.
    reports->Command2_Click();
    // Command1 on the report window closes the shift between the request and the print. The
    // pending print is then refused with a box and nothing more is recorded.
    dialog = Forms::find<Form4>();
    dialog->List1->setListIndex(0);
    reports->Command1_Click();
    {
        MsgBoxScript script;
        script.expect(vbOK);
        dialog->Command1_Click();
    }
    EXPECT_EQ(printed.size(), 1);
    // The stored report prints under its number.
    reports->Command2_Click();
    // A new request now prints the stored report under its number ТО00001.
    dialog = Forms::find<Form4>();
    dialog->List1->setListIndex(0);
    dialog->Command1_Click();
    EXPECT_EQ(printed.last(), QStringLiteral("ТО00001\nИВАНОВ И.И."));
}

}
