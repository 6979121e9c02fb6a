// The main window, the staff and organisation window, help and the about box.

#include "window_testing.h"
#include "app/databases.h"

#include "app/chelp.h"
#include "app/form1.h"
#include "app/form2.h"
#include "app/form22.h"
#include "app/modules.h"
#include "app/startup.h"
#include "invoices/form17.h"
#include "invoices/form7.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/shell.h"
#include "print/form4.h"
#include "store/recordset.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStyle>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace window_testing;

namespace {

// These are the six in-progress flags that TearDown resets, so a document left in progress by one
// test cannot refuse the exit in the next.
bool* const documentFlags[] = {
    &Модуль1::IncomingInvoiceInProgress, &Модуль1::OutgoingInvoiceInProgress, &Модуль1::WithdrawalSheetInProgress,
    &Модуль1::TechCardInProgress,        &Модуль1::MenuPlanInProgress,        &Модуль1::TransferActInProgress,
};

// Inserts one lot into sklad, storing unit in ei, grams in em, unitPrice in ec, kilogramPrice in
// kc, onHand in kk and group in kat. It returns the new row's id. Both prices go through
// Money::parse and are dereferenced, so only literals that parse may be passed.
std::int64_t addLot(const QString& name, const QString& unit, const QString& grams, const char* unitPrice,
                    const char* kilogramPrice, const QString& onHand, const QString& group)
{
    Database& db = mainDatabase();
    db.execute(QStringLiteral("INSERT INTO sklad (name, ei, em, ec, kc, kk, kat) VALUES (?, ?, ?, ?, ?, ?, ?)"),
               {name, unit, grams, *Money::parse(QString::fromLatin1(unitPrice)),
                *Money::parse(QString::fromLatin1(kilogramPrice)), onHand, group});
    return db.lastInsertId();
}

// The table name is spliced into the SQL with arg, because a table cannot be a bound parameter.
// The tests pass only prihod and rashod. The document is always НАКЛАДНАЯ, and number goes into
// both num and vnum.
void addMovement(const QString& table, Date date, const QString& number, const QString& name, const QString& quantity)
{
    mainDatabase().execute(
        QStringLiteral("INSERT INTO %1 (date, doc, num, name, kol, vnum) VALUES (?, ?, ?, ?, ?, ?)").arg(table),
        {date, QStringLiteral("НАКЛАДНАЯ"), number, name, quantity, number});
}

// Books one tekotchet row for today with a fixed vnum and 100 rubles. The name and option decide
// whether TransferActAwaitsReport holds, as the transfer act test shows.
void bookJournal(const QString& name, const QString& option)
{
    mainDatabase().execute(
        QStringLiteral("INSERT INTO tekotchet (name, date, vnum, summa, option) VALUES (?, ?, ?, ?, ?)"),
        {name, Date::today(), QStringLiteral("АП00001"), Money::fromRubles(100), option});
}

// Reads one grid column, top row first; an empty grid gives an empty list.
QStringList column(DataGrid* grid, int col)
{
    QStringList texts;
    for (int row = 0; row < grid->RowCount(); ++row)
        texts << grid->text(row, col);
    return texts;
}

// Every test starts the program's files anew, as at a first start.
class ShellTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Recreates the program's files as at a first start. The organisation globals are cleared
        // as well, because they outlive the windows and tests set them.
        firstStart();
        Модуль2::OrgName.clear();
        Модуль2::DeptName.clear();
    }
    // Clears what could refuse an exit, unloads every window and runs the pending deletions, then
    // removes the program's files. The journal is emptied before that removal, while the database
    // is still in place.
    void TearDown() override
    {
        for (bool* flag : documentFlags)
            *flag = false;
        mainDatabase().execute(QStringLiteral("DELETE FROM tekotchet"));
        Forms::unloadAll();
        processDeletes();
        removeProgramFiles();
    }
    static void setOrganisation(const QString& org, const QString& dept)
    {
        // The UPDATE has no WHERE, so every row of r1 is changed. The saved organisation test
        // shows r1 keeps a single row.
        settingsDatabase().execute(QStringLiteral("UPDATE r1 SET org=?, podr=?"), {org, dept});
    }
};

}

