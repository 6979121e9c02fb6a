#pragma once
// Write failures injected into the database, and the whole database to compare before and
// after: a refused or failed action must leave every table as it was.

#include "invoice_testing.h"

#include "store/database.h"
#include "store/recordset.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace write_failures {

// The database refuses every write into `table` from now on.
inline void failWritesInto(Database& db, const QString& table)
{
    for (const char* event : { "INSERT", "UPDATE", "DELETE" })
        db.execute(QStringLiteral("CREATE TRIGGER fail_%1_%2 BEFORE %1 ON %3 BEGIN SELECT RAISE(ABORT, 'сбой диска'); END")
                       .arg(QString::fromUtf8(event), table, Database::quoteName(table)));
}

// Every table of the database with its rows, to compare before and after.
inline QStringList everything(Database& db)
{
    QStringList all;
    QStringList tables;
    for (auto rs = db.openRecordset(
             QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite%' ORDER BY name"));
         !rs.eof(); rs.MoveNext())
        tables << rs.text(0);
    for (const QString& table : tables)
        all << QStringLiteral("[%1]").arg(table) << invoice_testing::rows(db, table, QStringLiteral("rowid"));
    return all;
}

// Another program reading the file in a transaction of its own, as a backup does: no write of
// the file can finish while it reads.
class Reader {
public:
    explicit Reader(const QString& path)
    {
        sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, SQLITE_OPEN_READONLY, nullptr);
        exec("BEGIN");
        sqlite3_stmt* read = nullptr;
        sqlite3_prepare_v2(m_db, "SELECT count(*) FROM sqlite_master", -1, &read, nullptr);
        EXPECT_EQ(sqlite3_step(read), SQLITE_ROW);
        sqlite3_finalize(read);
    }
    ~Reader()
    {
        exec("COMMIT");
        sqlite3_close_v2(m_db);
    }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

private:
    void exec(const char* sql) { sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr); }
    sqlite3* m_db = nullptr;
};

}
