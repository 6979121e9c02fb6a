#pragma once
// The stock grid of the invoice windows: the lots of the group a filter list shows.

#include "platform/datagrid.h"

namespace invoices {

// Position of "ВСЕ ПРОДУКТЫ" in a group filter list.
inline constexpr int kAllProducts = 5;

// Binds the grid to the lots of the group (every lot for "ВСЕ ПРОДУКТЫ"), ordered by name.
void bindStock(DataGrid* grid, const QString& group);

}
