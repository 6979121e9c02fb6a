#pragma once
// Calculation cards: the costing of one portion of a dish from its technological card and the
// storeroom's prices. A card is formed whole from an applied technological card, recalculated
// when prices change (one card, or every card at once), given a new markup, and deleted.
// Every card that is new or whose cost or sale price changed waits in the list of changed
// cards until it is printed.
//
// Every operation checks first and writes in one transaction; a refusal leaves every table as it was, and a database failure throws after the
// rollback. The stock is read once per operation.

#include "invoices/refusal.h"
#include "kitchen/costing.h"
#include "store/database.h"
#include "store/date.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <variant>

namespace kitchen {

using invoices::Outcome;
using invoices::Refusal;

// The header of a calculation card as stored.
struct CalcCard {
    QString number;
    Date date;
    QString recipe;  // numttk
    QString name;    // the dish
    QString yield;   // vihod
    QString markup;  // nac, as typed
    QString markupSumText;  // snac
    Money cost;             // ssn
    QString group;          // kat
    bool roundToRubles = false;
    Money salePrice;  // cenap

    // The cost, markup sum and sale price as the card window shows them and the card prints.
    CostingTexts texts() const { return costingTexts(cost, salePrice); }
};

std::optional<CalcCard> readCalcCard(Database& db, const QString& number);

// Forms a calculation card from the applied technological card `techCardNumber` with the
// markup as typed: the number after every number ever given, the header, the priced lines in
// the technological card's order, and its entry in the list of changed cards. Refuses a
// markup that is not a number from 0 ("Введите размер наценки или 0") or is one longer than
// its box, a card of the same dish, recipe number, yield and markup value, and a
// technological card with no lines or with a product the storeroom does not price
// ("Невозможно! Отсутствуют ингридиенты.").
std::variant<Refusal, CalcCard> formCalcCard(
    Database& db, const QString& techCardNumber, const QString& markup, bool roundToRubles, const Date& today);

// "Невозможно! Отсутствуют ингридиенты.": the creation dialog closes after it.
Refusal missingIngredientsRefusal();

struct Recalculated {
    CalcCard card;  // as stored afterwards
    bool changed = false;  // its cost or sale price changed (and it waits in the change list)
};

// Reprices the lines of the card from the dearest lots of the stock, a line whose product the
// storeroom does not hold keeping its price, and costs it with `markup` and `roundToRubles`,
// which it stores with the card. A changed cost or sale price is stored and the card enters
// the list of changed cards. Refuses an invalid markup, a card that is gone and a card with
// no lines.
std::variant<Refusal, Recalculated> recalculateCard(
    Database& db, const QString& number, const QString& markup, bool roundToRubles);

struct RecalculationRun {
    std::optional<CalcCard> last;  // the last card, as stored afterwards
    int changed = 0;
    QStringList leftOut;  // cards that could not be recalculated (no lines, no valid markup)
};

// Recalculates every card in the order they were formed, each with its stored markup and
// rounding, in one transaction with one reading of the stock. A card that cannot be
// recalculated is left as it is and named in `leftOut`. Refuses when there is no card.
std::variant<Refusal, RecalculationRun> recalculateAllCards(Database& db);

// The words of the end of a run over every card.
Refusal recalculationRunReport(const RecalculationRun& run);

// Stores a new markup and rounding choice: the sale price and markup sum follow from the
// stored cost, and a changed sale price puts the card into the list of changed cards.
std::variant<Refusal, Recalculated> applyMarkup(
    Database& db, const QString& number, const QString& markup, bool roundToRubles);

// Deletes a card: its line table, its header and its entry in the list of changed cards.
Outcome deleteCalcCard(Database& db, const QString& number);

// One entry of the list of changed cards.
struct ChangedCard {
    QString number;
    QString text;  // as the list shows it: dish (yield) markup% number
};
std::vector<ChangedCard> readChangeList(Database& db);

}
