#include "app/modules.h"

#include "app/form1.h"
#include "platform/shell.h"
#include "store/database.h"

void Модуль2::ShowResponsiblePerson()
{
    // The person who took over with the newest transfer act.
    Database db = openMainDatabase();
    Recordset acts = db.openRecordset(QStringLiteral("SELECT * FROM smena ORDER BY id DESC"));
    if (!acts.eof() && !acts.isNull(QStringLiteral("prin")))
        Forms::get<Form1>()->Label7->setCaption(acts.text(QStringLiteral("prin")));
}

bool Модуль3::TransferActAwaitsReport()
{
    Database db = openMainDatabase();
    Recordset act = db.openRecordset(
        QStringLiteral("SELECT * FROM tekotchet WHERE name=? AND option=?"),
        {QStringLiteral("АКТ ПЕРЕДАЧИ"), QStringLiteral("расход")});
    return !act.eof();
}

void Модуль3::ShellOpen(const QString& address)
{
    // Whatever the desktop answers, the program shows nothing of its own.
    Shell::openAddress(address);
}
