#include "store/recordset.h"

#include "store/connection.h"

#include <QRegularExpression>

using StoreDetail::Connection;

namespace {

QString noCurrentRecord() { return QStringLiteral("Нет текущей записи"); }

// "SELECT rowid, ..." for a plain SELECT, so that a recordset on one table knows which
// table row each of its rows is; empty when the text is not such a SELECT.
QString withRowid(const QString& sql)
{
    static const QRegularExpression plainSelect(QStringLiteral("^\\s*SELECT\\s+(?!DISTINCT\\b|ALL\\b)"),
                                                QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression grouping(QStringLiteral("\\bGROUP\\s+BY\\b|\\bUNION\\b|\\bINTERSECT\\b|\\bEXCEPT\\b"),
                                             QRegularExpression::CaseInsensitiveOption);
    const auto match = plainSelect.match(sql);
    if (!match.hasMatch() || grouping.match(sql).hasMatch())
        return {};
    return sql.left(match.capturedEnd()) + QStringLiteral("rowid, ") + sql.mid(match.capturedEnd());
}

}

Recordset Database::openRecordset(const QString& sql, const std::vector<Value>& params)
{
    Recordset recordset;
    recordset.m_connection = m_connection;
    sqlite3_stmt* statement = nullptr;
    const QString rowidSql = withRowid(sql);
    if (!rowidSql.isEmpty())
        statement = m_connection->tryPrepare(rowidSql);
    const bool withRowid = statement != nullptr;
    if (!statement)
        statement = m_connection->prepare(sql);
    if (!statement)
        throw DbError(DbError::Kind::Sql, QStringLiteral("Пустой запрос"));
    m_connection->bind(statement, params);
    recordset.load(statement, withRowid);
    return recordset;
}

Recordset::Recordset() = default;
Recordset::Recordset(Recordset&&) noexcept = default;
Recordset& Recordset::operator=(Recordset&&) noexcept = default;
Recordset::~Recordset() = default;

void Recordset::load(sqlite3_stmt* statement, bool withRowid)
{
    StoreDetail::StatementReset reset{statement};
    int rc = sqlite3_step(statement);
    // The column layout is read after the first step: a statement recompiled after a
    // change of the schema may have a different one.
    const int first = withRowid ? 1 : 0;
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
        if (!origin || !tableName || (i > 0 && columnTable != table))
            oneTable = false;
        table = columnTable;
        const QString type = QString::fromUtf8(sqlite3_column_decltype(statement, column)).toUpper();
        Kind kind = Kind::Unknown;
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
    if (oneTable && m_columnCount > 0)
        m_table = table;
    while (rc == SQLITE_ROW) {
        const std::size_t start = m_cells.size();
        m_cells.resize(start + std::size_t(m_columnCount));
        readRow(statement, first, m_cells.data() + start);
        m_rowids.push_back(withRowid ? sqlite3_column_int64(statement, 0) : 0);
        rc = sqlite3_step(statement);
    }
    if (rc != SQLITE_DONE)
        m_connection->fail(sqlite3_extended_errcode(m_connection->db));
    m_rowCount = int(m_rowids.size());
    m_pos = 0;
}

Value Recordset::readColumn(sqlite3_stmt* statement, int column, Kind kind) const
{
    const int storage = sqlite3_column_type(statement, column);
    switch (storage) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER: {
        const std::int64_t integer = sqlite3_column_int64(statement, column);
        if (kind == Kind::Currency)
            return Money::fromRaw(integer);
        if (kind == Kind::Double)
            return double(integer);
        return integer;
    }
    case SQLITE_FLOAT: {
        const double real = sqlite3_column_double(statement, column);
        if (kind == Kind::Currency)
            return Money::fromDouble(real);
        return real;
    }
    default: {
        const auto bytes = sqlite3_column_bytes(statement, column);
        const auto utf8 = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        if (kind == Kind::Date && bytes == 10)
            return Date::fromIsoText(QString::fromLatin1(utf8, bytes));
        return QString::fromUtf8(utf8, bytes);
    }
    }
}

void Recordset::readRow(sqlite3_stmt* statement, int firstColumn, Value* out) const
{
    for (int i = 0; i < m_columnCount; ++i)
        out[i] = readColumn(statement, i + firstColumn, m_kinds[std::size_t(i)]);
}

void Recordset::MoveFirst()
{
    m_afterDelete = false;
    m_pos = 0;
}

void Recordset::MoveLast()
{
    m_afterDelete = false;
    m_pos = m_rowCount - 1;
}

