// A lock left behind never keeps the program from starting: only a lock held by a running copy
// of the program says that a copy runs.

#include "another_user.h"
#include "window_testing.h"

#include "app/startup.h"
#include "app/wipe.h"
#include "platform/msgbox.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QSysInfo>
#include <memory>
#include <gtest/gtest.h>

using another_user::AnotherUser;
using another_user::OpenHome;

namespace {

// A lock as a run writes it: its process, its program and its computer.
QByteArray lockNaming(qint64 pid, const QString& program)
{
    return QByteArray::number(pid) + '\n' + program.toUtf8() + '\n' + QSysInfo::machineHostName().toUtf8() + '\n';
}

// The number of a process that has ended.
qint64 endedProcess()
{
    QProcess ended;
    ended.start(QStringLiteral("true"), {});
    EXPECT_TRUE(ended.waitForStarted());
    const qint64 pid = ended.processId();
    EXPECT_TRUE(ended.waitForFinished());
    return pid;
}

// Leaves a lock as a run that no longer goes on leaves it, an hour ago. Answers the process the
// lock names, when it must go on running for the case to hold.
struct LeftLock {
    const char* name;
    std::unique_ptr<QProcess> (*leave)(const QString& path);
};

void PrintTo(const LeftLock& lock, std::ostream* out) { *out << lock.name; }

void write(const QString& path, const QByteArray& content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
}

const LeftLock kLeftLocks[] = {
    // A power cut between the lock's making and its first line.
    { "Empty", [](const QString& path) -> std::unique_ptr<QProcess> {
         write(path, {});
         return nullptr;
     } },
    { "Garbled", [](const QString& path) -> std::unique_ptr<QProcess> {
         write(path, QByteArray("\x07\xff\xfe\x00 lock\n\n", 10));
         return nullptr;
     } },
    { "NamingAProcessThatIsGone", [](const QString& path) -> std::unique_ptr<QProcess> {
         write(path, lockNaming(endedProcess(), QStringLiteral("tarvela")));
         return nullptr;
     } },
    // The number of a killed run given since to another program, which calls itself by the
    // name the lock gives.
    { "NamingARunningProcessOfAnotherProgram", [](const QString& path) -> std::unique_ptr<QProcess> {
         auto other = std::make_unique<QProcess>();
         other->start(QStringLiteral("sleep"), { QStringLiteral("60") });
         EXPECT_TRUE(other->waitForStarted());
         write(path, lockNaming(other->processId(), QStringLiteral("sleep")));
         return other;
     } },
};

class LeftBehind : public ::testing::TestWithParam<LeftLock> {
protected:
    void SetUp() override
    {
        window_testing::removeProgramFiles();
        Paths::ensureFolder(Paths::dataFolder());
    }
    void TearDown() override
    {
        if (m_named) {
            m_named->kill();
            m_named->waitForFinished();
        }
        window_testing::removeProgramFiles();
    }
    std::unique_ptr<QProcess> m_named;
};

TEST_P(LeftBehind, IsRemovedAndTheProgramStarts)
{
    const QString path = Wipe::runningLockPath();
    m_named = GetParam().leave(path);

    MsgBoxScript script;
    QLockFile running(path);
    EXPECT_TRUE(TakeRunningLock(running));
    EXPECT_TRUE(script.shown().empty()) << script.last().prompt.toStdString();
    EXPECT_TRUE(running.isLocked());
    // The lock now names this run, and a second start is told that a copy runs.
    QFile lock(path);
    ASSERT_TRUE(lock.open(QIODevice::ReadOnly));
    EXPECT_EQ(lock.readLine().trimmed(), QByteArray::number(QCoreApplication::applicationPid()));
    script.expect(vbOK);
    QLockFile second(path);
    EXPECT_FALSE(TakeRunningLock(second));
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.last().prompt, u"Тарвела уже запущена. Вторая копия программы не будет открыта.");
}

// The companion that wipes the storeroom waits on the same lock: a lock left behind does not
// keep it waiting for a program that does not run.
TEST_P(LeftBehind, IsTakenByTheWipe)
{
    m_named = GetParam().leave(Wipe::runningLockPath());
    QDir().mkpath(Paths::mainDatabaseFolder());
    QFile database(Paths::mainDatabasePath());
    ASSERT_TRUE(database.open(QIODevice::WriteOnly));
    database.close();

    const Wipe::Outcome outcome = Wipe::wipeMainDatabase(std::chrono::milliseconds(100));
    EXPECT_TRUE(outcome.deleted) << outcome.message.toStdString();
    EXPECT_FALSE(QFileInfo::exists(Paths::mainDatabasePath()));
}

INSTANTIATE_TEST_SUITE_P(Locks, LeftBehind, ::testing::ValuesIn(kLeftLocks),
    [](const auto& info) { return std::string(info.param.name); });

