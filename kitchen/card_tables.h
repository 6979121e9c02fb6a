#pragma once
// The tables of the two kinds of card: the recipe of a dish (technological card, "ТК")
// and its costing (calculation card, "КК"). Each card keeps its lines in a table named
// by its number; the order of the fields binds every reader (the card windows, the
// printed cards, menu plans and withdrawal sheets).

#include "store/database.h"

#include <QString>

namespace kitchen {

// Headers of technological cards.
inline const QString kTechCardHeaders = QStringLiteral("tkarta");
// Headers of calculation cards.
inline const QString kCalcCardHeaders = QStringLiteral("kkarta");
// Calculation cards new or changed since they were last printed.
inline const QString kChangeList = QStringLiteral("izmen");

inline const QString kTechCardPrefix = QStringLiteral("ТК");
inline const QString kCalcCardPrefix = QStringLiteral("КК");

// The lines of a technological card, one per product of one portion:
//   id (Long, auto-increment: order of entry), name (Text 30, the product as the stock names it),
//   brutto and netto (Text 10, gross and net mass in grams, pieces for "шт", as DecimalText),
//   ei (Text 4, the product's unit).
TableDef techCardLines(const QString& number);

// The lines of a calculation card, copied from its technological card and priced:
//   id (Long, auto-increment, in the technological card's order), name (Text 30),
//   norm (Text 12, the gross mass in grams, pieces for "шт", as DecimalText),
//   cena (Currency, the price per kilogram, per piece for "шт"),
//   summa (Currency, the line sum of one portion), ei (Text 4, the unit).
TableDef calcCardLines(const QString& number);

// Field sizes the windows and the checks rely on.
inline constexpr int kProductNameSize = 30;
inline constexpr int kMassSize = 10;  // brutto, netto
inline constexpr int kNormSize = 12;
inline constexpr int kUnitSize = 4;
inline constexpr int kDishNameSize = 30;   // as typed; the change list holds 30 characters
inline constexpr int kRecipeSize = 10;     // numttk
inline constexpr int kYieldSize = 10;      // vihod
inline constexpr int kTechnologySize = 1200;
inline constexpr int kDishGroupSize = 50;  // kat
inline constexpr int kMarkupSize = 5;      // the change list's nac
inline constexpr int kMarkupSumSize = 10;  // snac

}
