// A database file moved away while the program runs, and another file or a folder put under
// its name, is a file gone: the program never reads or writes the file it opened under a name
// that now belongs to something else. And at start, a folder where a database file should be,
// or a database folder that may only be read, is named as what it is, with what to do.

#include "another_user.h"
#include "window_testing.h"

#include "app/databases.h"
#include "app/form1.h"
#include "app/form2.h"
#include "app/modules.h"
#include "app/startup.h"
#include "platform/msgbox.h"

#include <QAction>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace window_testing;

namespace {

QByteArray digest(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

QString movedPath() { return Paths::mainDatabasePath() + QStringLiteral(".moved"); }

// What stands under the file's name once the file was moved away.
struct Replacement {
    const char* name;
    void (*put)(const QString& path);
};

void PrintTo(const Replacement& r, std::ostream* out) { *out << r.name; }

const Replacement kReplacements[] = {
    // A copy of the very file: the same bytes, but not the file the program opened.
    { "ByACopy", [](const QString& path) { ASSERT_TRUE(QFile::copy(movedPath(), path)); } },
    { "ByAFolder", [](const QString& path) { ASSERT_TRUE(QDir().mkpath(path)); } },
};

void replaceMainFile(const Replacement& replacement)
{
    ASSERT_TRUE(QFile::rename(Paths::mainDatabasePath(), movedPath()));
    replacement.put(Paths::mainDatabasePath());
}

QString fileAndCause()
{
    return QStringLiteral("Файл базы данных\r\n%1\r\nнедоступен: он удален, перемещен или диск отключен.")
        .arg(QDir::toNativeSeparators(Paths::mainDatabasePath()));
}

QString remedy()
{
    return QStringLiteral("Верните файл на место и перезапустите программу; если файла нет, при запуске "
                          "программа создаст новую пустую базу данных.");
}

// A window opened from the main window's menu once the file was replaced.
struct WindowOpened {
    const char* name;
    const char* menuItem;  // null: the main window itself
};

void PrintTo(const WindowOpened& w, std::ostream* out) { *out << w.name; }

const WindowOpened kWindows[] = {
    { "MainWindow", nullptr },
    { "IncomingInvoice", "mnuPNAKL" },
    { "IssueInvoice", "mnuRN" },
    { "WithdrawalSheet", "mnuZL" },
    { "ShiftReport", "mnuOZS" },
    { "TechCards", "mnuTeh" },
    { "CalcCards", "mnukalkul" },
    { "MenuPlan", "mnuMNU" },
    { "TransferAct", "mnuSmena" },
    { "OrganisationAndStaff", "mnuList" },
};

class ReplacedFileWindows : public FirstStartWindows,
                            public ::testing::WithParamInterface<std::tuple<WindowOpened, Replacement>> {
protected:
    void SetUp() override
    {
        FirstStartWindows::SetUp();
        QCoreApplication::sendPostedEvents();
    }
    void TearDown() override
    {
        QCoreApplication::sendPostedEvents();
        FirstStartWindows::TearDown();
        QFile::remove(movedPath());
    }
};

TEST_P(ReplacedFileWindows, SayOnceThatTheFileIsGone)
{
    const auto& [window, replacement] = GetParam();
    if (window.menuItem)
        Forms::get<Form1>()->Show();
    replaceMainFile(replacement);
    const QByteArray moved = digest(movedPath());

    MsgBoxScript boxes;
    boxes.expect(vbOK);
    if (window.menuItem)
        Forms::find<Form1>()->findChild<QAction*>(QString::fromLatin1(window.menuItem))->trigger();
    else
        Forms::get<Form1>()->Show();
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.last().prompt,
        QStringLiteral("Данные окна не прочитаны: списки в нем могут быть пустыми или неполными.\r\n") + fileAndCause()
            + QStringLiteral("\r\n") + remedy());
    EXPECT_EQ(boxes.last().title, u"ОШИБКА БАЗЫ ДАННЫХ");
    EXPECT_EQ(digest(movedPath()), moved);
}

INSTANTIATE_TEST_SUITE_P(Windows, ReplacedFileWindows,
    ::testing::Combine(::testing::ValuesIn(kWindows), ::testing::ValuesIn(kReplacements)), [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
    });

class ReplacedFileSave : public FirstStartWindows, public ::testing::WithParamInterface<Replacement> {
protected:
    void TearDown() override
    {
        FirstStartWindows::TearDown();
        QFile::remove(movedPath());
    }
};

// The save is refused, and neither the file moved away nor what took its name is written.
TEST_P(ReplacedFileSave, IsRefusedAndWritesNothing)
{
    Form2* staff = Forms::get<Form2>();
    staff->Show();
    staff->Text1->setText(QStringLiteral("ИВАНОВ И.И."));
    staff->Text2->setText(QStringLiteral("ПОВАР"));
    staff->Text3->setText(QStringLiteral("-"));
    replaceMainFile(GetParam());
    const QByteArray moved = digest(movedPath());
    const bool copy = QFileInfo(Paths::mainDatabasePath()).isFile();
    const QByteArray replacement = copy ? digest(Paths::mainDatabasePath()) : QByteArray();

    MsgBoxScript boxes;
    boxes.expect(vbOK);
    staff->Command2_Click();
    EXPECT_EQ(boxes.last().prompt,
        QStringLiteral("Операция \"Добавление сотрудника\" не выполнена.\r\n") + fileAndCause()
            + QStringLiteral("\r\nНичего не сохранено. ") + remedy());
    EXPECT_EQ(staff->Text1->Text(), u"ИВАНОВ И.И.");
    EXPECT_EQ(digest(movedPath()), moved);
    if (copy)
        EXPECT_EQ(digest(Paths::mainDatabasePath()), replacement);
}

INSTANTIATE_TEST_SUITE_P(Replacements, ReplacedFileSave, ::testing::ValuesIn(kReplacements),
    [](const auto& info) { return std::string(info.param.name); });

// A start of the program: the build of missing files, then the check before the main window.
QString start()
{
    closeDatabases();
    Модуль3::CreateSettingsStore();
    Модуль3::CreateMainDatabase();
    return StartupProblem();
}

class StartFiles : public ::testing::Test {
protected:
    void SetUp() override { removeProgramFiles(); }
    void TearDown() override { removeProgramFiles(); }
};

struct FileOf {
    const char* name;
    QString (*path)();
};

void PrintTo(const FileOf& f, std::ostream* out) { *out << f.name; }

const FileOf kFiles[] = {
    { "Main", [] { return Paths::mainDatabasePath(); } },
    { "Settings", [] { return Paths::settingsDatabasePath(); } },
};

class FolderAtTheFilesPlace : public StartFiles, public ::testing::WithParamInterface<FileOf> { };

TEST_P(FolderAtTheFilesPlace, IsNamedAsAFolderWithItsRemedy)
{
    ASSERT_EQ(start(), QString());
    closeDatabases();
    const QString path = GetParam().path();
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QDir().mkpath(path));
    EXPECT_EQ(start(),
        QStringLiteral("Не удается открыть базу данных.\r\nНа месте файла базы данных\r\n%1\r\n"
                       "стоит папка с тем же именем.\r\nУберите эту папку или переименуйте ее и запустите программу "
                       "снова.")
            .arg(QDir::toNativeSeparators(path)));
    EXPECT_TRUE(QFileInfo(path).isDir());
}

