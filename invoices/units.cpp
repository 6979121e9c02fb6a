/*
 * Classifies units of measure and converts packages, grams and kilograms with exact Quantity and
 * Money arithmetic. Packaged units are recognised by fixed unit texts, and the grams of one
 * package are read by wholeGrams. kilogramsOf, pricePerKilogram and inStockMeasure scale by those
 * grams over 1000. splitPackaged works in 128-bit integers on raw values, so its tolerance is
 * applied without loss.
 */
#include "invoices/units.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace invoices {

bool isPackagedUnit(const QString& unit)
{
    return unit == QStringLiteral("бан") || unit == QStringLiteral("бут") || unit == QStringLiteral("уп");
}

bool isPackagedOnCard(const QString& unit)
{
    return isPackagedUnit(unit) || unit == QStringLiteral("пач");
}

PackSplit splitPackaged(const Quantity& onHand, const Quantity& packageKg)
{
    // onHand / packageKg + 0.0001, truncated toward zero, computed exactly:
    // (onHand * 10^4 + packageKg) / (packageKg * 10^4).
    constexpr __int128 tenThousand = 10000;
    // Both operands are raw values, so the scale cancels: onHand 2.99995 with packageKg 1 gives
    // 3.00005, truncated to 3 packages and a leftover of -0.00005.
    const __int128 whole = (onHand.raw() * tenThousand + packageKg.raw()) / (packageKg.raw() * tenThousand);
    if (whole < std::numeric_limits<std::int32_t>::min() || whole > std::numeric_limits<std::int32_t>::max())
        throw std::overflow_error("количество упаковок вне допустимых пределов");
    const auto units = static_cast<std::int32_t>(whole);
    return {units, onHand - Quantity::fromRaw(packageKg.raw() * units)};
}

std::optional<qint64> wholeGrams(const QString& text)
{
    const QString digits = text.trimmed();
    // Surrounding blanks are allowed, and at most 12 digits keeps toLongLong well inside a qint64.
    if (digits.isEmpty() || digits.size() > 12)
        return std::nullopt;
    for (const QChar c : digits)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    const qint64 grams = digits.toLongLong();
    // Zero, even typed as "000", is no mass.
    if (grams < 1)
        return std::nullopt;
    return grams;
}

bool gramsLongerThanBox(const QString& text, int size)
{
    const QString digits = text.trimmed();
    // Only a text of digits alone counts, so a long text holding a letter is refused as no mass
    // instead.
    return digits.size() > size
        && std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

Money pricePerKilogram(const Money& packagePrice, qint64 grams)
{
    // Divides by the kilograms of one package: 500 g costing 60.00 give 120.0000 per kilogram.
    return packagePrice.dividedBy(kilogramsOf(grams, Quantity::fromInt(1)));
}

Quantity kilogramsOf(qint64 grams, const Quantity& packages)
{
    // Multiplies before dividing: 3 packages of 250 g give 750, then 0.75 kg.
    return packages.times(Quantity::fromInt(grams)).dividedBy(Quantity::fromInt(1000));
}

Quantity inStockMeasure(const QString& unit, const QString& gramsText, const Quantity& quantity)
{
    if (!isPackagedUnit(unit))
        return quantity;
    return quantity.times(Quantity::fromDecimalText(gramsText)).dividedBy(Quantity::fromInt(1000));
}

std::optional<Quantity> positiveQuantity(const QString& typed)
{
    const auto quantity = Quantity::parseUser(typed);
    if (!quantity || *quantity <= Quantity())
        return std::nullopt;
    return quantity;
}

}
