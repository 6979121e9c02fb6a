#include "platform/datagrid.h"

#include "store/documents.h"
#include "store/quantity.h"
#include "store/schema.h"

#include <QFontMetricsF>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QProxyStyle>
#include <algorithm>
#include <array>
#include <cmath>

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

// A money value as its column shows it, with its decimals: an amount to kopecks, as a document
// prints and totals its line amounts; a price whole, with four decimals when it has parts of a
// kopeck (Money::priceText).
struct ShownMoney {
    Money value;
    int places;
};

ShownMoney shownMoney(const Money& value, MoneyShown shown)
{
    if (shown == MoneyShown::Amount) {
        try {
            return { documentLineAmount(value), 2 };
        } catch (const MoneyOverflow&) {
            // An amount at the very end of the range has no kopecks to round to: shown as it is.
        }
    }
    return { value, value.pricePlaces() };
}

QString moneyText(const Money& value, MoneyShown shown)
{
    const ShownMoney money = shownMoney(value, shown);
    return money.value.fixedText(money.places);
}

// The figures of a money value as moneyText writes it: its digits, before and after the comma,
// and whether a minus stands before them. A column's widest value is found from these without
// writing the texts of thousands of rows.
struct MoneyFigures {
    int digits;
    bool negative;
};

MoneyFigures figuresOf(const Money& value, MoneyShown shown)
{
    const ShownMoney money = shownMoney(value, shown);
    const std::int64_t raw = money.value.raw();
    std::uint64_t whole = (raw < 0 ? 0 - std::uint64_t(raw) : std::uint64_t(raw)) / 10000;
    int digits = money.places + 1;
    for (; whole >= 10; whole /= 10)
        ++digits;
    return { digits, raw < 0 };
}

}

// The widths of the characters of a grid's font, added up per text: a list of thousands of rows
// is measured without laying out each of its texts. Every digit counts as the widest digit, so
// that a column fits whatever digits its values hold. The letters of the names (Latin and
// Cyrillic) are measured once each.
class CharacterWidths {
public:
    explicit CharacterWidths(const QFont& font) : m_metrics(font)
    {
        m_known.fill(-1);
        qreal widest = 0;
        for (char16_t digit = u'0'; digit <= u'9'; ++digit)
            widest = qMax(widest, m_metrics.horizontalAdvance(QChar(digit)));
        for (char16_t digit = u'0'; digit <= u'9'; ++digit)
            m_known[digit] = widest;
    }

    qreal of(QChar c)
    {
        const char16_t code = c.unicode();
        if (code >= m_known.size())
            return m_metrics.horizontalAdvance(c);
        if (m_known[code] < 0)
            m_known[code] = m_metrics.horizontalAdvance(c);
        return m_known[code];
    }

    qreal of(QStringView text)
    {
        qreal width = 0;
        for (const QChar c : text)
            width += of(c);
        return width;
    }

    qreal of(MoneyFigures figures)
    {
        return (figures.negative ? of(u'-') : 0) + figures.digits * of(u'0') + of(u',');
    }

    // A text as it is laid out, where pairs of letters may stand closer or wider than alone.
    qreal laidOut(const QString& text) const { return m_metrics.horizontalAdvance(text); }

private:
    QFontMetricsF m_metrics;
    std::array<qreal, 0x500> m_known; // Basic Latin to Cyrillic
};

void GridSnapshot::addRow(const QStringList& texts)
{
    for (int i = 0; i < fields.size(); ++i)
        cells.push_back(texts.value(i));
}