INSTANTIATE_TEST_SUITE_P(Files, FolderAtTheFilesPlace, ::testing::ValuesIn(kFiles),
    [](const auto& info) { return std::string(info.param.name); });

// A database folder, or the file itself, that may only be read would refuse the first save:
// the start refuses instead, naming the folder or the file, the cause and the remedy.
class ReadOnlyAtStart : public StartFiles, public ::testing::WithParamInterface<FileOf> {
protected:
    void SetUp() override
    {
        m_home = std::make_unique<another_user::OpenHome>();
        StartFiles::SetUp();
        ASSERT_EQ(start(), QString());
        closeDatabases();
        for (const QString& path : { Paths::mainDatabasePath(), Paths::settingsDatabasePath() }) {
            ASSERT_TRUE(another_user::makeWritableByAll(path));
            ASSERT_TRUE(another_user::openToAll(QFileInfo(path).absolutePath()));
        }
    }
    void TearDown() override
    {
        for (const QString& folder : { Paths::mainDatabaseFolder(), Paths::settingsFolder() })
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        StartFiles::TearDown();
        m_home.reset();
    }
    static QString startAsTheStorekeeper()
    {
        QString problem;
        {
            another_user::AnotherUser storekeeper;
            problem = start();
            closeDatabases();
        }
        return problem;
    }
    std::unique_ptr<another_user::OpenHome> m_home;
};

TEST_P(ReadOnlyAtStart, AFolderIsRefusedWithTheFoldersRemedy)
{
    const QString path = GetParam().path();
    const QString folder = QFileInfo(path).absolutePath();
    ASSERT_TRUE(another_user::makeReadOnly(folder));
    const QString problem = startAsTheStorekeeper();
    EXPECT_EQ(problem,
        QStringLiteral("Не удается открыть базу данных\r\n%1\r\nПапка\r\n%2\r\nзакрыта для записи: нет права записи в "
                       "нее или диск открыт только для чтения.\r\nПолучите право записи в папку и запустите программу "
                       "снова.")
            .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(folder)))
        << problem.toStdString();
}

TEST_P(ReadOnlyAtStart, AFileIsRefusedWithTheFilesRemedy)
{
    const QString path = GetParam().path();
    ASSERT_TRUE(another_user::makeReadOnly(path));
    const QString problem = startAsTheStorekeeper();
    EXPECT_EQ(problem,
        QStringLiteral("Не удается открыть базу данных.\r\nФайл базы данных\r\n%1\r\nоткрыт только для чтения: нет "
                       "права записи в файл или в его папку.\r\nСнимите с файла атрибут «Только чтение» или получите "
                       "право записи в папку и запустите программу снова.")
            .arg(QDir::toNativeSeparators(path)))
        << problem.toStdString();
}

TEST_P(ReadOnlyAtStart, NothingIsSaidWhenBothMayBeWritten)
{
    const QString problem = startAsTheStorekeeper();
    EXPECT_EQ(problem, QString()) << problem.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Files, ReadOnlyAtStart, ::testing::ValuesIn(kFiles),
    [](const auto& info) { return std::string(info.param.name); });

}
