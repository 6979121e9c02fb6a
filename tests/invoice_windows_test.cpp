// The invoice windows driven as a user drives them: begin, add lines, post.

#include "invoice_testing.h"
#include "app/databases.h"
#include "window_testing.h"

#include "app/form1.h"
#include "app/modules.h"
#include "invoices/form17.h"
#include "invoices/form18.h"
#include "invoices/form7.h"
#include "invoices/form8.h"
#include "invoices/outgoing_lines.h"
#include "platform/msgbox.h"

#include <gtest/gtest.h>

using namespace invoice_testing;
using namespace window_testing;

namespace {

// Product group typed into the line dialogs; every stock row read back in these tests ends with
// it.
const QString kVegetables = QStringLiteral("ОВОЩИ И ФРУКТЫ");

// gtest builds a new fixture for each test, so every test starts from freshly made program files
// and TearDown removes them before the next one.
class InvoiceWindows : public ::testing::Test {
protected:
    // The program's files as at a first start, with the organisation named.
    static Database startAnew()
    {
        Database& db = firstStart();
        // The organisation set here is what a begun incoming invoice shows in Text4, as the first
        // test checks.
        settingsDatabase().execute(QStringLiteral("UPDATE r1 SET org=?"), { QStringLiteral("ООО СТОЛОВАЯ") });
        return db;
    }
    // A window with an invoice in progress asks before it unloads, as the closing test shows, so
    // begun documents are given up first and the forms then unload without that question; deferred
    // deletes run before the files go.
    void TearDown() override
    {
        giveUpBegunDocuments();
        Forms::unloadAll();
        processDeletes();
        removeProgramFiles();
    }

    // Made once per test, before any window is opened, so the windows read the fresh files.
    Database db = startAnew();
    // Set by open(); the posting tests read its product list to see the new stock there.
    Form1* main = nullptr;

    template <class Window> Window* open()
    {
        // The main window is fetched before the invoice window, so it exists while the invoice
        // window is shown and posts.
        main = Forms::get<Form1>();
        Window* window = Forms::get<Window>();
        window->Show();
        return window;
    }
};

TEST_F(InvoiceWindows, IncomingInvoiceIsBegunFilledAndPosted)
{
    // 12.5 kg of carrots at 60 per kg; the 2.25 kg received below brings this batch to the 14.75
    // checked after posting.
    addBatch(db, QStringLiteral("МОРКОВЬ"), QStringLiteral("кг"), {}, QStringLiteral("60"), QStringLiteral("60"),
        QStringLiteral("12.5"));
    Form7* window = open<Form7>();

    // Beginning gives the first free number, today's date and the organisation, and locks the
    // begin button and the invoice list until the invoice is posted or cancelled.
    window->Command1_Click();
    EXPECT_EQ(window->Label2->Caption(), QStringLiteral("ПН00001"));
    EXPECT_EQ(window->Text2->Text(), Date::today().text());
    EXPECT_EQ(window->Text4->Text(), QStringLiteral("ООО СТОЛОВАЯ"));
    EXPECT_TRUE(Модуль1::IncomingInvoiceInProgress);
    EXPECT_FALSE(window->Command1->isEnabled());
    EXPECT_FALSE(window->Combo2->isEnabled());

    // A batch picked in the stock grid prefills the line dialog.
    window->DataGrid1->pickRow(rowOf(window->DataGrid1, QStringLiteral("МОРКОВЬ")));
    Form8* dialog = Forms::find<Form8>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Text1->Text(), QStringLiteral("МОРКОВЬ"));
    EXPECT_EQ(dialog->Combo1->Text(), QStringLiteral("кг"));
    // The mass per unit stays locked for a line in kilograms; it opens for jars below.
    EXPECT_FALSE(dialog->Text2->isEnabled());
    dialog->Text3->setText(QStringLiteral("60"));
    dialog->Text4->setText(QStringLiteral("2,25"));
    dialog->Command1_Click();
    // Dialogs are deleted later, so the deferred deletes must run before find can report that none
    // is left.
    processDeletes();
    EXPECT_EQ(Forms::find<Form8>(), nullptr);
    EXPECT_EQ(window->DataGrid2->RowCount(), 1);
    // 60 per kg times 2,25 kg is 135,00, shown with a decimal comma.
    EXPECT_EQ(window->Text6->Text(), QStringLiteral("135,00"));

