#pragma once
// What runs before the main window opens.

// Creates the settings store and the main database when they are missing.
// When either cannot be opened the user is told why and the answer is false:
// the program does not start.
bool PrepareDatabases();
