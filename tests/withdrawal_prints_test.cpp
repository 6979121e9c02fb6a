// The withdrawal sheet printed from its window through the print dialog, as
// the user prints it.

#include "kitchen_testing.h"
#include "printouts_support.h"
#include "window_testing.h"

#include "app/databases.h"
#include "app/form1.h"
#include "app/modules.h"
#include "kitchen/form19.h"
#include "kitchen/form20.h"
#include "platform/msgbox.h"
#include "print/form4.h"
#include "print/words.h"

#include <gtest/gtest.h>

using namespace invoice_testing;
using namespace kitchen_testing;
using namespace window_testing;
using PrintoutsSupport::at;
using PrintoutsSupport::rub;

namespace {

// Each test starts from a fresh program database with two stock batches and two costing cards, and
// recording printers in place. Members initialise in declaration order, so the printers exist
// before startAnew runs.
class WithdrawalPrints : public ::testing::Test {
protected:
    static Database startAnew()
    {
        Database db = firstStart();
        addBatch(db, QStringLiteral("МУКА"), QStringLiteral("кг"), {}, QStringLiteral("30"), QStringLiteral("30"),
                 QStringLiteral("5"));
        addBatch(db, QStringLiteral("ЯЙЦО"), QStringLiteral("шт"), {}, QStringLiteral("8"), QStringLiteral("8"),
                 QStringLiteral("30"));
        addCard(db, QStringLiteral("КК00001"), QStringLiteral("БЛИНЫ"), {{"МУКА", "150", "кг"}, {"ЯЙЦО", "1", "шт"}},
                QStringLiteral("20"), QStringLiteral("12,34"));
        // A card's last value is the accounting price per portion: ОЛАДЬИ at 3,335 prints as
        // 3,3350 and gives 5,0025 for 1,5 portions in the second test.
        addCard(db, QStringLiteral("КК00002"), QStringLiteral("ОЛАДЬИ"), {{"МУКА", "100", "кг"}}, QStringLiteral("15"),
                QStringLiteral("3,335"));
        return db;
    }
    // WithdrawalSheetInProgress is process-wide, so it is reset after every test rather than left
    // to whichever test set it. Forms are unloaded before the program files are removed.
    void TearDown() override
    {
        Модуль1::WithdrawalSheetInProgress = false;
        Forms::unloadAll();
        processDeletes();
        removeProgramFiles();
    }
    // Picks every grid row whose column 4 holds the dish, after which the line dialog must be
    // loaded; the portions go into its box and its confirm button adds the line. A failed ASSERT
    // here ends only this helper, not the calling test.
    void addDish(Form19* window, const QString& dish, const QString& portions)
    {
        for (int row = 0; row < window->DataGrid2->RowCount(); ++row)
            if (window->DataGrid2->text(row, 4) == dish)
                window->DataGrid2->pickRow(row);
        Form20* dialog = Forms::find<Form20>();
        ASSERT_NE(dialog, nullptr);
        dialog->Text6->setText(portions);
        dialog->Command1_Click();
        processDeletes();
    }

    ScopedPrinters printers;
    Database db = startAnew();
};

}

