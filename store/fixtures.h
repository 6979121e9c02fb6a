#pragma once
// Realistic storeroom data for tests and benchmarks: stock lots across the six product
// groups and the units кг/шт/бан/бут/уп, receipts and issues of those products, and staff.
// The same seed always gives the same data.

#include "store/database.h"
#include "store/quantity.h"

namespace Fixtures {

struct Product {
    QString name;
    QString unit;      // "кг", "шт", "бан", "бут" or "уп"
    int grams = 0;     // mass of one package in grams; 0 for "кг" and "шт"
    Money unitPrice;   // price of one unit (package, kilogram or piece)
    QString group;     // one of the six product groups
};

// The catalogue the generator draws from (about fifty products, every group and unit).
const std::vector<Product>& catalogue();
// A catalogue of about `names` products: the base catalogue's products in grades, makes and
// packings ("МУКА ПШЕНИЧНАЯ В/С", "СЫР РОССИЙСКИЙ ФЕРМЕРСКИЙ"), names of at most 30 characters.
std::vector<Product> catalogue(int names);
// Price per kilogram (per piece for "шт"), exact to the ten-thousandth, half to even.
Money pricePerKilogram(const Product& product);

struct Options {
    int lots = 200;       // rows of sklad
    int movements = 400;  // rows of prihod and rashod together
    int staff = 6;        // rows of personal
    unsigned seed = 1;
    int names = 0;        // products drawn from: 0 for the base catalogue, else about this many
};

// Fills sklad, prihod, rashod and personal of a database that holds the main tables.
void fill(Database& database, const Options& options = {});

// A fresh main database at `path` (an existing file is replaced) with its tables and, when
// `options` is given, filled.
Database createMainDatabase(const QString& path, const std::optional<Options>& options = std::nullopt);

}