void Recordset::MoveNext()
{
    if (m_afterDelete)
        m_afterDelete = false;
    else if (m_pos < m_rowCount)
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
    if (m_afterDelete && rows > 0)
        --rows;
    m_afterDelete = false;
    m_pos = std::clamp(m_pos + rows, -1, m_rowCount);
}

bool Recordset::eof() const { return m_rowCount == 0 || m_pos >= m_rowCount; }

bool Recordset::bof() const { return m_rowCount == 0 || m_pos < 0; }

int Recordset::fieldIndex(const QString& name) const
{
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
    if (m_afterDelete || m_pos < 0 || m_pos >= m_rowCount)
        throw DbError(DbError::Kind::Sql, noCurrentRecord());
}

const Value& Recordset::field(int pos) const
{
    if (pos < 0 || pos >= m_columnCount)
        throw DbError(DbError::Kind::Sql, QStringLiteral("Элемент не найден в этой коллекции: %1").arg(pos));
    if (m_mode != Mode::Browse)
        return m_buffer[std::size_t(pos)];
    requireCurrent();
    return m_cells[std::size_t(m_pos) * std::size_t(m_columnCount) + std::size_t(pos)];
}

QString Recordset::text(int pos) const { return ::displayText(field(pos)); }

Money Recordset::money(int pos) const
{
    const Value& value = field(pos);
    if (auto money = std::get_if<Money>(&value))
        return *money;
    if (auto integer = std::get_if<std::int64_t>(&value))
        return Money::fromRaw(*integer);
    if (auto real = std::get_if<double>(&value))
        return Money::fromDouble(*real);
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
    if (auto real = std::get_if<double>(&value))
        return std::int64_t(*real);
    if (auto text = std::get_if<QString>(&value))
        return text->trimmed().toLongLong();
    return 0;
}

double Recordset::doubleValue(int pos) const
{
    const Value& value = field(pos);
    if (auto integer = std::get_if<std::int64_t>(&value))
        return double(*integer);
    if (auto real = std::get_if<double>(&value))
        return *real;
    if (auto money = std::get_if<Money>(&value))
        return money->toDouble();
    if (auto text = std::get_if<QString>(&value))
        return DecimalText::read(*text);
    return 0.0;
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
    m_buffer.assign(std::size_t(m_columnCount), Value());
    m_dirty.assign(std::size_t(m_columnCount), false);
}

void Recordset::Edit()
{
    requireUpdatable();
    requireCurrent();
    const auto start = m_cells.begin() + std::ptrdiff_t(m_pos) * m_columnCount;
    m_buffer.assign(start, start + m_columnCount);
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
        QString sql = columns.isEmpty()
            ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table)
            : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(table, columns.join(u','), QStringList(columns.size(), QStringLiteral("?")).join(u','));
        sqlite3_stmt* statement = connection.prepare(sql);
        connection.bind(statement, params);
        connection.run(statement);
        const bool atEnd = m_pos >= m_rowCount;
        m_rowids.push_back(sqlite3_last_insert_rowid(connection.db));
        m_cells.resize(m_cells.size() + std::size_t(m_columnCount));
        ++m_rowCount;
        if (atEnd)
            m_pos = m_rowCount;
        m_mode = Mode::Browse;
        reloadRow(m_rowCount - 1);
    } else {
        if (!columns.isEmpty()) {
            QStringList assignments;
            for (const QString& column : std::as_const(columns))
                assignments << column + QStringLiteral(" = ?");
            sqlite3_stmt* statement =
                connection.prepare(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(table, assignments.join(u',')));
            params.push_back(m_rowids[std::size_t(m_pos)]);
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
    connection.bind(statement, {m_rowids[std::size_t(row)]});
    StoreDetail::StatementReset reset{statement};
    if (sqlite3_step(statement) == SQLITE_ROW)
        readRow(statement, 0, m_cells.data() + std::size_t(row) * std::size_t(m_columnCount));
}

void Recordset::Delete()
{
    requireUpdatable();
    requireCurrent();
    if (m_mode != Mode::Browse)
        CancelUpdate();
    Database(m_connection).execute(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(Database::quoteName(m_table)),
                                   {m_rowids[std::size_t(m_pos)]});
    const auto start = m_cells.begin() + std::ptrdiff_t(m_pos) * m_columnCount;
    m_cells.erase(start, start + m_columnCount);
    m_rowids.erase(m_rowids.begin() + m_pos);
    --m_rowCount;
    m_afterDelete = true;
}