TEST_F(ShellTest, LoadShowsTheWholeStockThePersonAndTheOrganisation)
{
    addLot(QStringLiteral("СОЛЬ"), QStringLiteral("кг"), {}, "12", "12", QStringLiteral("5"),
           QStringLiteral("СЫПУЧИЕ ПРОДУКТЫ"));
    addLot(QStringLiteral("ГОРОШЕК"), QStringLiteral("бан"), QStringLiteral("400"), "45.5", "113.75",
           QStringLiteral("2.4"), QStringLiteral("ОВОЩИ И ФРУКТЫ"));
    addLot(QStringLiteral("ГОРОШЕК"), QStringLiteral("бан"), QStringLiteral("400"), "50", "125", QStringLiteral("0.8"),
           QStringLiteral("ОВОЩИ И ФРУКТЫ"));
    addLot(QStringLiteral("акрихин"), QStringLiteral("шт"), {}, "1", "1", QStringLiteral("3"), QStringLiteral("ПРОЧЕЕ"));
    Database& db = mainDatabase();
    // Two shift rows are inserted; the main window's person label must show the one inserted last,
    // СИДОРОВ С.С.
    for (const char* person : {"ПЕТРОВ П.П.", "СИДОРОВ С.С."})
        db.execute(QStringLiteral("INSERT INTO smena (date, vnum, sdal, prin) VALUES (?, ?, ?, ?)"),
                   {Date::today(), QStringLiteral("АП00001"), QStringLiteral("-"), QString::fromUtf8(person)});
    setOrganisation(QStringLiteral("ООО \"СТОЛОВАЯ\""), QStringLiteral("КУХНЯ"));

    Form1* main = Forms::get<Form1>();
    EXPECT_EQ(main->Label7->Caption(), QStringLiteral("СИДОРОВ С.С."));
    EXPECT_EQ(main->Label4->Caption(), QStringLiteral("ООО \"СТОЛОВАЯ\""));
    EXPECT_EQ(main->Label5->Caption(), QStringLiteral("КУХНЯ"));
    EXPECT_EQ(Модуль2::OrgName, QStringLiteral("ООО \"СТОЛОВАЯ\""));
    EXPECT_EQ(main->Label18->Caption(), QStringLiteral("\""));
    // The window opens on the group ВСЕ ПРОДУКТЫ, which lists lots of every group.
    EXPECT_EQ(main->Combo1->Text(), QStringLiteral("ВСЕ ПРОДУКТЫ"));
    // Every lot, whatever its group, in name order; lots of one product side by side.
    EXPECT_EQ(column(main->DataGrid1, 1),
              QStringList({QStringLiteral("акрихин"), QStringLiteral("ГОРОШЕК"), QStringLiteral("ГОРОШЕК"),
                           QStringLiteral("СОЛЬ")}));
    // For all products, price column 5 has the caption "цена " and column 3 has width 0. The
    // on-hand quantity of СОЛЬ, 5, shows in column 6.
    EXPECT_EQ(main->DataGrid1->Columns(5).Caption(), QStringLiteral("цена "));
    EXPECT_EQ(main->DataGrid1->Columns(3).Width(), 0);
    EXPECT_EQ(main->DataGrid1->text(rowOf(main->DataGrid1, QStringLiteral("СОЛЬ")), 6), QStringLiteral("5"));
}

TEST_F(ShellTest, EmptySettingsAndNoActLeaveTheLabelsEmpty)
{
    Form1* main = Forms::get<Form1>();
    EXPECT_EQ(main->Label7->Caption(), QString());
    EXPECT_EQ(main->Label4->Caption(), QString());
    // With nothing stored, the grid is empty but keeps its column captions.
    EXPECT_EQ(main->DataGrid1->RowCount(), 0);
    EXPECT_EQ(main->DataGrid1->Columns(1).Caption(), QStringLiteral("наименование"));
}

