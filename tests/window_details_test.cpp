// Small things a user sees in the windows: whole captions, the total of an invoice without
// lines, and a grid that shows picked only what the buttons act on.

#include "invoice_testing.h"
#include "window_testing.h"

#include "app/form1.h"
#include "app/form2.h"
#include "app/modules.h"
#include "invoices/form18.h"
#include "invoices/form7.h"
#include "invoices/form8.h"
#include "platform/msgbox.h"

#include <QFontMetrics>
#include <gtest/gtest.h>

using namespace window_testing;

namespace {

// The caption shows whole in its label with the fonts at hand: a label one line high (or
// one that does not wrap) holds it on one line, a taller one within its height.
::testing::AssertionResult showsWhole(const Label* label)
{
    const QFontMetrics metrics(label->font());
    const QString text = label->Caption();
    if (!label->wordWrap()) {
        if (metrics.horizontalAdvance(text) <= label->width())
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << text.toStdString() << " is " << metrics.horizontalAdvance(text)
                                             << " px wide in a label of " << label->width();
    }
    const QRect needed = metrics.boundingRect(QRect(0, 0, label->width(), 10000), Qt::TextWordWrap, text);
    const int lines = std::max(1, label->height() / metrics.lineSpacing());
    if (needed.height() < (lines + 1) * metrics.lineSpacing())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << text.toStdString() << " needs " << needed.height() << " px of "
                                         << label->height();
}

class WindowDetails : public FirstStartWindows { };

TEST_F(WindowDetails, CaptionsShowWhole)
{
    Form18* issueLine = Forms::get<Form18>();
    for (const Label* label : issueLine->Label1)
        EXPECT_TRUE(showsWhole(label));
    Form8* receiptLine = Forms::get<Form8>();
    for (const Label* label : receiptLine->Label1)
        EXPECT_TRUE(showsWhole(label));
    Form2* staff = Forms::get<Form2>();
    EXPECT_TRUE(showsWhole(staff->Label1));
    // The warning ends on its word, never with a lone "!" on a line of its own.
    const QString warning = staff->Label1->Caption();
    EXPECT_TRUE(warning.endsWith(QStringLiteral("невозможно\u00A0!")));
}

TEST_F(WindowDetails, AnIncomingInvoiceWithoutLinesShowsAZeroTotal)
{
    Forms::get<Form1>();
    Form7* window = Forms::get<Form7>();
    window->Show();
    window->Command1_Click();
    EXPECT_EQ(window->Text6->Text(), QStringLiteral("0,00"));

    window->Command4_Click();
    Form8* dialog = Forms::find<Form8>();
    ASSERT_NE(dialog, nullptr);
    dialog->Text1->setText(QStringLiteral("ЛУК"));
    dialog->Combo2->setText(QStringLiteral("ОВОЩИ И ФРУКТЫ"));
    dialog->Combo1->setText(QStringLiteral("кг"));
    dialog->Text3->setText(QStringLiteral("30"));
    dialog->Text4->setText(QStringLiteral("2"));
    dialog->Command1_Click();
    processDeletes();
    EXPECT_EQ(window->Text6->Text(), QStringLiteral("60,00"));

    // The grid of lines shows no line picked, and "УДАЛИТЬ" agrees.
    ASSERT_EQ(window->DataGrid2->RowCount(), 1);
    EXPECT_TRUE(window->DataGrid2->selectionModel()->selectedRows().isEmpty());
    {
        MsgBoxScript script;
        script.expect(vbOK);
        window->Command5_Click();
        EXPECT_EQ(script.last().prompt, QStringLiteral("Выделите строку для удаления !"));
    }
    EXPECT_EQ(window->DataGrid2->RowCount(), 1);

    // The row the user picks is shown picked and is the one deleted.
    window->DataGrid2->pickRow(0);
    EXPECT_EQ(window->DataGrid2->selectionModel()->selectedRows().size(), 1);
    window->Command5_Click();
    EXPECT_EQ(window->DataGrid2->RowCount(), 0);
    EXPECT_EQ(window->Text6->Text(), QStringLiteral("0,00"));
}

}
