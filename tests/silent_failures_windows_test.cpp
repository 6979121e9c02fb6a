// Actions a person asks for (a dish picked, a plan deleted, a report sent to print) while the
// database file has been moved away or replaced: each says once that it was not done and why,
// in the words every failure of the file gets, and does nothing of itself.

#include "kitchen_testing.h"
#include "window_testing.h"

#include "app/form1.h"
#include "kitchen/form15.h"
#include "kitchen/form19.h"
#include "kitchen/form20.h"
#include "platform/msgbox.h"
#include "platform/print_recorder.h"
#include "print/form4.h"
#include "shift/form21.h"

#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace kitchen_testing;
using namespace window_testing;

namespace {

const QString kCook = QStringLiteral("ПЕТРОВА В.В.");

void click(QWidget* button) { QTest::mouseClick(button, Qt::LeftButton); }

// An action of a window: `prepare` opens the window with the file in place and brings it to where
// the person acts, and returns the act; `nothingDone` tells that the window did nothing of it.
struct SilentAction {
    const char* name;
    std::function<void()> (*prepare)();
    bool (*nothingDone)();
};

void PrintTo(const SilentAction& action, std::ostream* out) { *out << action.name; }

const SilentAction kActions[] = {
    { "WithdrawalSheetDishPicked",
        []() -> std::function<void()> {
            Form19* sheet = shown<Form19>();
            click(sheet->Command1);
            EXPECT_TRUE(sheet->FormingDocument);
            EXPECT_EQ(sheet->DataGrid2->RowCount(), 1);
            return [sheet] { clickRow(sheet->DataGrid2, 0); };
        },
        [] { return Forms::find<Form20>() == nullptr; } },
    // A plan left unfinished by a run that ended abruptly, only looked at: it has no menu date.
    { "UnfinishedMenuPlanDeleted",
        []() -> std::function<void()> {
            click(shown<Form15>()->Command1);
            endRunAbruptly();
            MsgBoxScript question;
            question.expect(vbCancel);
            Form15* menu = shown<Form15>();
            EXPECT_EQ(question.shown().size(), 1u);
            EXPECT_TRUE(menu->Text3->Text().isEmpty());
            return [menu] { click(menu->Command3); };
        },
        [] { return Forms::find<Form15>()->Text1->Text() == u"ПМ00001"; } },
    { "ShiftReportSentToPrint",
        []() -> std::function<void()> {
            Form21* reports = shown<Form21>();
            reports->Combo2->setText(kCook);
            return [reports] { click(reports->Command2); };
        },
        [] { return Forms::find<Form4>() == nullptr; } },
    // The main window's menu item: the sheet lists the stock the file holds.
    { "StockComparisonSheetSentToPrint",
        []() -> std::function<void()> {
            QAction* item = shown<Form1>()->mnuOst;
            return [item] { item->trigger(); };
        },
        [] {
            const Form4* dialog = Forms::find<Form4>();
            return !(dialog && dialog->isVisible());
        } },
    { "ShiftReportPrintedFromItsDialog",
        []() -> std::function<void()> {
            Form21* reports = shown<Form21>();
            reports->Combo2->setText(kCook);
            click(reports->Command2);
            Form4* dialog = Forms::find<Form4>();
            EXPECT_NE(dialog, nullptr);
            dialog->List1->setListIndex(0);
            return [dialog] { click(dialog->Command1); };
        },
        // The dialog stays with its printer, so that the print can be tried again.
        [] { return Forms::find<Form4>() && Forms::find<Form4>()->isLoaded(); } },
};

class SilentFailures : public ::testing::TestWithParam<std::tuple<SilentAction, Gone>> {
protected:
    void SetUp() override
    {
        Database db = firstStartWithStaff(kCook, QStringLiteral("ПОВАР"), QStringLiteral("7"));
        addCard(db, QStringLiteral("КК00001"), QStringLiteral("БЛИНЫ"), { { "МУКА", "150", "кг" } });
        // What an earlier test told is behind: the event loop has had its turn.
        QCoreApplication::sendPostedEvents();
    }
    void TearDown() override { endWithTheMainFileBack(); }

    static QString notDone() { return QStringLiteral("Действие не выполнено.\r\n") + mainFileGoneText(); }

    ScopedPrinters printers;
};

TEST_P(SilentFailures, SayOnceThatTheActionWasNotDone)
{
    const auto& [action, gone] = GetParam();
    const std::function<void()> act = action.prepare();
    ASSERT_TRUE(act);
    takeTheMainFileAway(gone);

    MsgBoxScript boxes;
    boxes.expect(vbOK);
    act();
    processDeletes();
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.last().prompt, notDone());
    EXPECT_EQ(boxes.last().title, u"ОШИБКА БАЗЫ ДАННЫХ");
    EXPECT_EQ(boxes.last().icon, vbCritical);
    EXPECT_TRUE(action.nothingDone());
    EXPECT_TRUE(printers.recorder().jobs.empty());
}

INSTANTIATE_TEST_SUITE_P(Actions, SilentFailures,
    ::testing::Combine(::testing::ValuesIn(kActions), ::testing::Values(Gone::MovedAway, Gone::ReplacedByACopy)),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name)
            + (std::get<1>(info.param) == Gone::MovedAway ? "MovedAway" : "ReplacedByACopy");
    });

}