TEST_F(ShellTest, ReloadSignalKeepsTheChosenGroup)
{
    const QString pieces = QStringLiteral("ШТУЧНЫЕ ТОВАРЫ");
    addLot(QStringLiteral("ЯЙЦО"), QStringLiteral("шт"), {}, "9", "9", QStringLiteral("30"), pieces);
    addLot(QStringLiteral("СОЛЬ"), QStringLiteral("кг"), {}, "12", "12", QStringLiteral("5"),
           QStringLiteral("СЫПУЧИЕ ПРОДУКТЫ"));
    Form1* main = Forms::get<Form1>();
    // Index 6 selects ШТУЧНЫЕ ТОВАРЫ, as the later Text check confirms. Only ЯЙЦО belongs to it,
    // and the price caption switches to the per-kg(piece) wording.
    main->Combo1->setListIndex(6);
    EXPECT_EQ(column(main->DataGrid1, 1), QStringList({QStringLiteral("ЯЙЦО")}));
    EXPECT_EQ(main->DataGrid1->Columns(5).Caption(), QStringLiteral("цена за кг(шт)"));

    addLot(QStringLiteral("БАТОН"), QStringLiteral("шт"), {}, "40", "40", QStringLiteral("10"), pieces);
    addLot(QStringLiteral("ГРЕЧКА"), QStringLiteral("кг"), {}, "90", "90", QStringLiteral("7"),
           QStringLiteral("СЫПУЧИЕ ПРОДУКТЫ"));
    // Label17 is cleared first, so that setting it to "2" always changes its caption. After that,
    // the grid holds the new БАТОН lot in name order before ЯЙЦО, and leaves out ГРЕЧКА from
    // another group.
    main->Label17->setCaption(QString());
    main->Label17->setCaption(QStringLiteral("2"));
    EXPECT_EQ(main->Combo1->Text(), pieces);
    EXPECT_EQ(column(main->DataGrid1, 1), QStringList({QStringLiteral("БАТОН"), QStringLiteral("ЯЙЦО")}));
}

TEST_F(ShellTest, PickedLotShowsItsCardAndHistoryNewestFirst)
{
    // The name holds both a double and a single quote, so every lookup by name must survive
    // quoting.
    const QString name = QStringLiteral("ГОРОШЕК \"O'KEY\"");
    addLot(name, QStringLiteral("бан"), QStringLiteral("400"), "45.5", "113.75", QStringLiteral("2.4"),
           QStringLiteral("ОВОЩИ И ФРУКТЫ"));
    addMovement(QStringLiteral("prihod"), Date::fromYmd(2024, 3, 1), QStringLiteral("17"), name, QStringLiteral("4"));
    addMovement(QStringLiteral("prihod"), Date::fromYmd(2024, 3, 5), QStringLiteral("21"), name, QStringLiteral("2"));
    // This СОЛЬ receipt, dated the 9th, must not show in the history of ГОРОШЕК.
    addMovement(QStringLiteral("prihod"), Date::fromYmd(2024, 3, 9), QStringLiteral("5"), QStringLiteral("СОЛЬ"),
                QStringLiteral("1"));
    const QString salt = QStringLiteral("СОЛЬ");
    addLot(salt, QStringLiteral("кг"), {}, "12", "12", QStringLiteral("5"), QStringLiteral("СЫПУЧИЕ ПРОДУКТЫ"));

    Form1* main = Forms::get<Form1>();
    main->DataGrid1->pickRow(rowOf(main->DataGrid1, name));
    // Label10 shows the name followed by three spaces and 1/400, built from em 400. Label15 shows
    // 6, the sum of the two receipts 4 and 2.
    EXPECT_EQ(main->Label10->Caption(), name + QStringLiteral("   1/400"));
    EXPECT_EQ(main->Label14->Caption(), QStringLiteral("0,4"));
    EXPECT_EQ(main->Label15->Caption(), QStringLiteral("6 (бан)"));
    EXPECT_EQ(main->Label16->Caption(), QStringLiteral("2,4")); // kept as 2.4
    // The receipts are newest first: 05.03 above 01.03, with their quantities 2 and 4 in the same
    // order.
    EXPECT_EQ(column(main->DataGrid2, 1), QStringList({QStringLiteral("05.03.2024"), QStringLiteral("01.03.2024")}));
    EXPECT_EQ(column(main->DataGrid2, 5), QStringList({QStringLiteral("2"), QStringLiteral("4")}));
    EXPECT_TRUE(main->DataGrid2->isEnabled());
    EXPECT_EQ(main->DataGrid2->Columns(3).Caption(), QStringLiteral("№ док-та"));
    EXPECT_EQ(main->DataGrid2->Columns(6).Caption(), QStringLiteral("vnum"));
    // The day stands whole in its 900-twip column, not cut short by an ellipsis.
    const int margin = main->DataGrid2->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, main->DataGrid2) + 1;
    EXPECT_LE(main->DataGrid2->fontMetrics().horizontalAdvance(QStringLiteral("05.03.2024")) + 2 * margin,
              main->DataGrid2->columnWidth(1) - 1);
    // There are no issues yet, so the issues grid is empty but stays enabled.
    EXPECT_EQ(main->DataGrid3->RowCount(), 0);
    EXPECT_TRUE(main->DataGrid3->isEnabled());

    // A product with issues only: the receipts grid is disabled, the issues grid shows them.
    addMovement(QStringLiteral("rashod"), Date::fromYmd(2024, 3, 10), QStringLiteral("РН00001"), salt,
                QStringLiteral("0.5"));
    // The receipts of СОЛЬ are deleted after its issue is added, so the product has issues only.
    mainDatabase().execute(QStringLiteral("DELETE FROM prihod WHERE name=?"), {salt});
    main->DataGrid1->pickRow(rowOf(main->DataGrid1, salt));
    // With an empty em, the caption is the bare name and Label12 is empty.
    EXPECT_EQ(main->Label10->Caption(), salt);
    EXPECT_EQ(main->Label12->Caption(), QString());
    EXPECT_EQ(main->DataGrid2->RowCount(), 0);
    EXPECT_FALSE(main->DataGrid2->isEnabled());
    EXPECT_EQ(column(main->DataGrid3, 3), QStringList({QStringLiteral("РН00001")}));
    EXPECT_EQ(column(main->DataGrid3, 5), QStringList({QStringLiteral("0,5")})); // kept as 0.5
}