    // Command4 opens an empty line dialog, not one filled in from the stock grid.
    window->Command4_Click();
    dialog = Forms::find<Form8>();
    ASSERT_NE(dialog, nullptr);
    dialog->Text1->setText(QStringLiteral("ГОРОШЕК"));
    dialog->Combo2->setText(kVegetables);
    dialog->Combo1->setText(QStringLiteral("бан"));
    EXPECT_TRUE(dialog->Text2->isEnabled());
    dialog->Text2->setText(QStringLiteral("500"));
    dialog->Text3->setText(QStringLiteral("45"));
    dialog->Text4->setText(QStringLiteral("3"));
    dialog->Command1_Click();
    processDeletes();
    EXPECT_EQ(window->DataGrid2->RowCount(), 2);
    // 3 jars at 45 add 135, making 270,00.
    EXPECT_EQ(window->Text6->Text(), QStringLiteral("270,00"));

    // A line added by mistake is picked and deleted; the total is the sum of the lines left.
    window->Command4_Click();
    dialog = Forms::find<Form8>();
    dialog->Text1->setText(QStringLiteral("ЛУК"));
    dialog->Combo2->setText(kVegetables);
    dialog->Combo1->setText(QStringLiteral("кг"));
    dialog->Text3->setText(QStringLiteral("12,30"));
    dialog->Text4->setText(QStringLiteral("1"));
    dialog->Command1_Click();
    processDeletes();
    // 12,30 more makes 282,30; the onion line is the third row, index 2, which is picked and
    // deleted next.
    EXPECT_EQ(window->Text6->Text(), QStringLiteral("282,30"));
    window->DataGrid2->pickRow(2);
    window->Command5_Click();
    EXPECT_EQ(window->DataGrid2->RowCount(), 2);
    EXPECT_EQ(window->Text6->Text(), QStringLiteral("270,00"));

    // Document number, supplier and person; Command3 then posts.
    window->Text1->setText(QStringLiteral("17"));
    window->Text3->setText(QStringLiteral("ОВОЩБАЗА"));
    window->Text5->setText(QStringLiteral("ИВАНОВ"));
    window->Command3_Click();

    // Posting ends the draft and clears the global flag; the invoice keeps its number, and the
    // list's first entry is today's date with document number 17.
    EXPECT_TRUE(window->DraftClosed);
    EXPECT_FALSE(Модуль1::IncomingInvoiceInProgress);
    EXPECT_TRUE(window->Command7->isEnabled());
    EXPECT_EQ(window->Label2->Caption(), QStringLiteral("ПН00001"));
    EXPECT_EQ(window->Combo2->List(0), Date::today().text() + QStringLiteral("  №17"));
    // Carrots merge into their batch, 12.5 + 2.25 = 14.75 kg. The peas make a new batch kept in
    // kilograms: 3 jars of 500 g are 1.5 kg, at 45 / 0.5 = 90 per kg.
    EXPECT_EQ(stock(db),
        (QStringList { QStringLiteral("МОРКОВЬ|кг||60|60|14.75|ОВОЩИ И ФРУКТЫ"),
            QStringLiteral("ГОРОШЕК|бан|500|45|90|1.5|ОВОЩИ И ФРУКТЫ") }));
    // One receipt row for each line left. The shift report books the total of 270 under document
    // number 17, not under ПН00001.
    EXPECT_EQ(rows(db, QStringLiteral("prihod")).size(), 2);
    EXPECT_EQ(rows(db, QStringLiteral("tekotchet")),
        QStringList { QStringLiteral("1|НАКЛАДНАЯ|%1|17|270|приход").arg(Date::today().text()) });
    EXPECT_EQ(rows(db, QStringLiteral("pnakl")),
        QStringList { QStringLiteral("1|%1|ПН00001|ООО СТОЛОВАЯ|ИВАНОВ|270|17|ОВОЩБАЗА").arg(Date::today().text()) });
    // The main window's product list was reloaded with the new batch.
    EXPECT_GE(rowOf(main->DataGrid1, QStringLiteral("ГОРОШЕК")), 0);
    EXPECT_GE(rowOf(window->DataGrid1, QStringLiteral("ГОРОШЕК")), 0);
}

