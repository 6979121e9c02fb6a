// The two database files when something outside the program removes or replaces them:
// only a start builds a file, and a file that is not ours is never written to.

#include "app/databases.h"
#include "app/modules.h"
#include "app/startup.h"
#include "platform/paths.h"
#include "store/recordset.h"
#include "store/schema.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

QByteArray digest(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

class DatabaseFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        closeDatabases();
        QDir(Paths::dataFolder()).removeRecursively();
        QDir(Paths::settingsFolder()).removeRecursively();
    }
    void TearDown() override { SetUp(); }

    // A start of the program: the build of missing files, then the check before the main window.
    static QString start()
    {
        closeDatabases();
        Модуль3::CreateSettingsStore();
        Модуль3::CreateMainDatabase();
        return StartupProblem();
    }

    static int tableCount(const QString& path)
    {
        return int(Database::openExisting(path).tableNames().size());
    }
};

TEST_F(DatabaseFiles, AFileRemovedDuringWorkIsReportedNotMadeAndTheNextStartBuildsIt)
{
    ASSERT_EQ(start(), QString());
    mainDatabase().execute(QStringLiteral("INSERT INTO personal (name) VALUES ('ИВАНОВ')"));

    for (const QString& path : { Paths::mainDatabasePath(), Paths::settingsDatabasePath() })
        ASSERT_TRUE(QFile::remove(path));
    try {
        mainDatabase();
        ADD_FAILURE() << "an action went on without its database";
    } catch (const DbError& error) {
        EXPECT_TRUE(error.message().contains(u"удален во время работы")) << error.message().toStdString();
    }
    EXPECT_THROW(settingsDatabase(), DbError);
    EXPECT_THROW(mainDatabase(), DbError); // and again at every action
    EXPECT_FALSE(QFileInfo::exists(Paths::mainDatabasePath()));
    EXPECT_FALSE(QFileInfo::exists(Paths::settingsDatabasePath()));

    // A file that is missing at start is not opened empty either.
    closeDatabases();
    EXPECT_THROW(mainDatabase(), DbError);
    EXPECT_FALSE(QFileInfo::exists(Paths::mainDatabasePath()));

    EXPECT_EQ(start(), QString());
    EXPECT_EQ(tableCount(Paths::mainDatabasePath()), int(Schema::mainTables().size()));
    EXPECT_EQ(mainDatabase().openRecordset(QStringLiteral("SELECT * FROM personal")).RecordCount(), 0);
    EXPECT_EQ(settingsDatabase().openRecordset(QStringLiteral("SELECT * FROM r1")).RecordCount(), 1);
}

TEST_F(DatabaseFiles, AnEmptyFileIsBuiltInPlace)
{
    QDir().mkpath(Paths::mainDatabaseFolder());
    QDir().mkpath(Paths::settingsFolder());
    for (const QString& path : { Paths::mainDatabasePath(), Paths::settingsDatabasePath() }) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // A database of no tables at all is as empty as a file of no bytes.
    Database::open(Paths::mainDatabasePath()).execute(QStringLiteral("PRAGMA user_version = 1"));
    EXPECT_EQ(start(), QString());
    EXPECT_EQ(tableCount(Paths::mainDatabasePath()), int(Schema::mainTables().size()));
    EXPECT_EQ(settingsDatabase().openRecordset(QStringLiteral("SELECT * FROM r1")).RecordCount(), 1);
}

// A file the start cannot read is refused in one sentence of what could not be done and one
// of the remedy, which is to start the program again, not to repeat an action.
struct UnreadableCase {
    const char* name;
    bool settings;
    void (*spoil)(const QString& path);
};

void PrintTo(const UnreadableCase& c, std::ostream* out) { *out << c.name; }

// A folder where the file should be: no one, not even the administrator, reads it as a file.
void folderInItsPlace(const QString& path)
{
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QDir().mkpath(path));
}

void foreignBytes(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("this is a spreadsheet, not the storeroom");
}

class UnreadableAtStart : public DatabaseFiles, public ::testing::WithParamInterface<UnreadableCase> { };

TEST_P(UnreadableAtStart, IsRefusedOnceWithTheRemedyOfAStart)
{
    const UnreadableCase& c = GetParam();
    ASSERT_EQ(start(), QString());
    closeDatabases();
    const QString path = c.settings ? Paths::settingsDatabasePath() : Paths::mainDatabasePath();
    c.spoil(path);
    const QString problem = start();
    EXPECT_TRUE(problem.startsWith(u"Не удается открыть базу данных.")) << problem.toStdString();
    EXPECT_EQ(problem.count(u"Не удается открыть"), 1) << problem.toStdString();
    EXPECT_FALSE(problem.contains(u"повторите действие")) << problem.toStdString();
    EXPECT_TRUE(problem.contains(QDir::toNativeSeparators(path))) << problem.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Files, UnreadableAtStart,
    ::testing::Values(UnreadableCase { "MainFileAFolder", false, folderInItsPlace },
        UnreadableCase { "SettingsFileAFolder", true, folderInItsPlace },
        UnreadableCase { "MainFileForeign", false, foreignBytes }),
    [](const auto& info) { return std::string(info.param.name); });

struct ForeignCase {
    const char* what;
    bool settings;
    const char* sql;
    const char* missing; // a table the refusal names
};

void PrintTo(const ForeignCase& c, std::ostream* out) { *out << c.what; }

class ForeignFile : public DatabaseFiles, public ::testing::WithParamInterface<ForeignCase> { };

TEST_P(ForeignFile, IsRefusedAndLeftUntouched)
{
    const ForeignCase& c = GetParam();
    ASSERT_EQ(start(), QString());
    closeDatabases();
    const QString path = c.settings ? Paths::settingsDatabasePath() : Paths::mainDatabasePath();
    {
        Database db = Database::openExisting(path);
        for (const QString& statement : QString::fromUtf8(c.sql).split(u';'))
            db.execute(statement);
    }
    const QByteArray before = digest(path);
    const QString problem = start();
    EXPECT_TRUE(problem.contains(path)) << problem.toStdString();
    EXPECT_TRUE(problem.contains(QString::fromUtf8(c.missing))) << problem.toStdString();
    EXPECT_TRUE(problem.contains(u"оставлен без изменений")) << problem.toStdString();
    EXPECT_EQ(digest(path), before);
}

INSTANTIATE_TEST_SUITE_P(Cases, ForeignFile,
    ::testing::Values(
        ForeignCase { "another program's tables", false,
            "CREATE TABLE accounts (id INTEGER, owner TEXT);"
            "DROP TABLE sklad; DROP TABLE personal; DROP TABLE tekotchet; DROP TABLE prihod; DROP TABLE rashod;"
            "DROP TABLE izmen; DROP TABLE tkarta; DROP TABLE kkarta; DROP TABLE smena; DROP TABLE tot;"
            "DROP TABLE rnakl; DROP TABLE pnakl; DROP TABLE zabor; DROP TABLE menu",
            "sklad" },
        ForeignCase { "one table lost", false, "DROP TABLE menu", "menu" },
        ForeignCase { "settings of another program", true, "CREATE TABLE prefs (k TEXT); DROP TABLE r1", "r1" }));

}