QString GridSnapshot::shownText(int row, int field) const
{
    if (row < 0 || row >= rowCount() || field < 0 || field >= fields.size())
        return {};
    const auto f = size_t(field);
    if (f < money.size() && size_t(row) < money[f].size() && money[f][size_t(row)])
        return moneyText(*money[f][size_t(row)], f < moneyShown.size() ? moneyShown[f] : MoneyShown::Price);
    return cells[size_t(row) * size_t(fields.size()) + f];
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
    if (column < 0 || column >= m_captions.size())
        return;
    m_captions[column] = caption;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

void GridModel::setMoneyShown(int column, MoneyShown shown)
{
    if (column < 0 || column >= columnCount())
        return;
    if (m_data.moneyShown.size() < size_t(columnCount()))
        m_data.moneyShown.resize(size_t(columnCount()), MoneyShown::Amount);
    m_data.moneyShown[size_t(column)] = shown;
    if (rowCount() > 0)
        emit dataChanged(index(0, column), index(rowCount() - 1, column), { Qt::DisplayRole });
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
    // Qt asks for cells on its own (Ctrl+C copies the current cell, which may be none, and a
    // view asks during a reset): a cell the grid does not have answers nothing.
    if (!index.isValid() || index.model() != this || index.parent().isValid() || index.row() >= rowCount()
        || index.column() >= columnCount())
        return {};
    if (role == Qt::DisplayRole)
        return m_data.shownText(index.row(), index.column());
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
    if (!m_grid->isColumnHidden(m_index))
        m_grid->applyWidth(m_index);
    return *this;
}

int DataGrid::Column::Width() const
{
    return m_grid->isColumnHidden(m_index) ? 0 : pxToTwips(m_grid->columnWidth(m_index));
}

DataGrid::Column& DataGrid::Column::setWidth(int twips)
{
    m_grid->Columns(m_index); // a column the list read anew no longer has throws GridError
    if (twips <= 0) {
        m_grid->setColumnHidden(m_index, true);
    } else {
        m_grid->setColumnHidden(m_index, false);
        m_grid->m_setWidths[size_t(m_index)] = twipsToPx(twips);
        m_grid->applyWidth(m_index);
    }
    return *this;
}

DataGrid::Column& DataGrid::Column::showMoney(MoneyShown shown)
{
    m_grid->Columns(m_index);
    m_grid->m_model.setMoneyShown(m_index, shown);
    m_grid->m_wholeWidths[size_t(m_index)] = m_grid->wholeWidth(m_index);
    if (!m_grid->isColumnHidden(m_index))
        m_grid->applyWidth(m_index);
    return *this;
}

QString DataGrid::Column::Text() const
{
    return m_grid->cellText(m_index);
}

// --- DataGrid ------------------------------------------------------------

DataGrid::~DataGrid() = default;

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
    // Tab leaves the grid for the next control of the window, as in every other control;
    // the arrows move within it.
    setTabKeyNavigation(false);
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
    s.numbers = decimalText;
    s.money.resize(size_t(fields));
    s.moneyShown.resize(size_t(fields));
    for (int f = 0; f < fields; ++f)
        s.moneyShown[size_t(f)] = Schema::holdsPrice(s.fields[f]) ? MoneyShown::Price : MoneyShown::Amount;
    if (rows.RecordCount() == 0)
        return s;
    size_t row = 0;
    for (rows.MoveFirst(); !rows.eof(); rows.MoveNext(), ++row) {
        for (int f = 0; f < fields; ++f) {
            const Value& value = rows.field(f);
            const auto* text = std::get_if<QString>(&value);
            s.cells.push_back(text && decimalText[size_t(f)] ? DecimalText::withComma(*text) : displayText(value));
            const auto* money = std::get_if<Money>(&value);
            if (money || std::holds_alternative<std::int64_t>(value) || std::holds_alternative<double>(value))
                s.rightAligned[size_t(f)] = s.numbers[size_t(f)] = true;
            // A money column keeps its values, shown as printed; its cells stay as read.
            auto& column = s.money[size_t(f)];
            if (money || !column.empty()) {
                column.resize(row);
                column.push_back(money ? std::optional(*money) : std::nullopt);
            }
        }
    }
    for (auto& column : s.money)
        if (!column.empty())
            column.resize(row);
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
    const int columns = m_model.columnCount();
    m_setWidths.assign(size_t(columns), twipsToPx(DefaultColumnWidth));
    m_wholeWidths.assign(size_t(columns), 0);
    for (int c = 0; c < columns; ++c)
        setColumnHidden(c, false);
    measureColumns();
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

int DataGrid::wholeWidth(int column) const
{
    const GridSnapshot& data = m_model.snapshot();
    const auto c = size_t(column);
    if (c >= data.fields.size())
        return 0;
    if (!m_characterWidths)
        m_characterWidths = std::make_unique<CharacterWidths>(font());
    CharacterWidths& widths = *m_characterWidths;
    qreal widest = 0;
    qsizetype widestRow = -1; // the row of the widest text, laid out once at the end
    const int rows = data.rowCount();
    const bool money = c < data.money.size() && !data.money[c].empty();
    const MoneyShown shown = c < data.moneyShown.size() ? data.moneyShown[c] : MoneyShown::Price;
    MoneyFigures most[2] = { { 0, false }, { 0, true } }; // the most digits without and with a minus
    for (int row = 0; row < rows; ++row) {
        const std::optional<Money> value = money ? data.money[c][size_t(row)] : std::nullopt;
        if (value) {
            const MoneyFigures figures = figuresOf(*value, shown);
            most[figures.negative].digits = qMax(most[figures.negative].digits, figures.digits);
        } else {
            const qreal width = widths.of(data.cells[size_t(row) * data.fields.size() + c]);
            if (width > widest) {
                widest = width;
                widestRow = row;
            }
        }
    }
    if (widestRow >= 0)
        widest = qMax(widest, widths.laidOut(data.cells[size_t(widestRow) * data.fields.size() + c]));
    for (const MoneyFigures& figures : most)
        if (figures.digits > 0)
            widest = qMax(widest, widths.of(figures));
    if (widest <= 0)
        return 0;
    // A cell leaves a margin on each side of its text, and the grid line takes a pixel; one
    // pixel more for the rounding of the text's laying out.
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    return int(std::ceil(widest)) + 2 * margin + (showGrid() ? 1 : 0) + 1;
}

int DataGrid::captionWidth(int column) const
{
    const QHeaderView* header = horizontalHeader();
    if (header->isHidden() || m_model.caption(column).isEmpty())
        return 0;
    // What the header asks of a section for its caption at its font, with its margins.
    const QString caption = m_model.caption(column);
    if (const auto known = m_captionWidths.constFind(caption); known != m_captionWidths.cend())
        return *known;
    return *m_captionWidths.insert(caption, header->sectionSizeHint(column));
}

void DataGrid::measureColumns()
{
    const int columns = m_model.columnCount();
    m_wholeWidths.resize(size_t(columns), 0);
    for (int c = 0; c < columns; ++c) {
        m_wholeWidths[size_t(c)] = wholeWidth(c);
        if (!isColumnHidden(c))
            applyWidth(c);
    }
}

void DataGrid::changeEvent(QEvent* event)
{
    Control<QTableView>::changeEvent(event);
    // A font set after the rows were bound: the captions and values take new widths.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        m_captionWidths.clear();
        m_characterWidths.reset();
    }
    if (event->type() == QEvent::FontChange && !m_setWidths.empty())
        measureColumns();
}

