#pragma once
// Where the program's files live.
//
// Linux: the program folder (help file, companion program) is the folder of the executable;
// the storeroom data lives in $XDG_DATA_HOME/tarvela (default ~/.local/share/tarvela) as
// FDB/BG.mdb; the organisation settings in $XDG_CONFIG_HOME/tarvela/REG.mdb (default
// ~/.config/tarvela). Both are SQLite databases under their historical names and survive
// rebuilding or reinstalling the program.
// Windows: FDB\BG.mdb under the program folder and \WINDOWS\REG.mdb at the root of its drive.

#include <QString>

namespace Paths {
QString programFolder();
// The folder that holds the folder FDB.
QString dataFolder();
QString mainDatabaseFolder();  // dataFolder() + "/FDB"
QString mainDatabasePath();    // .../FDB/BG.mdb
QString settingsFolder();
QString settingsDatabasePath();  // .../REG.mdb
// Creates the folder with its parents; true when it exists afterwards.
bool ensureFolder(const QString& path);
// Marks a file hidden where the file system knows the attribute (a no-op on Linux).
void markHidden(const QString& path);
}
