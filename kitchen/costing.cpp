#include "kitchen/costing.h"

#include "kitchen/card_tables.h"
#include "store/decimal.h"
#include "store/recordset.h"

#include <stdexcept>

namespace kitchen {

namespace {

// Grams of a weighed norm against a price per kilogram.
constexpr std::int64_t kGramsPerKilogram = 1000;
// A markup percent in ten-thousandths: 100 % is 1 000 000.
constexpr std::int64_t kWholePercent = 100 * 10000;
// Ten-thousandths of a ruble in a kopeck and in a ruble.
constexpr std::int64_t kKopeck = 100;
constexpr std::int64_t kRuble = 10000;

std::int64_t checked(const std::optional<std::int64_t>& raw)
{
    if (!raw)
        throw std::out_of_range("Переполнение денежной суммы");
    return *raw;
}

// Products match by name as the stock's own lookups do: letters of either case alike.
QString productKey(const QString& name) { return name.toUpper(); }

void keepDearest(QHash<QString, Money>& prices, const QString& name, Money price)
{
    auto found = prices.find(productKey(name));
    if (found == prices.end())
        prices.insert(productKey(name), price);
    else if (*found < price)
        *found = price;
}

}

bool countsPieces(const QString& unit) { return unit == QStringLiteral("шт"); }

Quantity normOf(const QString& normText)
{
    QString text = normText;
    text.replace(u',', u'.');
    return Quantity::fromDecimalText(text);
}

Money lineSum(Money price, const Quantity& norm, const QString& unit)
{
    const std::int64_t divisor = countsPieces(unit) ? Quantity::Scale : Quantity::Scale * kGramsPerKilogram;
    return Money::fromRaw(checked(Decimal::mulDivHalfEven(price.raw(), norm.raw(), divisor)));
}

StockPrices StockPrices::read(Database& db)
{
    StockPrices prices;
    for (auto lots = db.openRecordset(QStringLiteral("SELECT name, ei, kc FROM sklad")); !lots.eof(); lots.MoveNext()) {
        if (lots.isNull(2))
            continue;  // a lot without a price prices nothing
        const QString name = lots.text(0);
        keepDearest(countsPieces(lots.text(1)) ? prices.m_pieces : prices.m_weighed, name, lots.money(2));
    }
    return prices;
}

std::optional<Money> StockPrices::HighestStockPrice(const QString& name, const QString& unit) const
{
    const QHash<QString, Money>& prices = countsPieces(unit) ? m_pieces : m_weighed;
    const auto found = prices.constFind(productKey(name));
    if (found == prices.constEnd())
        return std::nullopt;
    return *found;
}

std::optional<Money> HighestStockPrice(Database& db, const QString& name, const QString& unit)
{
    // The same reading as a whole run's, so that a line costs alike whichever way it is priced.
    return StockPrices::read(db).HighestStockPrice(name, unit);
}

std::optional<Markup> Markup::parse(const QString& text)
{
    const QString typed = text.trimmed();
    if (typed.isEmpty() || typed.size() > kMarkupSize || typed.startsWith(u'-') || typed.startsWith(u'+'))
        return std::nullopt;
    // Read as every number typed in the storeroom is: digits only, blanks between digit groups.
    const Decimal::TypedNumber value = Decimal::readTyped(typed, 4);
    if (value.fault || value.raw < 0)
        return std::nullopt;
    return Markup(typed, value.raw);
}

std::variant<Markup, invoices::Refusal> Markup::typed(const QString& text)
{
    if (auto markup = parse(text))
        return *markup;
    // A markup pasted longer than its box is still a number: the cook is told it is too long,
    // not that there is no markup.
    const QString typed = text.trimmed();
    if (typed.size() > kMarkupSize && !typed.startsWith(u'-') && !typed.startsWith(u'+')) {
        const auto fault = Decimal::readTyped(typed, 4).fault;
        if (!fault || *fault == Decimal::TypedFault::TooManyDecimals || *fault == Decimal::TypedFault::TooLarge)
            return invoices::tooLongRefusal(QStringLiteral("Наценка"), kMarkupSize);
    }
    return refusal();
}

invoices::Refusal Markup::refusal()
{
    return { QStringLiteral("Введите размер наценки или 0"), QStringLiteral("НЕПОЛНЫЕ ДАННЫЕ") };
}

Money salePrice(Money cost, const Markup& markup, bool roundToRubles)
{
    // cost × (100 % + markup) / 100 %, taken straight to the step of the price: one rounding.
    const std::int64_t step = roundToRubles ? kRuble : kKopeck;
    const std::int64_t steps
        = checked(Decimal::mulDivHalfEven(cost.raw(), kWholePercent + markup.value(), kWholePercent * step));
    if (steps > INT64_MAX / step || steps < INT64_MIN / step)
        throw std::out_of_range("Переполнение денежной суммы");
    return Money::fromRaw(steps * step);
}

CostingTexts costingTexts(Money cost, Money salePrice)
{
    return { cost.plainText(), (salePrice - cost).plainText(), salePrice.format00() };
}

Costing costCard(Money cost, const Markup& markup, bool roundToRubles)
{
    return { cost, salePrice(cost, markup, roundToRubles) };
}

bool costingChanged(const Costing& now, Money storedCost, Money storedSalePrice)
{
    return now.cost != storedCost || now.salePrice != storedSalePrice;
}

}
