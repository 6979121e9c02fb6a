// The windows' saves while another program holds the database file or while it may not be
// written: each is refused in the user's words, the file and the window keep what they had,
// and the same click saves once the file is free.

#include "invoice_testing.h"
#include "window_testing.h"
#include "write_failures.h"

#include "app/databases.h"
#include "app/form1.h"
#include "app/form2.h"
#include "app/modules.h"
#include "platform/msgbox.h"
#include "invoices/form17.h"
#include "invoices/form7.h"
#include "kitchen/form11.h"
#include "kitchen/form15.h"
#include "kitchen/form19.h"
#include "shift/form21.h"
#include "shift/form9.h"
#include "shift/transfer_act.h"

#include <QAction>
#include <QDir>
#include <functional>
#include <optional>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace invoice_testing;
using namespace window_testing;
using write_failures::everything;
using write_failures::Reader;

namespace {

const QString kIvanov = QStringLiteral("ИВАНОВ И.И.");
const QString kPetrov = QStringLiteral("ПЕТРОВ П.П.");

enum class FileOf { Main, Settings };

// A save click of a window: `prepare` opens the window and fills it as a person would and
// returns the click; `kept` tells whether the window still holds what the person gave it.
struct WindowSave {
    const char* name;
    FileOf file;
    std::function<void()> (*prepare)(Database&);
    bool (*kept)();
};

void PrintTo(const WindowSave& save, std::ostream* out) { *out << save.name; }

const WindowSave kSaves[] = {
    { "StaffAdded", FileOf::Main,
        [](Database&) -> std::function<void()> {
            Form2* staff = shown<Form2>();
            staff->Text1->setText(QStringLiteral("ЯКОВЛЕВ Я.Я."));
            staff->Text2->setText(QStringLiteral("ПОВАР"));
            staff->Text3->setText(QStringLiteral("17"));
            return [staff] { staff->Command2_Click(); };
        },
        [] {
            Form2* staff = Forms::find<Form2>();
            return staff->Text1->Text() == u"ЯКОВЛЕВ Я.Я." && staff->List1->ListCount() == 2;
        } },
    { "StaffRemoved", FileOf::Main,
        [](Database&) -> std::function<void()> {
            Form2* staff = shown<Form2>();
            staff->List1->setListIndex(0);
            return [staff] { staff->Command1_Click(); };
        },
        [] { return Forms::find<Form2>()->List1->ListCount() == 2; } },
    { "OrganisationChanged", FileOf::Settings,
        [](Database&) -> std::function<void()> {
            Form2* settings = shown<Form2>();
            settings->Text4->setText(QStringLiteral("ООО \"ВЕСНА\""));
            settings->Text5->setText(QStringLiteral("СТОЛОВАЯ №2"));
            return [settings] { settings->Command4_Click(); };
        },
        [] {
            return Модуль2::OrgName != u"ООО \"ВЕСНА\""
                && Forms::find<Form1>()->Label4->Caption() != u"ООО \"ВЕСНА\""
                && Forms::find<Form2>()->Text4->Text() == u"ООО \"ВЕСНА\"";
        } },
    { "TransferActApplied", FileOf::Main,
        [](Database& db) -> std::function<void()> {
            addBatch(db, QStringLiteral("ЛУК"), QStringLiteral("кг"), {}, QStringLiteral("30"), QStringLiteral("30"),
                QStringLiteral("5"));
            Form9* window = shown<Form9>();
            window->Command1_Click();
            window->Command5_Click();
            window->Combo2->setText(kIvanov);
            window->Combo3->setText(kPetrov);
            return [window] { window->Command2_Click(); };
        },
        [] {
            Form9* window = Forms::find<Form9>();
            return window->FormingDocument && Модуль1::TransferActInProgress && window->Combo2->Text() == kIvanov
                && window->Combo3->Text() == kPetrov && window->DataGrid1->RowCount() == 1;
        } },
    { "ShiftClosed", FileOf::Main,
        [](Database& db) -> std::function<void()> {
            addBatch(db, QStringLiteral("ЛУК"), QStringLiteral("кг"), {}, QStringLiteral("30"), QStringLiteral("30"),
                QStringLiteral("5"));
            QString number;
            EXPECT_FALSE(shift::beginTransferAct(db, Date::today(), number));
            EXPECT_FALSE(shift::fillTransferActFromStock(db, number));
            EXPECT_FALSE(shift::applyTransferAct(db, { number, kIvanov, kPetrov }));
            Form21* reports = shown<Form21>();
            reports->Combo2->setText(kPetrov);
            return [reports] { reports->Command1_Click(); };
        },
        [] {
            Form21* reports = Forms::find<Form21>();
            return reports->Combo2->Text() == kPetrov && reports->Command1->isEnabled();
        } },
    { "IncomingInvoiceBegun", FileOf::Main,
        [](Database&) -> std::function<void()> {
            Form7* window = shown<Form7>();
            return [window] { window->Command1_Click(); };
        },
        [] { return Forms::find<Form7>()->DraftClosed && !Модуль1::IncomingInvoiceInProgress; } },
    { "OutgoingInvoiceBegun", FileOf::Main,
        [](Database&) -> std::function<void()> {
            Form17* window = shown<Form17>();
            return [window] { window->Command1_Click(); };
        },
        [] { return !Forms::find<Form17>()->FormingDocument && !Модуль1::OutgoingInvoiceInProgress; } },
    { "TechCardBegun", FileOf::Main,
        [](Database&) -> std::function<void()> {
            Form11* window = shown<Form11>();
            return [window] { window->Command1_Click(); };
        },
        [] { return !Forms::find<Form11>()->CardEditing && !Модуль1::TechCardInProgress; } },
    { "MenuPlanBegun", FileOf::Main,
        [](Database&) -> std::function<void()> {
            Form15* window = shown<Form15>();
            return [window] { window->Command1_Click(); };
        },
        [] { return !Forms::find<Form15>()->FormingDocument && !Модуль1::MenuPlanInProgress; } },
    { "WithdrawalSheetBegun", FileOf::Main,
        [](Database&) -> std::function<void()> {
            Form19* window = shown<Form19>();
            return [window] { window->Command1_Click(); };
        },
        [] { return !Forms::find<Form19>()->FormingDocument && !Модуль1::WithdrawalSheetInProgress; } },
};

class HeldFileWindows : public ::testing::TestWithParam<WindowSave> {
protected:
    void SetUp() override
    {
        // The program waits only briefly for the file before it gives up.
        sqlite3_busy_timeout(db.handle(), 50);
        sqlite3_busy_timeout(settingsDatabase().handle(), 50);
    }
    void TearDown() override
    {
        giveUpBegunDocuments();
        Модуль2::OrgName.clear();
        Модуль2::DeptName.clear();
        // An act applied waits for its shift report; the program may end without one here.
        db.execute(QStringLiteral("DELETE FROM tekotchet"));
        Forms::unloadAll();
        processDeletes();
        closeDatabases();
        removeProgramFiles();
    }
    Database& file() { return GetParam().file == FileOf::Main ? db : settingsDatabase(); }
    QString path() const
    {
        return GetParam().file == FileOf::Main ? Paths::mainDatabasePath() : Paths::settingsDatabasePath();
    }
    // Clicks as the person does; the refusal shown, if any.
    static std::optional<ShownBox> clicked(const std::function<void()>& click, bool refused)
    {
        MsgBoxScript boxes;
        if (refused)
            boxes.expect(vbOK);
        click();
        EXPECT_EQ(boxes.pending(), 0);
        return boxes.shown().empty() ? std::nullopt : std::optional(boxes.last());
    }
    // Refused in the user's words: the file that could not be written, its trouble, and that
    // nothing was saved; the file and the window as they were.
    void expectRefused(const std::function<void()>& click, const QStringList& before, const char* trouble)
    {
        const std::optional<ShownBox> box = clicked(click, true);
        ASSERT_TRUE(box);
        EXPECT_EQ(box->title, u"ОШИБКА БАЗЫ ДАННЫХ");
        EXPECT_TRUE(box->prompt.contains(QDir::toNativeSeparators(path()))) << box->prompt.toStdString();
        EXPECT_TRUE(box->prompt.contains(QString::fromUtf8(trouble))) << box->prompt.toStdString();
        EXPECT_TRUE(box->prompt.contains(u"Ничего не сохранено")) << box->prompt.toStdString();
        EXPECT_NE(sqlite3_get_autocommit(file().handle()), 0);
        EXPECT_EQ(everything(file()), before);
        EXPECT_TRUE(GetParam().kept());
    }

