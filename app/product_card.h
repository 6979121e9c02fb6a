#pragma once
// What the product card of the main window shows for one stock lot.

#include "invoices/stock.h"

#include <QString>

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

ProductCardTexts ProductCardFor(const invoices::StockLot& lot);