void DataGrid::applyWidth(int column)
{
    const auto c = size_t(column);
    if (column < 0 || c >= m_setWidths.size() || c >= m_wholeWidths.size())
        return;
    setColumnWidth(column, std::max({ m_setWidths[c], m_wholeWidths[c], captionWidth(column) }));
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

int DataGrid::rowWithText(int column, const QString& text) const
{
    if (column < 0 || column >= ColumnCount())
        return -1;
    for (int row = 0; row < RowCount(); ++row)
        if (this->text(row, column) == text)
            return row;
    return -1;
}

void DataGrid::keepPickedRow(int row)
{
    if (row < 0 || row >= RowCount())
        return;
    m_binding = true;
    setCurrentIndex(m_model.index(row, qMax(0, currentIndex().column())));
    m_binding = false;
    m_keptInClick = row;
}

void DataGrid::keepCurrentRow(int row)
{
    if (row < 0 || row >= RowCount())
        return;
    m_binding = true;
    clearSelection();
    const QModelIndex index = m_model.index(row, qMax(0, currentIndex().column()));
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    scrollTo(index);
    m_binding = false;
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
    m_keptInClick = -1;
    Control<QTableView>::mousePressEvent(event);
    const QModelIndex at = indexAt(event->position().toPoint());
    // A click on the row already current picks it again; a click on another
    // row raises the pick through the change of the current row. A click on a
    // list with no row picks none, and the window's handler finds Row() < 0.
    if ((at.isValid() && at.row() == before && Row() == before) || RowCount() == 0)
        emit RowColChange();
    // A pick the window could not take up was put back on its row while the click was
    // handled; the click marks the row it was on only after that, so the row kept is marked again.
    if (m_keptInClick >= 0 && m_keptInClick == Row())
        selectionModel()->select(currentIndex(), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void DataGrid::currentRowChanged()
{
    if (!m_binding && !m_movingByKey)
        emit RowColChange();
}

// From the keyboard a row is first reached, then picked: a window opens its line dialog on a
// pick, and a pick raised at each press of an arrow would open it for every row passed on the
// way. The row picked last stays marked until Enter picks the current one.
void DataGrid::keyPressEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (modifiers != Qt::NoModifier)
            break;
        if (!event->isAutoRepeat())
            pickByKey();
        event->accept();
        return;
    case Qt::Key_Space:
    case Qt::Key_Select:
        // Space would mark the current row as picked without picking it.
        event->accept();
        return;
    default:
        break;
    }
    static constexpr std::pair<int, CursorAction> moves[] = { { Qt::Key_Up, MoveUp }, { Qt::Key_Down, MoveDown },
        { Qt::Key_Left, MoveLeft }, { Qt::Key_Right, MoveRight }, { Qt::Key_PageUp, MovePageUp },
        { Qt::Key_PageDown, MovePageDown }, { Qt::Key_Home, MoveHome }, { Qt::Key_End, MoveEnd } };
    for (const auto& [key, action] : moves)
        if (event->key() == key) {
            moveByKey(action, modifiers);
            event->accept();
            return;
        }
    Control<QTableView>::keyPressEvent(event);
}

void DataGrid::moveByKey(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    // The current cell may stand in a hidden column (the first row is made current in the
    // first column, often a hidden id): the move starts from the row's first shown cell.
    if (const QModelIndex current = currentIndex(); current.isValid() && isColumnHidden(current.column())) {
        int shown = 0;
        while (shown < ColumnCount() && isColumnHidden(shown))
            ++shown;
        if (shown == ColumnCount())
            return;
        m_movingByKey = true;
        selectionModel()->setCurrentIndex(m_model.index(current.row(), shown), QItemSelectionModel::NoUpdate);
        m_movingByKey = false;
    }
    const QModelIndex next = moveCursor(action, modifiers);
    if (!next.isValid() || next == currentIndex())
        return;
    m_movingByKey = true;
    selectionModel()->setCurrentIndex(next, QItemSelectionModel::NoUpdate);
    m_movingByKey = false;
    scrollTo(next);
}

void DataGrid::pickByKey()
{
    // A list with no row is picked as a click on it picks it: the window finds Row() < 0.
    if (RowCount() == 0) {
        emit RowColChange();
        emit DblClick();
        return;
    }
    doubleClickRow(Row() < 0 ? 0 : Row());
}

void DataGrid::keyboardSearch(const QString&)
{
}

void DataGrid::focusInEvent(QFocusEvent* event)
{
    // Coming into the grid makes a row current when none is; that is no pick.
    m_movingByKey = true;
    Control<QTableView>::focusInEvent(event);
    m_movingByKey = false;
}
