#pragma once
// Shared helpers of the tests that drive the program's windows.

#include "app/databases.h"
#include "app/form1.h"
#include "app/modules.h"
#include "platform/datagrid.h"
#include "platform/forms.h"
#include "platform/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <ostream>

namespace window_testing {

// Destroys the windows unloaded so far: an unloaded window is deleted later, by the event loop.
inline void processDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Removes the program's data and settings folders, as before its first start.
inline void removeProgramFiles()
{
    closeDatabases();
    QDir(Paths::dataFolder()).removeRecursively();
    QDir(Paths::settingsFolder()).removeRecursively();
}

// The program's files as at its first start: the settings and an empty main database.
inline Database& firstStart()
{
    removeProgramFiles();
    Модуль3::CreateSettingsStore();
    Модуль3::CreateMainDatabase();
    return mainDatabase();
}

// What stands under the main database file's name once the file was moved away while the program
// runs: nothing, or a copy of it (the same bytes, but not the file the program opened).
enum class Gone { MovedAway, ReplacedByACopy };

inline void PrintTo(Gone gone, std::ostream* out) { *out << (gone == Gone::MovedAway ? "MovedAway" : "ReplacedByACopy"); }

inline QString movedMainDatabasePath() { return Paths::mainDatabasePath() + QStringLiteral(".moved"); }

inline void takeTheMainFileAway(Gone gone)
{
    ASSERT_TRUE(QFile::rename(Paths::mainDatabasePath(), movedMainDatabasePath()));
    if (gone == Gone::ReplacedByACopy) {
        ASSERT_TRUE(QFile::copy(movedMainDatabasePath(), Paths::mainDatabasePath()));
    }
}

// What a message says of the main database file taken away: the file on a line of its own, what
// became of it, and what to do.
inline QString mainFileGoneText()
{
    return QStringLiteral("Файл базы данных\r\n%1\r\nнедоступен: он удален, перемещен или диск отключен.\r\n"
                          "Верните файл на место и перезапустите программу; если файла нет, при запуске программа "
                          "создаст новую пустую базу данных.")
        .arg(QDir::toNativeSeparators(Paths::mainDatabasePath()));
}

// The main database file comes back under its name, if it was taken away.
inline void putTheMainFileBack()
{
    if (!QFileInfo::exists(movedMainDatabasePath()))
        return;
    QFile::remove(Paths::mainDatabasePath());
    EXPECT_TRUE(QFile::rename(movedMainDatabasePath(), Paths::mainDatabasePath()));
}

// Ends a test that took the main file away: the file comes back, so that the documents the
// windows began can be given up; then the windows close and the program's files go.
void endWithTheMainFileBack();

// Every cell of a grid as it reads them, row after row, each row's cells joined with "|".
inline QStringList gridRows(DataGrid* grid)
{
    QStringList rows;
    for (int row = 0; row < grid->RowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < grid->ColumnCount(); ++column)
            cells << grid->text(row, column);
        rows << cells.join(u'|');
    }
    return rows;
}

// A first start with the two storekeepers the shift is handed over between.
Database firstStartWithStorekeepers(const QString& handingOver, const QString& takingOver);

// Gives up the document each open window has begun, as its own cancel button does, so that
// closing the windows asks nothing and leaves no unfinished document; then no document is in
// progress.
void giveUpBegunDocuments();

// Ends the run as a kill does: every window goes without its unload events, so the document
// it was forming stays in the file as it stood; the next run starts with no document in progress.
void endRunAbruptly();

// Windows driven on the program's files as at its first start; whatever document they begin is
// given up after, and the files removed.
class FirstStartWindows : public ::testing::Test {
protected:
    void SetUp() override { firstStart(); }
    void TearDown() override;
};

// Types text as the keyboard does: a key press and release per character, each preceded by
// its shortcut override, sent to `focused`, the widget the keyboard's focus is on (for an
// editable combo box the box itself, never its line edit).
inline void keyboardTypes(QWidget* focused, const QString& text)
{
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, focused, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
}

// The line edit a person types into: a text box's own, or an editable combo box's.
QLineEdit* editorOf(QWidget* box);
// The text a text box or an editable combo box holds.
QString textOf(QWidget* box);

// A document window shown as the menu shows it, with the main window behind it.
template <class Window> Window* shown()
{
    Forms::get<Form1>();
    Window* window = Forms::get<Window>();
    window->Show();
    return window;
}

// A click of a person on a row of a grid: on the first column shown, in the grid's viewport.
inline void clickRow(DataGrid* grid, int row, bool twice = false)
{
    ASSERT_GE(row, 0);
    int column = 0;
    while (column < grid->ColumnCount() && (grid->isColumnHidden(column) || grid->columnWidth(column) == 0))
        ++column;
    ASSERT_LT(column, grid->ColumnCount());
    grid->scrollTo(grid->model()->index(row, column));
    const QPoint at = grid->visualRect(grid->model()->index(row, column)).center();
    if (twice)
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    else
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
}

inline void doubleClickRow(DataGrid* grid, int row)
{
    clickRow(grid, row, true);
}

// The first row of the grid whose name (column 1) is `name`; -1 when there is none.
inline int rowOf(DataGrid* grid, const QString& name)
{
    for (int row = 0; row < grid->RowCount(); ++row)
        if (grid->text(row, 1) == name)
            return row;
    return -1;
}

}
