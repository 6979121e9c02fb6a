// The text boxes of the windows take no more characters than the field that keeps them: what
// a person types past it goes nowhere, so a long name is never refused at "ПРИМЕНИТЬ" or
// printed off the page.

#include "window_testing.h"

#include "app/form1.h"
#include "app/form2.h"
#include "app/modules.h"
#include "invoices/form17.h"
#include "invoices/form7.h"
#include "kitchen/form15.h"
#include "kitchen/form19.h"
#include "platform/controls.h"
#include "platform/msgbox.h"
#include "shift/form21.h"
#include "shift/form9.h"

#include <gtest/gtest.h>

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

QLineEdit* editorOf(QWidget* box)
{
    if (auto* text = qobject_cast<TextBox*>(box))
        return text->lineEdit();
    return qobject_cast<ComboBox*>(box)->lineEdit();
}

QString textOf(QWidget* box)
{
    if (auto* text = qobject_cast<TextBox*>(box))
        return text->Text();
    return qobject_cast<ComboBox*>(box)->Text();
}

class BoxLength : public ::testing::TestWithParam<LimitedBox> {
protected:
    void SetUp() override
    {
        removeProgramFiles();
        Модуль3::CreateSettingsStore();
        Модуль3::CreateMainDatabase();
    }
    void TearDown() override
    {
        if (Form9* window = Forms::find<Form9>(); window && window->FormingDocument)
            window->Command3_Click();
        if (Form19* window = Forms::find<Form19>(); window && window->FormingDocument)
            window->Command2_Click();
        if (Form7* window = Forms::find<Form7>(); window && !window->DraftClosed)
            window->Command2_Click();
        if (Form17* window = Forms::find<Form17>(); window && window->FormingDocument)
            window->Command2_Click();
        Модуль1::TransferActInProgress = false;
        Модуль1::WithdrawalSheetInProgress = false;
        Модуль1::IncomingInvoiceInProgress = false;
        Модуль1::OutgoingInvoiceInProgress = false;
        Forms::unloadAll();
        processDeletes();
        removeProgramFiles();
    }
};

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
