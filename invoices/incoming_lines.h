#pragma once
// A line of an incoming invoice: what the user types in the line dialog, its checks, and
// its conversion into the measure and price of the stock batch it will be received into.

#include "invoices/refusal.h"
#include "store/database.h"
#include "store/money.h"

#include <QString>

namespace invoices {

// The line dialog's boxes as typed.
struct IncomingLineEntry {
    QString name;
    QString group;
    QString unit;
    QString grams; // mass of one package in grams
    QString price; // price of one unit
    QString quantity; // number of units received
};

// One row of an invoice's line table.
struct IncomingLine {
    QString name;
    QString unit; // ei
    QString grams; // em, as typed
    Money price; // cena, price of one unit
    QString quantity; // kol, in the line's unit
    Money amount; // summa, quantity × price to kopecks (lineAmountOf)
    QString group; // kat
    Money stockPrice; // cenak, price per kilogram (per piece for "шт")
    QString stockQuantity; // kolk, in kilograms for packages, else as kol
};

// Checks the entry; a refusal names what is wrong.
Outcome checkIncomingLine(const IncomingLineEntry& entry);

// Converts a checked entry into the line to store.
IncomingLine convertIncomingLine(const IncomingLineEntry& entry);

// Adds a checked line, refusing one that would take the invoice's total past the largest amount.
Outcome addIncomingLine(Database& db, const QString& number, const IncomingLine& line);

void appendIncomingLine(Database& db, const QString& number, const IncomingLine& line);

}
