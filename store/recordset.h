#pragma once
// A snapshot of a query's rows with a current row, like the recordsets the windows
// were written against. A recordset on one table (SELECT ... FROM a single table, no
// GROUP BY or DISTINCT) also writes through: AddNew/Edit, set, Update, Delete.
//
// Position: right after opening the first row is current (eof() when there is none).
// Reading a field with no current row throws DbError. After Delete no row is current
// until the next move; MoveNext then goes to the row that followed the deleted one.
// A row added with AddNew/Update is appended at the end; the current row stays.

#include "store/database.h"
#include "store/quantity.h"

#include <QStringList>

struct sqlite3_stmt;

class Recordset {
public:
    Recordset();
    Recordset(Recordset&&) noexcept;
    Recordset& operator=(Recordset&&) noexcept;
    ~Recordset();

    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();
    void Move(int rows);
    bool eof() const;
    bool bof() const;
    int RecordCount() const { return m_rowCount; }
    int AbsolutePosition() const { return m_pos; }

    int fieldCount() const { return m_columnCount; }
    QString fieldName(int pos) const { return m_names[pos]; }
    // Position of a field by name (case-insensitive), -1 when there is none.
    int fieldIndex(const QString& name) const;

    const Value& field(int pos) const;
    const Value& field(const QString& name) const { return field(requireIndex(name)); }
    bool isNull(int pos) const { return std::holds_alternative<std::monostate>(field(pos)); }
    bool isNull(const QString& name) const { return isNull(requireIndex(name)); }

    // Typed reads; a null reads as the empty text, zero, or an invalid Date.
    QString text(int pos) const;
    QString text(const QString& name) const { return text(requireIndex(name)); }
    // Currency; a Long (such as SUM over a Currency field) is taken as ten-thousandths.
    Money money(int pos) const;
    Money money(const QString& name) const { return money(requireIndex(name)); }
    Date date(int pos) const;
    Date date(const QString& name) const { return date(requireIndex(name)); }
    std::int64_t longValue(int pos) const;
    std::int64_t longValue(const QString& name) const { return longValue(requireIndex(name)); }
    double doubleValue(int pos) const;
    double doubleValue(const QString& name) const { return doubleValue(requireIndex(name)); }
    // A DecimalText field read as an exact quantity.
    Quantity quantity(int pos) const { return Quantity::fromDecimalText(text(pos)); }
    Quantity quantity(const QString& name) const { return quantity(requireIndex(name)); }
    // As a grid shows the field.
    QString displayText(int pos) const { return ::displayText(field(pos)); }

    void AddNew();
    void Edit();
    void set(const QString& name, const Value& value);
    void Update();
    void CancelUpdate();
    void Delete();
    bool updatable() const { return !m_table.isEmpty(); }

private:
    friend class Database;
    enum class Mode { Browse, Edit, Add };
    enum class Kind : unsigned char { Unknown, Long, Currency, Date, Text, Double };

    int requireIndex(const QString& name) const;
    void requireCurrent() const;
    void requireUpdatable() const;
    void load(sqlite3_stmt* statement, bool withRowid);
    Value readColumn(sqlite3_stmt* statement, int column, Kind kind) const;
    void readRow(sqlite3_stmt* statement, int firstColumn, Value* out) const;
    void reloadRow(int row);

    std::shared_ptr<StoreDetail::Connection> m_connection;
    QStringList m_names;
    QStringList m_origins;  // field names in the table, for writing
    std::vector<Kind> m_kinds;
    std::vector<Value> m_cells;  // row-major
    std::vector<std::int64_t> m_rowids;
    QString m_table;  // empty when the recordset cannot write
    int m_columnCount = 0;
    int m_rowCount = 0;
    int m_pos = 0;
    bool m_afterDelete = false;
    Mode m_mode = Mode::Browse;
    std::vector<Value> m_buffer;
    std::vector<bool> m_dirty;
};