TEST_F(ShellTest, ClockShowsTheTimeAndBlinksTheColon)
{
    Form1* main = Forms::get<Form1>();
    // Each tick toggles label 6 between ":" and empty, starting with ":" on the first tick of a
    // fresh window. Label 0 shows today's date.
    main->Timer1_Timer();
    EXPECT_EQ(main->Label6[6]->Caption(), QStringLiteral(":"));
    EXPECT_EQ(main->Label6[0]->Caption(), QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
    EXPECT_EQ(main->Label6[7]->Caption().size(), 2);
    main->Timer1_Timer();
    EXPECT_EQ(main->Label6[6]->Caption(), QString());
    main->Timer1_Timer();
    EXPECT_EQ(main->Label6[6]->Caption(), QStringLiteral(":"));
}

// Only an АКТ ПЕРЕДАЧИ booked with the option расход counts. The same act booked as приход does
// not, and neither does another document booked as расход.
TEST_F(ShellTest, TransferActBlocksOnlyWhileBookedAsIssue)
{
    EXPECT_FALSE(Модуль3::TransferActAwaitsReport());
    bookJournal(QStringLiteral("АКТ ПЕРЕДАЧИ"), QStringLiteral("приход"));
    bookJournal(QStringLiteral("НАКЛАДНАЯ"), QStringLiteral("расход"));
    EXPECT_FALSE(Модуль3::TransferActAwaitsReport());
    bookJournal(QStringLiteral("АКТ ПЕРЕДАЧИ"), QStringLiteral("расход"));
    EXPECT_TRUE(Модуль3::TransferActAwaitsReport());
}

TEST_F(ShellTest, RefusedExitKeepsTheMainWindowBothWays)
{
    Form1* main = Forms::get<Form1>();
    // The unfinished menu plan and a booked transfer act are both present at once.
    Модуль1::MenuPlanInProgress = true;
    bookJournal(QStringLiteral("АКТ ПЕРЕДАЧИ"), QStringLiteral("расход"));
    {
        MsgBoxScript boxes;
        boxes.expect(vbOK).expect(vbOK);
        // Both the menu item and close() are refused. Two boxes are shown in all: the first about
        // the unfinished menu plan, the second titled ОТМЕНА ВЫХОДА.
        main->mnuEXIT_Click();
        EXPECT_FALSE(main->close());
        ASSERT_EQ(boxes.shown().size(), 2u);
        EXPECT_EQ(boxes.shown()[0].prompt, QStringLiteral("Необходимо закончить оформление плана-меню"));
        EXPECT_EQ(boxes.shown()[1].title, QStringLiteral("ОТМЕНА ВЫХОДА"));
        EXPECT_EQ(boxes.last().icon, vbExclamation);
    }
    EXPECT_EQ(Forms::find<Form1>(), main);

    // With the plan flag cleared, the booked transfer act alone refuses the exit, with its own
    // box.
    Модуль1::MenuPlanInProgress = false;
    {
        MsgBoxScript boxes;
        boxes.expect(vbOK);
        main->mnuEXIT_Click();
        EXPECT_EQ(boxes.last().prompt, QStringLiteral("Необходимо создать отчет, так как был сформирован акт передачи"));
        EXPECT_EQ(boxes.last().title, QStringLiteral("НЕВЕРНЫЕ ДЕЙСТВИЯ ПОЛЬЗОВАТЕЛЯ"));
    }
    EXPECT_EQ(Forms::find<Form1>(), main);
}

TEST_F(ShellTest, ExitUnloadsEveryWindowMainWindowFirst)
{
    QStringList unloaded;
    // Records each window's class name when it is destroyed. Each capture copies the name, so it
    // is still valid when the signal fires.
    const auto watch = [&unloaded](Form* form) {
        const QString name = QString::fromLatin1(form->metaObject()->className());
        QObject::connect(form, &QObject::destroyed, [&unloaded, name] { unloaded << name; });
    };
    watch(Forms::get<Form22>());
    watch(Forms::get<Form2>());
    Form1* main = Forms::get<Form1>();
    watch(main);

    main->mnuEXIT_Click();
    // The windows leave the loaded list at once, but they are destroyed only when the pending
    // deletions run. The main window was opened last, yet it is destroyed first.
    EXPECT_TRUE(Forms::loaded().empty());
    processDeletes();
    EXPECT_EQ(unloaded, QStringList({QStringLiteral("Form1"), QStringLiteral("Form2"), QStringLiteral("Form22")}));
}

TEST_F(ShellTest, ClosingTheMainWindowEndsLikeTheExitItem)
{
    Forms::get<Form22>();
    // Closing the main window, like the exit item, unloads every other window too.
    Forms::get<Form1>()->close();
    EXPECT_TRUE(Forms::loaded().empty());
}

TEST_F(ShellTest, StaffAddChecksTheBoxesAndAppendsTheNewPersonLast)
{
    Form2* staff = Forms::get<Form2>();
    {
        MsgBoxScript boxes;
        boxes.expect(vbOK);
        // The boxes are checked in a fixed order: name, then position, then number. Each refusal
        // keeps the text already typed.
        staff->Command2_Click();
        EXPECT_EQ(boxes.last().prompt, QStringLiteral("Введите Фамилию и инициалы"));
        EXPECT_EQ(boxes.last().title, QStringLiteral("НЕПОЛНЫЕ ДАННЫЕ"));
        staff->Text1->setText(QStringLiteral("ЯКОВЛЕВ Я.Я."));
        boxes.expect(vbOK);
        staff->Command2_Click();
        EXPECT_EQ(boxes.last().prompt, QStringLiteral("Введите должность"));
        staff->Text2->setText(QStringLiteral("ПОВАР"));
        boxes.expect(vbOK);
        staff->Command2_Click();
        EXPECT_EQ(boxes.last().prompt, QStringLiteral("Введите табельный номер или знак 'тире'"));
        EXPECT_EQ(staff->Text1->Text(), QStringLiteral("ЯКОВЛЕВ Я.Я."));
    }
    // A dash is accepted as the number.
    staff->Text3->setText(QStringLiteral("-"));
    staff->Command2_Click();
    staff->Text1->setText(QStringLiteral("АНДРЕЕВ А.А."));
    staff->Text2->setText(QStringLiteral("КЛАДОВЩИК"));
    staff->Text3->setText(QStringLiteral("17"));
    // After a save, the name box is cleared. АНДРЕЕВ lands at index 1 although it sorts first by
    // name, because a new person is appended last.
    staff->Command2_Click();
    EXPECT_EQ(staff->Text1->Text(), QString());
    ASSERT_EQ(staff->List1->ListCount(), 2);
    EXPECT_EQ(staff->List1->List(1), QStringLiteral("АНДРЕЕВ А.А."));

    Recordset rows = mainDatabase().openRecordset(QStringLiteral("SELECT * FROM personal WHERE name=?"),
                                                      {QStringLiteral("ЯКОВЛЕВ Я.Я.")});
    EXPECT_EQ(rows.text(QStringLiteral("dol")), QStringLiteral("ПОВАР"));
    EXPECT_EQ(rows.text(QStringLiteral("tn")), QStringLiteral("-"));

    // The box takes no more than its field keeps; a pasted control character, which the field
    // would cut the name at, is refused with a message naming the box, and nothing is lost.
    const QString pasted = QStringLiteral("ЖУКОВ") + QChar(u'\t') + QStringLiteral("Ж.Ж.");
    // The tab is pasted into the name field along with the rest of the name.
    staff->Text1->setText(pasted);
    staff->Text2->setText(QStringLiteral("ПОВАР"));
    staff->Text3->setText(QStringLiteral("1"));
    {
        MsgBoxScript boxes;
        boxes.expect(vbOK);
        staff->Command2_Click();
        EXPECT_EQ(boxes.last().prompt,
                  QStringLiteral("Поле \"Фамилия, И.О.\" содержит недопустимый знак (перевод строки, табуляцию или "
                                 "другой управляющий символ) !\r\nУдалите его и повторите ввод."));
    }
    // After the refusal, the pasted text is still in the box, and the list keeps its two people.
    EXPECT_EQ(staff->Text1->Text(), pasted);
    EXPECT_EQ(staff->List1->ListCount(), 2);
}

TEST_F(ShellTest, StaffDeleteRemovesThePickedRowOnly)
{
    Database& db = mainDatabase();
    // Two rows share the name ИВАНОВ И.И. and differ only in position.
    for (const char* position : {"ПОВАР", "КЛАДОВЩИК"})
        db.execute(QStringLiteral("INSERT INTO personal (name, dol, tn) VALUES (?, ?, ?)"),
                   {QStringLiteral("ИВАНОВ И.И."), QString::fromUtf8(position), QStringLiteral("-")});
    db.execute(QStringLiteral("INSERT INTO personal (name, dol, tn) VALUES (?, ?, ?)"),
               {QStringLiteral("БОРИСОВ Б.Б."), QStringLiteral("ПОВАР"), QStringLiteral("3")});

    Form2* staff = Forms::get<Form2>();
    ASSERT_EQ(staff->List1->ListCount(), 3);
    // The list shows БОРИСОВ first, although that row was inserted last.
    EXPECT_EQ(staff->List1->List(0), QStringLiteral("БОРИСОВ Б.Б."));
    staff->Command1_Click();  // nothing picked: nothing goes
    EXPECT_EQ(db.openRecordset(QStringLiteral("SELECT * FROM personal")).RecordCount(), 3);

    // Deleting the entry at index 1 removes a single ИВАНОВ row and leaves the other.
    staff->List1->setListIndex(1);
    staff->Command1_Click();
    EXPECT_EQ(db.openRecordset(QStringLiteral("SELECT * FROM personal WHERE name=?"), {QStringLiteral("ИВАНОВ И.И.")})
                  .RecordCount(),
              1);
    EXPECT_EQ(staff->List1->ListCount(), 2);
}

TEST_F(ShellTest, SavedOrganisationShowsAtOnceAndAtTheNextStart)
{
    Form1* main = Forms::get<Form1>();
    Form2* settings = Forms::get<Form2>();
    settings->Text4->setText(QStringLiteral("ООО \"ВЕСНА\""));
    {
        MsgBoxScript boxes;
        boxes.expect(vbOK);
        // Saving needs both fields; with only the organisation filled, nothing is saved.
        settings->Command4_Click();
        EXPECT_EQ(boxes.last().prompt, QStringLiteral("Для изменения заполните поля !"));
    }
    EXPECT_EQ(Модуль2::OrgName, QString());

    settings->Text5->setText(QStringLiteral("БУФЕТ"));
    settings->Command4_Click();
    // Once both fields are filled, the globals and the main window's labels change at once.
    EXPECT_EQ(Модуль2::OrgName, QStringLiteral("ООО \"ВЕСНА\""));
    EXPECT_EQ(Модуль2::DeptName, QStringLiteral("БУФЕТ"));
    EXPECT_EQ(main->Label4->Caption(), QStringLiteral("ООО \"ВЕСНА\""));
    EXPECT_EQ(main->Label5->Caption(), QStringLiteral("БУФЕТ"));

    Forms::unloadAll();
    processDeletes();
    // The globals are cleared after the unload, so the reopened windows must have read the names
    // back from r1.
    Модуль2::OrgName.clear();
    Модуль2::DeptName.clear();
    EXPECT_EQ(Forms::get<Form1>()->Label4->Caption(), QStringLiteral("ООО \"ВЕСНА\""));
    EXPECT_EQ(Forms::get<Form2>()->Text5->Text(), QStringLiteral("БУФЕТ"));
    // Saving updates r1 in place rather than adding a row.
    EXPECT_EQ(settingsDatabase().openRecordset(QStringLiteral("SELECT * FROM r1")).RecordCount(), 1);
}

TEST_F(ShellTest, WipeAsksFirstAndCancelLeavesEverything)
{
    addLot(QStringLiteral("СОЛЬ"), QStringLiteral("кг"), {}, "12", "12", QStringLiteral("5"),
           QStringLiteral("СЫПУЧИЕ ПРОДУКТЫ"));
    Form2* settings = Forms::get<Form2>();
    // The recorder notes the programs, files and addresses handed to the desktop instead of
    // starting them.
    ShellRecorder shell;
    {
        MsgBoxScript boxes;
        // Answering Cancel to the question starts nothing and leaves the stock table as it was.
        boxes.expect(vbCancel);
        settings->Command5_Click();
        EXPECT_EQ(boxes.last().icon, vbQuestion);
        EXPECT_EQ(boxes.last().buttons, vbOKCancel);
    }
    EXPECT_TRUE(shell.programs.isEmpty());
    EXPECT_EQ(mainDatabase().openRecordset(QStringLiteral("SELECT * FROM sklad")).RecordCount(), 1);

    // The companion cannot be started: the user is told and the program goes on.
    shell.succeeds = false;
    {
        MsgBoxScript boxes;
        boxes.expect(vbOK).expect(vbOK);
        settings->Command5_Click();
        EXPECT_EQ(boxes.last().icon, vbExclamation);
    }
    EXPECT_EQ(Forms::find<Form2>(), settings);

    shell.succeeds = true;
    MsgBoxScript boxes;
    boxes.expect(vbOK);
    // A successful start ends the program; the recorder does this by throwing ProgramEnded, so the
    // test catches it. The last program started is Mirvash in the program folder.
    EXPECT_THROW(settings->Command5_Click(), ShellRecorder::ProgramEnded);
    ASSERT_EQ(shell.programs.size(), 2);
    EXPECT_EQ(shell.programs.last(), QDir(Paths::programFolder()).filePath(QStringLiteral("Mirvash")));
}

TEST(Help, OpensTheFileWithTheDesktopViewerOrSaysItIsMissing)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("Tarvela.chm"));
    ShellRecorder shell;
    {
        MsgBoxScript boxes;
        boxes.expect(vbOK);
        // The file does not exist yet, so a box naming it is shown and nothing reaches the
        // desktop.
        CHelp().Show(file);
        EXPECT_TRUE(boxes.last().prompt.contains(QStringLiteral("Tarvela.chm")));
    }
    EXPECT_TRUE(shell.files.isEmpty());

    QFile help(file);
    // An empty file is enough for the file to be handed to the desktop viewer by its full path.
    ASSERT_TRUE(help.open(QIODevice::WriteOnly));
    help.close();
    CHelp().Show(file);
    EXPECT_EQ(shell.files, QStringList({file}));
}

