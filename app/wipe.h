#pragma once
// The complete wipe of the storeroom data. The organisation window starts the
// companion program and the program ends; the companion waits until the
// program has ended and then deletes the main database file. The settings
// database with the organisation stays; the next start creates an empty
// main database.

#include <QString>
#include <chrono>

namespace Wipe {

// The lock file the program holds while it runs.
QString runningLockPath();

// Whether the lock file at `path` was left behind by a run that no longer goes on, so that a
// start or the wipe may remove it: a file that cannot be read or names no process (a power
// cut between its making and its first line leaves it empty), or one naming a process that is
// gone or is neither this program nor its companion (its number given since to another
// program). A lock written on another computer, over a shared data folder, is never taken for
// left behind: that computer's run cannot be seen from here.
bool lockLeftBehind(const QString& path);

struct Outcome {
    bool deleted = false;
    QString message;  // what the companion reports to the user
};

// Waits at most `wait` for the program to end, then deletes the main database.
Outcome wipeMainDatabase(std::chrono::milliseconds wait);

}
