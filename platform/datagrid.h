#pragma once
// A read-only grid over a snapshot of a query result: one column per field in
// field order, captions and widths set by the window per column position, and
// a row-pick event after which the window reads the picked row's cells as the
// values were read. From the keyboard the grid is one stop of its window's Tab
// order: the arrows move its current row without picking it, Enter picks the
// current row as a double click does. Money shows as the printouts show it, and a value is shown
// whole: its column is never narrower than its widest value, nor than its caption.

#include "platform/controls.h"
#include "store/recordset.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QStringList>
#include <QTableView>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

// How a money column shows its values.
enum class MoneyShown {
    Amount, // two decimals: to kopecks, as a document prints and totals its line amounts
    Price, // two decimals, four when it has parts of a kopeck; never rounded
};

// The texts of a query result: the values as read, and what the grid shows for them.
struct GridSnapshot {
    QStringList fields;
    std::vector<QString> cells; // row after row, fields.size() texts each: the values as read
    std::vector<bool> rightAligned; // per field; numbers stand to the right
    std::vector<bool> numbers; // per field: a column of numbers, each shown whole
    // Per field: a money column's values row after row (none where a cell holds no money), shown
    // as moneyShown says; empty for any other column, which shows its cells as read.
    std::vector<std::vector<std::optional<Money>>> money;
    std::vector<MoneyShown> moneyShown; // per field

    int rowCount() const { return fields.isEmpty() ? 0 : int(cells.size() / fields.size()); }
    void addRow(const QStringList& texts); // missing texts are empty
    // The text the grid shows in a cell.
    QString shownText(int row, int field) const;
};

// Reading a cell of a grid that has no such row or column.
class GridError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class GridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;
    void reset(GridSnapshot snapshot);
    const GridSnapshot& snapshot() const { return m_data; }
    QString caption(int column) const { return m_captions.value(column); }
    void setCaption(int column, const QString& caption);
    void setMoneyShown(int column, MoneyShown shown);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    GridSnapshot m_data;
    QStringList m_captions;
};

class DataGrid : public Control<QTableView> {
    Q_OBJECT
public:
    // One column of the grid by position; width in twips, 0 hides it.
    class Column {
    public:
        QString Caption() const;
        Column& setCaption(const QString& caption);
        int Width() const;
        // A column is never set narrower than its widest value or its caption needs.
        Column& setWidth(int twips);
        // How a money column shows its values (by default prices as prices, any other money
        // as amounts); the column widens when its values need it.
        Column& showMoney(MoneyShown shown);
        // The text of this column in the picked row (throws GridError without one).
        QString Text() const;

    private:
        friend class DataGrid;
        Column(DataGrid* grid, int index) : m_grid(grid), m_index(index) {}
        DataGrid* m_grid;
        int m_index;
    };

    explicit DataGrid(QWidget* parent);
    ~DataGrid() override;

    // Binds the grid to the result of a query: a snapshot of its rows as texts,
    // money as its plain text with a decimal comma, quantities and masses kept
    // as DecimalText with a comma for their point, dates dd.mm.yyyy; the
    // recordset is left on its first row. Money is shown as printed: prices
    // (Schema::holdsPrice) with their parts of a kopeck, other money as amounts.
    // As setSnapshot for captions, widths and the current row.
    void bind(Recordset& rows);
    void bind(Recordset&& rows) { bind(rows); }
    static GridSnapshot snapshotOf(Recordset& rows);

    // Shows a new snapshot: captions back to the field names, default widths,
    // every column shown, the first row current but not shown picked (no pick is raised).
    // A column is widened where its widest value or its caption needs it.
    void setSnapshot(GridSnapshot snapshot);

    int ColumnCount() const { return m_model.columnCount(); }
    int RowCount() const { return m_model.rowCount(); }
    // Throws GridError for a column the grid does not have.
    Column Columns(int index);
    // The current row (-1 when the grid is empty).
    int Row() const;
    // The value of a column of the current row as read (money in its plain text, all its
    // decimals), for a window to take up exactly; throws GridError when the grid has no row
    // or no such column.
    QString cellText(int column) const;
    QString text(int row, int column) const;
    // The first row whose cell in `column` shows `text` as read; -1 when none does.
    int rowWithText(int column, const QString& text) const;
    // Makes a row current as a user's click does, raising RowColChange.
    void pickRow(int row);
    // Makes a row current and shown picked again after a reload, raising nothing: the user's
    // pick stays where it was while the list is read anew. A row out of range is ignored.
    void keepPickedRow(int row);
    // Makes a row current and brings it into view, shown picked by nothing and raising nothing:
    // the keyboard goes on from it, but no button acts on it until the user picks it.
    void keepCurrentRow(int row);
    // Makes a row current and double-clicks it, as a user's double click does
    // (RowColChange, then DblClick).
    void doubleClickRow(int row);

    // Typed letters move nowhere: a row is reached with the arrows and picked with Enter.
    void keyboardSearch(const QString& search) override;

    // Default width of a column the window does not set, in twips.
    static constexpr int DefaultColumnWidth = 1500;

signals:
    // The user picked a row (clicked a row, or pressed Enter on the current row), or
    // clicked a grid that has no row (Row() is then -1). Moving the current row with
    // the arrows picks nothing.
    void RowColChange();
    // The user double-clicked a row (after the click made it current) or pressed Enter
    // on it (after RowColChange), or did either on a grid that has no row.
    void DblClick();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void currentRowChanged();
    // Moves the current row (or column) as a key asks, picking nothing.
    void moveByKey(CursorAction action, Qt::KeyboardModifiers modifiers);
    // Enter: the current row is picked as a double click picks it.
    void pickByKey();
    // The pixels a column needs to show its widest value whole.
    int wholeWidth(int column) const;
    // The pixels the column's header section needs to show its caption whole at the header's
    // font; 0 without a caption or a header.
    int captionWidth(int column) const;
    // Measures every column's values and caption again and widens the shown columns.
    void measureColumns();
    void applyWidth(int column);
    GridModel m_model;
    std::vector<int> m_wholeWidths; // per column, in pixels
    std::vector<int> m_setWidths; // per column, the width set in pixels
    bool m_binding = false;
    bool m_movingByKey = false; // the current row moves without a pick
    // The header's width for each caption at its font: a list read anew asks it again of the
    // same captions, and the header lays each one out afresh.
    mutable QHash<QString, int> m_captionWidths;
    // The widths of the characters met so far at the grid's font, for every column alike.
    mutable std::unique_ptr<class CharacterWidths> m_characterWidths;
    int m_keptInClick = -1; // the row keepPickedRow kept while a click was handled
};
