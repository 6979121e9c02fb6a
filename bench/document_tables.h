#pragma once
// The document tables of a storeroom of some years, which every connection reads with the schema.

#include "invoices/invoice_document.h"
#include "store/database.h"
#include "store/date.h"
#include "store/money.h"

#include <QString>

namespace bench {

// `count` posted outgoing invoices of three lines, each in its own table, numbered from РН00001.
inline void addPostedOutgoingInvoices(Database& db, int count)
{
    auto transaction = db.transaction();
    for (int i = 1; i <= count; ++i) {
        const QString number = QStringLiteral("РН%1").arg(i, 5, 10, QLatin1Char('0'));
        db.execute(QStringLiteral("INSERT INTO rnakl (date, vnum, poluchat, cherez, summa) VALUES (?, ?, ?, ?, ?)"),
            { Date::fromYmd(2024, 1, 1).addDays(i / 10), number, QStringLiteral("КУХНЯ"), QStringLiteral("ПЕТРОВ"),
                Money::fromRubles(300) });
        db.createTable(invoices::outgoingInvoice().lineTable(number));
        for (int line = 0; line < 3; ++line)
            db.execute(QStringLiteral("INSERT INTO %1 (name, ei, col, cena, summa) VALUES (?, ?, ?, ?, ?)")
                           .arg(Database::docTable(number)),
                { QStringLiteral("КАРТОФЕЛЬ"), QStringLiteral("кг"), QStringLiteral("1"), Money::fromRubles(100),
                    Money::fromRubles(100) });
    }
    transaction.commit();
}

}