TEST(ShellOpen, HandsTheAddressToTheDesktop)
{
    ShellRecorder shell;
    // The address reaches the desktop unchanged.
    Модуль3::ShellOpen(QStringLiteral("mailto:help@example.org"));
    EXPECT_EQ(shell.addresses, QStringList({QStringLiteral("mailto:help@example.org")}));
}

TEST(AboutBox, SlidesInThenScrollsItsLinesUp)
{
    Form22* about = Forms::get<Form22>();
    // The about box opens at Left -7155 with Label1 at 3220. Only Timer2 runs, every 16 ms.
    EXPECT_EQ(about->Left(), -7155);
    EXPECT_EQ(about->LabelTop(about->Label1), 3220);
    EXPECT_TRUE(about->Timer2->Enabled());
    EXPECT_FALSE(about->Timer1->Enabled());
    EXPECT_EQ(about->Timer2->Interval(), 16);

    // After 286 ticks Timer1 is still off. The 287th tick sets Left to 20 and starts Timer1; the
    // 288th sets it to 45 and stops Timer2.
    for (int tick = 1; tick <= 286; ++tick)
        about->Timer2_Timer();
    EXPECT_FALSE(about->Timer1->Enabled());
    about->Timer2_Timer();
    EXPECT_EQ(about->Left(), 20);
    EXPECT_TRUE(about->Timer1->Enabled());
    EXPECT_TRUE(about->Timer2->Enabled());
    about->Timer2_Timer();
    EXPECT_EQ(about->Left(), 45);
    EXPECT_FALSE(about->Timer2->Enabled());

    int ticks = 0;
    // The cap of 1000 ticks ends the loop if Timer1 never turns itself off.
    while (about->Timer1->Enabled() && ticks < 1000) {
        about->Timer1_Timer();
        ++ticks;
    }
    // Timer1 stops itself after 156 ticks, by which point Label1 has moved from 3220 to 100.
    EXPECT_EQ(ticks, 156);
    EXPECT_EQ(about->LabelTop(about->Label1), 100);
    EXPECT_EQ(about->LabelTop(about->Label13), 2380);

    // Hovering over Label12 turns it white at size 16; moving over the window turns it back to
    // green at size 14.
    about->Label12_MouseMove();
    EXPECT_EQ(about->Label12->palette().color(QPalette::WindowText), QColor(255, 255, 255));
    EXPECT_EQ(about->Label12->font().pointSizeF(), 16);
    about->Form_MouseMove();
    EXPECT_EQ(about->Label12->palette().color(QPalette::WindowText), QColor(0, 255, 0));
    EXPECT_EQ(about->Label12->font().pointSizeF(), 14);

    about->Unload();
    processDeletes();
}

