#pragma once
// The tables of the two databases and the building of a database file.

#include "store/database.h"

namespace Schema {

// The fourteen tables of the main database, in creation order, fields in their binding order.
const std::vector<TableDef>& mainTables();
// The settings table r1.
const TableDef& settingsTable();

// Builds the tables into an empty database (used at creation and by tests).
void createMainTables(Database& database);
// The indexes of the main database, each made only when missing: a storage detail that
// lets the stock and the product card find a product's rows, and a posting its document's
// header, without reading every row.
// Run at every start, so that files made before an index existed gain it.
void createMainIndexes(Database& database);
// Forgets the line counters of the documents that are applied (invoices posted, withdrawal
// sheets and transfer acts applied, the archives of closed shifts) and of tables that are gone,
// in one statement: files written before applying forgot them hold one per document ever
// applied, and every line written is numbered after a search through them all. The counters of
// documents still being formed, of the cards and menu plans, which are edited again, and of the
// main tables stay. Run at every start; on a file already tidy it changes nothing.
void dropFinishedNumbering(Database& database);
// Builds r1 with its one settings row (organisation and department left null).
void createSettingsTables(Database& database);

// True for a field that keeps a quantity or a mass as DecimalText, in the main tables and in
// the line tables of the documents alike (kk, kol, kolk, col, em, brutto, netto, norm).
bool holdsDecimalText(const QString& field);

// True for a money field that keeps a price: of a unit or a kilogram (ec, kc, cena, cenak, cena1),
// of a portion (cenap), or the cost of a portion's raw materials (ssn). A price keeps its parts of
// a kopeck; every other money field keeps an amount in kopecks.
bool holdsPrice(const QString& field);

// Builds a database file under a temporary name and gives it its real name only when
// complete, so that a failure never leaves a half-built file that later starts would use.
void createFile(const QString& path, void (*build)(Database&));

// True for a database without a single table: an empty file left by an interrupted copy or
// a lost build, which the start-up builds in place.
bool holdsNoTables(Database& database);

// The text to show when the open database is not the program's: without the `required` tables
// (another program's file, left untouched); empty when it holds them. Nothing is written to the
// file. A file the engine cannot read throws DbError. Whether the file and its folder may be
// written is for the start to tell, with the folder's remedy.
QString problemWith(Database& database, const std::vector<TableDef>& required);

}
