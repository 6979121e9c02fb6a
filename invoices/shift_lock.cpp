/*
 * Decides whether goods may move now, from the shift journal (tekotchet) and the transfer acts
 * (smena), and begins a goods document only when neither refuses, with the check and the beginning
 * in one transaction.
 */
#include "invoices/shift_lock.h"

#include "store/recordset.h"

namespace invoices {

bool transferActAwaitsReport(Database& db)
{
    // Only whether such a row exists matters, so LIMIT 1 stops at the first one found.
    Recordset act = db.openRecordset(QStringLiteral("SELECT id FROM tekotchet WHERE name=? AND option=? LIMIT 1"),
                                     {QStringLiteral("АКТ ПЕРЕДАЧИ"), QStringLiteral("расход")});
    return !act.eof();
}

std::optional<QString> transferActInProgress(Database& db)
{
    // The apply fills the persons and the total: an act without them has handed nothing over.
    Recordset act = db.openRecordset(QStringLiteral(
        "SELECT vnum FROM smena WHERE prin IS NULL AND sdal IS NULL AND summa IS NULL ORDER BY id LIMIT 1"));
    if (act.eof())
        return std::nullopt;
    return act.text(0);
}

Outcome goodsMovementRefusal(Database& db)
{
    // An act waiting for its shift report is checked before one being formed, so when both hold,
    // the user sees transferActRefusal.
    if (transferActAwaitsReport(db))
        return transferActRefusal();
    if (const auto act = transferActInProgress(db))
        return transferActFormingRefusal(*act);
    return std::nullopt;
}

Outcome beginGoodsDocument(Database& db, const DocumentKind& kind, const Date& today, QString& number)
{
    // The refusal check and beginDocument run in one transaction. A refusal returns before commit,
    // so nothing is stored and `number` keeps whatever it held.
    auto transaction = db.transaction();
    if (auto refusal = goodsMovementRefusal(db))
        return refusal;
    number = beginDocument(db, kind, today);
    transaction.commit();
    return std::nullopt;
}

}
