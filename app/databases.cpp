#include "app/databases.h"

#include "platform/paths.h"

#include <QFile>
#include <QFileInfo>
#include <optional>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

// The file a connection was opened on, told apart from any other file that may later be put
// under its name: by its disk and its number on that disk where the system keeps them.
struct FileIdentity {
    bool regularFile = false;
#ifdef Q_OS_UNIX
    dev_t device = 0;
    ino_t inode = 0;
#endif
    bool operator==(const FileIdentity&) const = default;
};

FileIdentity identityOf(const QString& path)
{
    FileIdentity identity;
#ifdef Q_OS_UNIX
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) == 0 && S_ISREG(status.st_mode)) {
        identity.regularFile = true;
        identity.device = status.st_dev;
        identity.inode = status.st_ino;
    }
#else
    // A file open here cannot be moved or removed while the connection holds it: only its
    // disk going away leaves its name empty.
    identity.regularFile = QFileInfo(path).isFile();
#endif
    return identity;
}

struct OpenFile {
    Database database;
    FileIdentity identity;
};

std::optional<OpenFile>& mainConnection()
{
    static std::optional<OpenFile> connection;
    return connection;
}

std::optional<OpenFile>& settingsConnection()
{
    static std::optional<OpenFile> connection;
    return connection;
}

// Only the start-up builds a database file. A file removed while the program runs, or moved
// away and another file or a folder put under its name, is reported at the next action as any
// failure of the file is, and never made again empty behind the user's back: the connection
// still reads and would write the file it opened, which no longer has that name.
Database& opened(std::optional<OpenFile>& connection, const QString& path)
{
    if (!connection) {
        Database database = Database::openExisting(path);
        connection.emplace(OpenFile { std::move(database), identityOf(path) });
        return connection->database;
    }
    const FileIdentity now = identityOf(path);
    if (!now.regularFile || now != connection->identity) {
        const QString what = !QFileInfo::exists(path) ? QStringLiteral("удален")
            : now.regularFile                        ? QStringLiteral("заменен другим файлом")
                                                     : QStringLiteral("заменен папкой");
        throw DbError::onFile(DbError::Kind::FileGone, path, {},
            QStringLiteral("Файл базы данных %1 %2 во время работы программы").arg(path, what));
    }
    return connection->database;
}

}

Database& mainDatabase()
{
    return opened(mainConnection(), Paths::mainDatabasePath());
}

Database& settingsDatabase()
{
    return opened(settingsConnection(), Paths::settingsDatabasePath());
}

void closeDatabases()
{
    mainConnection().reset();
    settingsConnection().reset();
}
