#include "app/startup.h"

#include "app/databases.h"
#include "app/modules.h"
#include "app/wipe.h"
#include "invoices/refusal.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "store/schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStorageInfo>

namespace {

// What kept the program from writing into `folder` at start. The lock file tells a folder that
// may not be written apart from any other failure; the rest is read off the folder and its disk.
invoices::FolderTrouble troubleWith(const QString& folder, QLockFile::LockError error = QLockFile::UnknownError)
{
    using invoices::FolderTrouble;
    // A folder not made because the one above it may not be written is a matter of rights.
    QString existing = QDir::cleanPath(folder);
    while (!QFileInfo(existing).isDir() && QFileInfo(existing).absolutePath() != existing)
        existing = QFileInfo(existing).absolutePath();
    const QFileInfo where(existing);
    const QStorageInfo disk(existing);
    if (error == QLockFile::PermissionError || !where.isWritable() || (disk.isValid() && disk.isReadOnly()))
        return FolderTrouble::NoRight;
    // Less than a few blocks left: a file of a line cannot be written.
    if (disk.isValid() && disk.isReady() && disk.bytesAvailable() < 64 * 1024)
        return FolderTrouble::NoSpace;
    if (existing != QDir::cleanPath(folder))
        return FolderTrouble::Missing;
    return FolderTrouble::Other;
}

// The engine writes a journal beside the file before it changes the file: a folder that may only
// be read refuses the first save as surely as a file that may only be read. Neither is found
// out at a save, halfway through a storekeeper's document: the start names it with its remedy.
QString notWritable(const QString& path)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!QFileInfo(folder).isWritable())
        return invoices::folderFailureText(
            QStringLiteral("Не удается открыть базу данных\r\n%1").arg(QDir::toNativeSeparators(path)), folder,
            invoices::FolderTrouble::NoRight);
    if (!QFileInfo(path).isWritable())
        return invoices::startFailureText(QStringLiteral("Не удается открыть базу данных."),
            DbError::onFile(DbError::Kind::ReadOnly, path, {}));
    return {};
}

}

namespace Модуль3 {

namespace {

// An existing file is looked at through the connection the program keeps for its run, never
// through one of its own: each connection reads the whole schema, and a few years of
// documents make that most of the start. A file without a single table is built anew in
// place; a file that cannot be read is left to StartupProblem() to name.
bool keepsItsTables(const QString& path, Database& (*connection)())
{
    if (!QFileInfo::exists(path))
        return false;
    try {
        if (!Schema::holdsNoTables(connection()))
            return true;
    } catch (const DbError&) {
        return true;
    }
    closeDatabases();  // the empty file is replaced by the one built
    return false;
}

}

// Failures here are not reported: StartupProblem() names them before the main window opens.
void CreateSettingsStore()
{
    Paths::ensureFolder(Paths::mainDatabaseFolder());
    Paths::ensureFolder(Paths::settingsFolder());
    const QString path = Paths::settingsDatabasePath();
    if (keepsItsTables(path, settingsDatabase))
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
    if (keepsItsTables(path, mainDatabase))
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
    const struct {
        QString path;
        Database& (*connection)();
        std::vector<TableDef> required;
    } files[] = {
        { Paths::settingsDatabasePath(), settingsDatabase, { Schema::settingsTable() } },
        { Paths::mainDatabasePath(), mainDatabase, Schema::mainTables() },
    };
    for (const auto& file : files) {
        QString problem;
        if (!QFileInfo::exists(file.path)) {
            const QString folder = QFileInfo(file.path).absolutePath();
            problem = invoices::folderFailureText(
                QStringLiteral("Не удается создать базу данных\r\n%1").arg(QDir::toNativeSeparators(file.path)), folder,
                troubleWith(folder));
        } else {
            try {
                problem = Schema::problemWith(file.connection(), file.required);
            } catch (const DbError& error) {
                problem = invoices::startFailureText(QStringLiteral("Не удается открыть базу данных."), error);
            }
            if (problem.isEmpty())
                problem = notWritable(file.path);
        }
        if (!problem.isEmpty()) {
            // The program does not start on this file: no connection stays open on it.
            closeDatabases();
            return problem;
        }
    }
    return {};
}

namespace {

// The start cannot write its lock: the folder, what stands in its way and what to do.
void tellLockNotWritten(const QString& folder, invoices::FolderTrouble trouble)
{
    MsgBox(invoices::folderFailureText(QStringLiteral("Тарвела не может начать работу: ей не удается сделать запись "
                                                      "в папке своих данных."),
               folder, trouble),
        vbOKOnly | vbCritical, QStringLiteral("Тарвела"));
}

void tellAlreadyRunning()
{
    MsgBox(QStringLiteral("Тарвела уже запущена. Вторая копия программы не будет открыта."), vbOKOnly | vbExclamation,
        QStringLiteral("Тарвела"));
}

}

bool TakeRunningLock(QLockFile& running)
{
    const QString path = running.fileName();
    const QString folder = QFileInfo(path).absolutePath();
    if (QFileInfo(path).isDir()) {
        tellLockNotWritten(path, invoices::FolderTrouble::InAFilesPlace);
        return false;
    }
    // A lock is never taken for stale by its age: a copy may run for weeks. Whether it was left
    // behind is told by what it says of its writer.
    running.setStaleLockTime(0);
    if (running.tryLock(0))
        return true;
    if (running.error() == QLockFile::LockFailedError) {
        if (!Wipe::lockLeftBehind(path)) {
            tellAlreadyRunning();
            return false;
        }
        // Left by a run that was killed or cut off by a power failure: removed, then taken.
        if (!QFile::remove(path) && QFileInfo::exists(path)) {
            tellLockNotWritten(folder, troubleWith(folder));
            return false;
        }
        if (running.tryLock(0))
            return true;
        if (running.error() == QLockFile::LockFailedError && !Wipe::lockLeftBehind(path)) {
            // Another copy started in the meantime.
            tellAlreadyRunning();
            return false;
        }
    }
    // No copy runs: the lock could not be written at all.
    tellLockNotWritten(folder, troubleWith(folder, running.error()));
    return false;
}

bool PrepareDatabases()
{
    closeDatabases();
    Модуль3::CreateSettingsStore();
    Модуль3::CreateMainDatabase();
    QString problem = StartupProblem();
    if (problem.isEmpty()) {
        // Both files stay open from here to the end of the program, on the connections the
        // checks used.
        try {
            Schema::createMainIndexes(mainDatabase());
            Schema::dropFinishedNumbering(mainDatabase());
            return true;
        } catch (const DbError& error) {
            closeDatabases();
            problem = invoices::startFailureText(QStringLiteral("Не удается подготовить базу данных к работе."), error);
        }
    }
    MsgBox(problem, vbOKOnly | vbCritical, QStringLiteral("Тарвела"));
    return false;
}
