#pragma once
// Shared helpers of the tests that drive the program's windows.

#include "app/databases.h"
#include "platform/datagrid.h"
#include "platform/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>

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

// The first row of the grid whose name (column 1) is `name`; -1 when there is none.
inline int rowOf(DataGrid* grid, const QString& name)
{
    for (int row = 0; row < grid->RowCount(); ++row)
        if (grid->text(row, 1) == name)
            return row;
    return -1;
}

}
