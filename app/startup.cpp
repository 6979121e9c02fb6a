#include "app/startup.h"

#include "app/databases.h"
#include "app/modules.h"
#include "platform/msgbox.h"
#include "store/schema.h"

#include <QLockFile>

bool TakeRunningLock(QLockFile& running)
{
    running.setStaleLockTime(0);
    if (running.tryLock(0))
        return true;
    MsgBox(QStringLiteral("Тарвела уже запущена. Вторая копия программы не будет открыта."), vbOKOnly | vbExclamation,
        QStringLiteral("Тарвела"));
    return false;
}

bool PrepareDatabases()
{
    closeDatabases();
    Модуль3::CreateSettingsStore();
    Модуль3::CreateMainDatabase();
    QString problem = Schema::startupProblem();
    if (problem.isEmpty()) {
        // Both files stay open from here to the end of the program.
        try {
            mainDatabase();
            settingsDatabase();
            return true;
        } catch (const DbError& error) {
            closeDatabases();
            problem = error.message();
        }
    }
    MsgBox(problem, vbOKOnly | vbCritical, QStringLiteral("Тарвела"));
    return false;
}
