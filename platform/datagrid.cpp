#include "platform/datagrid.h"

#include "store/quantity.h"
#include "store/schema.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QProxyStyle>

namespace {

// Cells keep a single pixel beside their text, as the classic grid did: a
// column sized for its values (a date in 900 twips) shows them whole instead
// of cutting them short with an ellipsis.
class NarrowCellStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        if (metric == PM_FocusFrameHMargin)
            return 0;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

}

void GridSnapshot::addRow(const QStringList& texts)
{
    for (int i = 0; i < fields.size(); ++i)
        cells.push_back(texts.value(i));
}

// --- GridModel -----------------------------------------------------------

void GridModel::reset(GridSnapshot snapshot)
{
    beginResetModel();
    m_data = std::move(snapshot);
    m_captions = m_data.fields;
    endResetModel();
}

void GridModel::setCaption(int column, const QString& caption)
{
    m_captions[column] = caption;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

int GridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_data.rowCount();
}

int GridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_data.fields.size());
}

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    if (role == Qt::DisplayRole)
        return m_data.cells[size_t(index.row()) * m_data.fields.size() + size_t(index.column())];
    if (role == Qt::TextAlignmentRole) {
        const bool right = size_t(index.column()) < m_data.rightAligned.size()
            && m_data.rightAligned[size_t(index.column())];
        return QVariant::fromValue(Qt::AlignVCenter | (right ? Qt::AlignRight : Qt::AlignLeft));
    }
    return {};
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::DisplayRole && orientation == Qt::Horizontal)
        return m_captions.value(section);
    return {};
}

// --- DataGrid::Column ----------------------------------------------------

QString DataGrid::Column::Caption() const
{
    return m_grid->m_model.caption(m_index);
}

DataGrid::Column& DataGrid::Column::setCaption(const QString& caption)
{
    m_grid->m_model.setCaption(m_index, caption);
    return *this;
}

int DataGrid::Column::Width() const
{
    return m_grid->isColumnHidden(m_index) ? 0 : pxToTwips(m_grid->columnWidth(m_index));
}

DataGrid::Column& DataGrid::Column::setWidth(int twips)
{
    if (twips <= 0) {
        m_grid->setColumnHidden(m_index, true);
    } else {
        m_grid->setColumnHidden(m_index, false);
        m_grid->setColumnWidth(m_index, twipsToPx(twips));
    }
    return *this;
}

QString DataGrid::Column::Text() const
{
    return m_grid->cellText(m_index);
}

// --- DataGrid ------------------------------------------------------------

DataGrid::DataGrid(QWidget* parent)
    : Control<QTableView>(parent)
{
    auto* cellStyle = new NarrowCellStyle;
    cellStyle->setParent(this);
    setStyle(cellStyle);
    setModel(&m_model);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWordWrap(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    verticalHeader()->setFixedWidth(12);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setDefaultSectionSize(twipsToPx(DefaultColumnWidth));
    horizontalHeader()->setHighlightSections(false);
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { currentRowChanged(); });
}

GridSnapshot DataGrid::snapshotOf(Recordset& rows)
{
    GridSnapshot s;
    const int fields = rows.fieldCount();
    for (int f = 0; f < fields; ++f)
        s.fields << rows.fieldName(f);
    s.cells.reserve(size_t(rows.RecordCount()) * size_t(fields));
    s.rightAligned.assign(size_t(fields), false);
    // Quantities and masses are kept as DecimalText with a point; the grid shows them with
    // the comma of every other number, and the windows read them as shown.
    std::vector<bool> decimalText(size_t(fields), false);
    for (int f = 0; f < fields; ++f)
        decimalText[size_t(f)] = Schema::holdsDecimalText(s.fields[f]);
    if (rows.RecordCount() == 0)
        return s;
    for (rows.MoveFirst(); !rows.eof(); rows.MoveNext()) {
        for (int f = 0; f < fields; ++f) {
            const Value& value = rows.field(f);
            const auto* text = std::get_if<QString>(&value);
            s.cells.push_back(text && decimalText[size_t(f)] ? DecimalText::withComma(*text) : displayText(value));
            if (std::holds_alternative<std::int64_t>(value) || std::holds_alternative<double>(value)
                || std::holds_alternative<Money>(value))
                s.rightAligned[size_t(f)] = true;
        }
    }
    rows.MoveFirst();
    return s;
}

void DataGrid::bind(Recordset& rows)
{
    setSnapshot(snapshotOf(rows));
}

void DataGrid::setSnapshot(GridSnapshot snapshot)
{
    m_binding = true;
    m_model.reset(std::move(snapshot));
    for (int c = 0; c < m_model.columnCount(); ++c) {
        setColumnHidden(c, false);
        setColumnWidth(c, twipsToPx(DefaultColumnWidth));
    }
    // The first row is current but not shown picked: a row looks picked only once the
    // user has picked it, so no button acts on a row the user did not choose.
    if (m_model.rowCount() > 0)
        selectionModel()->setCurrentIndex(m_model.index(0, 0), QItemSelectionModel::NoUpdate);
    scrollToTop();
    m_binding = false;
}

DataGrid::Column DataGrid::Columns(int index)
{
    if (index < 0 || index >= ColumnCount())
        throw GridError("the grid has no column " + std::to_string(index));
    return Column(this, index);
}

int DataGrid::Row() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() : -1;
}

QString DataGrid::cellText(int column) const
{
    return text(Row(), column);
}

QString DataGrid::text(int row, int column) const
{
    if (row < 0 || row >= RowCount())
        throw GridError("the grid has no current row");
    if (column < 0 || column >= ColumnCount())
        throw GridError("the grid has no column " + std::to_string(column));
    return m_model.snapshot().cells[size_t(row) * size_t(ColumnCount()) + size_t(column)];
}

void DataGrid::pickRow(int row)
{
    if (row < 0 || row >= RowCount())
        throw GridError("the grid has no row " + std::to_string(row));
    const int column = qMax(0, currentIndex().column());
    if (row == Row()) {
        selectRow(row);
        emit RowColChange();
        return;
    }
    setCurrentIndex(m_model.index(row, column)); // raises RowColChange
}

void DataGrid::doubleClickRow(int row)
{
    pickRow(row);
    emit DblClick();
}

void DataGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    Control<QTableView>::mouseDoubleClickEvent(event);
    // A double click on a list with no row is still the user's: the window's handler finds
    // no row picked (Row() < 0) and says so, or undoes what the double click began.
    if (indexAt(event->position().toPoint()).isValid() || RowCount() == 0)
        emit DblClick();
}

void DataGrid::mousePressEvent(QMouseEvent* event)
{
    const int before = Row();
    Control<QTableView>::mousePressEvent(event);
    const QModelIndex at = indexAt(event->position().toPoint());
    // A click on the row already current picks it again; a click on another
    // row raises the pick through the change of the current row. A click on a
    // list with no row picks none, and the window's handler finds Row() < 0.
    if ((at.isValid() && at.row() == before && Row() == before) || RowCount() == 0)
        emit RowColChange();
}

void DataGrid::currentRowChanged()
{
    if (!m_binding)
        emit RowColChange();
}
