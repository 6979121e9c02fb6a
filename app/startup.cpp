#include "app/startup.h"

#include "app/databases.h"
#include "app/modules.h"
#include "platform/msgbox.h"
#include "store/schema.h"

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
