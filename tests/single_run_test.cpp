// One storeroom, one running program: a second start ends at the running lock.

#include "window_testing.h"

#include "app/startup.h"
#include "app/wipe.h"
#include "platform/msgbox.h"

#include <QDir>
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

// A lock that cannot be taken: only one held by a running copy says that a copy runs; one that
// cannot be written at all names the folder, what stands in the way and what to do.
struct LockCase {
    const char* name;
    QString (*folder)();  // where the start's lock lies
    bool heldByACopy;
    QString (*said)();  // the message, or the part of it that names the folder's trouble
};

void PrintTo(const LockCase& lock, std::ostream* out) { *out << lock.name; }

const LockCase kLocks[] = {
    { "HeldByARunningCopy", [] { return Paths::dataFolder(); }, true,
        [] { return QStringLiteral("Тарвела уже запущена. Вторая копия программы не будет открыта."); } },
    // The kernel's folder of devices takes no file from anyone, not even from the administrator.
    { "InAFolderNoOneMayWrite", [] { return QStringLiteral("/sys"); }, false,
        [] {
            return QStringLiteral("Папка\r\n/sys\r\nзакрыта для записи: нет права записи в нее или диск открыт "
                                  "только для чтения.\r\nПолучите право записи в папку и запустите программу снова.");
        } },
    { "InAFolderThatIsGone", [] { return Paths::dataFolder() + QStringLiteral("/gone"); }, false,
        [] {
            return QStringLiteral("Папка\r\n%1/gone\r\nнедоступна: она удалена, перемещена или диск отключен.")
                .arg(QDir::toNativeSeparators(Paths::dataFolder()));
        } },
};

class LockNotTaken : public SingleRun, public ::testing::WithParamInterface<LockCase> { };

TEST_P(LockNotTaken, SaysWhatStoodInItsWay)
{
    const LockCase& lock = GetParam();
    const QString path = lock.folder() + QStringLiteral("/tarvela-running.lock");
    QLockFile first(path);
    if (lock.heldByACopy) {
        ASSERT_TRUE(first.tryLock(0));
    }

    MsgBoxScript script;
    script.expect(vbOK);
    QLockFile second(path);
    EXPECT_FALSE(TakeRunningLock(second));
    ASSERT_EQ(script.shown().size(), 1u);
    const ShownBox box = script.last();
    EXPECT_TRUE(box.prompt.contains(lock.said())) << box.prompt.toStdString();
    EXPECT_EQ(box.prompt.contains(u"уже запущена"), lock.heldByACopy) << box.prompt.toStdString();
    EXPECT_EQ(box.icon, lock.heldByACopy ? vbExclamation : vbCritical);
    EXPECT_EQ(box.title, u"Тарвела");
    EXPECT_EQ(QFileInfo::exists(path), lock.heldByACopy);
}

INSTANTIATE_TEST_SUITE_P(Locks, LockNotTaken, ::testing::ValuesIn(kLocks),
    [](const auto& info) { return std::string(info.param.name); });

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
