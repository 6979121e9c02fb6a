#include "app/wipe.h"

#include "platform/paths.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>
#include <QThread>
#include <optional>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#include <csignal>
#include <unistd.h>
#endif

namespace Wipe {

namespace {

// The companion that waits on the same lock to wipe the storeroom once the program has ended.
const QString CompanionName = QStringLiteral("Mirvash");

// What a lock file says of the run that wrote it: its process number, its program, its computer.
struct LockWriter {
    qint64 pid = 0;
    QString program;
    QString host;
};

std::optional<LockWriter> writerOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QList<QByteArray> lines = file.read(4096).split('\n');
    LockWriter writer;
    bool number = false;
    writer.pid = lines.value(0).trimmed().toLongLong(&number);
    if (!number || writer.pid <= 0)
        return std::nullopt;
    writer.program = QString::fromUtf8(lines.value(1)).trimmed();
    writer.host = QString::fromUtf8(lines.value(2)).trimmed();
    return writer;
}

// A program's name as its file is called, without the folder and the ending Windows gives it.
QString programName(QString name)
{
    name = QFileInfo(name.trimmed()).fileName();
    if (name.endsWith(QStringLiteral(".exe"), Qt::CaseInsensitive))
        name.chop(4);
    return name;
}

// This program, under the name its file has here and the one it is installed under, and its
// companion. The system may keep only the first `letters` of a process's name.
bool isOurs(const QString& name, qsizetype letters = -1)
{
    const QString program = programName(name);
    if (program.isEmpty())
        return false;
    for (const QString& ours : { programName(QCoreApplication::applicationFilePath()), QStringLiteral("tarvela"),
             CompanionName })
        if (!ours.isEmpty() && ours.left(letters).compare(program, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Whether process `pid` runs, and when the system tells it, the name of its program; a process
// that runs but whose program cannot be seen (another user's, where the system hides it) is
// taken for ours.
bool runsAsOurs(qint64 pid)
{
#ifdef Q_OS_WIN
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, DWORD(pid));
    if (!process)
        return GetLastError() == ERROR_ACCESS_DENIED;
    DWORD exitCode = 0;
    bool runs = GetExitCodeProcess(process, &exitCode) && exitCode == STILL_ACTIVE;
    if (runs) {
        wchar_t image[MAX_PATH + 1] = {};
        DWORD size = MAX_PATH;
        if (QueryFullProcessImageNameW(process, 0, image, &size))
            runs = isOurs(QString::fromWCharArray(image, int(size)));
    }
    CloseHandle(process);
    return runs;
#else
    if (::kill(pid_t(pid), 0) != 0 && errno != EPERM)
        return false;
    const QByteArray link = "/proc/" + QByteArray::number(pid) + "/exe";
    char target[4096];
    const ssize_t length = ::readlink(link.constData(), target, sizeof target - 1);
    if (length > 0) {
        QString program = QFile::decodeName(QByteArray(target, int(length)));
        // A program replaced on disk while it runs is still the program.
        program.remove(QStringLiteral(" (deleted)"));
        return isOurs(program);
    }
    // The short name the system keeps for every process, cut to 15 letters.
    QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
    if (comm.open(QIODevice::ReadOnly))
        return isOurs(QString::fromUtf8(comm.readAll()), 15);
    return true;
#endif
}

}

QString runningLockPath()
{
    return QDir(Paths::dataFolder()).filePath(QStringLiteral("tarvela.lock"));
}

bool lockLeftBehind(const QString& path)
{
    std::optional<LockWriter> writer = writerOf(path);
    if (!writer) {
        // A lock that says nothing yet may be one a copy starting this very moment has just
        // made: it is read again once it is a second old.
        const qint64 age = QFileInfo(path).lastModified().msecsTo(QDateTime::currentDateTime());
        if (age >= 0 && age < 1000) {
            QThread::msleep(unsigned(1000 - age));
            writer = writerOf(path);
        }
        if (!writer)
            return true;
    }
    if (!writer->host.isEmpty() && writer->host != QSysInfo::machineHostName())
        return false;
    return !runsAsOurs(writer->pid);
}

Outcome wipeMainDatabase(std::chrono::milliseconds wait)
{
    const QString lockPath = runningLockPath();
    QLockFile running(lockPath);
    // Held by a program that runs is held, however long it has run; a lock left behind by a
    // run that was killed, or by a power cut, is removed and taken.
    running.setStaleLockTime(0);
    bool taken = running.tryLock(wait);
    if (!taken && running.error() == QLockFile::LockFailedError && QFileInfo(lockPath).isFile()
        && lockLeftBehind(lockPath) && QFile::remove(lockPath))
        taken = running.tryLock(0);
    if (!taken)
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
