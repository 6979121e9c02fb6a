// The technological card and the calculation card printed from their windows
// through the print dialog, as the user prints them.

#include "invoice_testing.h"
#include "window_testing.h"

#include "app/modules.h"
#include "app/windows.h"
#include "kitchen/form11.h"
#include "kitchen/form13.h"
#include "kitchen/form14.h"
#include "kitchen/calc_cards.h"
#include "kitchen/tech_cards.h"
#include "platform/msgbox.h"
#include "platform/print_recorder.h"
#include "print/form4.h"
#include "print/words.h"

#include <gtest/gtest.h>

using namespace invoice_testing;
using namespace window_testing;

namespace {

// Each test starts from a first start's database and records print jobs in printers instead of
// printing. TearDown unloads the windows, runs pending deletes and removes the program's files.
class CardPrintouts : public ::testing::Test {
protected:
    void TearDown() override
    {
        Forms::unloadAll();
        processDeletes();
        removeProgramFiles();
    }

    // Both price fields of the lot get price, and its quantity is 10.
    void lot(const char* name, const char* unit, const char* price)
    {
        addBatch(db, QString::fromUtf8(name), QString::fromUtf8(unit), {}, QString::fromUtf8(price),
                 QString::fromUtf8(price), QStringLiteral("10"));
    }

    // An applied technological card of БИТОЧКИ: beef, an egg and onion.
    QString techCard()
    {
        const QString number = kitchen::beginTechCard(db, Date::fromYmd(2007, 3, 5));
        // Each line is expected to be added without error, which is a false return. Gross and net
        // are in grams or pieces, so beef is 150 g gross and 120 g net.
        for (const auto& [name, unit, gross, net] : std::vector<std::array<const char*, 4>>{
                 {"ГОВЯДИНА", "кг", "150", "120"}, {"ЯЙЦО", "шт", "1", "1"}, {"ЛУК", "кг", "25", "20"}})
            EXPECT_FALSE(kitchen::addTechCardLine(db, number, {QString::fromUtf8(name), QString::fromUtf8(unit),
                                                               QString::fromUtf8(gross), QString::fromUtf8(net)}));
        EXPECT_FALSE(kitchen::applyTechCard(db, {number, "12/2026", "БИТОЧКИ", "250", "Обжарить.", "ВТОРЫЕ БЛЮДА"}));
        return number;
    }

    // "ПЕЧАТЬ" of the dialog the window's request opened, on the recording printer.
    void printFromTheDialog()
    {
        // The first printer in List1 is chosen before ПЕЧАТЬ is clicked. processDeletes lets a
        // dialog that closed itself be deleted, so Forms::find then returns null.
        Form4* dialog = Forms::find<Form4>();
        ASSERT_NE(dialog, nullptr);
        dialog->List1->setListIndex(0);
        dialog->Command1_Click();
        processDeletes();
    }

    // Looks up the text laid within 0.005 of the given row and left edge, and returns an empty
    // string when nothing is there.
    static QString textAt(const RecordedLayout& layout, double row, double left)
    {
        for (const LaidText& t : layout.texts())
            if (std::abs(t.row - row) < 0.005 && std::abs(t.left - left) < 0.005)
                return t.text;
        return {};
    }

    Database db = firstStart();
    ScopedPrinters printers;
};

}

