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

struct Outcome {
    bool deleted = false;
    QString message;  // what the companion reports to the user
};

// Waits at most `wait` for the program to end, then deletes the main database.
Outcome wipeMainDatabase(std::chrono::milliseconds wait);

}