TEST_F(ShellTest, StartRefusesAMainDatabaseItCannotOpen)
{
    // A first call creates the databases; then the main database is replaced by a file of plain
    // text.
    EXPECT_TRUE(PrepareDatabases());
    QFile::remove(Paths::mainDatabasePath());
    QFile foreign(Paths::mainDatabasePath());
    ASSERT_TRUE(foreign.open(QIODevice::WriteOnly));
    foreign.write("not a storeroom");
    foreign.close();
    {
        MsgBoxScript boxes;
        boxes.expect(vbOK);
        EXPECT_FALSE(PrepareDatabases());
        EXPECT_TRUE(boxes.last().prompt.contains(Paths::mainDatabasePath()));
        EXPECT_EQ(boxes.last().icon, vbCritical);
    }
    // The file is still 15 bytes, the length of "not a storeroom", so the refused file is left as
    // written. Once it is removed, the start succeeds again.
    EXPECT_EQ(QFileInfo(Paths::mainDatabasePath()).size(), 15);
    QFile::remove(Paths::mainDatabasePath());
    EXPECT_TRUE(PrepareDatabases());
}

TEST_F(ShellTest, BlankFromTheMenuWritesItsKeyIntoThePrintDialog)
{
    Form1* main = Forms::get<Form1>();
    // Each menu item writes its own key into the print dialog, which the caption check shows.
    main->mnuTOT_Click();
    Form4* dialog = Forms::find<Form4>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Label1->Caption(), QStringLiteral("Товарный отчет"));
    // Chosen again while the dialog is open: the key written last is the one printed.
    main->mnuPered_Click();
    // Choosing another blank reuses the open dialog rather than opening a second one.
    EXPECT_EQ(Forms::find<Form4>(), dialog);
    EXPECT_EQ(dialog->Label1->Caption(),
              QStringLiteral("Акт о передаче товаров и тары при смене материально ответственного лица"));
    main->mnuOst_Click();
    EXPECT_EQ(dialog->Label1->Caption(), QStringLiteral("Сличительная ведомость"));
}

TEST_F(ShellTest, RefusedExitOpensTheWindowOfTheUnfinishedDocument)
{
    Form1* main = Forms::get<Form1>();
    // With an outgoing invoice in progress, the refused exit opens Form17, the window of that
    // invoice, and not Form7.
    Модуль1::OutgoingInvoiceInProgress = true;
    {
        MsgBoxScript boxes;
        boxes.expect(vbOK);
        main->mnuEXIT_Click();
        EXPECT_EQ(boxes.last().prompt, QStringLiteral("Необходимо закончить оформление накладной"));
    }
    EXPECT_NE(Forms::find<Form17>(), nullptr);
    EXPECT_EQ(Forms::find<Form7>(), nullptr);
    EXPECT_EQ(Forms::find<Form1>(), main);
    Модуль1::OutgoingInvoiceInProgress = false;

    // The menu opens the invoice windows; both leave with the program.
    main->mnuPNAKL_Click();
    EXPECT_NE(Forms::find<Form7>(), nullptr);
    main->mnuEXIT_Click();
    EXPECT_TRUE(Forms::loaded().empty());
}
