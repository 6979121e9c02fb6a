#pragma once
// Shared set-up of the kitchen tests: calculation cards with their lines, and write failures
// injected into the database.

#include "invoice_testing.h"
#include "window_testing.h"
#include "write_failures.h"

#include "app/databases.h"
#include "app/modules.h"

#include "kitchen/card_tables.h"

#include "store/database.h"
#include "store/recordset.h"

#include <initializer_list>
#include <sqlite3.h>

namespace kitchen_testing {

using write_failures::everything;
using write_failures::failWritesInto;

struct CardLine {
    const char* name;
    const char* norm; // grams of one portion, or pieces
    const char* unit;
};

// A calculation card: its kkarta row and its table of lines.
inline void addCard(Database& db, const QString& number, const QString& dish, std::initializer_list<CardLine> lines,
    const QString& price = QStringLiteral("100"), const QString& cost = QStringLiteral("60"),
    const QString& group = QStringLiteral("ВТОРЫЕ БЛЮДА"))
{
    db.execute(QStringLiteral("INSERT INTO kkarta (date, vnum, numttk, name, vihod, nac, snac, ssn, kat, round, cenap) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        { Date::fromYmd(2007, 12, 1), number, QStringLiteral("12/2005"), dish, QStringLiteral("250"),
            QStringLiteral("80"), QStringLiteral("48"), *Money::parse(cost), group, std::int64_t(0),
            *Money::parse(price) });
    db.createTable(kitchen::calcCardLines(number));
    for (const CardLine& line : lines)
        db.execute(QStringLiteral("INSERT INTO %1 (name, norm, ei) VALUES (?, ?, ?)").arg(Database::docTable(number)),
            { QString::fromUtf8(line.name), QString::fromUtf8(line.norm), QString::fromUtf8(line.unit) });
}

// The program's files as at its first start, and its main database with one member of staff.
inline Database firstStartWithStaff(const QString& name, const QString& position, const QString& number)
{
    Database db = window_testing::firstStart();
    db.execute(QStringLiteral("INSERT INTO personal (name, dol, tn) VALUES (?, ?, ?)"), { name, position, number });
    return db;
}

// The first start the menu plan windows are driven from: the production manager and two
// cards that both need beef.
inline Database menuKitchen()
{
    Database db = firstStartWithStaff(
        QStringLiteral("ИВАНОВА А.А."), QStringLiteral("ЗАВ. ПРОИЗВОДСТВОМ"), QStringLiteral("12"));
    addCard(db, QStringLiteral("КК00001"), QStringLiteral("КОТЛЕТА"), { { "ГОВЯДИНА", "150", "кг" } },
        QStringLiteral("125,5"));
    addCard(db, QStringLiteral("КК00002"), QStringLiteral("ГУЛЯШ"), { { "ГОВЯДИНА", "80", "кг" }, { "ЛУК", "20", "кг" } },
        QStringLiteral("90"));
    return db;
}

// Removes a card as the cards window deletes it: its row and its lines.
inline void deleteCard(Database& db, const QString& number)
{
    db.execute(QStringLiteral("DELETE FROM kkarta WHERE vnum=?"), { number });
    db.dropTable(number);
}

// While it lives, the database refuses to create any table, or to write rows into `table`
// (which need not exist yet).
class RefusedStatements {
public:
    explicit RefusedStatements(Database& db, QString insertsInto = {})
        : m_db(db)
        , m_table(insertsInto.toUtf8())
    {
        sqlite3_set_authorizer(m_db.handle(), &RefusedStatements::authorize, this);
    }
    ~RefusedStatements() { sqlite3_set_authorizer(m_db.handle(), nullptr, nullptr); }

private:
    static int authorize(void* self, int action, const char* first, const char*, const char*, const char*)
    {
        const auto* refused = static_cast<RefusedStatements*>(self);
        if (refused->m_table.isEmpty())
            return action == SQLITE_CREATE_TABLE ? SQLITE_DENY : SQLITE_OK;
        return action == SQLITE_INSERT && first && refused->m_table == first ? SQLITE_DENY : SQLITE_OK;
    }
    Database& m_db;
    QByteArray m_table;
};

}
