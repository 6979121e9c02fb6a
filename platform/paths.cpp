/*
 * Finds the program's folders. On Windows the data sits beside the executable and the settings sit
 * in the WINDOWS folder of its drive; elsewhere both follow the XDG variables, with a "tarvela"
 * subfolder. The database paths are built on these folders. Only ensureFolder creates anything on
 * disk.
 */
#include "platform/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace Paths {

QString programFolder()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    // Before a QCoreApplication exists, the executable's own path from /proc is used, and section
    // drops its last part, the file name.
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(u'/', 0, -2);
}

#ifdef Q_OS_WIN

QString dataFolder() { return programFolder(); }

// left(2) keeps the drive letter and colon, so a program in C:\Apps\x gives C:/WINDOWS.
QString settingsFolder() { return QDir::fromNativeSeparators(programFolder().left(2) + QStringLiteral("\\WINDOWS")); }

#else

namespace {
QString xdgFolder(const char* variable, const QString& fallbackUnderHome)
{
    QString base = qEnvironmentVariable(variable);
    // An unset, empty or relative value is ignored, and the default under the home folder is used.
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        base = QDir::homePath() + u'/' + fallbackUnderHome;
    // cleanPath removes a doubled separator, so "/data/" gives "/data/tarvela".
    return QDir::cleanPath(base + QStringLiteral("/tarvela"));
}
}

QString dataFolder() { return xdgFolder("XDG_DATA_HOME", QStringLiteral(".local/share")); }

QString settingsFolder() { return xdgFolder("XDG_CONFIG_HOME", QStringLiteral(".config")); }

#endif

QString mainDatabaseFolder() { return dataFolder() + QStringLiteral("/FDB"); }

QString mainDatabasePath() { return mainDatabaseFolder() + QStringLiteral("/BG.mdb"); }

QString settingsDatabasePath() { return settingsFolder() + QStringLiteral("/REG.mdb"); }

bool ensureFolder(const QString& path) { return QDir().mkpath(path); }

void markHidden(const QString& path)
{
#ifdef Q_OS_WIN
    const std::wstring native = QDir::toNativeSeparators(path).toStdWString();
    const DWORD attributes = GetFileAttributesW(native.c_str());
    // Only the attributes of an existing file are read and extended with the hidden flag.
    if (attributes != INVALID_FILE_ATTRIBUTES)
        SetFileAttributesW(native.c_str(), attributes | FILE_ATTRIBUTE_HIDDEN);
#else
    Q_UNUSED(path);
#endif
}

}
