#pragma once
// Shared set-up of the invoice tests: a fresh main database and a few readers of its tables.

#include "app/databases.h"
#include "platform/paths.h"
#include "store/database.h"
#include "store/fixtures.h"
#include "store/recordset.h"

#include <QStringList>
#include <ostream>

// Failed comparisons show texts as texts.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace invoice_testing {

// An empty main database with its fourteen tables, at the program's own path: the program's
// connection to the file it replaces is closed, and the one returned is the program's own.
inline Database freshMainDatabase()
{
    closeDatabases();
    Paths::ensureFolder(Paths::mainDatabaseFolder());
    Fixtures::createMainDatabase(Paths::mainDatabasePath());
    return mainDatabase();
}

// Every row of a table, each as its cells shown by a grid joined with "|".
inline QStringList rows(Database& db, const QString& table, const QString& order = QStringLiteral("id"))
{
    QStringList result;
    auto rs = db.openRecordset(QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(Database::quoteName(table), order));
    for (; !rs.eof(); rs.MoveNext()) {
        QStringList cells;
        for (int i = 0; i < rs.fieldCount(); ++i)
            cells << rs.displayText(i);
        result << cells.join(QLatin1Char('|'));
    }
    return result;
}

// The stock as "name|ei|em|ec|kc|kk|kat" per batch, in stored order.
inline QStringList stock(Database& db)
{
    QStringList result;
    for (const QString& row : rows(db, QStringLiteral("sklad")))
        result << row.section(QLatin1Char('|'), 1);
    return result;
}

inline void addBatch(Database& db, const QString& name, const QString& unit, const QString& grams,
    const QString& unitPrice, const QString& kgPrice, const QString& onHand,
    const QString& group = QStringLiteral("ОВОЩИ И ФРУКТЫ"))
{
    db.execute(QStringLiteral("INSERT INTO sklad (name, ei, em, ec, kc, kk, kat) VALUES (?, ?, ?, ?, ?, ?, ?)"),
        { name, unit, grams.isEmpty() ? Value() : Value(grams), *Money::parse(unitPrice), *Money::parse(kgPrice),
            onHand, group });
}

}