TEST_F(InvoiceWindows, OutgoingInvoiceIsBegunFilledAndPosted)
{
    // Carrots: 5 kg at 60. Jam: 500 g jars at 45, which is 90 per kg, with 3 kg on hand.
    addBatch(db, QStringLiteral("МОРКОВЬ"), QStringLiteral("кг"), {}, QStringLiteral("60"), QStringLiteral("60"),
        QStringLiteral("5"));
    addBatch(db, QStringLiteral("ДЖЕМ"), QStringLiteral("бан"), QStringLiteral("500"), QStringLiteral("45"),
        QStringLiteral("90"), QStringLiteral("3"));
    Form17* window = open<Form17>();
    // Outgoing invoices show their number in Text1, where incoming ones use Label2.
    window->Command1_Click();
    EXPECT_EQ(window->Text1->Text(), QStringLiteral("РН00001"));
    EXPECT_EQ(window->Text2->Text(), Date::today().text());
    EXPECT_TRUE(Модуль1::OutgoingInvoiceInProgress);

    // Picking a stock row opens the line dialog in adding mode, with the change button hidden and
    // the add button shown.
    auto addLine = [&](const QString& name, const QString& quantity) {
        window->DataGrid1->pickRow(rowOf(window->DataGrid1, name));
        Form18* dialog = Forms::find<Form18>();
        EXPECT_TRUE(dialog && !dialog->Command3->isVisibleTo(dialog) && dialog->Command1->isVisibleTo(dialog));
        dialog->Text5->setText(quantity);
        dialog->Command1_Click();
        processDeletes();
    };
    addLine(QStringLiteral("МОРКОВЬ"), QStringLiteral("3"));
    // 3 kg at 60.
    EXPECT_EQ(window->Text6->Text(), QStringLiteral("180,00"));
    {
        // 7 jars of 500 g are 3.5 kg of 3; then 3 kg more of 5 kg of carrots, 3 being on the invoice.
        MsgBoxScript boxes;
        // Both refusals are answered OK; the dialog stays open after each one, so it is unloaded
        // by hand.
        boxes.expect(vbOK).expect(vbOK);
        addLine(QStringLiteral("ДЖЕМ"), QStringLiteral("7"));
        Forms::find<Form18>()->Unload();
        addLine(QStringLiteral("МОРКОВЬ"), QStringLiteral("3"));
        Forms::find<Form18>()->Unload();
        processDeletes();
        // Each refusal says what the batch still holds for the line.
        ASSERT_EQ(boxes.shown().size(), 2u);
        EXPECT_EQ(boxes.shown()[0].prompt,
            QStringLiteral("Расход превышает количество продукта имеющегося в наличии!\r\nВ наличии: 3 кг"));
        EXPECT_EQ(boxes.shown()[1].prompt,
            QStringLiteral("Расход превышает количество продукта имеющегося в наличии!\r\nВ наличии: 2 кг"));
    }
    // 4 jars are 2 kg, within the 3 kg held, and 4 × 45 = 180 brings the total to 360.
    addLine(QStringLiteral("ДЖЕМ"), QStringLiteral("4"));
    EXPECT_EQ(window->DataGrid2->RowCount(), 2);

    // A picked line has its quantity changed.
    window->DataGrid2->pickRow(0);
    Form18* dialog = Forms::find<Form18>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->Command1->isVisibleTo(dialog));
    EXPECT_EQ(dialog->Text5->Text(), QStringLiteral("3"));
    dialog->Text5->setText(QStringLiteral("2,5"));
    dialog->Command3_Click();
    processDeletes();
    // 2,5 kg at 60 is 150, plus the jam's 180.
    EXPECT_EQ(window->Text6->Text(), QStringLiteral("330,00"));

    // Recipient and person; Command3 then posts.
    window->Text4->setText(QStringLiteral("КУХНЯ"));
    window->Text5->setText(QStringLiteral("ПЕТРОВ"));
    window->Command3_Click();

    EXPECT_FALSE(window->FormingDocument);
    EXPECT_FALSE(Модуль1::OutgoingInvoiceInProgress);
    EXPECT_TRUE(window->Command4->isEnabled());
    EXPECT_EQ(window->Text1->Text(), QStringLiteral("РН00001"));
    // Carrots 5 − 2.5 = 2.5 kg; jam 3 − 2 = 1 kg, taken as 4 jars of 500 g.
    EXPECT_EQ(stock(db),
        (QStringList { QStringLiteral("МОРКОВЬ|кг||60|60|2.5|ОВОЩИ И ФРУКТЫ"),
            QStringLiteral("ДЖЕМ|бан|500|45|90|1|ОВОЩИ И ФРУКТЫ") }));
    const QString today = Date::today().text();
    // Issue rows keep the line's own unit, 4 jars, while the stock fell by 2 kg; the shift report
    // books the invoice under its own number.
    EXPECT_EQ(rows(db, QStringLiteral("rashod")),
        (QStringList { QStringLiteral("1|%1|НАКЛАДНАЯ|РН00001|МОРКОВЬ|2.5|РН00001").arg(today),
            QStringLiteral("2|%1|НАКЛАДНАЯ|РН00001|ДЖЕМ|4|РН00001").arg(today) }));
    EXPECT_EQ(rows(db, QStringLiteral("tekotchet")),
        QStringList { QStringLiteral("1|НАКЛАДНАЯ|%1|РН00001|330|расход").arg(today) });
    EXPECT_EQ(
        rows(db, QStringLiteral("rnakl")), QStringList { QStringLiteral("1|%1|РН00001|КУХНЯ|ПЕТРОВ|330").arg(today) });
    // The main window's product list shows what is left.
    const int carrots = rowOf(main->DataGrid1, QStringLiteral("МОРКОВЬ"));
    ASSERT_GE(carrots, 0);
    EXPECT_EQ(main->DataGrid1->text(carrots, 6), QStringLiteral("2,5")); // kept as 2.5
}

