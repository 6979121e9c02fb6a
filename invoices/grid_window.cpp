#include "invoices/grid_window.h"

#include "app/databases.h"
#include "invoices/refusal_window.h"
#include "store/database.h"
#include "store/product_groups.h"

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

}
