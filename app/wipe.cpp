#include "app/wipe.h"

#include "platform/paths.h"

#include <QDir>
#include <QFile>
#include <QLockFile>

namespace Wipe {

QString runningLockPath()
{
    return QDir(Paths::dataFolder()).filePath(QStringLiteral("tarvela.lock"));
}

Outcome wipeMainDatabase(std::chrono::milliseconds wait)
{
    QLockFile running(runningLockPath());
    // Held by a program that runs is held, however long it has run; a lock left by a run
    // that was killed is taken over.
    running.setStaleLockTime(0);
    if (!running.tryLock(wait))
        return {false, QStringLiteral("Программа «Тарвела» не завершила работу. База данных не удалена.")};

    const QString path = Paths::mainDatabasePath();
    if (!QFile::exists(path))
        return {false, QStringLiteral("База данных не найдена: ") + QDir::toNativeSeparators(path)};
    if (!QFile::remove(path))
        return {false, QStringLiteral("Не удалось удалить базу данных: ") + QDir::toNativeSeparators(path)};
    // A journal left beside the file belongs to it and would be replayed
    // into the new, empty database.
    for (const char* suffix : {"-journal", "-wal", "-shm"})
        QFile::remove(path + QLatin1String(suffix));
    return {true, QStringLiteral("База данных удалена. При следующем запуске программы будет создана новая, "
                                 "пустая база данных. Данные организации сохранены.")};
}

}
