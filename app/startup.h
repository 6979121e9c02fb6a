#pragma once
// What runs before the main window opens.

#include <QString>

class QLockFile;

// Takes the lock held while the program runs. This is a single-user program: a second
// start while one runs is told so and ends before it touches any file. A lock left behind
// (by a run that was killed, a power cut, a lock that cannot be read) is removed and taken;
// where it cannot be removed or the lock cannot be written, or a folder stands at the lock's
// place, the start names the folder, the cause and the remedy.
bool TakeRunningLock(QLockFile& running);

// Creates the settings store and the main database when they are missing, then opens both
// for the program's life. When either cannot be opened the user is told why and the answer
// is false: the program does not start.
bool PrepareDatabases();

// Checked at start after both creating procedures ran: the text to show when a database
// cannot be opened or written (not a database, a folder in its place, a file or folder that
// may only be read, could not be created, another program's file), empty when both are fine.
// Nothing is written to either file.
QString StartupProblem();
