/*
 * Implements Database::openRecordset and Recordset. A query's rows are read into memory once and
 * then browsed by position; when every column comes from one table, they can also be changed by
 * rowid through AddNew, Edit, Update and Delete. Rows live in a RowStore: m_columnCount cells per
 * physical row, one text buffer for all strings, a rowid per physical row, and an order vector
 * from position to physical row. Reading a field decodes the current row once into m_current. The
 * buffers are taken from the connection's spareRows and handed back there afterwards.
 */
#include "store/recordset.h"

#include "store/connection.h"

#include <QRegularExpression>

#include <cstring>

using StoreDetail::Cell;
using StoreDetail::Connection;

namespace {

// "SELECT rowid, ..." for a plain SELECT, so that a recordset on one table knows which
// table row each of its rows is; empty when the text is not such a SELECT.
QString withRowid(const QString& sql)
{
    // DISTINCT, ALL, grouping and compound queries are left alone, since an extra rowid column
    // would change which rows they give or would not name one table row.
    static const QRegularExpression plainSelect(QStringLiteral("^\\s*SELECT\\s+(?!DISTINCT\\b|ALL\\b)"),
                                                QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression grouping(QStringLiteral("\\bGROUP\\s+BY\\b|\\bUNION\\b|\\bINTERSECT\\b|\\bEXCEPT\\b"),
                                             QRegularExpression::CaseInsensitiveOption);
    const auto match = plainSelect.match(sql);
    if (!match.hasMatch() || grouping.match(sql).hasMatch())
        return {};
    // Example: "SELECT name FROM sklad" becomes "SELECT rowid, name FROM sklad".
    return sql.left(match.capturedEnd()) + QStringLiteral("rowid, ") + sql.mid(match.capturedEnd());
}

}

Recordset Database::openRecordset(const QString& sql, const std::vector<Value>& params)
{
    Recordset recordset;
    recordset.m_connection = m_connection;
    // The connection's spare buffers become this recordset's rows, so a new query reuses their
    // capacity.
    std::swap(recordset.m_rows, m_connection->spareRows);
    sqlite3_stmt* statement = nullptr;
    const QString rowidSql = withRowid(sql);
    // When the rowid form does not prepare, the text as given is prepared instead and the rows are
    // read without rowids.
    if (!rowidSql.isEmpty())
        statement = m_connection->tryPrepare(rowidSql);
    const bool withRowid = statement != nullptr;
    if (!statement)
        statement = m_connection->prepare(sql);
    // A null statement from prepare is reported as an empty query.
    if (!statement)
        throw DbError(DbError::Kind::Sql, QStringLiteral("Пустой запрос"));
    m_connection->bind(statement, params);
    recordset.load(statement, withRowid);
    return recordset;
}

Recordset::Recordset() = default;
Recordset::Recordset(Recordset&&) noexcept = default;
Recordset& Recordset::operator=(Recordset&&) noexcept = default;
Recordset::~Recordset()
{
    // Up to a few megabytes of buffers are kept for the next recordset of the connection.
    constexpr std::size_t KeepLimit = 32u << 20;
    // 32u << 20 is 32 MiB. Buffers under it go back only when they are larger than what the
    // connection already keeps, so the biggest reusable set is the one kept.
    if (m_connection && m_rows.cells.capacity() * sizeof(StoreDetail::Cell) + m_rows.text.capacity() < KeepLimit
        && m_rows.cells.capacity() > m_connection->spareRows.cells.capacity()) {
        m_rows.clear();
        m_connection->spareRows = std::move(m_rows);
    }
}

void StoreDetail::RowStore::clear()
{
    cells.clear();
    text.clear();
    order.clear();
    rowids.clear();
}

void Recordset::load(sqlite3_stmt* statement, bool withRowid)
{
    StoreDetail::StatementReset reset{statement};
    int rc = sqlite3_step(statement);
    // The column layout is read after the first step: a statement recompiled after a
    // change of the schema may have a different one.
    const int first = withRowid ? 1 : 0;
    // The rowid column, when present, is left out of the visible columns.
    m_columnCount = sqlite3_column_count(statement) - first;
    QString table;
    bool oneTable = withRowid;
    for (int i = 0; i < m_columnCount; ++i) {
        const int column = i + first;
        m_names << QString::fromUtf8(sqlite3_column_name(statement, column));
        const char* origin = sqlite3_column_origin_name(statement, column);
        const char* tableName = sqlite3_column_table_name(statement, column);
        m_origins << QString::fromUtf8(origin ? origin : "");
        const QString columnTable = QString::fromUtf8(tableName ? tableName : "");
        // A column with no origin (an expression) or from another table makes the recordset
        // read-only.
        if (!origin || !tableName || (i > 0 && columnTable != table))
            oneTable = false;
        table = columnTable;
        const QString type = QString::fromUtf8(sqlite3_column_decltype(statement, column)).toUpper();
        Kind kind = Kind::Unknown;
        // Examples: "TEXT(50)" is Text, "INTEGER" is Long, "CURRENCY" is Currency; any other
        // declared type stays Unknown.
        if (type.startsWith(u"TEXT"))
            kind = Kind::Text;
        else if (type == u"CURRENCY")
            kind = Kind::Currency;
        else if (type == u"DATE")
            kind = Kind::Date;
        else if (type.startsWith(u"INT"))
            kind = Kind::Long;
        else if (type == u"DOUBLE" || type == u"REAL")
            kind = Kind::Double;
        m_kinds.push_back(kind);
    }
    // m_table is set only here, and requireUpdatable refuses changes while it is empty.
    if (oneTable && m_columnCount > 0)
        m_table = table;
    while (rc == SQLITE_ROW) {
        const int physical = appendSlot();
        storeRow(statement, first, physical);
        // The rowid is read from column 0; a recordset without one stores 0.
        m_rows.rowids[std::size_t(physical)] = withRowid ? sqlite3_column_int64(statement, 0) : 0;
        m_rows.order.push_back(physical);
        rc = sqlite3_step(statement);
    }
    // Any step result other than a row or the end is raised as the connection's error.
    if (rc != SQLITE_DONE)
        m_connection->fail(sqlite3_extended_errcode(m_connection->db));
    // Position 0 is the first row, or EOF when there are no rows.
    m_pos = 0;
}

int Recordset::appendSlot()
{
    // The new row's cells are appended to the flat array, and the index returned is that row's
    // physical number.
    m_rows.cells.resize(m_rows.cells.size() + std::size_t(m_columnCount));
    m_rows.rowids.push_back(0);
    return int(m_rows.rowids.size()) - 1;
}

void Recordset::storeRow(sqlite3_stmt* statement, int firstColumn, int physical)
{
    Cell* cells = m_rows.cells.data() + std::size_t(physical) * std::size_t(m_columnCount);
    for (int i = 0; i < m_columnCount; ++i) {
        // One value object per cell: the engine's typed accessors on it skip the statement's checks.
        sqlite3_value* value = sqlite3_column_value(statement, i + firstColumn);
        Cell& cell = cells[i];
        cell.storage = std::uint8_t(sqlite3_value_type(value));
        switch (cell.storage) {
        case SQLITE_INTEGER:
            cell.payload = sqlite3_value_int64(value);
            break;
        case SQLITE_FLOAT: {
            const double real = sqlite3_value_double(value);
            std::memcpy(&cell.payload, &real, sizeof real);
            break;
        }
        case SQLITE_NULL:
            break;
        // This branch takes every type not handled above (text and blobs); their bytes are copied
        // and the cell is marked as text.
        default: {
            const auto utf8 = reinterpret_cast<const char*>(sqlite3_value_text(value));
            cell.storage = SQLITE_TEXT;
            cell.length = std::uint32_t(sqlite3_value_bytes(value));
            // The payload keeps an offset into the text buffer, not a pointer, because the next
            // append may reallocate it.
            cell.payload = std::int64_t(m_rows.text.size());
            m_rows.text.append(utf8, cell.length);
        }
        }
    }
    // The cached decoding of this row no longer matches its new cells.
    if (physical == m_decoded)
        m_decoded = -1;
}

const Value* Recordset::currentRow() const
{
    requireCurrent();
    const int physical = m_rows.order[std::size_t(m_pos)];
    // The same physical row was decoded last time, so m_current is returned as it is.
    if (physical == m_decoded)
        return m_current.data();
    m_current.resize(std::size_t(m_columnCount));
    const Cell* cells = m_rows.cells.data() + std::size_t(physical) * std::size_t(m_columnCount);
    for (int i = 0; i < m_columnCount; ++i) {
        const Cell& cell = cells[i];
        const Kind kind = m_kinds[std::size_t(i)];
        Value& value = m_current[std::size_t(i)];
        switch (cell.storage) {
        case SQLITE_INTEGER:
            // An integer in a Currency column is the raw count of ten-thousandths: 125000 reads as
            // 12,5.
            if (kind == Kind::Currency)
                value = Money::fromRaw(cell.payload);
            else if (kind == Kind::Double)
                value = double(cell.payload);
            else
                value = cell.payload;
            break;
        case SQLITE_FLOAT: {
            double real;
            std::memcpy(&real, &cell.payload, sizeof real);
            if (kind == Kind::Currency)
                value = Money::fromDouble(real);
            else
                value = real;
            break;
        }
        case SQLITE_TEXT: {
            const char* utf8 = m_rows.text.data() + cell.payload;
            // Only a ten-byte text in a Date column becomes a Date; any other length stays a
            // string.
            if (kind == Kind::Date && cell.length == 10)
                value = Date::fromIsoBytes(utf8, cell.length);
            else
                value = QString::fromUtf8(utf8, cell.length);
            break;
        }
        // NULL becomes an empty value.
        default:
            value = std::monostate();
        }
    }
    m_decoded = physical;
    return m_current.data();
}

void Recordset::MoveFirst()
{
    m_afterDelete = false;
    m_pos = 0;
}

void Recordset::MoveLast()
{
    m_afterDelete = false;
    // On an empty recordset this is -1, which bof() reports.
    m_pos = RecordCount() - 1;
}

void Recordset::MoveNext()
{
    // After Delete the position already holds the following row, so the first MoveNext only clears
    // the flag.
    if (m_afterDelete)
        m_afterDelete = false;
    else if (m_pos < RecordCount())
        ++m_pos;
}

void Recordset::MovePrevious()
{
    m_afterDelete = false;
    if (m_pos >= 0)
        --m_pos;
}

void Recordset::Move(int rows)
{
    // Right after Delete the current position already counts as one step forward.
    if (m_afterDelete && rows > 0)
        --rows;
    m_afterDelete = false;
    // Positions stay between -1 (BOF) and RecordCount() (EOF).
    m_pos = std::clamp(m_pos + rows, -1, RecordCount());
}

bool Recordset::eof() const { return RecordCount() == 0 || m_pos >= RecordCount(); }

bool Recordset::bof() const { return RecordCount() == 0 || m_pos < 0; }

int Recordset::fieldIndex(const QString& name) const
{
    // Names match regardless of case, and the first match wins.
    for (int i = 0; i < m_columnCount; ++i)
        if (m_names[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int Recordset::requireIndex(const QString& name) const
{
    const int index = fieldIndex(name);
    if (index < 0)
        throw DbError(DbError::Kind::Sql, QStringLiteral("Элемент не найден в этой коллекции: %1").arg(name));
    return index;
}

void Recordset::requireCurrent() const
{
    if (m_afterDelete || m_pos < 0 || m_pos >= RecordCount())
        throw DbError(DbError::Kind::Sql, QStringLiteral("Нет текущей записи"));
}

const Value& Recordset::field(int pos) const
{
    if (pos < 0 || pos >= m_columnCount)
        throw DbError(DbError::Kind::Sql, QStringLiteral("Элемент не найден в этой коллекции: %1").arg(pos));
    // While adding or editing, fields read the pending buffer, not the stored row.
    if (m_mode != Mode::Browse)
        return m_buffer[std::size_t(pos)];
    return currentRow()[pos];
}

QString Recordset::text(int pos) const { return ::displayText(field(pos)); }

Money Recordset::money(int pos) const
{
    const Value& value = field(pos);
    if (auto money = std::get_if<Money>(&value))
        return *money;
    // A bare integer is taken as raw ten-thousandths, as the Currency cells are.
    if (auto integer = std::get_if<std::int64_t>(&value))
        return Money::fromRaw(*integer);
    if (auto real = std::get_if<double>(&value))
        return Money::fromDouble(*real);
    // Text that is not a number reads as zero.
    if (auto text = std::get_if<QString>(&value))
        return Money::parse(*text).value_or(Money());
    return {};
}

Date Recordset::date(int pos) const
{
    const Value& value = field(pos);
    if (auto date = std::get_if<Date>(&value))
        return *date;
    if (auto text = std::get_if<QString>(&value))
        return Date::fromIsoText(*text);
    return {};
}

std::int64_t Recordset::longValue(int pos) const
{
    const Value& value = field(pos);
    if (auto integer = std::get_if<std::int64_t>(&value))
        return *integer;
    // A double is truncated toward zero.
    if (auto real = std::get_if<double>(&value))
        return std::int64_t(*real);
    // Text that does not parse gives 0 from toLongLong.
    if (auto text = std::get_if<QString>(&value))
        return text->trimmed().toLongLong();
    return 0;
}

void Recordset::requireUpdatable() const
{
    if (m_table.isEmpty())
        throw DbError(DbError::Kind::Sql, QStringLiteral("Набор записей не допускает изменения"));
}

void Recordset::AddNew()
{
    requireUpdatable();
    m_mode = Mode::Add;
    // A new row starts with every field empty and none marked for writing.
    m_buffer.assign(std::size_t(m_columnCount), Value());
    m_dirty.assign(std::size_t(m_columnCount), false);
}

void Recordset::Edit()
{
    requireUpdatable();
    requireCurrent();
    const Value* row = currentRow();
    // Edit starts from the decoded current row; only the fields later set are written.
    m_buffer.assign(row, row + m_columnCount);
    m_dirty.assign(std::size_t(m_columnCount), false);
    m_mode = Mode::Edit;
}

void Recordset::set(const QString& name, const Value& value)
{
    if (m_mode == Mode::Browse)
        throw DbError(DbError::Kind::Sql, QStringLiteral("Нет операции AddNew или Edit"));
    const int index = requireIndex(name);
    m_buffer[std::size_t(index)] = value;
    m_dirty[std::size_t(index)] = true;
}

void Recordset::CancelUpdate()
{
    m_mode = Mode::Browse;
    m_buffer.clear();
    m_dirty.clear();
}

void Recordset::Update()
{
    if (m_mode == Mode::Browse)
        throw DbError(DbError::Kind::Sql, QStringLiteral("Нет операции AddNew или Edit"));
    // Only the fields set since AddNew or Edit become columns of the statement.
    QStringList columns;
    std::vector<Value> params;
    for (int i = 0; i < m_columnCount; ++i) {
        if (m_dirty[std::size_t(i)]) {
            columns << Database::quoteName(m_origins[i]);
            params.push_back(m_buffer[std::size_t(i)]);
        }
    }
    const QString table = Database::quoteName(m_table);
    Connection& connection = *m_connection;
    if (m_mode == Mode::Add) {
        // With no field set, the row is inserted with the table's defaults.
        QString sql = columns.isEmpty()
            ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table)
            : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(table, columns.join(u','), QStringList(columns.size(), QStringLiteral("?")).join(u','));
        sqlite3_stmt* statement = connection.prepare(sql);
        connection.bind(statement, params);
        connection.run(statement);
        // atEnd is read before the new row is appended: a cursor that was at EOF moves to the new
        // end and stays at EOF.
        const bool atEnd = m_pos >= RecordCount();
        const int physical = appendSlot();
        // The new physical row gets the rowid of the insert just made.
        m_rows.rowids[std::size_t(physical)] = sqlite3_last_insert_rowid(connection.db);
        m_rows.order.push_back(physical);
        if (atEnd)
            m_pos = RecordCount();
        m_mode = Mode::Browse;
        // The new row's cells are filled from the table, so defaults and numbering show.
        reloadRow(RecordCount() - 1);
    } else {
        if (!columns.isEmpty()) {
            QStringList assignments;
            for (const QString& column : std::as_const(columns))
                assignments << column + QStringLiteral(" = ?");
            sqlite3_stmt* statement =
                connection.prepare(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(table, assignments.join(u',')));
            // The current row's rowid binds the last "?", the one of the WHERE clause.
            params.push_back(m_rows.rowids[std::size_t(m_rows.order[std::size_t(m_pos)])]);
            connection.bind(statement, params);
            connection.run(statement);
        }
        m_mode = Mode::Browse;
        reloadRow(m_pos);
    }
    m_buffer.clear();
    m_dirty.clear();
}

void Recordset::reloadRow(int row)
{
    // Read back what the table now holds (its numbering and conversions included).
    QStringList columns;
    for (const QString& origin : std::as_const(m_origins))
        columns << Database::quoteName(origin);
    Connection& connection = *m_connection;
    sqlite3_stmt* statement = connection.prepare(
        QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?").arg(columns.join(u','), Database::quoteName(m_table)));
    // The reload selects no rowid column, so storeRow reads from column 0; when the row no longer
    // exists, the old cells stay.
    const int physical = m_rows.order[std::size_t(row)];
    connection.bind(statement, {m_rows.rowids[std::size_t(physical)]});
    StoreDetail::StatementReset reset{statement};
    if (sqlite3_step(statement) == SQLITE_ROW)
        storeRow(statement, 0, physical);
}

void Recordset::Delete()
{
    requireUpdatable();
    requireCurrent();
    // A pending AddNew or Edit is dropped first.
    if (m_mode != Mode::Browse)
        CancelUpdate();
    Database(m_connection).execute(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(Database::quoteName(m_table)),
                                   {m_rows.rowids[std::size_t(m_rows.order[std::size_t(m_pos)])]});
    // Only the position is removed; the row's cells and rowid stay in the store.
    m_rows.order.erase(m_rows.order.begin() + m_pos);
    m_afterDelete = true;
}
