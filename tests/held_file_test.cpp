// Saves while another program holds the database file (a backup, or the file open in a viewer)
// or while the file may not be written: the operation is undone whole and refused in the user's
// words, and the next operation after the file is free is saved at once.

#include "invoice_testing.h"
#include "write_failures.h"

#include "invoices/incoming_lines.h"
#include "invoices/incoming_posting.h"
#include "invoices/invoice_document.h"
#include "invoices/refusal_window.h"
#include "kitchen/menu_plan.h"
#include "platform/msgbox.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <memory>
#include <optional>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace invoice_testing;
using namespace invoices;
using write_failures::everything;
using write_failures::Reader;

namespace {

const Date kToday = Date::fromYmd(2026, 3, 2);

class HeldFile : public ::testing::Test {
public:
    void SetUp() override
    {
        // The program's connection waits only briefly for the file before it gives up.
        sqlite3_busy_timeout(db.handle(), 50);
    }
    void TearDown() override { closeDatabases(); }

    // Runs a save as a window runs it; the refusal it showed, if any.
    std::optional<ShownBox> saveAsTheWindowDoes(const QString& action, const std::function<void()>& save,
        bool refused = true)
    {
        MsgBoxScript boxes;
        if (refused)
            boxes.expect(vbOK);
        const bool saved = storeGuarded(action, save);
        EXPECT_EQ(saved, boxes.shown().empty());
        return boxes.shown().empty() ? std::nullopt : std::optional(boxes.last());
    }

    // What another connection to the file sees, as another program would.
    static QStringList seenByAnotherConnection()
    {
        Database other = Database::openExisting(Paths::mainDatabasePath());
        return everything(other);
    }

    Database db = freshMainDatabase();
};

// A save as the windows make it: what it needs is prepared first, then the save is given.
struct HeldSave {
    const char* what;
    const char* action;  // the operation's name in its refusal
    std::function<void()> (*prepare)(Database&);
};

void PrintTo(const HeldSave& c, std::ostream* out) { *out << c.what; }

std::function<void()> menuPlanBegun(Database& db)
{
    return [&db] { kitchen::beginMenuPlan(db, kToday); };
}

std::function<void()> incomingInvoicePosted(Database& db)
{
    const QString number = beginDocument(db, incomingInvoice(), kToday);
    appendIncomingLine(db, number,
        convertIncomingLine({ QStringLiteral("КАРТОФЕЛЬ"), QStringLiteral("ОВОЩИ И ФРУКТЫ"), QStringLiteral("кг"),
            QString(), QStringLiteral("25"), QStringLiteral("40") }));
    return [&db, number] {
        if (postIncomingInvoice(db,
                { number, QStringLiteral("17"), QStringLiteral("ОВОЩБАЗА"), QStringLiteral("СТОЛОВАЯ"),
                    QStringLiteral("ИВАНОВ") },
                kToday))
            throw std::runtime_error("the invoice was refused");
    };
}

class SaveWhileHeld : public HeldFile, public ::testing::WithParamInterface<HeldSave> { };

TEST_P(SaveWhileHeld, IsUndoneWholeAndTheNextSaveAfterTheReaderEndsIsKept)
{
    const HeldSave& c = GetParam();
    const QString action = QString::fromUtf8(c.action);
    const std::function<void()> save = c.prepare(db);
    const QStringList before = everything(db);

    auto reader = std::make_unique<Reader>(Paths::mainDatabasePath());
    const std::optional<ShownBox> refusal = saveAsTheWindowDoes(action, save);
    ASSERT_TRUE(refusal);
    EXPECT_TRUE(refusal->prompt.contains(u"занят другой программой")) << refusal->prompt.toStdString();
    EXPECT_TRUE(refusal->prompt.contains(u"Ничего не сохранено")) << refusal->prompt.toStdString();
    // Nothing of the operation stays, in the program or in the file, and no transaction is left open.
    EXPECT_NE(sqlite3_get_autocommit(db.handle()), 0);
    EXPECT_EQ(everything(db), before);
    reader.reset();
    EXPECT_EQ(seenByAnotherConnection(), before);

    // The file is free: the same save goes through at once, and another program sees it.
    EXPECT_FALSE(saveAsTheWindowDoes(action, save, false));
    EXPECT_NE(sqlite3_get_autocommit(db.handle()), 0);
    const QStringList after = everything(db);
    EXPECT_NE(after, before);
    EXPECT_EQ(seenByAnotherConnection(), after);
}

INSTANTIATE_TEST_SUITE_P(Saves, SaveWhileHeld,
    ::testing::Values(HeldSave { "menu plan begun", "Создание плана-меню", menuPlanBegun },
        HeldSave { "incoming invoice posted", "Проведение накладной", incomingInvoicePosted }));

// ---- the refusal's words -----------------------------------------------------------------------

struct FileTrouble {
    const char* what;
    bool heldByReader;  // else the connection may not write
    const char* cause;
    const char* engineText;
};

void PrintTo(const FileTrouble& c, std::ostream* out) { *out << c.what; }

class RefusedSave : public HeldFile, public ::testing::WithParamInterface<FileTrouble> { };

TEST_P(RefusedSave, IsToldInRussianNamingTheFileWithTheEngineTextOnlyAsADetail)
{
    const FileTrouble& c = GetParam();
    std::optional<Reader> reader;
    if (c.heldByReader)
        reader.emplace(Paths::mainDatabasePath());
    else
        db.execute(QStringLiteral("PRAGMA query_only = 1"));
    const std::optional<ShownBox> box
        = saveAsTheWindowDoes(QStringLiteral("Создание плана-меню"), [&] { kitchen::beginMenuPlan(db, kToday); });
    ASSERT_TRUE(box);
    EXPECT_EQ(box->title, u"ОШИБКА БАЗЫ ДАННЫХ");
    EXPECT_EQ(box->icon, vbCritical);

    QStringList lines = box->prompt.split(QStringLiteral("\r\n"));
    ASSERT_GE(lines.size(), 5);
    EXPECT_EQ(lines[0], u"Операция \"Создание плана-меню\" не выполнена.");
    EXPECT_EQ(lines[1], u"Файл базы данных");
    EXPECT_EQ(lines[2], QDir::toNativeSeparators(Paths::mainDatabasePath()));
    EXPECT_TRUE(lines[3].startsWith(QString::fromUtf8(c.cause))) << lines[3].toStdString();
    EXPECT_TRUE(lines[4].startsWith(u"Ничего не сохранено. ")) << lines[4].toStdString();
    EXPECT_EQ(lines.last(), QStringLiteral("Сообщение базы данных: ") + QString::fromUtf8(c.engineText));
    // Apart from the file's name and the detail line, the user reads no foreign word.
    lines.removeAt(2);
    lines.removeLast();
    static const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
    for (const QString& line : lines)
        EXPECT_FALSE(line.contains(latin)) << line.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Troubles, RefusedSave,
    ::testing::Values(FileTrouble { "locked", true, "занят другой программой", "database is locked" },
        FileTrouble { "read-only", false, "открыт только для чтения", "attempt to write a readonly database" }));

}
