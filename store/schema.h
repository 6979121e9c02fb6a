#pragma once
// The tables of the two databases and their creation at start
// (Модуль3::CreateSettingsStore and Модуль3::CreateMainDatabase, declared in app/modules.h).

#include "store/database.h"

namespace Schema {

// The fourteen tables of the main database, in creation order, fields in their binding order.
const std::vector<TableDef>& mainTables();
// The settings table r1.
const TableDef& settingsTable();

// Builds the tables into an empty database (used at creation and by tests).
void createMainTables(Database& database);
// Builds r1 with its one settings row (organisation and department left null).
void createSettingsTables(Database& database);

// Checked at start after both procedures ran: the text to show when a database cannot
// be opened or written (not a database, no permission, could not be created), empty
// when both are fine. Nothing is written to either file.
QString startupProblem();

}
