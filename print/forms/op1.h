#pragma once
// The calculation card on the unified form ОП-1: one landscape sheet with four
// calculation columns I to IV. A card prints on a new sheet with every caption
// and rule of the form and its values in column I (FilledMode); a later card
// of the same dish prints its values alone into column II, III or IV of that
// sheet put back into the printer (ColumnOverlay); the blank is for filling in
// by hand (BlankMode). All three draw one layout: the overlay runs the new
// sheet's whole drawing with the marks off and turns them on only around its
// column's values, so they land on the earlier sheet's rows.
//
// Every figure is the stored card's, as the calculation card window shows it
// and menus charge it: the cost, markup sum and sale price are the costing's
// own texts, each line's price and sum print as stored.
//
// A card of more than 27 lines goes on over further pages, each under the
// repeated column header; the totals, signatures and footer are never split.

#include "print/forms/unified_header.h"
#include "store/database.h"
#include "store/date.h"
#include "store/money.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

// One line of a calculation card as its line table keeps it.
struct CalcCardSheetLine {
    QString name;
    QString unit;  // "шт" counts pieces, every other unit is weighed
    QString norm;  // DecimalText: grams of one portion, pieces for "шт"
    Money price;   // per kilogram, per piece for "шт"
    Money sum;     // the line's cost of one portion
};

// What the sheet prints of one stored calculation card.
struct CalcCardSheet {
    QString number;  // "КК00001"
    Date date;
    QString recipeNumber;
    QString dish;
    QString yield;   // grams of one portion, as stored
    QString markup;  // percent, as typed
    // The costing's texts, as the calculation card window shows them.
    QString cost;
    QString markupSum;
    QString salePrice;
    std::vector<CalcCardSheetLine> lines;  // in id order
};

// The stored card of this number with its lines in id order; nullopt when no
// card has this number. A card whose line table is missing comes back
// without lines.
std::optional<CalcCardSheet> loadCalcCardSheet(Database& database, const QString& number);

// The costing table: fifteen columns between 4 and 96, open at both sides.
const ColumnGrid& CalcCardColumnGrid();

// The blank form with its four calculation columns, the print routine of the
// key "Калькуляционная карточка".
void PrintCalcCardBlank(PrintJob& job);
// A card on a new sheet (FilledMode, column I) or into a further column of a
// sheet printed before (ColumnOverlay; column 18, 36 or 54: II, III or IV).
// `approvalDate` is the day of printing.
void printCalcCard(PrintJob& job, const CalcCardSheet& card, FormMode mode, int column, const Date& approvalDate);

// Prints the stored card of this number; a card that is missing or has no
// lines is refused (refusePrint) before the job begins.
void printStoredCalcCard(PrintJob& job, Database& database, const QString& number, FormMode mode, int column);
// The print routines of the keys "Калькуляционная_карточка" (a new sheet) and
// "Калькуляционная карточка_" (the column the calculation card window chose):
// the card whose number the window showed when it asked for the print.
void PrintCalcCard(PrintJob& job);
void PrintCalcCardColumn(PrintJob& job);

// The clean-up after either key: the printed card leaves the list of changed
// cards by the number the request recorded.
void CalcCardPrinted(PrintJob& job);

// Registers the three routines with the print dispatcher.
void RegisterCalcCard();
