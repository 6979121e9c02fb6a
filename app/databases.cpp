#include "app/databases.h"

#include "platform/paths.h"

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

Database& opened(std::optional<Database>& connection, const QString& path)
{
    if (!connection)
        connection.emplace(Database::open(path));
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