TEST_F(InvoiceWindows, AFullOutgoingInvoiceRefusesNewLinesOnly)
{
    addBatch(db, QStringLiteral("СОЛЬ"), QStringLiteral("кг"), {}, QStringLiteral("12"), QStringLiteral("12"),
        QStringLiteral("100"));
    Form17* window = open<Form17>();
    window->Command1_Click();
    // Lines are stored straight into the database up to the limit, each 1 kg at 12, well within
    // the 100 kg held.
    for (int i = 0; i < invoices::kMaxOutgoingLines; ++i)
        ASSERT_FALSE(invoices::storeOutgoingLine(db, window->Text1->Text(),
            { QStringLiteral("СОЛЬ"), QStringLiteral("кг"), {}, Money::fromRubles(12) }, QStringLiteral("1")));
    // Clearing and restoring the number makes the window read the lines stored behind its back;
    // its list then holds them all, and row 29 is the last.
    window->Text1->setText(QString());
    window->Text1->setText(QStringLiteral("РН00001"));
    {
        MsgBoxScript boxes;
        boxes.expect(vbOK);
        // A stock pick on the full invoice is refused before any dialog opens.
        window->DataGrid1->pickRow(0);
        EXPECT_EQ(boxes.last().prompt, QStringLiteral("Накладная не может превышать 30 записей !"));
    }
    EXPECT_EQ(Forms::find<Form18>(), nullptr);

    // A line of a full invoice can still be deleted.
    window->DataGrid2->pickRow(29);
    Form18* dialog = Forms::find<Form18>();
    ASSERT_NE(dialog, nullptr);
    // Deleting is still allowed: one line of 12 goes, which leaves 29 × 12 = 348.
    dialog->Command4_Click();
    processDeletes();
    EXPECT_EQ(window->DataGrid2->RowCount(), 29);
    EXPECT_EQ(window->Text6->Text(), QStringLiteral("348,00"));
}

