#include "invoices/shift_lock.h"

#include "store/recordset.h"

namespace invoices {

bool transferActAwaitsReport(Database& db)
{
    Recordset act = db.openRecordset(QStringLiteral("SELECT id FROM tekotchet WHERE name=? AND option=? LIMIT 1"),
                                     {QStringLiteral("АКТ ПЕРЕДАЧИ"), QStringLiteral("расход")});
    return !act.eof();
}

}
