// The grid's model answers whatever index Qt may ask of it, and Ctrl+C, which Qt's view handles
// by itself, copies the current cell or nothing.

#include "platform/datagrid.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <gtest/gtest.h>

namespace {

GridSnapshot lots(int rows)
{
    GridSnapshot s;
    s.fields = { "id", "name", "ei", "kc" };
    s.rightAligned = { false, false, false, true };
    s.numbers = { false, false, false, true };
    s.money.resize(4);
    s.moneyShown = { MoneyShown::Amount, MoneyShown::Amount, MoneyShown::Amount, MoneyShown::Price };
    for (int i = 1; i <= rows; ++i) {
        s.addRow({ QString::number(i), QStringLiteral("ПРОДУКТ %1").arg(i), QStringLiteral("кг"), "38,5" });
        s.money[3].push_back(Money::fromRaw(385000));
    }
    return s;
}

// What Qt's model tester complains of while it is installed.
class ModelComplaints {
public:
    ModelComplaints() { s_previous = qInstallMessageHandler(&ModelComplaints::handler); }
    ~ModelComplaints() { qInstallMessageHandler(s_previous); }
    static QStringList& said()
    {
        static QStringList all;
        return all;
    }

private:
    static void handler(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        if (type != QtDebugMsg && type != QtInfoMsg && context.category && QByteArray(context.category).startsWith("qt.modeltest"))
            said() << text;
    }
    static inline QtMessageHandler s_previous = nullptr;
};

// A model whose indexes may be made anywhere, as a view holding an index from before a reset has.
struct OpenModel : GridModel {
    using GridModel::createIndex;
};

}

TEST(GridModel, PassesQtsModelTesterEmptyWithRowsAndThroughResets)
{
    ModelComplaints complaints;
    ModelComplaints::said().clear();
    GridModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
    model.reset(lots(0));
    model.reset(lots(5));
    model.setCaption(1, QStringLiteral("Наименование"));
    model.setMoneyShown(3, MoneyShown::Amount);
    model.reset(lots(2));
    model.reset(GridSnapshot{});
    model.reset(lots(3));
    EXPECT_TRUE(ModelComplaints::said().isEmpty()) << ModelComplaints::said().join('\n').toStdString();
}

TEST(GridModel, AnswersNothingForACellItDoesNotHave)
{
    OpenModel model;
    model.reset(lots(2));
    const int roles[] = { Qt::DisplayRole, Qt::TextAlignmentRole, Qt::EditRole, Qt::ToolTipRole };
    const QModelIndex asked[] = {
        QModelIndex(), // no cell: what a view without a current cell asks on Ctrl+C
        model.createIndex(-1, -1), model.createIndex(-1, 1), model.createIndex(2, 0), model.createIndex(0, 4),
        model.createIndex(1000000, 1000000), model.createIndex(0, -1),
    };
    for (const QModelIndex& index : asked)
        for (const int role : roles)
            EXPECT_FALSE(model.data(index, role).isValid()) << index.row() << "," << index.column() << " role " << role;
    EXPECT_EQ(model.data(model.index(1, 1), Qt::DisplayRole).toString(), QStringLiteral("ПРОДУКТ 2"));
    EXPECT_EQ(model.data(model.index(0, 3), Qt::DisplayRole).toString(), QStringLiteral("38,50"));

    // The snapshot's own reader and the captions take no index they do not have either.
    EXPECT_EQ(model.snapshot().shownText(-1, 0), QString());
    EXPECT_EQ(model.snapshot().shownText(2, 1), QString());
    EXPECT_EQ(model.snapshot().shownText(0, 9), QString());
    model.setCaption(-1, QStringLiteral("x"));
    model.setCaption(4, QStringLiteral("x"));
    model.setMoneyShown(-1, MoneyShown::Price);
    model.setMoneyShown(9, MoneyShown::Price);
    EXPECT_EQ(model.caption(4), QString());
}

// Ctrl+C as a person presses it on a grid with the keyboard.
namespace {
void pressCopy(DataGrid& grid)
{
    QTest::keyClick(&grid, Qt::Key_C, Qt::ControlModifier);
}
}

TEST(DataGrid, CtrlCCopiesTheCurrentCellOrNothingAndTheProgramGoesOn)
{
    QWidget window;
    DataGrid grid(&window);
    grid.resize(600, 300);
    window.show();
    QClipboard* clipboard = QApplication::clipboard();

    // An empty list: no current cell.
    grid.setSnapshot(lots(0));
    grid.setFocus();
    clipboard->setText(QStringLiteral("прежнее"));
    pressCopy(grid);
    EXPECT_EQ(grid.Row(), -1);

    // Rows, but no current cell.
    grid.setSnapshot(lots(3));
    grid.selectionModel()->clearCurrentIndex();
    ASSERT_EQ(grid.Row(), -1);
    pressCopy(grid);
    EXPECT_EQ(grid.RowCount(), 3);

    // A current cell is copied as the grid shows it.
    grid.setCurrentIndex(grid.model()->index(1, 1));
    pressCopy(grid);
    EXPECT_EQ(clipboard->text(), QStringLiteral("ПРОДУКТ 2"));
    grid.setCurrentIndex(grid.model()->index(2, 3));
    pressCopy(grid);
    EXPECT_EQ(clipboard->text(), QStringLiteral("38,50"));

    // The list read anew to fewer rows: the current cell is read again, never past the rows.
    grid.setSnapshot(lots(0));
    pressCopy(grid);
    EXPECT_EQ(grid.Row(), -1);
}
