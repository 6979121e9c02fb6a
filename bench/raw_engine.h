#pragma once
// The bare SQLite engine the benchmarks measure the program against: a prepared statement
// and a statement run for its effect, with nothing of the program's data layer between.

#include <QString>
#include <sqlite3.h>

#include <cstdint>
#include <vector>
#include <benchmark/benchmark.h>

namespace raw {

// A prepared statement of the bare engine.
class Statement {
public:
    Statement(sqlite3* db, const QString& sql) { sqlite3_prepare16_v2(db, sql.utf16(), -1, &m_statement, nullptr); }
    ~Statement() { sqlite3_finalize(m_statement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    Statement& bind(int index, const QString& text)
    {
        sqlite3_bind_text16(m_statement, index, text.utf16(), int(text.size() * 2), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& bind(int index, std::int64_t value)
    {
        sqlite3_bind_int64(m_statement, index, value);
        return *this;
    }
    Statement& bindNull(int index)
    {
        sqlite3_bind_null(m_statement, index);
        return *this;
    }
    bool step() { return sqlite3_step(m_statement) == SQLITE_ROW; }
    void run()
    {
        sqlite3_step(m_statement);
        sqlite3_reset(m_statement);
    }
    void reset() { sqlite3_reset(m_statement); }
    QString text(int column) const
    {
        const void* text = sqlite3_column_text16(m_statement, column);
        return text ? QString::fromUtf16(static_cast<const char16_t*>(text)) : QString();
    }
    std::int64_t integer(int column) const { return sqlite3_column_int64(m_statement, column); }

private:
    sqlite3_stmt* m_statement = nullptr;
};

inline void exec(sqlite3* db, const char* sql)
{
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

inline void exec(sqlite3* db, const QString& sql)
{
    exec(db, sql.toUtf8().constData());
}

// Every row of a query read as the texts of its columns: what a grid needs.
inline int readAllTexts(sqlite3* db, const char* sql, const QString& parameter = {})
{
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (!parameter.isNull()) {
        const QByteArray utf8 = parameter.toUtf8();
        sqlite3_bind_text(statement, 1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    }
    int rows = 0;
    const int columns = sqlite3_column_count(statement);
    std::vector<QString> texts;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c)
            texts.push_back(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, c)),
                                              sqlite3_column_bytes(statement, c)));
        ++rows;
    }
    sqlite3_finalize(statement);
    benchmark::DoNotOptimize(texts);
    return rows;
}

}
