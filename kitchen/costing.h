#pragma once
// The costing of a dish: what one portion costs from the storeroom's prices, what it sells
// for with the markup, and the texts in which both are shown, stored and printed.
//
// One costing for every path (forming a card, recalculating it, all cards at once, a new
// markup), all in integers:
//   line sum   = price × norm / 1000 for a weighed product (norm in grams, price per kg),
//                price × norm for "шт" (norm in pieces, price per piece),
//                rounded once, half to even, at four decimals;
//   cost       = the exact sum of the line sums;
//   sale price = cost × (100 + markup) / 100, rounded once, half to even, to kopecks,
//                or to whole rubles when the card says so;
//   markup sum = sale price − cost.
// So a card costs the same to the kopeck whichever button computed it, and a menu plan that
// charges its sale price and a withdrawal sheet that books its cost agree with the card.

#include "invoices/refusal.h"
#include "store/database.h"
#include "store/money.h"
#include "store/quantity.h"

#include <QHash>
#include <QString>
#include <cstdint>
#include <optional>
#include <variant>

namespace kitchen {

// A product counted in pieces is priced per piece and its norm counts pieces; every other
// unit is weighed: priced per kilogram, its norm in grams.
bool countsPieces(const QString& unit);

// The norm of a card line: its stored DecimalText (a "," read as "." for texts typed before
// the line dialog stored them with a point).
Quantity normOf(const QString& normText);

// The cost of one line of one portion: price × norm, per kilogram and grams or per piece and
// pieces as the line's unit says; rounded once, half to even, at four decimals.
Money lineSum(Money price, const Quantity& norm, const QString& unit);

// The dearest lot of each product in the storeroom, read once for a whole run: a card line is
// priced from the dearest lot of its product of the same kind as the line's own unit (a piece
// lot for "шт", a weighed lot otherwise), since the line writes off in its own unit.
class StockPrices {
public:
    // One pass over the stock.
    static StockPrices read(Database& db);
    // The price of the dearest lot of the product of the line's kind; none when the storeroom
    // holds no such lot.
    std::optional<Money> HighestStockPrice(const QString& name, const QString& unit) const;

private:
    QHash<QString, Money> m_pieces;
    QHash<QString, Money> m_weighed;
};

// The same for a single line, read from the stock as a whole run reads it.
std::optional<Money> HighestStockPrice(Database& db, const QString& name, const QString& unit);

// A markup as the user types it: a number of at least 0 with "," or "." as the separator,
// at most five characters (the list of changed cards keeps five). Kept as typed for the card
// and its printout; the value decides the price and tells two cards apart (15 is 15.0).
class Markup {
public:
    // None when the text is not such a number.
    static std::optional<Markup> parse(const QString& text);
    // The markup typed in a box, or what is wrong with it: a number longer than the box is
    // too long for it; anything else that is not such a number gets refusal().
    static std::variant<Markup, invoices::Refusal> typed(const QString& text);
    // "Введите размер наценки или 0".
    static invoices::Refusal refusal();

    const QString& text() const { return m_text; }
    // The percent in ten-thousandths (12,5 % is 125000).
    std::int64_t value() const { return m_value; }
    bool sameValue(const Markup& other) const { return m_value == other.m_value; }

private:
    Markup(QString text, std::int64_t value) : m_text(std::move(text)), m_value(value) {}
    QString m_text;
    std::int64_t m_value = 0;
};

// Cost × (100 + markup) / 100, rounded once, half to even, to kopecks or whole rubles.
Money salePrice(Money cost, const Markup& markup, bool roundToRubles);

// The three amounts of a card as the calculation card window shows them in its boxes,
// stores them in the card and the printed card prints them.
struct CostingTexts {
    QString cost;       // the cost of the raw-material set: plain number, up to four decimals
    QString markupSum;  // sale price − cost: plain number, up to four decimals
    QString salePrice;  // two decimals
};
CostingTexts costingTexts(Money cost, Money salePrice);

// A card priced: its cost, sale price and markup sum.
struct Costing {
    Money cost;
    Money salePrice;
    Money markupSum() const { return salePrice - cost; }
    CostingTexts texts() const { return costingTexts(cost, salePrice); }
};
Costing costCard(Money cost, const Markup& markup, bool roundToRubles);

// A recalculated card has changed when its cost or its sale price differs from the stored
// one, to the ten-thousandth.
bool costingChanged(const Costing& now, Money storedCost, Money storedSalePrice);

}
