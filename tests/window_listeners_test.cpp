// A window closed is gone, and with it its listening to the stock: opening and closing the
// incoming invoice window through a long day leaves one list to reload, not one per opening.

#include "invoice_testing.h"
#include "keyboard_testing.h"
#include "window_testing.h"

#include "app/data_signals.h"
#include "app/form1.h"
#include "invoices/form7.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>
#include <map>

using namespace invoice_testing;
using namespace window_testing;

namespace {

class WindowListeners : public FirstStartWindows {};

// The incoming invoice windows alive, whether or not they are loaded.
std::vector<Form7*> incomingWindowsAlive()
{
    std::vector<Form7*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<Form7*>(widget))
            windows.push_back(window);
    return windows;
}

TEST_F(WindowListeners, AWindowOpenedAndClosedTwentyTimesReloadsItsListOnceAtAStockSignal)
{
    addBatch(mainDatabase(), QStringLiteral("МОРКОВЬ"), QStringLiteral("кг"), {}, QStringLiteral("60"),
        QStringLiteral("60"), QStringLiteral("5"));
    Form1* main = Forms::get<Form1>();
    main->Show();
    QAction* incomingInvoice = main->findChild<QAction*>(QStringLiteral("mnuPNAKL"));
    ASSERT_NE(incomingInvoice, nullptr);
    for (int opening = 0; opening < 20; ++opening) {
        incomingInvoice->trigger();
        keyboard_testing::settle();
        Form7* window = Forms::find<Form7>();
        ASSERT_NE(window, nullptr);
        QTest::mouseClick(window->Command6, Qt::LeftButton); // "ВЫХОД"
        keyboard_testing::settle();
        ASSERT_EQ(Forms::find<Form7>(), nullptr);
    }
    incomingInvoice->trigger();
    keyboard_testing::settle();
    ASSERT_EQ(incomingWindowsAlive().size(), 1u);

    // Each reload of a list binds its grid anew.
    std::map<DataGrid*, int> reloads;
    std::vector<QMetaObject::Connection> counting;
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* grid = qobject_cast<DataGrid*>(widget))
            counting.push_back(QObject::connect(
                grid->model(), &QAbstractItemModel::modelReset, grid, [&reloads, grid] { ++reloads[grid]; }));
    announceStockChanged();
    for (const QMetaObject::Connection& connection : counting)
        QObject::disconnect(connection);

    Form7* open = Forms::find<Form7>();
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(reloads[open->DataGrid1], 1);
    EXPECT_EQ(reloads[main->DataGrid1], 1);
    int incomingListReloads = 0;
    for (Form7* window : incomingWindowsAlive())
        incomingListReloads += reloads[window->DataGrid1];
    EXPECT_EQ(incomingListReloads, 1);
}

}
