#include "app/startup.h"

#include "app/databases.h"
#include "app/modules.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "store/schema.h"

#include <QFileInfo>
#include <QLockFile>

namespace Модуль3 {

// Failures here are not reported: StartupProblem() names them before the main window opens.
void CreateSettingsStore()
{
    Paths::ensureFolder(Paths::mainDatabaseFolder());
    Paths::ensureFolder(Paths::settingsFolder());
    const QString path = Paths::settingsDatabasePath();
    if (QFileInfo::exists(path) && !Schema::holdsNoTables(path))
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
    if (QFileInfo::exists(path) && !Schema::holdsNoTables(path))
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
    if (QString problem = Schema::problemWith(Paths::settingsDatabasePath(), {Schema::settingsTable()});
        !problem.isEmpty())
        return problem;
    return Schema::problemWith(Paths::mainDatabasePath(), Schema::mainTables());
}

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
    QString problem = StartupProblem();
    if (problem.isEmpty()) {
        // Both files stay open from here to the end of the program.
        try {
            Schema::createMainIndexes(mainDatabase());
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
