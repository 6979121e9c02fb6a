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

namespace StoreDetail {
// One stored cell: the engine's value kept as it came (text as UTF-8 in RowStore::text),
// turned into a Value only when its row becomes current.
struct Cell {
    std::int64_t payload = 0;  // integer, double bits, or offset into the text
    std::uint32_t length = 0;  // text bytes
    std::uint8_t storage = 0;  // SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT or SQLITE_NULL (0 too)
};
// The rows of a recordset. Its buffers go back to the connection when the recordset
// ends, so that reading the next one does not have to allocate them anew.
struct RowStore {
    std::vector<Cell> cells;  // row-major by physical slot
    std::string text;
    std::vector<int> order;  // physical slots in recordset order
    std::vector<std::int64_t> rowids;  // by physical slot
    void clear();
};
}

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
    int RecordCount() const { return int(m_rows.order.size()); }

    int fieldCount() const { return m_columnCount; }
    QString fieldName(int pos) const { return m_names[pos]; }
    // Position of a field by name (case-insensitive), -1 when there is none.
    int fieldIndex(const QString& name) const;

    // The reference stays valid until the recordset moves or writes.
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
    // Stores the columns of the statement's current row from `firstColumn` on into row slot `physical`.
    void storeRow(sqlite3_stmt* statement, int firstColumn, int physical);
    int appendSlot();
    const Value* currentRow() const;
    void reloadRow(int row);

    std::shared_ptr<StoreDetail::Connection> m_connection;
    QStringList m_names;
    QStringList m_origins;  // field names in the table, for writing
    std::vector<Kind> m_kinds;
    StoreDetail::RowStore m_rows;
    mutable std::vector<Value> m_current;  // the decoded row m_decoded
    mutable int m_decoded = -1;
    QString m_table;  // empty when the recordset cannot write
    int m_columnCount = 0;
    int m_pos = 0;
    bool m_afterDelete = false;
    Mode m_mode = Mode::Browse;
    std::vector<Value> m_buffer;
    std::vector<bool> m_dirty;
};