TEST_F(InvoiceWindows, ANewOutgoingInvoiceIsShownWhateverTheListPutsFirst)
{
    // An invoice dated after today comes first in the list.
    db.execute(QStringLiteral("INSERT INTO rnakl (date, vnum, poluchat, cherez, summa) VALUES (?, ?, ?, ?, ?)"),
        { Date::today().addDays(3), QStringLiteral("РН00004"), QStringLiteral("БАР"), QStringLiteral("-"),
            Money::fromRubles(5) });
    // A line table is made for this invoice too; the window opens on this future-dated invoice
    // because it comes first in the list.
    db.createTable(invoices::outgoingInvoice().lineTable(QStringLiteral("РН00004")));
    Form17* window = open<Form17>();
    EXPECT_EQ(window->Text4->Text(), QStringLiteral("БАР"));
    // The new number follows РН00004, and the window moves to the new empty invoice instead of
    // staying on the listed one.
    window->Command1_Click();
    EXPECT_EQ(window->Text1->Text(), QStringLiteral("РН00005"));
    EXPECT_EQ(window->Text4->Text(), QString());
    EXPECT_EQ(window->Text6->Text(), QString());
    EXPECT_EQ(window->DataGrid2->RowCount(), 0);
}

TEST_F(InvoiceWindows, CancellingClosesTheLineDialogAndForgetsThePick)
{
    Form7* window = open<Form7>();
    window->Command1_Click();
    window->Command4_Click();
    ASSERT_NE(Forms::find<Form8>(), nullptr);
    // Cancelling drops the line table and the header row, closes the open line dialog and clears
    // the flag.
    window->Command2_Click();
    processDeletes();
    EXPECT_EQ(Forms::find<Form8>(), nullptr);
    EXPECT_FALSE(db.tableExists(QStringLiteral("ПН00001")));
    EXPECT_TRUE(rows(db, QStringLiteral("pnakl")).isEmpty());
    EXPECT_FALSE(Модуль1::IncomingInvoiceInProgress);

    // A line picked in a stored invoice is not deleted from the next one.
    window->Command1_Click();
    window->Command4_Click();
    Form8* dialog = Forms::find<Form8>();
    dialog->Text1->setText(QStringLiteral("ЛУК"));
    dialog->Combo2->setText(kVegetables);
    dialog->Combo1->setText(QStringLiteral("кг"));
    dialog->Text3->setText(QStringLiteral("30"));
    dialog->Text4->setText(QStringLiteral("1"));
    dialog->Command1_Click();
    // The line is picked, then the invoice is posted with placeholder supplier and person.
    window->DataGrid2->pickRow(0);
    window->Text1->setText(QStringLiteral("1"));
    window->Text3->setText(QStringLiteral("-"));
    window->Text5->setText(QStringLiteral("-"));
    window->Command3_Click();
    // A line is picked in the posted invoice before the next one is begun; the delete on the new
    // invoice must not act on that pick.
    window->DataGrid2->pickRow(0);
    window->Command1_Click();
    MsgBoxScript boxes;
    boxes.expect(vbOK);
    window->Command5_Click();
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("Выделите строку для удаления !"));
    // The posted invoice still has its one line.
    EXPECT_EQ(rows(db, QStringLiteral("ПН00001")).size(), 1);
}

