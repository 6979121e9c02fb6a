#pragma once
// Internals shared by Database and Recordset: one open SQLite connection with its
// cache of prepared statements.

#include "store/database.h"
#include "store/recordset.h"

#include <QHash>
#include <sqlite3.h>

namespace StoreDetail {

struct Connection {
    sqlite3* db = nullptr;
    QString path;
    QHash<QString, sqlite3_stmt*> statements;
    StoreDetail::RowStore spareRows;  // buffers of the last recordset that ended
    int savepoints = 0;  // transactions begun and not yet ended, the outermost counted first

    ~Connection();
    // A prepared statement for `sql`, reset and with its bindings cleared; cached by text.
    // Throws DbError when it does not compile; returns nullptr for an empty text.
    sqlite3_stmt* prepare(const QString& sql);
    // As prepare(), but a text that does not compile gives nullptr instead of an error.
    sqlite3_stmt* tryPrepare(const QString& sql);
    void bind(sqlite3_stmt* statement, const std::vector<Value>& params);
    // Steps a statement that returns no rows to its end.
    void run(sqlite3_stmt* statement);
    [[noreturn]] void fail(int rc) const;
};

// Resets a statement when the reading is done (also on an exception).
struct StatementReset {
    sqlite3_stmt* statement;
    ~StatementReset();
};

}
