/*
 * Binds and lays out the dish grid from the kkarta headers, finds a card's row by its number, and
 * fills the dish group box.
 */
#include "kitchen/dish_grid_window.h"

#include "app/databases.h"
#include "invoices/grid_window.h"
#include "invoices/refusal_window.h"
#include "kitchen/dish_groups.h"

namespace {

// Twelve entries, one per column that SELECT * returns, in that order; only name, yield and markup
// get a caption.
const invoices::ColumnLayout kDishColumns = { { nullptr, 0 }, { nullptr, 0 }, { nullptr, 0 }, { nullptr, 0 },
    { "Наименование блюда", 3000 }, { "выход", 500 }, { "нац%", 500 }, { nullptr, 0 }, { nullptr, 0 },
    { nullptr, 0 }, { nullptr, 0 }, { nullptr, 0 } };

}

void bindDishes(DataGrid* grid, const QString& group)
{
    try {
        Database& db = mainDatabase();
        if (group == DishGroups::All)
            grid->bind(db.openRecordset(QStringLiteral("SELECT * FROM kkarta ORDER BY name")));
        else
            grid->bind(db.openRecordset(QStringLiteral("SELECT * FROM kkarta WHERE kat=? ORDER BY name"), { group }));
    } catch (const std::exception&) {
        // Cards that cannot be read leave the rows as they were.
        invoices::tellUnreadLists();
    }
    // Laid out even after a failed read, so the rows kept keep their columns.
    invoices::layoutColumns(grid, kDishColumns);
}

int dishRowOfCard(DataGrid* grid, const QString& number)
{
    // An empty number returns -1 without searching, so no blank cell matches.
    return number.isEmpty() ? -1 : grid->rowWithText(kDishNumberColumn, number);
}

void listDishGroups(ComboBox* groups)
{
    const QStringList items = DishGroups::withBeforeLast(DishGroups::All);
    for (const QString& group : items)
        groups->AddItem(group);
    // All sits before the last group, so its index is looked up.
    groups->setListIndex(int(items.indexOf(DishGroups::All)));
}
