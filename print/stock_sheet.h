#pragma once
// The storeroom's stock comparison sheet: every stock lot by product name with its
// unit, package mass, price, quantity and value by the books, and two empty
// columns for the quantity and value found by counting.

#include "store/money.h"
#include "store/quantity.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

class Database;
class PrintJob;

namespace StockSheet {

// One stock lot as the sheet reads it from sklad.
struct Lot {
    QString name;
    QString unit;         // "кг", "шт", or a package: "бут", "бан", "уп"
    QString packageGrams; // grams of one package as typed (packaged lots only)
    Money unitPrice;      // price of one unit: a kilogram, a piece or a package
    Money kiloPrice;      // price per kilogram, per piece for "шт"
    QString onHand;       // decimal text: kilograms, pieces for "шт"
};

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

// A packaged quantity as whole packages and the kilograms beyond them. A quantity
// that falls short of a whole number of packages by at most 0.0001 package counts
// as that number (the leftover is then slightly negative).
struct PackSplit {
    std::int32_t wholeUnits = 0;
    Quantity leftover;
};
PackSplit splitPackaged(const Quantity& onHand, const Quantity& packageKg);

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