TEST_F(CardPrintouts, TechnologicalCardPrintsWhatTheWindowShows)
{
    lot("ГОВЯДИНА", "кг", "45,5");
    lot("ЯЙЦО", "шт", "15");
    lot("ЛУК", "кг", "30");
    const QString number = techCard();
    ShowWindow(AppWindow::Form11);
    Form11* window = Forms::find<Form11>();
    ASSERT_NE(window, nullptr);
    // Picking the first card loads it into the window, and its number in Text1 is the one techCard
    // returned.
    window->DataGrid2->pickRow(0);
    ASSERT_EQ(window->Text1->Text(), number);

    // A date that is not a day: refused, nothing printed, the dialog stays.
    window->Text2->setText(QStringLiteral("31.02.2007"));
    // Command2 opens the print dialog. The date is checked only when the dialog prints, which is
    // why the box is awaited inside printFromTheDialog.
    window->Command2_Click();
    {
        MsgBoxScript boxes;
        boxes.expect(vbOK);
        printFromTheDialog();
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.last().prompt, QStringLiteral("Неверный формат даты !"));
        EXPECT_EQ(boxes.last().title, QStringLiteral("ОШИБКА ВВОДА ДАННЫХ"));
    }
    EXPECT_TRUE(printers.recorder().jobs.empty());
    ASSERT_NE(Forms::find<Form4>(), nullptr);

    window->Text2->setText(QStringLiteral("05.03.2007"));
    window->Text3->setText(QStringLiteral("БИТОЧКИ РУБЛЕНЫЕ"));  // typed, not applied
    // The printout takes the dish name from the box, so the typed БИТОЧКИ РУБЛЕНЫЕ must appear at
    // row 12.
    printFromTheDialog();
    EXPECT_EQ(Forms::find<Form4>(), nullptr);
    ASSERT_EQ(printers.recorder().jobs.size(), 1u);
    const RecordedLayout layout(printers.recorder().jobs[0], BodyPitch15);
    // check returns an empty string when the text is laid out as described.
    EXPECT_EQ(layout.check(number, "row 9 C 40-51 FS 9"), "");
    EXPECT_EQ(layout.check("05", "row 9 C 51-55 FS 9"), "");
    EXPECT_EQ(layout.check("БИТОЧКИ РУБЛЕНЫЕ", "row 12 L 21 FS 10 I"), "");
    EXPECT_EQ(layout.check("ГОВЯДИНА", "row 19 L 8 FS 8"), "");
    // The 150 g of beef is printed in kilograms as 0,15.
    EXPECT_EQ(layout.check(" 0,15 ", "row 19 L 48.2 FS 8"), "");
    EXPECT_EQ(layout.check("100шт", "row 20 L 80.2 FS 8"), "");
    EXPECT_EQ(layout.check("250", "row 44 C 56-64 FS 10 B"), "");
    EXPECT_EQ(layout.check("Обжарить.", "row 48 L 5 FS 11 I"), "");
}

