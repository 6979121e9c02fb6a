/*
 * Checks FirstExitRefusal, which looks at six document-in-progress flags of Модуль1 in a fixed
 * order and returns the refusal (message, title and window) of the first one set. With no flag
 * set, it asks the callback about the transfer act: true gives a refusal pointing to Form21, false
 * gives none. The flags are globals, so FlagsCleared resets them around every test.
 */
#include "app/exit_checks.h"
#include "app/modules.h"

#include <gtest/gtest.h>

namespace {

// Pointers into the globals, in the order FirstExitRefusal checks them; entry i pairs with
// byFlag[i], so both arrays must change together.
bool* const documentFlags[] = {
    &Модуль1::IncomingInvoiceInProgress, &Модуль1::OutgoingInvoiceInProgress, &Модуль1::WithdrawalSheetInProgress,
    &Модуль1::TechCardInProgress,        &Модуль1::MenuPlanInProgress,        &Модуль1::TransferActInProgress,
};

// Clears in both constructor and destructor, so each test starts from all-false flags and leaves
// them false even when an ASSERT returns early.
struct FlagsCleared {
    FlagsCleared() { clear(); }
    ~FlagsCleared() { clear(); }
    static void clear()
    {
        for (bool* flag : documentFlags)
            *flag = false;
    }
};

struct Expected {
    QString message;
    QString title;
    AppWindow window;
};

// Shared by the incoming and outgoing invoice rows, which differ only in the window they send the
// user to.
const QString invoice = QStringLiteral("Необходимо закончить оформление накладной");
const QString cancelled = QStringLiteral("ОТМЕНА ВЫХОДА");

// One row per document flag, in the order in which the checks run.
const Expected byFlag[] = {
    {invoice, cancelled, AppWindow::Form7},
    {invoice, cancelled, AppWindow::Form17},
    {QStringLiteral("Необходимо закончить оформление заборного листа"), cancelled, AppWindow::Form19},
    {QStringLiteral("Необходимо закончить оформление технологической карты"), cancelled, AppWindow::Form11},
    {QStringLiteral("Необходимо закончить оформление плана-меню"), cancelled, AppWindow::Form15},
    {QStringLiteral("Необходимо закончить оформление акта передачи"), cancelled, AppWindow::Form9},
};

}

TEST(ExitChecks, EachFlagRefusesWithItsMessageAndWindowWithoutAskingForTheAct)
{
    FlagsCleared guard;
    for (std::size_t i = 0; i < std::size(documentFlags); ++i) {
        SCOPED_TRACE(i);
        FlagsCleared::clear();
        *documentFlags[i] = true;
        bool asked = false;
        const auto refusal = FirstExitRefusal([&] { asked = true; return true; });
        ASSERT_TRUE(refusal);
        EXPECT_EQ(refusal->message, byFlag[i].message);
        EXPECT_EQ(refusal->title, byFlag[i].title);
        EXPECT_EQ(refusal->window, byFlag[i].window);
        // The act callback must not run while a document flag refuses: asked stays false only if
        // FirstExitRefusal returned before calling it.
        EXPECT_FALSE(asked);
    }
}

TEST(ExitChecks, OnlyTheFirstFlagThatHoldsActs)
{
    FlagsCleared guard;
    // Every flag from the i-th on is set: the i-th one names the refusal.
    for (std::size_t i = 0; i < std::size(documentFlags); ++i) {
        SCOPED_TRACE(i);
        FlagsCleared::clear();
        // For i = 2, flags 2 to 5 are set and the refusal must carry byFlag[2]'s window, Form19,
        // so a flag checked earlier wins over every later one.
        for (std::size_t j = i; j < std::size(documentFlags); ++j)
            *documentFlags[j] = true;
        const auto refusal = FirstExitRefusal([] { return true; });
        ASSERT_TRUE(refusal);
        EXPECT_EQ(refusal->window, byFlag[i].window);
    }
}

TEST(ExitChecks, TransferActWaitingForItsReportRefusesLast)
{
    FlagsCleared guard;
    const auto refusal = FirstExitRefusal([] { return true; });
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->message, QStringLiteral("Необходимо создать отчет, так как был сформирован акт передачи"));
    EXPECT_EQ(refusal->title, QStringLiteral("НЕВЕРНЫЕ ДЕЙСТВИЯ ПОЛЬЗОВАТЕЛЯ"));
    EXPECT_EQ(refusal->window, AppWindow::Form21);

    // With no flag set, the result depends only on the callback: false yields an empty optional.
    EXPECT_FALSE(FirstExitRefusal([] { return false; }));
}