    Database db = firstStartWithStorekeepers(kIvanov, kPetrov);
};

TEST_P(HeldFileWindows, ASaveWhileAnotherProgramReadsTheFileIsRefusedAndTheNextOneKept)
{
    const std::function<void()> click = GetParam().prepare(db);
    const QStringList before = everything(file());
    {
        Reader reader(path());
        expectRefused(click, before, "занят другой программой");
    }
    EXPECT_FALSE(clicked(click, false));
    EXPECT_NE(everything(file()), before);
}

TEST_P(HeldFileWindows, ASaveIntoAFileThatMayNotBeWrittenIsRefused)
{
    const std::function<void()> click = GetParam().prepare(db);
    const QStringList before = everything(file());
    file().execute(QStringLiteral("PRAGMA query_only = 1"));
    expectRefused(click, before, "открыт только для чтения");
    file().execute(QStringLiteral("PRAGMA query_only = 0"));
    EXPECT_FALSE(clicked(click, false));
    EXPECT_NE(everything(file()), before);
}

INSTANTIATE_TEST_SUITE_P(Windows, HeldFileWindows, ::testing::ValuesIn(kSaves),
    [](const auto& info) { return std::string(info.param.name); });

}

namespace {

// A database file removed while the program runs is told as any failure of the file is: the
// file on a line of its own, what became of it, and for a save that nothing was saved.
class RemovedFile : public FirstStartWindows {
protected:
    Form2* staffWindowFilled()
    {
        Form2* window = shown<Form2>();
        window->Text1->setText(kIvanov);
        window->Text2->setText(QStringLiteral("ПОВАР"));
        window->Text3->setText(QStringLiteral("-"));
        EXPECT_TRUE(QFile::remove(Paths::mainDatabasePath()));
        return window;
    }