TEST_F(WithdrawalPrints, TheSheetShownPrintsWithTheWindowsBoxes)
{
    Form1* main = Forms::get<Form1>();
    main->Label7->setCaption(QStringLiteral("ИВАНОВА А.А."));
    Form19* window = Forms::get<Form19>();
    window->Show();
    // The sheet begun here is the first in this database, so it prints as ЗЛ00001.
    window->Command1_Click();
    addDish(window, QStringLiteral("БЛИНЫ"), QStringLiteral("10"));
    addDish(window, QStringLiteral("ОЛАДЬИ"), QStringLiteral("2.5"));
    window->Text3->setText(QStringLiteral("КУХНЯ"));
    // The apply must have finished, with FormingDocument cleared, before anything is printed.
    window->Command3_Click();
    ASSERT_FALSE(window->FormingDocument);
    // Edited after the apply: the sheet prints as the window shows it.
    window->Text3->setText(QStringLiteral("БАР"));

    // Choosing the first printer and confirming must send exactly one job and unload the dialog.
    window->Command4_Click();
    Form4* dialog = Forms::find<Form4>();
    ASSERT_NE(dialog, nullptr);
    dialog->List1->setListIndex(0);
    dialog->Command1_Click();
    EXPECT_FALSE(dialog->isLoaded());
    ASSERT_EQ(printers.recorder().jobs.size(), 1u);
    const RecordedLayout layout(printers.recorder().jobs.front(), BodyPitch15);
    EXPECT_TRUE(at(layout, "ДНЕВНОЙ ЗАБОРНЫЙ ЛИСТ", "row 14 R 48 FS 11 B"));
    EXPECT_TRUE(at(layout, "ЗЛ00001", "row 14 C 50-61 FS 9"));
    EXPECT_TRUE(at(layout, "БАР", "row 9 L 36 FS 10 B I"));
    EXPECT_TRUE(at(layout, "ИВАНОВА А.А.", "row 16 L 51 FS 10 B I"));
    EXPECT_TRUE(at(layout, "БЛИНЫ", "row 24 L 4 FS 8"));
    EXPECT_TRUE(at(layout, "ОЛАДЬИ", "row 25 L 4 FS 8"));
    // The totals print exactly as Text4 and Text5 show them, so the test reads them back instead
    // of recomputing 10 × 12,34 + 2,5 × 3,335.
    EXPECT_TRUE(at(layout, window->Text4->Text(), "row 49 L 72.3 FS 8 B"));
    EXPECT_TRUE(at(layout, window->Text5->Text(), "row 49 L 84.3 FS 8 B"));
    EXPECT_TRUE(at(layout, " Двенадцать ", "row 53 L 16 FS 10 B I"));  // 12.5 portions
    QString amount = window->Text4->Text();
    // The amount in words is spelled from Text4's own text.
    EXPECT_TRUE(at(layout, AmountInWords(amount), "row 55 L 13 FS 10 B I"));
    EXPECT_TRUE(at(layout, FooterLine(), "row 62 R 96 FS 6 B I"));
}

TEST_F(WithdrawalPrints, ThePrintedColumnAddsUpToTheTotalShownPrintedAndBooked)
{
    Forms::get<Form1>()->Label7->setCaption(QStringLiteral("ИВАНОВА А.А."));
    Form19* window = Forms::get<Form19>();
    window->Show();
    window->Command1_Click();
    // 1,5 portions at 3,335: 5,0025 a line, 5,00 on paper; four lines add up to 20,00 where
    // their exact amounts would round to 20,01.
    for (int line = 0; line < 4; ++line)
        addDish(window, QStringLiteral("ОЛАДЬИ"), QStringLiteral("1,5"));
    window->Text3->setText(QStringLiteral("КУХНЯ"));
    window->Command3_Click();
    ASSERT_FALSE(window->FormingDocument);

    window->Command4_Click();
    Form4* dialog = Forms::find<Form4>();
    ASSERT_NE(dialog, nullptr);
    dialog->List1->setListIndex(0);
    dialog->Command1_Click();
    ASSERT_EQ(printers.recorder().jobs.size(), 1u);
    const RecordedLayout layout(printers.recorder().jobs.front(), BodyPitch15);
    // Adds the rounded 5,00 each line prints; the booked rows in tekotchet and zabor, the window's
    // Text4 and the printed ИТОГО must all equal it.
    Money column;
    for (int row = 24; row < 28; ++row) {
        // The last argument picks which of the equal texts is meant, counting in order, so line n
        // of the four is occurrence n.
        EXPECT_TRUE(at(layout, "1,5", QStringLiteral("row %1 C 60-66 FS 8").arg(row), row - 24));  // stored "1.5"
        EXPECT_TRUE(at(layout, "3,3350", QStringLiteral("row %1 L 66.3 FS 8").arg(row), row - 24));
        EXPECT_TRUE(at(layout, "5,00", QStringLiteral("row %1 L 72.3 FS 8").arg(row), row - 24));
        column += rub("5");
    }
    const Money booked =
        db.openRecordset(QStringLiteral("SELECT summa FROM tekotchet WHERE vnum = 'ЗЛ00001'")).money(0);
    EXPECT_EQ(booked, column);
    EXPECT_EQ(db.openRecordset(QStringLiteral("SELECT summa FROM zabor")).money(0), column);
    EXPECT_EQ(window->Text4->Text(), column.fixedText(2));
    EXPECT_TRUE(at(layout, column.fixedText(2), "row 49 L 72.3 FS 8 B"));
    EXPECT_TRUE(at(layout, " Двадцать рублей 00 копеек", "row 55 L 13 FS 10 B I"));
}
