// The text boxes of the windows take no more characters than the field that keeps them: what
// a person types past it goes nowhere, so a long name is never refused at "ПРИМЕНИТЬ" or
// printed off the page. The boxes of names take the keyboard's letters in capitals, as the
// staff list and the printed forms have them.

#include "window_testing.h"

#include "app/form1.h"
#include "app/form2.h"
#include "app/modules.h"
#include "invoices/form8.h"
#include "invoices/form17.h"
#include "invoices/form7.h"
#include "kitchen/form11.h"
#include "kitchen/form15.h"
#include "kitchen/form19.h"
#include "platform/controls.h"
#include "shift/form10.h"
#include "shift/form21.h"
#include "shift/form9.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>

using namespace window_testing;

namespace {

// A box of a window, opened as a person finds it ready for typing.
struct LimitedBox {
    const char* name; // of the test case
    int size; // characters of its field
    QWidget* (*open)();
};

template <class Window> Window* shown()
{
    Forms::get<Form1>();
    Window* window = Forms::get<Window>();
    window->Show();
    return window;
}

// The document windows take typing into their header once a document is begun.
template <class Window> Window* begun()
{
    Window* window = shown<Window>();
    window->Command1_Click();
    return window;
}

const LimitedBox kBoxes[] = {
    { "TransferActHandedOver", 30, [] { return static_cast<QWidget*>(begun<Form9>()->Combo2); } },
    { "TransferActTakenOver", 30, [] { return static_cast<QWidget*>(begun<Form9>()->Combo3); } },
    { "MenuPlanAuthorAndRequester", 30, [] { return static_cast<QWidget*>(shown<Form15>()->Combo2); } },
    { "WithdrawalSheetPerson", 50, [] { return static_cast<QWidget*>(begun<Form19>()->Combo3); } },
    { "WithdrawalSheetDepartment", 50, [] { return static_cast<QWidget*>(begun<Form19>()->Text3); } },
    { "ShiftReportPerson", 30, [] { return static_cast<QWidget*>(shown<Form21>()->Combo2); } },
    { "IncomingInvoiceNumber", 10, [] { return static_cast<QWidget*>(begun<Form7>()->Text1); } },
    { "IncomingInvoiceSupplier", 50, [] { return static_cast<QWidget*>(begun<Form7>()->Text3); } },
    { "OutgoingInvoiceThrough", 50, [] { return static_cast<QWidget*>(begun<Form17>()->Text5); } },
    { "StaffName", 30, [] { return static_cast<QWidget*>(shown<Form2>()->Text1); } },
    { "StaffNumber", 10, [] { return static_cast<QWidget*>(shown<Form2>()->Text3); } },
    { "Organisation", 50, [] { return static_cast<QWidget*>(shown<Form2>()->Text4); } },
};

// A window's box on a new program's files; the document begun is given up after.
using WindowBox = FirstStartWindows;

class BoxLength : public WindowBox, public ::testing::WithParamInterface<LimitedBox> { };

TEST_P(BoxLength, TakesNoMoreThanItsFieldKeeps)
{
    const LimitedBox& limited = GetParam();
    QWidget* box = limited.open();
    ASSERT_TRUE(box->isEnabled());
    box->setFocus();
    // Whatever the window put there is selected, and typing replaces it.
    editorOf(box)->selectAll();
    typeKeys(box, QString(limited.size - 1, u'Ж') + QStringLiteral("ЯЮЭ"));
    EXPECT_EQ(textOf(box).toStdString(), (QString(limited.size - 1, u'Ж') + QStringLiteral("Я")).toStdString());
}

INSTANTIATE_TEST_SUITE_P(Windows, BoxLength, ::testing::ValuesIn(kBoxes),
    [](const auto& info) { return std::string(info.param.name); });

}

namespace {

// A box of names, and the box of the same window that keeps what is typed as typed.
struct CapitalsBox {
    const char* name; // of the test case
    bool capitals; // typed letters become capitals
    QWidget* (*open)();
};

const CapitalsBox kCapitalsBoxes[] = {
    { "IncomingInvoiceNumber", false, [] { return static_cast<QWidget*>(begun<Form7>()->Text1); } },
    { "IncomingInvoiceSupplier", true, [] { return static_cast<QWidget*>(begun<Form7>()->Text3); } },
    { "IncomingInvoiceReceiver", true, [] { return static_cast<QWidget*>(begun<Form7>()->Text4); } },
    { "IncomingInvoiceThrough", true, [] { return static_cast<QWidget*>(begun<Form7>()->Text5); } },
    { "IncomingLineName", true, [] {
         begun<Form7>()->Command4_Click();
         return static_cast<QWidget*>(Forms::get<Form8>()->Text1);
     } },
    { "OutgoingInvoiceReceiver", true, [] { return static_cast<QWidget*>(begun<Form17>()->Text4); } },
    { "OutgoingInvoiceThrough", true, [] { return static_cast<QWidget*>(begun<Form17>()->Text5); } },
    { "TechCardDish", true, [] { return static_cast<QWidget*>(begun<Form11>()->Text3); } },
    { "MenuPlanAuthor", true, [] { return static_cast<QWidget*>(shown<Form15>()->Combo2); } },
    { "WithdrawalSheetDepartment", true, [] { return static_cast<QWidget*>(begun<Form19>()->Text3); } },
    { "WithdrawalSheetPerson", true, [] { return static_cast<QWidget*>(begun<Form19>()->Combo3); } },
    { "TransferActHandedOver", true, [] { return static_cast<QWidget*>(begun<Form9>()->Combo2); } },
    { "TransferActTakenOver", true, [] { return static_cast<QWidget*>(begun<Form9>()->Combo3); } },
    { "TransferLineName", true, [] {
         begun<Form9>()->Command7_Click();
         return static_cast<QWidget*>(Forms::get<Form10>()->Text1);
     } },
    { "ShiftReportPerson", true, [] { return static_cast<QWidget*>(shown<Form21>()->Combo2); } },
};

class TypedCapitals : public WindowBox, public ::testing::WithParamInterface<CapitalsBox> { };

TEST_P(TypedCapitals, KeysFromTheKeyboardReachTheBoxAsItsWindowTypesThem)
{
    const CapitalsBox& box = GetParam();
    QWidget* control = box.open();
    ASSERT_TRUE(control->isEnabled());
    QWidget* window = control->window();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    control->setFocus();
    editorOf(control)->selectAll();
    // The keys go where the keyboard sends them: to the widget that has the focus.
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    keyboardTypes(focused, QStringLiteral("петров 2"));
    EXPECT_EQ(textOf(control).toStdString(),
        (box.capitals ? QStringLiteral("ПЕТРОВ 2") : QStringLiteral("петров 2")).toStdString());
}

INSTANTIATE_TEST_SUITE_P(Windows, TypedCapitals, ::testing::ValuesIn(kCapitalsBoxes),
    [](const auto& info) { return std::string(info.param.name); });

}
