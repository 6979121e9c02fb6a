/*
 * Binds the stock grid to the sklad rows of one group, ordered by name, or to every row when the
 * group equals ProductGroups::All.
 */
#include "invoices/stock_grid.h"

#include "app/product_groups.h"
#include "store/database.h"

namespace invoices {

void bindStock(DataGrid* grid, const QString& group)
{
    auto db = openMainDatabase();
    if (group == ProductGroups::All)
        grid->bind(db, QStringLiteral("SELECT * FROM sklad ORDER BY name"));
    else
        grid->bind(db, QStringLiteral("SELECT * FROM sklad WHERE kat=? ORDER BY name"), { group });
}

}
