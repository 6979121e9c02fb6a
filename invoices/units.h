#pragma once
// Units of measure of the storeroom and the conversions into the measure of the stock.
//
// "кг" is stocked in kilograms and "шт" in pieces. Every other unit ("бан", "бут", "уп")
// is a package of a net mass in whole grams; packages are stocked in kilograms, and the
// price of such a batch is kept per kilogram.

#include "store/money.h"
#include "store/quantity.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace invoices {

// The packaged units "бан", "бут" and "уп": counted in packages of a net mass in whole grams
// and stocked in kilograms.
bool isPackagedUnit(const QString& unit);
// The main window's product card counts one more unit as packaged: "пач", which no line
// dialog offers but a lot may hold.
bool isPackagedOnCard(const QString& unit);

// A quantity in kilograms as whole packages of `packageKg` and the kilograms beyond them. A
// quantity that falls short of a whole number of packages by at most 0.0001 package counts
// as that number (the leftover is then slightly negative). Throws std::overflow_error for a
// count beyond a 32-bit number.
struct PackSplit {
    std::int32_t wholeUnits = 0;
    Quantity leftover;
};
PackSplit splitPackaged(const Quantity& onHand, const Quantity& packageKg);

// The mass of one package as typed: a whole number of grams, at least 1.
std::optional<qint64> wholeGrams(const QString& text);

// A mass in whole grams pasted longer than its box of `size` characters: the storekeeper is
// told the number is too long, not that it is no mass in grams.
bool gramsLongerThanBox(const QString& text, int size);

// Price of one kilogram of a package of `grams` that costs `packagePrice` (half to even at four decimals).
Money pricePerKilogram(const Money& packagePrice, qint64 grams);

// Kilograms in `packages` packages of `grams` each.
Quantity kilogramsOf(qint64 grams, const Quantity& packages);

// A quantity in a line's unit expressed in the measure of the stock: kilograms for packages
// (with the grams of one package as stored), else the quantity itself.
Quantity inStockMeasure(const QString& unit, const QString& gramsText, const Quantity& quantity);

// A quantity typed by the user: a number greater than zero, with "," or "." as separator.
std::optional<Quantity> positiveQuantity(const QString& typed);

}
