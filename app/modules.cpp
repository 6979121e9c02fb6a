#include "app/modules.h"

#include "app/databases.h"
#include "app/form1.h"
#include "invoices/refusal_window.h"
#include "invoices/shift_lock.h"
#include "platform/shell.h"
#include "store/database.h"

void Модуль2::ShowResponsiblePerson()
{
    // The person who took over with the newest transfer act. The label is
    // refreshed after an act has been applied: a database that cannot be
    // read then leaves it as it was and the act stands.
    try {
        Database& db = mainDatabase();
        Recordset acts = db.openRecordset(QStringLiteral("SELECT * FROM smena ORDER BY id DESC"));
        if (!acts.eof() && !acts.isNull(QStringLiteral("prin")))
            Forms::get<Form1>()->Label7->setCaption(acts.text(QStringLiteral("prin")));
    } catch (const DbError&) {
        invoices::tellUnreadLists();
    }
}

bool Модуль3::TransferActAwaitsReport()
{
    // A journal that cannot be read holds no act: the user may still leave.
    try {
        return invoices::transferActAwaitsReport(mainDatabase());
    } catch (const DbError&) {
        return false;
    }
}

void Модуль3::ShellOpen(const QString& address)
{
    // Whatever the desktop answers, the program shows nothing of its own.
    Shell::openAddress(address);
}