    static QString fileAndCause()
    {
        return QStringLiteral("Файл базы данных\r\n%1\r\nнедоступен: он удален, перемещен или диск отключен.")
            .arg(QDir::toNativeSeparators(Paths::mainDatabasePath()));
    }

    static QString remedy()
    {
        return QStringLiteral("Верните файл на место и перезапустите программу; если файла нет, при запуске "
                              "программа создаст новую пустую базу данных.");
    }
};

TEST_F(RemovedFile, ASaveIsRefusedAsAnyFailureOfTheFile)
{
    Form2* window = staffWindowFilled();
    MsgBoxScript boxes;
    boxes.expect(vbOK);
    window->Command2_Click();
    EXPECT_EQ(boxes.last().prompt,
        QStringLiteral("Операция \"Добавление сотрудника\" не выполнена.\r\n") + fileAndCause()
            + QStringLiteral("\r\nНичего не сохранено. ") + remedy());
    EXPECT_EQ(boxes.last().title, QStringLiteral("ОШИБКА БАЗЫ ДАННЫХ"));
    EXPECT_EQ(window->Text1->Text(), kIvanov);
}

TEST_F(RemovedFile, AnyOtherActionSaysOnceThatItWasNotDone)
{
    Form2* window = staffWindowFilled();
    MsgBoxScript boxes;
    boxes.expect(vbOK);
    // The click goes through the event loop, where a failure that escapes the window is told.
    QTest::mouseClick(window->Command1, Qt::LeftButton);
    EXPECT_EQ(boxes.last().prompt,
        QStringLiteral("Действие не выполнено.\r\n") + fileAndCause() + QStringLiteral("\r\n") + remedy());
    EXPECT_EQ(boxes.last().prompt.count(QStringLiteral("не выполнено")), 1);
}

}

