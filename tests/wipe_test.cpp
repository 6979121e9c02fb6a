/*
 * Checks that wiping the main database waits on the running program's lock. While the lock is
 * held, the wipe gives up after its 50 ms wait and the file stays. Once the lock is released, the
 * main file and its journal go, a message is given, and the settings database stays.
 */
#include "app/wipe.h"
#include "platform/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <gtest/gtest.h>

namespace {

void writeFile(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // One byte is enough for the file to exist; it is closed when the QFile leaves scope.
    file.write("x");
}

}

TEST(Wipe, WaitsForTheProgramThenDeletesOnlyTheMainDatabase)
{
    const QString main = Paths::mainDatabasePath();
    const QString journal = main + QStringLiteral("-journal");
    const QString settings = Paths::settingsDatabasePath();
    // A settings file is made only when none was there, and only then removed at the end, so an
    // existing one is kept.
    const bool hadSettings = QFile::exists(settings);
    writeFile(main);
    writeFile(journal);
    if (!hadSettings)
        writeFile(settings);

    {
        QLockFile running(Wipe::runningLockPath());
        // A wait of 0 takes the lock at once or fails; it is held until the closing brace.
        ASSERT_TRUE(running.tryLock(0));
        const Wipe::Outcome whileRunning = Wipe::wipeMainDatabase(std::chrono::milliseconds(50));
        EXPECT_FALSE(whileRunning.deleted);
        EXPECT_TRUE(QFile::exists(main));
    }

    // The lock left with `running`, so this wipe finds the program ended.
    const Wipe::Outcome afterEnd = Wipe::wipeMainDatabase(std::chrono::milliseconds(50));
    EXPECT_TRUE(afterEnd.deleted);
    EXPECT_FALSE(afterEnd.message.isEmpty());
    EXPECT_FALSE(QFile::exists(main));
    EXPECT_FALSE(QFile::exists(journal));
    EXPECT_TRUE(QFile::exists(settings));

    if (!hadSettings)
        QFile::remove(settings);
}
