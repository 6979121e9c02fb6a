#include "app/startup.h"

#include "app/modules.h"
#include "platform/msgbox.h"
#include "store/schema.h"

bool PrepareDatabases()
{
    Модуль3::CreateSettingsStore();
    Модуль3::CreateMainDatabase();
    const QString problem = Schema::startupProblem();
    if (problem.isEmpty())
        return true;
    MsgBox(problem, vbOKOnly | vbCritical, QStringLiteral("Тарвела"));
    return false;
}
