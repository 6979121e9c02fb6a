/*
 * Checks what application startup builds: the main storeroom database with fourteen tables, and
 * the settings database with one row, both placed by Paths. SchemaTest closes connections and
 * wipes both folders before and after each test. start() reruns the two creation steps as a fresh
 * launch would. describe() reads the SQLite catalog into one line per table for comparison with
 * ExpectedMain. digest() hashes files to show that a second start, or a foreign file, leaves the
 * bytes unchanged.
 */
#include "app/databases.h"
#include "app/modules.h"
#include "app/startup.h"
#include "platform/paths.h"
#include "store/recordset.h"
#include "store/schema.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// The tables as the storeroom's windows read them: name, then each field as name:type.
const char* const ExpectedMain[] = {
    "sklad id:INTEGER name:TEXT(30) ei:TEXT(3) em:TEXT(10) ec:CURRENCY kc:CURRENCY kk:TEXT(10) kat:TEXT(30)",
    "personal name:TEXT(30) dol:TEXT(30) tn:TEXT(10)",
    "tekotchet id:INTEGER name:TEXT(20) date:DATE vnum:TEXT(10) summa:CURRENCY option:TEXT(15)",
    "prihod id:INTEGER date:DATE doc:TEXT(30) num:TEXT(10) name:TEXT(30) kol:TEXT(15) vnum:TEXT(10)",
    "rashod id:INTEGER date:DATE doc:TEXT(30) num:TEXT(10) name:TEXT(30) kol:TEXT(15) vnum:TEXT(10)",
    "izmen id:INTEGER name:TEXT(30) vnum:TEXT(10) vihod:TEXT(15) nac:TEXT(5)",
    "tkarta id:INTEGER date:DATE vnum:TEXT(10) numttk:TEXT(10) name:TEXT(50) vihod:TEXT(10) tech:TEXT kat:TEXT(50)",
    "kkarta id:INTEGER date:DATE vnum:TEXT(10) numttk:TEXT(10) name:TEXT(50) vihod:TEXT(10) nac:TEXT(10) snac:TEXT(10) "
    "ssn:CURRENCY kat:TEXT(50) round:INTEGER cenap:CURRENCY",
    "smena id:INTEGER date:DATE vnum:TEXT(10) summa:CURRENCY sdal:TEXT(30) prin:TEXT(30)",
    "tot id:INTEGER date:DATE vnum:TEXT(10) nost:TEXT(15) prihod:CURRENCY itogp:CURRENCY rashod:CURRENCY kost:CURRENCY "
    "fost:CURRENCY izl:CURRENCY nedost:CURRENCY mol:TEXT(30)",
    "rnakl id:INTEGER date:DATE vnum:TEXT(10) poluchat:TEXT(50) cherez:TEXT(50) summa:CURRENCY",
    "pnakl id:INTEGER date:DATE vnum:TEXT(10) poluchat:TEXT(50) cherez:TEXT(50) summa:CURRENCY num:TEXT(10) otpr:TEXT(50)",
    "zabor id:INTEGER date:DATE vnum:TEXT(10) poluchat:TEXT(50) mol:TEXT(50) summa:CURRENCY summap:CURRENCY",
    "menu id:INTEGER date:DATE vnum:TEXT(10) mol:TEXT(30) date1:DATE",
};

// Tables of a database file in creation order, described as in ExpectedMain.
QStringList describe(Database& db)
{
    QStringList tables;
    // ORDER BY rowid in sqlite_master gives creation order. sqlite_sequence is skipped because
    // SQLite adds it by itself for AUTOINCREMENT tables.
    for (Recordset t = db.openRecordset(QStringLiteral(
             "SELECT name FROM sqlite_master WHERE type = 'table' AND name <> 'sqlite_sequence' ORDER BY rowid"));
         !t.eof(); t.MoveNext()) {
        QString line = t.text(0);
        for (Recordset c = db.openRecordset(QStringLiteral("SELECT name, type FROM pragma_table_info(?) ORDER BY cid"),
                                            {t.text(0)});
             !c.eof(); c.MoveNext())
            line += u' ' + c.text(0) + u':' + c.text(1);
        tables << line;
    }
    return tables;
}

