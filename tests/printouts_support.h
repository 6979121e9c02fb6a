#pragma once
// Storeroom data for the printout tests: a fresh main database with stock lots
// and incoming invoices written as the invoice windows leave them.

#include "platform/paths.h"
#include "store/database.h"
#include "store/fixtures.h"

#include <QString>

namespace PrintoutsSupport {

inline Database freshMainDatabase()
{
    return Fixtures::createMainDatabase(Paths::mainDatabasePath());
}

inline Money rub(const QString& text)
{
    return *Money::parse(text);
}

inline void addLot(Database& db, const QString& name, const QString& unit, const QString& grams,
                   const QString& unitPrice, const QString& kiloPrice, const QString& onHand)
{
    db.execute(QStringLiteral("INSERT INTO sklad (name, ei, em, ec, kc, kk, kat) VALUES (?, ?, ?, ?, ?, ?, ?)"),
               {name, unit, grams, rub(unitPrice), rub(kiloPrice), onHand, QStringLiteral("СЫПУЧИЕ ПРОДУКТЫ")});
}

} // namespace PrintoutsSupport
