// What the windows show is shown whole at the fonts this platform has: a grid's column is never
// narrower than its caption or its widest text, and a label's caption shows all its lines.

#include "kitchen_testing.h"
#include "window_testing.h"

#include "app/form1.h"
#include "app/form2.h"
#include "app/form22.h"
#include "invoices/form17.h"
#include "invoices/form18.h"
#include "invoices/form7.h"
#include "invoices/form8.h"
#include "kitchen/form11.h"
#include "kitchen/form12.h"
#include "kitchen/form13.h"
#include "kitchen/form14.h"
#include "kitchen/form15.h"
#include "kitchen/form16.h"
#include "kitchen/form19.h"
#include "kitchen/form20.h"
#include "print/form4.h"
#include "shift/form10.h"
#include "shift/form21.h"
#include "shift/form9.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>
#include <gtest/gtest.h>

using namespace kitchen_testing;
using namespace window_testing;

namespace {

// The pixels a header section needs for its caption: the text at the header's font and the
// header's margin on either side, where the header draws the caption.
int captionNeeds(const DataGrid* grid, int column)
{
    const QHeaderView* header = grid->horizontalHeader();
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    const QString caption = grid->model()->headerData(column, Qt::Horizontal).toString();
    return QFontMetrics(header->font()).horizontalAdvance(caption) + 2 * margin;
}

// The pixels a cell needs for its text: the text and a pixel of margin on either side and the
// grid line.
int cellNeeds(const DataGrid* grid, int row, int column)
{
    return QFontMetrics(grid->font()).horizontalAdvance(grid->model()->index(row, column).data().toString()) + 3;
}

// Every shown column's caption of a grid that is cut, with the pixels it has and needs.
QStringList cutCaptions(const DataGrid* grid)
{
    QStringList cut;
    for (int c = 0; c < grid->ColumnCount(); ++c) {
        if (grid->isColumnHidden(c))
            continue;
        const int has = grid->horizontalHeader()->sectionSize(c);
        if (captionNeeds(grid, c) > has)
            cut << QStringLiteral("%1: %2 of %3 px")
                       .arg(grid->model()->headerData(c, Qt::Horizontal).toString())
                       .arg(has)
                       .arg(captionNeeds(grid, c));
    }
    return cut;
}

QStringList texts(std::initializer_list<const char*> list)
{
    QStringList result;
    for (const char* text : list)
        result << QString::fromUtf8(text);
    return result;
}

// ---- the grid alone ------------------------------------------------------------------------

GridSnapshot dishes()
{
    GridSnapshot s;
    s.fields = texts({ "id", "name", "numttk", "kol" });
    s.rightAligned = { true, false, false, true };
    s.numbers = { true, false, false, true };
    s.addRow(texts({ "1", "КОТЛЕТА", "12/2005", "20" }));
    s.addRow(texts({ "2", "БИТОЧКИ ПО-ДОМАШНЕМУ С ЛУКОМ И ГРИБАМИ", "110/1", "3" }));
    return s;
}

TEST(GridColumnWidths, AColumnIsNeverNarrowerThanItsCaption)
{
    DataGrid grid(nullptr);
    grid.setSnapshot(dishes());
    grid.Columns(0).setCaption(QStringLiteral("№")).setWidth(300);
    grid.Columns(3).setCaption(QStringLiteral("цена за кг(шт)")).setWidth(300);
    EXPECT_EQ(cutCaptions(&grid), QStringList());
    // A caption set after the width widens its column as well.
    grid.Columns(2).setWidth(300);
    grid.Columns(2).setCaption(QStringLiteral("номер рецептуры"));
    EXPECT_EQ(cutCaptions(&grid), QStringList());
    // A short caption keeps the width the window gives.
    EXPECT_EQ(grid.Columns(0).Width(), 300);
    grid.Columns(2).setWidth(0);
    EXPECT_TRUE(grid.isColumnHidden(2));
}

TEST(GridColumnWidths, ATextColumnIsNeverNarrowerThanItsWidestText)
{
    DataGrid grid(nullptr);
    grid.setSnapshot(dishes());
    grid.Columns(1).setWidth(600);
    grid.Columns(2).setWidth(300);
    for (int row = 0; row < grid.RowCount(); ++row)
        for (int column : { 1, 2 })
            EXPECT_LE(cellNeeds(&grid, row, column), grid.columnWidth(column))
                << grid.text(row, column).toStdString();
    // Widened, never narrowed: a column wider than its texts keeps its width.
    grid.Columns(2).setWidth(3000);
    EXPECT_EQ(grid.Columns(2).Width(), 3000);
}

TEST(GridColumnWidths, AFontSetAfterTheRowsWidensTheColumns)
{
    DataGrid grid(nullptr);
    grid.setSnapshot(dishes());
    grid.Columns(2).setCaption(QStringLiteral("рец №")).setWidth(300);
    grid.setVbFont(QStringLiteral("Times New Roman"), 14, true);
    EXPECT_EQ(cutCaptions(&grid), QStringList());
    EXPECT_LE(cellNeeds(&grid, 0, 2), grid.columnWidth(2));
}

// ---- the windows' grids --------------------------------------------------------------------

class WholeTexts : public ::testing::Test {
protected:
    void TearDown() override
    {
        giveUpBegunDocuments();
        Forms::unloadAll();
        processDeletes();
        removeProgramFiles();
    }

