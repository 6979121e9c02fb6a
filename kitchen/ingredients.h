#pragma once
// The products that dishes need: each dish's calculation card, multiplied by its portions
// and added up per product. Menu plans ask the storeroom for these quantities through
// their requisition; withdrawal sheets write them off the stock lots.

#include "invoices/refusal.h"
#include "store/database.h"
#include "store/quantity.h"

#include <QString>
#include <optional>
#include <variant>
#include <vector>

namespace kitchen {

using invoices::Refusal;

// The unit a calculation card line counts pieces in; every other unit is weighed, its norm in grams.
inline const QString kPieces = QStringLiteral("шт");

// A dish of a document made in a number of portions.
struct DishPortions {
    QString dish; // its name, to name it in a refusal
    QString card; // the number of its calculation card, also the name of the card's lines
    Quantity portions;
};

// What the dishes need of one product counted one way: weighed products in kilograms,
// pieces apart. The products of portions and norms add up exactly, unrounded.
class IngredientNeed {
public:
    IngredientNeed(QString name, bool pieces) : m_name(std::move(name)), m_pieces(pieces) {}

    const QString& name() const { return m_name; } // as the first card line needing it spells it
    bool pieces() const { return m_pieces; }

    // Adds `portions` of a card line's norm (grams, or pieces).
    void add(const Quantity& portions, const Quantity& norm);
    // The total as DecimalText: exact when it fits `size` characters, otherwise rounded half to
    // even to as many decimals as fit; none when not even its whole units fit.
    std::optional<QString> text(int size) const;
    // The total rounded half to even to five decimals, as the stock is written off.
    Quantity roundedTo5() const;

private:
    QString m_name;
    bool m_pieces;
    __int128 m_total = 0; // kilograms or pieces, in units of 10^-15
};

// The needs of the dishes in the order their products first appear (dishes in order, each
// card's lines in order), one per product name (as the database compares names) and way of
// counting. Refuses, naming the dish, a dish whose card is gone: no card of its number, or a
// card without lines. Reads each card once.
std::variant<std::vector<IngredientNeed>, Refusal> explodeDishes(Database& db, const std::vector<DishPortions>& dishes);

Refusal cardGoneRefusal(const QString& dish);

}
