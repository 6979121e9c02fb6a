#pragma once
// The grids of the invoice windows: the stock of a product group, and the columns each grid shows.

#include "platform/datagrid.h"

#include <functional>
#include <utility>
#include <vector>

namespace invoices {

// Position of "ВСЕ ПРОДУКТЫ" in a group filter list.
inline constexpr int kAllProducts = 5;

// Caption (none: the field name stays) and width in twips of the grid's first columns, in order;
// a grid that holds fewer columns is left as it is.
using ColumnLayout = std::vector<std::pair<const char*, int>>;
void layoutColumns(DataGrid* grid, const ColumnLayout& columns);

// Binds the grid to the lots of the group (every lot for "ВСЕ ПРОДУКТЫ"), ordered by name, and
// lays out its columns; a stock that cannot be read leaves the rows as they were.
void bindStock(DataGrid* grid, const QString& group, const ColumnLayout& columns);

// Reads a list anew through `bind`, keeping the user's pick: the row whose column `keyColumn`
// held the same text (a lot's code, a card's number) is picked again while the list still
// holds it. Nothing is raised, so a reload opens no dialog and moves nothing typed.
void reloadKeepingPick(DataGrid* grid, int keyColumn, const std::function<void()>& bind);

}
