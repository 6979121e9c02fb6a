// Enter presses a question's default button. A question whose OK throws work away (a document
// being formed, a card, a menu, a write-off beyond the stock) answers Enter with "Отмена", so
// two Enters never lose what the storekeeper typed.

#include "invoice_testing.h"
#include "kitchen_testing.h"
#include "window_testing.h"

#include "app/form1.h"
#include "app/modules.h"
#include "invoices/form17.h"
#include "invoices/form7.h"
#include "kitchen/form11.h"
#include "kitchen/form13.h"
#include "kitchen/form15.h"
#include "kitchen/form19.h"
#include "platform/msgbox.h"
#include "shift/form9.h"

#include <functional>
#include <gtest/gtest.h>

using namespace invoice_testing;
using namespace kitchen_testing;
using namespace window_testing;

namespace {

// Begins a document in its window, then closes the window while it is formed.
template <class Window> void closedWhileForming()
{
    Window* window = shown<Window>();
    {
        MsgBoxScript quiet; // beginning asks nothing; a box here fails the test
        window->Command1_Click();
    }
    window->Unload();
}

struct Question {
    const char* name;
    const char* title;
    std::function<void()> ask;
};

const Question kQuestions[] = {
    { "IncomingInvoiceClosed", "ПРЕКРАЩЕНИЕ ОПЕРАЦИИ", [] { closedWhileForming<Form7>(); } },
    { "IssueInvoiceClosed", "ПРЕКРАЩЕНИЕ ОПЕРАЦИИ", [] { closedWhileForming<Form17>(); } },
    { "WithdrawalSheetClosed", "ПРЕКРАЩЕНИЕ ОПЕРАЦИИ", [] { closedWhileForming<Form19>(); } },
    { "TechCardClosed", "ПРЕКРАЩЕНИЕ ОПЕРАЦИИ", [] { closedWhileForming<Form11>(); } },
    { "TransferActClosed", "ПРЕКРАЩЕНИЕ ОПЕРАЦИИ", [] { closedWhileForming<Form9>(); } },
    { "CalcCardDeleted", "УДАЛЕНИЕ ДОКУМЕНТА",
        [] {
            Form13* window = shown<Form13>();
            window->Text1->setText(QStringLiteral("КК00001"));
            window->Command2_Click();
        } },
};

class SafeAnswer : public FirstStartWindows, public ::testing::WithParamInterface<Question> {
protected:
    void SetUp() override
    {
        FirstStartWindows::SetUp();
        Database& db = mainDatabase();
        addBatch(db, QStringLiteral("МОРКОВЬ"), QStringLiteral("кг"), {}, QStringLiteral("60"), QStringLiteral("60"),
            QStringLiteral("5"));
        addCard(db, QStringLiteral("КК00001"), QStringLiteral("РАГУ"), { { "МОРКОВЬ", "200", "кг" } },
            QStringLiteral("50"), QStringLiteral("12"));
    }
};

TEST_P(SafeAnswer, IsTheDefaultOfAQuestionThatThrowsWorkAway)
{
    const Question& question = GetParam();
    MsgBoxScript boxes;
    boxes.expect(vbCancel);
    question.ask();
    ASSERT_FALSE(boxes.shown().empty());
    EXPECT_EQ(boxes.last().title, QString::fromUtf8(question.title));
    EXPECT_EQ(boxes.last().buttons, vbOKCancel);
    EXPECT_EQ(boxes.last().defaultAnswer, vbCancel);
    processDeletes();
}

INSTANTIATE_TEST_SUITE_P(Windows, SafeAnswer, ::testing::ValuesIn(kQuestions),
    [](const auto& info) { return std::string(info.param.name); });

}
