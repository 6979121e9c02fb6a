#pragma once
// The program's access to its two database files: a thin layer over SQLite that
// keeps what the windows rely on of the storeroom engine.
//
// Storage of the field types:
//   Long      INTEGER            Currency  INTEGER, ten-thousandths of a ruble (Money::raw)
//   Double    REAL               Date      TEXT "yyyy-mm-dd", so ORDER BY date sorts days
//   Text(n)   TEXT, at most n characters, case-insensitive Russian collation "RU"
//   Memo      TEXT, collation "RU"
// Every Text/Memo field except those created with allowZeroLength refuses an empty text,
// and Text(n) refuses more than n characters: the write fails with DbError FieldTooSmall
// or ZeroLength, through a Recordset and through execute() alike. A Currency field refuses
// anything but an integer, so money never lands in the file as a floating-point number.
//
// Reading back: a column taken straight from a table comes back as its field type
// (Currency as Money, Date as Date). A computed column has no field type: SUM(summa) over
// a Currency field comes back as a Long holding ten-thousandths; read it with
// Recordset::money(), which takes a Long as ten-thousandths, or Money::fromRaw().
// MAX(date) comes back as the text "yyyy-mm-dd"; Recordset::date() reads it.
//
// A SELECT without ORDER BY returns the rows in insertion order.

#include "store/date.h"
#include "store/money.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <variant>
#include <vector>

struct sqlite3;

// null, Long, Double, Currency, Date, Text/Memo
using Value = std::variant<std::monostate, std::int64_t, double, Money, Date, QString>;

// A value as a grid shows it: money in its plain text with a comma, dates dd.mm.yyyy, null empty.
QString displayText(const Value& value);

class DbError : public std::runtime_error {
public:
    // Busy: another program holds the file (a backup, or the file opened in another tool).
    // ReadOnly: the file or its folder may not be written. FileGone: the file was removed,
    // moved or its disk went away. DiskFull: no room left to write. NotAFile: a folder stands
    // where the file should be. Sql: any other refusal.
    enum class Kind {
        NotADatabase, CannotOpen, FieldTooSmall, ZeroLength, BadTableName, Busy, ReadOnly, FileGone, DiskFull, NotAFile,
        Sql
    };
    DbError(Kind kind, const QString& message, const QString& field = {});
    // A failure of the database file at `path`. `engineText` is what the engine itself said, when
    // it said anything; the message is the program's own words, or else the engine's.
    static DbError onFile(Kind kind, const QString& path, const QString& engineText, const QString& message = {});
    Kind kind() const { return m_kind; }
    QString message() const { return QString::fromUtf8(what()); }
    // The field concerned, for FieldTooSmall and ZeroLength.
    const QString& field() const { return m_field; }
    // The database file concerned, when the failure is the file's.
    const QString& path() const { return m_path; }
    const QString& engineText() const { return m_engineText; }

private:
    Kind m_kind;
    QString m_field;
    QString m_path;
    QString m_engineText;
};

enum class FieldType { Long, Currency, Date, Text, Memo, Double };

struct FieldDef {
    QString name;
    FieldType type;
    int size = 0;  // Text only: the maximum number of characters
    bool autoIncrement = false;  // Long only: numbered 1, 2, 3 ... never reused
    bool allowZeroLength = false;  // Text/Memo: may hold an empty text
};

struct TableDef {
    QString name;
    std::vector<FieldDef> fields;
};

class Recordset;
class Transaction;
namespace StoreDetail { struct Connection; }

class Database {
public:
    // Opens the file, creating an empty database when it is missing. A file that is
    // not a database throws NotADatabase and is left untouched; a folder under the file's
    // name throws NotAFile; a file that cannot be read or created throws CannotOpen.
    static Database open(const QString& path);
    // Opens a database file that must exist: a missing file throws CannotOpen and is not
    // made. Every action of the program works on a file that the start-up built.
    static Database openExisting(const QString& path);

    void execute(const QString& sql, const std::vector<Value>& params = {});
    // The auto-increment number given by the last INSERT.
    std::int64_t lastInsertId() const;
    Recordset openRecordset(const QString& sql, const std::vector<Value>& params = {});
    // Begins a transaction (nestable); it rolls back unless committed.
    Transaction transaction();

    void createTable(const TableDef& table);
    void dropTable(const QString& name);
    bool tableExists(const QString& name) const;

    // A table named after a document number (two Cyrillic letters and five or more digits,
    // "ПН00012"), quoted for SQL; anything else throws BadTableName.
    static QString docTable(const QString& documentNumber);
    // Any identifier as a quoted SQL name.
    static QString quoteName(const QString& name);

    // Names of the tables the file holds, in the order they were made.
    QStringList tableNames() const;

    QString path() const;
    // The underlying SQLite handle, for measurements against the bare engine.
    sqlite3* handle() const;

private:
    friend class Transaction;
    static Database openFile(const QString& path, bool create);
    friend class Recordset;
    explicit Database(std::shared_ptr<StoreDetail::Connection> connection);
    std::shared_ptr<StoreDetail::Connection> m_connection;
};

class Transaction {
public:
    Transaction(Transaction&& other) noexcept;
    Transaction& operator=(Transaction&&) = delete;
    Transaction(const Transaction&) = delete;
    ~Transaction();
    void commit();
    void rollback();

private:
    friend class Database;
    explicit Transaction(std::shared_ptr<StoreDetail::Connection> connection);
    std::shared_ptr<StoreDetail::Connection> m_connection;
};