namespace {

// A window opened, or a list picked, while its database file is gone: one message names the
// file's failure, however many lists the window reads; with the file in place nothing is said.
struct WindowReading {
    const char* name;
    // Opens the window as a person does, from the main window's menu; the main window itself
    // opens when `menuItem` is null.
    const char* menuItem;
    // A pick made after the opening (the main window's product group).
    void (*picked)();
};

void PrintTo(const WindowReading& reading, std::ostream* out) { *out << reading.name; }

const WindowReading kReadings[] = {
    { "MainWindow", nullptr, nullptr },
    { "MainWindowGroupPicked", nullptr, [] { Forms::find<Form1>()->Combo1->setListIndex(0); } },
    { "IncomingInvoice", "mnuPNAKL", nullptr },
    { "IssueInvoice", "mnuRN", nullptr },
    { "WithdrawalSheet", "mnuZL", nullptr },
    { "ShiftReport", "mnuOZS", nullptr },
    { "TechCards", "mnuTeh", nullptr },
    { "CalcCards", "mnukalkul", nullptr },
    { "MenuPlan", "mnuMNU", nullptr },
    { "TransferAct", "mnuSmena", nullptr },
    { "OrganisationAndStaff", "mnuList", nullptr },
};

class WindowsReadingTheirFile : public RemovedFile, public ::testing::WithParamInterface<WindowReading> {
protected:
    void SetUp() override
    {
        RemovedFile::SetUp();
        // What an earlier test told is behind: the event loop has had its turn.
        QCoreApplication::sendPostedEvents();
    }
    void TearDown() override
    {
        QCoreApplication::sendPostedEvents();
        RemovedFile::TearDown();
    }

    // The window opened, or the pick made, with the file removed just before when `removed`.
    static std::vector<ShownBox> boxesWhenRead(bool removed)
    {
        const WindowReading& reading = GetParam();
        const bool mainWindowRead = !reading.menuItem && !reading.picked;
        if (!mainWindowRead)
            Forms::get<Form1>()->Show();
        if (removed)
            EXPECT_TRUE(QFile::remove(Paths::mainDatabasePath()));
        MsgBoxScript boxes;
        if (removed)
            boxes.expect(vbOK);
        if (mainWindowRead)
            Forms::get<Form1>()->Show();
        else if (reading.menuItem)
            Forms::find<Form1>()->findChild<QAction*>(QString::fromLatin1(reading.menuItem))->trigger();
        if (reading.picked)
            reading.picked();
        return boxes.shown();
    }
};

TEST_P(WindowsReadingTheirFile, SayOnceThatTheirListsCouldNotBeReadWhenTheFileIsGone)
{
    const std::vector<ShownBox> shown = boxesWhenRead(true);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].prompt,
        QStringLiteral("Данные окна не прочитаны: списки в нем могут быть пустыми или неполными.\r\n") + fileAndCause()
            + QStringLiteral("\r\n") + remedy());
    EXPECT_EQ(shown[0].title, u"ОШИБКА БАЗЫ ДАННЫХ");
    EXPECT_EQ(shown[0].icon, vbCritical);
}

TEST_P(WindowsReadingTheirFile, SayNothingWhenTheFileIsInPlace)
{
    EXPECT_TRUE(boxesWhenRead(false).empty());
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowsReadingTheirFile, ::testing::ValuesIn(kReadings),
    [](const auto& info) { return std::string(info.param.name); });

}
