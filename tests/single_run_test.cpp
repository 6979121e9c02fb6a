// One storeroom, one running program: a second start ends at the running lock.

#include "window_testing.h"

#include "app/startup.h"
#include "app/wipe.h"
#include "platform/msgbox.h"

#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

class SingleRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        window_testing::removeProgramFiles();
        Paths::ensureFolder(Paths::dataFolder());
    }
    void TearDown() override { window_testing::removeProgramFiles(); }
};

TEST_F(SingleRun, ASecondStartWhileTheFirstRunsEndsWithItsMessageAndChangesNothing)
{
    QLockFile first(Wipe::runningLockPath());
    ASSERT_TRUE(TakeRunningLock(first));
    ASSERT_TRUE(PrepareDatabases());
    closeDatabases();
    const QStringList filesBefore = QDir(Paths::mainDatabaseFolder()).entryList(QDir::Files | QDir::Hidden);

    MsgBoxScript script;
    script.expect(vbOK);
    QLockFile second(Wipe::runningLockPath());
    EXPECT_FALSE(TakeRunningLock(second));
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_TRUE(script.last().prompt.contains(u"Тарвела уже запущена"));
    EXPECT_TRUE(first.isLocked());
    EXPECT_EQ(QDir(Paths::mainDatabaseFolder()).entryList(QDir::Files | QDir::Hidden), filesBefore);
}

TEST_F(SingleRun, ALockLeftByAKilledRunIsTakenOver)
{
    // The lock as a run that has since ended left it: its process is gone.
    QProcess ended;
    ended.start(QStringLiteral("true"), {});
    ASSERT_TRUE(ended.waitForStarted());
    const qint64 deadPid = ended.processId();
    ASSERT_TRUE(ended.waitForFinished());
    QByteArray content;
    {
        QLockFile earlier(Wipe::runningLockPath());
        ASSERT_TRUE(earlier.tryLock(0));
        QFile file(Wipe::runningLockPath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        content = file.readAll();
    }
    content = QByteArray::number(deadPid) + content.mid(content.indexOf('\n'));
    QFile file(Wipe::runningLockPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();

    QLockFile next(Wipe::runningLockPath());
    EXPECT_TRUE(TakeRunningLock(next));
}

}

namespace {

// Started where there is no window system at all, or one that cannot be reached.
TEST(NoDisplay, TheProgramSaysItNeedsAGraphicalSessionAndEndsWithAnErrorCode)
{
    for (const char* platform : { "", "xcb" }) {
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* variable : { "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM" })
            environment.remove(QString::fromLatin1(variable));
        if (*platform)
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QString::fromLatin1(platform));
        program.setProcessEnvironment(environment);
        const bool hadDatabase = QFileInfo::exists(Paths::mainDatabasePath());
        program.start(QStringLiteral(TARVELA_PROGRAM), {});
        ASSERT_TRUE(program.waitForFinished(20000)) << platform;
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << platform;
        EXPECT_EQ(program.exitCode(), 2) << platform;
        const QString said = QString::fromUtf8(program.readAllStandardError());
        EXPECT_TRUE(said.contains(u"нужен графический сеанс")) << platform << ": " << said.toStdString();
        EXPECT_EQ(QFileInfo::exists(Paths::mainDatabasePath()), hadDatabase) << platform;
    }
}

}