TEST_F(InvoiceWindows, ClosingAnUnfinishedInvoiceAsksFirst)
{
    Form7* window = open<Form7>();
    window->Command1_Click();
    {
        MsgBoxScript boxes;
        // Cancel keeps both the window and the invoice as they were.
        boxes.expect(vbCancel);
        EXPECT_FALSE(window->Unload());
        EXPECT_EQ(boxes.last().title, QStringLiteral("ПРЕКРАЩЕНИЕ ОПЕРАЦИИ"));
    }
    EXPECT_TRUE(Модуль1::IncomingInvoiceInProgress);
    EXPECT_TRUE(db.tableExists(QStringLiteral("ПН00001")));
    MsgBoxScript boxes;
    // OK lets the window unload and cancels the invoice, dropping its table and its header row.
    boxes.expect(vbOK);
    EXPECT_TRUE(window->Unload());
    EXPECT_FALSE(Модуль1::IncomingInvoiceInProgress);
    EXPECT_FALSE(db.tableExists(QStringLiteral("ПН00001")));
    EXPECT_TRUE(rows(db, QStringLiteral("pnakl")).isEmpty());
}

TEST_F(InvoiceWindows, ALineDialogWritesOnlyIntoTheInvoiceItWasOpenedFor)
{
    addBatch(db, QStringLiteral("СОЛЬ"), QStringLiteral("кг"), {}, QStringLiteral("12"), QStringLiteral("12"),
        QStringLiteral("100"));
    Form17* window = open<Form17>();
    window->Command1_Click();
    window->DataGrid1->pickRow(0);
    Form18* dialog = Forms::find<Form18>();
    ASSERT_NE(dialog, nullptr);
    // The window has gone on to another invoice while the dialog stayed open.
    window->Text1->setText(QStringLiteral("РН00002"));
    dialog->Text5->setText(QStringLiteral("1"));
    MsgBoxScript boxes;
    boxes.expect(vbOK);
    // The dialog checks that its own invoice is still the one shown; the refusal closes it without
    // writing anything.
    dialog->Command1_Click();
    EXPECT_EQ(
        boxes.last().prompt, QStringLiteral("Накладная, для которой открыто это окно, уже проведена или отменена !"));
    processDeletes();
    EXPECT_EQ(Forms::find<Form18>(), nullptr);
    EXPECT_TRUE(rows(db, QStringLiteral("РН00001")).isEmpty());
    // Puts the window back on the begun invoice before teardown.
    window->Text1->setText(QStringLiteral("РН00001"));
}

}

TEST_F(InvoiceWindows, AClickOnTheEmptyLineListOfAnOutgoingInvoiceClosesTheLineDialog)
{
    addBatch(db, QStringLiteral("МОРКОВЬ"), QStringLiteral("кг"), {}, QStringLiteral("60"), QStringLiteral("60"),
        QStringLiteral("5"));
    Form17* window = open<Form17>();
    window->Command1_Click();
    window->DataGrid1->pickRow(rowOf(window->DataGrid1, QStringLiteral("МОРКОВЬ")));
    ASSERT_NE(Forms::find<Form18>(), nullptr);
    ASSERT_EQ(window->DataGrid2->RowCount(), 0);
    // A click in the empty area of the line grid, with no line to pick, still closes the dialog.
    QWidget* lines = window->DataGrid2->viewport();
    QTest::mouseClick(lines, Qt::LeftButton, {}, lines->rect().center());
    processDeletes();
    EXPECT_EQ(Forms::find<Form18>(), nullptr);
    // Cancels the begun invoice.
    window->Command2_Click();
}