    Database db = menuKitchen();
};

TEST_F(WholeTexts, TheMainWindowsProductCaptionsShowWhole)
{
    Form1* main = Forms::get<Form1>();
    main->Show();
    main->Combo1_Click(); // the group picked again: the list is reloaded under its full captions
    ASSERT_EQ(main->DataGrid1->Columns(5).Caption(), QStringLiteral("цена за кг(шт)"));
    EXPECT_EQ(cutCaptions(main->DataGrid1), QStringList());
    EXPECT_EQ(cutCaptions(main->DataGrid2), QStringList());
    EXPECT_EQ(cutCaptions(main->DataGrid3), QStringList());
}

TEST_F(WholeTexts, TheWithdrawalSheetsCaptionsShowWhole)
{
    Forms::get<Form1>();
    Form19* sheet = Forms::get<Form19>();
    sheet->Show();
    sheet->Command1_Click(); // a new sheet: its lines' grid takes its captions
    ASSERT_EQ(sheet->DataGrid1->Columns(6).Caption(), QStringLiteral("пр. цена"));
    EXPECT_EQ(cutCaptions(sheet->DataGrid1), QStringList());
    EXPECT_EQ(cutCaptions(sheet->DataGrid2), QStringList());
}

TEST_F(WholeTexts, TheMenuPlansRecipeNumberShowsWhole)
{
    db.execute(QStringLiteral("UPDATE kkarta SET numttk = ? WHERE vnum = ?"),
        { QStringLiteral("110/2005"), QStringLiteral("КК00001") });
    Forms::get<Form1>();
    Form15* plan = Forms::get<Form15>();
    plan->Show();
    plan->Command1_Click();
    int row = -1;
    for (int r = 0; r < plan->DataGrid2->RowCount(); ++r)
        if (plan->DataGrid2->text(r, 4) == QStringLiteral("КОТЛЕТА"))
            row = r;
    ASSERT_GE(row, 0);
    plan->DataGrid2->pickRow(row);
    Form16* dialog = Forms::find<Form16>();
    ASSERT_NE(dialog, nullptr);
    dialog->Text4->setText(QStringLiteral("20"));
    dialog->Command1_Click();
    processDeletes();

    ASSERT_EQ(plan->DataGrid1->RowCount(), 1);
    ASSERT_EQ(plan->DataGrid1->Columns(2).Caption(), QStringLiteral("рец №"));
    EXPECT_EQ(plan->DataGrid1->text(0, 2), QStringLiteral("110/2005"));
    EXPECT_LE(cellNeeds(plan->DataGrid1, 0, 2), plan->DataGrid1->columnWidth(2));
    EXPECT_EQ(cutCaptions(plan->DataGrid1), QStringList());
}

// ---- every window's labels -----------------------------------------------------------------

// The labels of a window whose caption does not show whole in the label: its lines, wrapped at
// the label's width as the label wraps them, are wider than the label, or the letters of its
// last line do not stand in the label down to their baseline.
QStringList cutLabels(Form* window)
{
    QStringList cut;
    for (const Label* label : window->findChildren<Label*>()) {
        if (label->Caption().isEmpty() || label->isHidden())
            continue;
        const QRect room = label->contentsRect();
        const QFontMetrics metrics(label->font());
        const QRect needs = metrics.boundingRect(room, int(label->alignment()) | Qt::TextWordWrap, label->Caption());
        const int lines = qMax(1, (needs.height() + metrics.lineSpacing() / 2) / metrics.lineSpacing());
        const int lastBaseline = (lines - 1) * metrics.lineSpacing() + metrics.ascent();
        if (lastBaseline > room.height() || needs.width() > room.width())
            cut << QStringLiteral("%1 \"%2\": %3x%4 of %5x%6 px")
                       .arg(QString::fromLatin1(window->metaObject()->className()), label->Caption())
                       .arg(needs.width())
                       .arg(needs.height())
                       .arg(room.width())
                       .arg(room.height());
    }
    return cut;
}

TEST_F(WholeTexts, EveryWindowsLabelsShowTheirCaptionsWhole)
{
    QStringList cut;
    cut << cutLabels(Forms::get<Form1>());
    cut << cutLabels(Forms::get<Form2>());
    cut << cutLabels(Forms::get<Form4>());
    cut << cutLabels(Forms::get<Form7>());
    cut << cutLabels(Forms::get<Form8>());
    cut << cutLabels(Forms::get<Form9>());
    cut << cutLabels(Forms::get<Form10>());
    cut << cutLabels(Forms::get<Form11>());
    cut << cutLabels(Forms::get<Form12>());
    cut << cutLabels(Forms::get<Form13>());
    cut << cutLabels(Forms::get<Form14>());
    cut << cutLabels(Forms::get<Form15>());
    cut << cutLabels(Forms::get<Form16>());
    cut << cutLabels(Forms::get<Form17>());
    cut << cutLabels(Forms::get<Form18>());
    cut << cutLabels(Forms::get<Form19>());
    cut << cutLabels(Forms::get<Form20>());
    cut << cutLabels(Forms::get<Form21>());
    cut << cutLabels(Forms::get<Form22>());
    EXPECT_EQ(cut, QStringList());
}

}
