#pragma once
// The program's two database files, each open on one connection for the program's life.
// The connection is opened at start (or on first use) and handed down to every action as
// `Database&`; its cache of prepared statements lives from one action to the next.

#include "store/database.h"

// The storeroom's database (FDB/BG.mdb).
Database& mainDatabase();
// The organisation settings (REG.mdb).
Database& settingsDatabase();
// Closes both connections; the next use opens them again. For the start-up's build of the
// files, the tests that replace the files, and the end of the program.
void closeDatabases();
