#include "app/startup.h"

#include "app/databases.h"
#include "app/modules.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "store/schema.h"

#include <QFileInfo>

namespace Модуль3 {

// Failures here are not reported: StartupProblem() names them before the main window opens.
void CreateSettingsStore()
{
    Paths::ensureFolder(Paths::mainDatabaseFolder());
    Paths::ensureFolder(Paths::settingsFolder());
    const QString path = Paths::settingsDatabasePath();
    if (QFileInfo::exists(path))
        return;
    try {
        Schema::createFile(path, Schema::createSettingsTables);
        Paths::markHidden(path);
    } catch (const DbError&) {
    }
}

void CreateMainDatabase()
{
    const QString path = Paths::mainDatabasePath();
    if (QFileInfo::exists(path))
        return;
    try {
        Schema::createFile(path, Schema::createMainTables);
        Paths::markHidden(path);
    } catch (const DbError&) {
    }
}

}

QString StartupProblem()
{
    for (const QString& path : {Paths::settingsDatabasePath(), Paths::mainDatabasePath()}) {
        const QString problem = Schema::problemWith(path);
        if (!problem.isEmpty())
            return problem;
    }
    return {};
}

bool PrepareDatabases()
{
    closeDatabases();
    Модуль3::CreateSettingsStore();
    Модуль3::CreateMainDatabase();
    QString problem = StartupProblem();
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
