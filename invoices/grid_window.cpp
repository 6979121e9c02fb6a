#include "invoices/grid_window.h"

#include "app/databases.h"
#include "invoices/refusal_window.h"
#include "store/database.h"
#include "store/product_groups.h"

#include <QAbstractButton>
#include <QSet>

namespace invoices {

void bindStock(DataGrid* grid, const QString& group, const ColumnLayout& columns)
{
    try {
        Database& db = mainDatabase();
        if (group == ProductGroups::All)
            grid->bind(db.openRecordset(QStringLiteral("SELECT * FROM sklad ORDER BY name, id")));
        else
            grid->bind(db.openRecordset(QStringLiteral("SELECT * FROM sklad WHERE kat=? ORDER BY name, id"), { group }));
    } catch (const std::exception&) {
        // A stock that cannot be read leaves the rows as they were.
        tellUnreadLists();
    }
    layoutColumns(grid, columns);
}

void layoutColumns(DataGrid* grid, const ColumnLayout& columns)
{
    if (grid->ColumnCount() < int(columns.size()))
        return;
    for (int i = 0; i < int(columns.size()); ++i) {
        DataGrid::Column column = grid->Columns(i);
        if (columns[i].first)
            column.setCaption(QString::fromUtf8(columns[i].first));
        column.setWidth(columns[i].second);
    }
}

void reloadKeepingPick(DataGrid* grid, int keyColumn, const std::function<void()>& bind)
{
    const int row = grid->Row();
    QString key;
    const bool picked = row >= 0 && keyColumn < grid->ColumnCount() && grid->selectionModel()->isRowSelected(row, {});
    if (picked)
        key = grid->text(row, keyColumn);
    bind();
    if (picked)
        grid->keepPickedRow(grid->rowWithText(keyColumn, key));
}

void reloadLines(DataGrid* grid, int idColumn, const LineWritten& written, const std::function<void()>& bind)
{
    using Kind = LineWritten::Kind;
    // A deleted line's place is where it stood; a dialog left open while the user moved on in
    // the list still wrote the line it was opened for.
    int place = written.kind == Kind::Deleted ? grid->rowWithText(idColumn, written.id) : -1;
    if (written.kind == Kind::Deleted && place < 0)
        place = grid->Row();
    QSet<QString> before;
    if (written.kind == Kind::Added)
        for (int row = 0; row < grid->RowCount(); ++row)
            before.insert(grid->text(row, idColumn));
    bind();
    switch (written.kind) {
    case Kind::Changed:
        grid->keepPickedRow(grid->rowWithText(idColumn, written.id));
        break;
    case Kind::Deleted:
        if (place >= 0)
            grid->keepCurrentRow(qMin(place, grid->RowCount() - 1));
        break;
    case Kind::Added:
        if (idColumn >= grid->ColumnCount())
            break;
        // The line added is the one the list did not hold; a new line is most often the last.
        for (int row = grid->RowCount() - 1; row >= 0; --row)
            if (!before.contains(grid->text(row, idColumn))) {
                grid->keepCurrentRow(row);
                break;
            }
        break;
    }
    // The count goes on in the list: a line added or deleted through a button of the window
    // leaves the keyboard in the list of lines, where Enter picks the line made current, not on
    // the button, where Enter would press it again. Keys in a box or in another list stay there.
    if (qobject_cast<QAbstractButton*>(grid->window()->focusWidget()))
        grid->setFocus(Qt::OtherFocusReason);
}

}
