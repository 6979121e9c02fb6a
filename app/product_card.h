#pragma once
// What the product card of the main window shows for one stock lot.

#include "store/money.h"

#include <QString>
#include <cstdint>

struct StockLotFields {
    std::int64_t id = 0;
    QString name;
    QString ei;  // unit: "кг", "шт" or a packaged unit
    QString em;  // mass of one package in grams, as typed
    Money ec;    // price of one unit
    Money kc;    // price per kilogram (per piece for "шт")
    QString kk;  // quantity on hand as stored: kilograms, pieces for "шт"
};

// The seven value labels of the card, empty where the unit has no such value.
struct ProductCardTexts {
    QString name;             // Label10
    QString code;             // Label11
    QString unitPrice;        // Label12
    QString kilogramPrice;    // Label13
    QString unitMass;         // Label14, kilograms
    QString unitsOnHand;      // Label15
    QString kilogramsOnHand;  // Label16
};

ProductCardTexts ProductCardFor(const StockLotFields& lot);
