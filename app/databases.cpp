#include "app/databases.h"

#include "platform/paths.h"

#include <QFileInfo>
#include <optional>

namespace {

std::optional<Database>& mainConnection()
{
    static std::optional<Database> connection;
    return connection;
}

std::optional<Database>& settingsConnection()
{
    static std::optional<Database> connection;
    return connection;
}

// Only the start-up builds a database file. A file removed while the program runs is
// reported at the next action as any failure of the file is, and never made again empty
// behind the user's back: a connection still open on it would write into a file that no
// longer has a name.
Database& opened(std::optional<Database>& connection, const QString& path)
{
    if (!connection)
        connection.emplace(Database::openExisting(path));
    else if (!QFileInfo::exists(path))
        throw DbError::onFile(DbError::Kind::FileGone, path, {},
            QStringLiteral("Файл базы данных %1 удален во время работы программы").arg(path));
    return *connection;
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
