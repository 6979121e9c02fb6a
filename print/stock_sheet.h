#pragma once
// The storeroom's stock comparison sheet: every stock lot by product name with its
// unit, package mass, price, quantity and value by the books, and two empty
// columns for the quantity and value found by counting.

#include "invoices/stock.h"
#include "invoices/units.h"
#include "store/money.h"
#include "store/quantity.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

class Database;
class PrintJob;

namespace StockSheet {

// The sheet reads the stock lots as every part of the program does.
using Lot = invoices::StockLot;

// One printed row of a lot. A packaged lot that is not a whole number of
// packages takes two rows: the whole packages, then the leftover in kilograms.
struct Line {
    bool first = true; // carries the lot's number, name and package mass
    QString unit;
    std::optional<Quantity> packageKg; // kilograms of one package, printed as a number
    Money price;
    QString quantity;
    Money sum; // value by the books, rounded to the kopeck
};

// A packaged quantity as whole packages and the kilograms beyond them, as the card counts them.
using invoices::PackSplit;
using invoices::splitPackaged;

// The rows the sheet prints for a lot (one or two).
std::vector<Line> linesOf(const Lot& lot);

// Every stock lot ordered by product name (lots of one name in stored order).
std::vector<Lot> readStock(Database& db);

} // namespace StockSheet

// Print routine of the key "Сличительная ведомость". An empty stock is refused
// with a message before the job begins; a step that fails ends the routine with
// its error, so that the job is abandoned and the failure reported.
void PrintStockComparisonSheet(PrintJob& job);
// Registers it with the print dispatcher under "Сличительная ведомость".
void RegisterStockComparisonSheet();