TEST_F(CardPrintouts, CalculationCardPaperEqualsTheWindowInEveryColumn)
{
    lot("ГОВЯДИНА", "кг", "45,5");
    lot("ЯЙЦО", "шт", "15");
    lot("ЛУК", "кг", "30");
    techCard();
    ShowWindow(AppWindow::Form13);
    Form13* calc = Forms::find<Form13>();
    ASSERT_NE(calc, nullptr);
    // Double-clicking the applied card opens the creation dialog. With a markup of 12,5, its
    // Command1 makes the first calculation card, КК00001.
    calc->DataGrid1->doubleClickRow(0);
    Form14* create = Forms::find<Form14>();
    ASSERT_NE(create, nullptr);
    create->Text4->setText(QStringLiteral("12,5"));
    create->Command1_Click();
    processDeletes();
    ASSERT_EQ(calc->Text1->Text(), QStringLiteral("КК00001"));

    // Prints a new sheet and compares its amounts with the window's boxes.
    const auto printedEqualsShown = [&] {
        // A new sheet (Option1) is printed. Its line costs on rows 21 to 23, read at left 36.2
        // with commas turned to points for Money::parse, must add up to Text6. The change list and
        // List1 must be empty after printing.
        calc->Option1->setValue(true);
        calc->Command1_Click();
        printFromTheDialog();
        const RecordedLayout layout(printers.recorder().jobs.back(), BodyPitch17);
        EXPECT_EQ(layout.check(calc->Text6->Text(), "row 46 C 36-42 FS 8"), "");
        EXPECT_EQ(layout.check(calc->Text8->Text(), "row 47 L 25 FS 8"), "");
        EXPECT_EQ(layout.check(calc->Text9->Text(), "row 48 L 25 FS 8"), "");
        EXPECT_EQ(layout.check("Наценка  12,5 % ,руб.коп. ", "row 47 L 6 FS 8"), "");
        Money lines;
        for (int row = 21; row <= 23; ++row)
            lines += *Money::parse(textAt(layout, row, 36.2).trimmed().replace(u',', u'.'));
        EXPECT_EQ(lines.plainText(), calc->Text6->Text());
        EXPECT_TRUE(kitchen::readChangeList(db).empty());
        EXPECT_EQ(calc->List1->ListCount(), 0);
        EXPECT_EQ(calc->Label2->Caption(), QString());
    };
    printedEqualsShown();

    // "РАСЧИТАТЬ" on a dearer lot of beef.
    lot("ГОВЯДИНА", "кг", "50,05");
    {
        MsgBoxScript boxes;
        boxes.expect(vbOK);
        calc->Command3_Click();
    }
    // Worked example: 0,15 × 50,05 = 7,5075, plus 15 for the egg, plus 0,025 × 30 = 0,75, gives
    // 23,2575.
    EXPECT_EQ(calc->Text6->Text(), QStringLiteral("23,2575"));  // 150 g at 50,05, an egg at 15, 25 g at 30
    // The recalculation leaves one entry in the change list, which the next print is expected to
    // empty.
    EXPECT_EQ(kitchen::readChangeList(db).size(), 1u);
    printedEqualsShown();

    // "ПЕРЕРАСЧЕТ   ВСЕХ   БЛЮД" on a dearer onion: the cost to two decimals.
    lot("ЛУК", "кг", "31,11");
    {
        MsgBoxScript boxes;
        boxes.expect(vbOK);
        // Command8 recalculates every dish, and the sheet printed after it must still match the
        // boxes.
        calc->Command8_Click();
    }
    printedEqualsShown();

    // A markup typed but not applied: refused, no dialog.
    calc->Text7->setText(QStringLiteral("15"));
    {
        MsgBoxScript boxes;
        boxes.expect(vbOK);
        // Text7 differs from the applied 12,5, so Command1 refuses before opening any dialog.
        calc->Command1_Click();
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.last().prompt, QStringLiteral("Наценка или округление изменены, но не применены"));
        EXPECT_EQ(boxes.last().title, QStringLiteral("НЕВЕРНЫЕ ДЕЙСТВИЯ ПОЛЬЗОВАТЕЛЯ"));
    }
    EXPECT_EQ(Forms::find<Form4>(), nullptr);
    // Writing 12.5 makes the markup equal to the applied one, yet with Check1 set the print
    // request still shows one box, so Check1 is cleared again.
    calc->Text7->setText(QStringLiteral("12.5"));  // the same markup written with a point
    calc->Check1->setValue(1);
    {
        MsgBoxScript boxes;
        boxes.expect(vbOK);
        calc->Command1_Click();
        ASSERT_EQ(boxes.shown().size(), 1u);
    }
    calc->Check1->setValue(0);

    // Into column III of the sheet printed before.
    const size_t printed = printers.recorder().jobs.size();
    // Option3 prints into column III of the earlier sheet, with no rules and no title: only that
    // column's quantities, prices and sums, the total at row 48 and today's date at row 17.
    calc->Option3->setValue(true);
    calc->Command1_Click();
    printFromTheDialog();
    ASSERT_EQ(printers.recorder().jobs.size(), printed + 1);
    const RecordedLayout overlay(printers.recorder().jobs.back(), BodyPitch17);
    EXPECT_TRUE(overlay.rules().empty());
    EXPECT_EQ(overlay.check(" 0,15 ", "row 21 L 60.2 FS 8"), "");
    // This is the dearer beef price, shown to four decimals.
    EXPECT_EQ(overlay.check("50,0500", "row 21 L 66.2 FS 8"), "");
    EXPECT_FALSE(textAt(overlay, 21, 72.2).isEmpty());
    EXPECT_EQ(overlay.check(calc->Text9->Text(), "row 48 L 61 FS 8"), "");
    EXPECT_EQ(overlay.check(DocumentDateText(Date::today()), "row 17 C 60-78 FS 8"), "");
    EXPECT_TRUE(overlay.find(QStringLiteral("КАЛЬКУЛЯЦИОННАЯ КАРТОЧКА")).empty());
}
