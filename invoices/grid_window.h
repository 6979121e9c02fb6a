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

// What a line dialog wrote into the line list of a document: the line it changed or deleted, by
// its id as the list shows it, or a line it added.
struct LineWritten {
    enum class Kind { Changed, Deleted, Added };
    Kind kind;
    QString id; // none for a line added

    static LineWritten changed(qint64 id) { return { Kind::Changed, QString::number(id) }; }
    static LineWritten deleted(qint64 id) { return { Kind::Deleted, QString::number(id) }; }
    static LineWritten added() { return { Kind::Added, {} }; }
};

// Reads a document's line list anew through `bind` after its line dialog wrote, and leaves the
// user where counting goes on: on the line changed (current and picked), on the line that took
// the deleted one's place, or on the line added (current). Lines are known by their id in column
// `idColumn`, never by position, and the line is brought into view. Nothing is raised, so no
// dialog opens again. The keyboard stays in the list or box it was in; on a button of the window
// (its "ДОБАВИТЬ", its "УДАЛИТЬ") it goes to the list of lines, also when the window has it back
// only once the line dialog closes.
void reloadLines(DataGrid* grid, int idColumn, const LineWritten& written, const std::function<void()>& bind);

}