QByteArray digest(const QString& path)
{
    QFile file(path);
    // A failed open is reported, but hashing still runs over whatever readAll returns.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

class SchemaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Connections are closed before the folders are removed, so no open handle refers to a
        // deleted file.
        closeDatabases();
        QDir(Paths::dataFolder()).removeRecursively();
        QDir(Paths::settingsFolder()).removeRecursively();
    }
    // Cleaning again after each test leaves no files behind for the next one.
    void TearDown() override { SetUp(); }
    // A start of the program: it holds no connection before its files are built.
    static void start()
    {
        closeDatabases();
        Модуль3::CreateSettingsStore();
        Модуль3::CreateMainDatabase();
    }
};

TEST_F(SchemaTest, FirstStartCreatesTheFourteenTablesAndTheSettingsRow)
{
    start();
    // An empty StartupProblem means startup recorded no problem.
    EXPECT_EQ(StartupProblem(), QString());
    Database& main = mainDatabase();
    QStringList expected;
    for (const char* table : ExpectedMain)
        expected << QString::fromUtf8(table);
    EXPECT_EQ(describe(main), expected);

    Database& settings = settingsDatabase();
    EXPECT_EQ(describe(settings), QStringList({QStringLiteral("r1 id:INTEGER org:TEXT(50) podr:TEXT(50)")}));
    Recordset row = settings.openRecordset(QStringLiteral("SELECT * FROM r1"));
    ASSERT_EQ(row.RecordCount(), 1);
    // The single settings row starts with both text fields null.
    EXPECT_TRUE(row.isNull(QStringLiteral("org")));
    EXPECT_TRUE(row.isNull(QStringLiteral("podr")));

    // sklad.em takes an empty text, sklad.name does not.
    EXPECT_NO_THROW(main.execute(QStringLiteral("INSERT INTO sklad (name, em) VALUES ('СОЛЬ', '')")));
    EXPECT_THROW(main.execute(QStringLiteral("INSERT INTO sklad (name) VALUES ('')")), DbError);
}

TEST_F(SchemaTest, SecondStartChangesNothing)
{
    start();
    {
        Database& settings = settingsDatabase();
        Recordset row = settings.openRecordset(QStringLiteral("SELECT * FROM r1 ORDER BY id"));
        row.Edit();
        row.set(QStringLiteral("org"), QStringLiteral("ООО \"СТОЛОВАЯ\""));
        row.Update();
        // The scope puts data into both files before their hashes are taken.
        mainDatabase().execute(QStringLiteral("INSERT INTO personal (name) VALUES ('ИВАНОВ')"));
    }
    const QByteArray mainBefore = digest(Paths::mainDatabasePath());
    const QByteArray settingsBefore = digest(Paths::settingsDatabasePath());
    // A second start against files that already hold data must not rewrite a single byte of
    // either.
    start();
    EXPECT_EQ(digest(Paths::mainDatabasePath()), mainBefore);
    EXPECT_EQ(digest(Paths::settingsDatabasePath()), settingsBefore);

    // A main database deleted by hand comes back empty; the settings stay.
    QFile::remove(Paths::mainDatabasePath());
    start();
    // Only the missing main file is rebuilt, and it comes back without the earlier personal row.
    EXPECT_EQ(mainDatabase().openRecordset(QStringLiteral("SELECT * FROM personal")).RecordCount(), 0);
    EXPECT_EQ(settingsDatabase().openRecordset(QStringLiteral("SELECT org FROM r1")).text(0), u"ООО \"СТОЛОВАЯ\"");
}

TEST_F(SchemaTest, ForeignMainFileIsReportedAndLeftUntouched)
{
    // SetUp removed the data folder, so it is recreated before the foreign file is written.
    QDir().mkpath(Paths::mainDatabaseFolder());
    QFile file(Paths::mainDatabasePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("this is a spreadsheet, not the storeroom");
    file.close();
    const QByteArray before = digest(Paths::mainDatabasePath());
    start();
    const QString problem = StartupProblem();
    EXPECT_TRUE(problem.startsWith(u"Не удается открыть базу данных")) << problem.toStdString();
    // The problem text names the file's path.
    EXPECT_TRUE(problem.contains(Paths::mainDatabasePath()));
    EXPECT_EQ(digest(Paths::mainDatabasePath()), before);
}

TEST(Paths, FollowTheDesktopFolders)
{
    // Main data goes under the data home and settings under the config home, each in a tarvela
    // folder.
    EXPECT_EQ(Paths::mainDatabasePath(), qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/tarvela/FDB/BG.mdb"));
    EXPECT_EQ(Paths::settingsDatabasePath(), qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/tarvela/REG.mdb"));
    EXPECT_FALSE(Paths::programFolder().isEmpty());
}

}
