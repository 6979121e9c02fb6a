#pragma once
// A read-only grid over a snapshot of a query result: one column per field in
// field order, captions and widths set by the window per column position, and
// a row-pick event after which the window reads the picked row's cells as the
// texts the grid shows.

#include "platform/controls.h"
#include "store/recordset.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <QTableView>
#include <stdexcept>
#include <vector>

// The texts of a query result as the grid shows them.
struct GridSnapshot {
    QStringList fields;
    std::vector<QString> cells; // row after row, fields.size() texts each
    std::vector<bool> rightAligned; // per field; numbers stand to the right

    int rowCount() const { return fields.isEmpty() ? 0 : int(cells.size() / fields.size()); }
    void addRow(const QStringList& texts); // missing texts are empty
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
        Column& setWidth(int twips);
        // The text of this column in the picked row (throws GridError without one).
        QString Text() const;

    private:
        friend class DataGrid;
        Column(DataGrid* grid, int index) : m_grid(grid), m_index(index) {}
        DataGrid* m_grid;
        int m_index;
    };

    explicit DataGrid(QWidget* parent);

    // Binds the grid to the result of a query: a snapshot of its rows as texts,
    // money as its plain text with a decimal comma, quantities and masses kept
    // as DecimalText with a comma for their point, dates dd.mm.yyyy; the
    // recordset is left on its first row. As setSnapshot for captions, widths
    // and the current row.
    void bind(Recordset& rows);
    void bind(Recordset&& rows) { bind(rows); }
    static GridSnapshot snapshotOf(Recordset& rows);

    // Shows a new snapshot: captions back to the field names, default widths,
    // every column shown, the first row current but not shown picked (no pick is raised).
    void setSnapshot(GridSnapshot snapshot);

    int ColumnCount() const { return m_model.columnCount(); }
    int RowCount() const { return m_model.rowCount(); }
    // Throws GridError for a column the grid does not have.
    Column Columns(int index);
    // The current row (-1 when the grid is empty).
    int Row() const;
    // The text of a column of the current row, as shown; throws GridError when
    // the grid has no row or no such column.
    QString cellText(int column) const;
    QString text(int row, int column) const;
    // Makes a row current as a user's click does, raising RowColChange.
    void pickRow(int row);
    // Makes a row current and double-clicks it, as a user's double click does
    // (RowColChange, then DblClick).
    void doubleClickRow(int row);

    // Default width of a column the window does not set, in twips.
    static constexpr int DefaultColumnWidth = 1500;

signals:
    // The user picked a row (clicked a row or moved the current row), or clicked
    // a grid that has no row (Row() is then -1).
    void RowColChange();
    // The user double-clicked a row (after the click made it current), or a grid
    // that has no row.
    void DblClick();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void currentRowChanged();
    GridModel m_model;
    bool m_binding = false;
};