// Held by a running copy, however long ago it was taken: the second start and the wipe wait.
TEST(HeldLock, HeldByARunningCopyLongAgoStillRefusesTheStartAndKeepsTheWipeWaiting)
{
    window_testing::removeProgramFiles();
    Paths::ensureFolder(Paths::dataFolder());
    const QString path = Wipe::runningLockPath();
    QLockFile first(path);
    ASSERT_TRUE(first.tryLock(0));
    QFile lock(path);
    ASSERT_TRUE(lock.open(QIODevice::ReadWrite));
    ASSERT_TRUE(lock.setFileTime(QDateTime::currentDateTime().addDays(-40), QFileDevice::FileModificationTime));
    lock.close();

    MsgBoxScript script;
    script.expect(vbOK);
    QLockFile second(path);
    EXPECT_FALSE(TakeRunningLock(second));
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.last().prompt, u"Тарвела уже запущена. Вторая копия программы не будет открыта.");
    EXPECT_FALSE(Wipe::wipeMainDatabase(std::chrono::milliseconds(50)).deleted);
    EXPECT_TRUE(first.isLocked());
    EXPECT_TRUE(QFileInfo(path).isFile());
    first.unlock();
    window_testing::removeProgramFiles();
}

// Where the lock cannot be put, the start names the folder, what stands in its way and what
// to do, and never says that a copy runs.
class LockRefused : public ::testing::Test {
protected:
    void SetUp() override
    {
        window_testing::removeProgramFiles();
        Paths::ensureFolder(Paths::dataFolder());
    }
    void TearDown() override { window_testing::removeProgramFiles(); }

    // The start's one message, for a lock at `path`.
    static ShownBox startRefused(const QString& path)
    {
        MsgBoxScript script;
        script.expect(vbOK);
        QLockFile running(path);
        EXPECT_FALSE(TakeRunningLock(running));
        EXPECT_EQ(script.shown().size(), 1u);
        const ShownBox box = script.last();
        EXPECT_FALSE(box.prompt.contains(u"уже запущена")) << box.prompt.toStdString();
        EXPECT_EQ(box.icon, vbCritical);
        EXPECT_EQ(box.title, u"Тарвела");
        return box;
    }
};

TEST_F(LockRefused, AFolderInTheLocksPlaceIsNamedWithItsRemedy)
{
    const QString path = Wipe::runningLockPath();
    ASSERT_TRUE(QDir().mkpath(path));
    EXPECT_EQ(startRefused(path).prompt,
        QStringLiteral("Тарвела не может начать работу: ей не удается сделать запись в папке своих данных.\r\n"
                       "Папка\r\n%1\r\nстоит на месте файла, который программа создает при запуске.\r\n"
                       "Уберите эту папку или переименуйте ее и запустите программу снова.")
            .arg(QDir::toNativeSeparators(path)));
    EXPECT_TRUE(QFileInfo(path).isDir());
}

// A lock left behind in a data folder that may only be read cannot be removed: the folder is
// named as any folder the start cannot write into is.
struct ReadOnlyCase {
    const char* name;
    QByteArray (*content)();
};

void PrintTo(const ReadOnlyCase& c, std::ostream* out) { *out << c.name; }

class LeftBehindInAReadOnlyFolder : public LockRefused, public ::testing::WithParamInterface<ReadOnlyCase> {
protected:
    void SetUp() override
    {
        m_home = std::make_unique<OpenHome>();
        LockRefused::SetUp();
    }
    void TearDown() override
    {
        QFile::setPermissions(Paths::dataFolder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        LockRefused::TearDown();
        m_home.reset();
    }
    std::unique_ptr<OpenHome> m_home;
};

TEST_P(LeftBehindInAReadOnlyFolder, NamesTheFolderNotARunningCopy)
{
    const QString path = Wipe::runningLockPath();
    write(path, GetParam().content());
    ASSERT_TRUE(another_user::makeReadOnly(Paths::dataFolder()));
    ShownBox box;
    {
        AnotherUser storekeeper;
        box = startRefused(path);
    }
    EXPECT_EQ(box.prompt,
        QStringLiteral("Тарвела не может начать работу: ей не удается сделать запись в папке своих данных.\r\n"
                       "Папка\r\n%1\r\nзакрыта для записи: нет права записи в нее или диск открыт только для чтения.\r\n"
                       "Получите право записи в папку и запустите программу снова.")
            .arg(QDir::toNativeSeparators(Paths::dataFolder())));
    EXPECT_TRUE(QFileInfo(path).isFile());
}

INSTANTIATE_TEST_SUITE_P(Locks, LeftBehindInAReadOnlyFolder,
    ::testing::Values(ReadOnlyCase { "ByAKilledRun", [] { return lockNaming(endedProcess(), QStringLiteral("tarvela")); } },
        ReadOnlyCase { "Empty", [] { return QByteArray(); } }),
    [](const auto& info) { return std::string(info.param.name); });

}
