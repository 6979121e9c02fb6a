/*
 * Implements Money's conversions, rounding, formatting and arithmetic with quantities, all on the
 * raw count of ten-thousandths. Scaled integer work goes through the Decimal helpers, and any
 * result that no longer fits 64 bits raises MoneyOverflow.
 */
#include "store/money.h"

#include "store/decimal.h"
#include "store/quantity.h"

#include <cmath>
#include <stdexcept>

Money Money::fromDouble(double value)
{
    // The engine scales by 10^4 in binary floating point and rounds to the nearest
    // integer, ties to even; nearbyint does the same in the default rounding mode.
    const double scaled = std::nearbyint(value * 10000.0);
    // 9.2233720368547758e18 is 2^63 as a double; a scaled value at or above it, or below its
    // negative, cannot convert to int64, and NaN or infinity is caught first.
    if (!std::isfinite(scaled) || scaled >= 9.2233720368547758e18 || scaled < -9.2233720368547758e18)
        throw MoneyOverflow();
    return Money(static_cast<std::int64_t>(scaled));
}

std::optional<Money> Money::parse(const QString& text)
{
    const auto raw = Decimal::parseTyped(text, 4);
    if (!raw)
        return std::nullopt;
    return Money(*raw);
}

Money Money::rounded(int places, Rounding mode) const
{
    if (places < 0 || places > 4)
        throw std::invalid_argument("Money::rounded: places 0 to 4");
    // Example: 12,3456 (raw 123456) to two places gives step 100; 1234,56 rounds half to even to
    // 1235, and times 100 that is 123500, or 12,35.
    const std::int64_t step = Decimal::powerOfTen(4 - places);
    const std::int64_t units = *Decimal::mulDivRounded(m_raw, 1, step, mode);
    // The check is made before multiplying back by step, so the product units * step cannot wrap.
    if (units > INT64_MAX / step || units < INT64_MIN / step)
        throw MoneyOverflow(); // rounded beyond the Currency range
    return Money(units * step);
}

QString Money::fixedText(int places) const
{
    if (places < 0 || places > 4)
        throw std::invalid_argument("Money::fixedText: places 0 to 4");
    const std::int64_t step = Decimal::powerOfTen(4 - places);
    if (m_raw % step != 0)
        throw std::logic_error("Money::fixedText: the amount has more decimals than are shown");
    const bool negative = m_raw < 0;
    // The magnitude is taken in 128 bits, so INT64_MIN negates without overflow.
    const unsigned __int128 magnitude = negative ? -(__int128)m_raw : m_raw;
    const auto units = std::uint64_t(magnitude / step);
    const auto scale = std::uint64_t(Decimal::powerOfTen(places));
    QString text = negative && units != 0 ? QStringLiteral("-") : QString();
    text += QString::number(units / scale);
    if (places > 0) {
        text += u',';
        // The fraction is padded to `places` digits: units 1205 with scale 100 gives "12" and
        // "05", so the text is "12,05".
        text += QString::number(units % scale).rightJustified(places, u'0');
    }
    return text;
}

QString Money::plainText() const { return Decimal::shortestText(m_raw, 4, u','); }

Money Money::times(const Quantity& quantity, int places, Rounding mode) const
{
    if (places < 0 || places > 4)
        throw std::invalid_argument("Money::times: places 0 to 4");
    const std::int64_t step = Decimal::powerOfTen(4 - places);
    // The product carries 4 + 6 decimals, and dividing by Scale * step leaves `places`. Example:
    // 12,5 (125000) × 2,5 (2500000) at two places: 312500000000 / 100000000 = 3125, times 100 is
    // 312500, or 31,25.
    const auto units = Decimal::mulDivRounded(m_raw, quantity.raw(), Quantity::Scale * step, mode);
    if (!units || *units > INT64_MAX / step || *units < INT64_MIN / step)
        throw MoneyOverflow();
    return Money(*units * step);
}

Money Money::dividedBy(const Quantity& quantity) const
{
    if (quantity.isZero())
        throw std::domain_error("Деление на ноль");
    // The signs are moved onto the dividend so that the divisor passed on is positive.
    const std::int64_t sign = quantity.raw() < 0 ? -1 : 1;
    // Example: 100 rubles (1000000) ÷ 2,5 (2500000): 1000000 × 1000000 / 2500000 = 400000, or 40
    // rubles per unit.
    const auto raw = Decimal::mulDivHalfEven(m_raw * sign, Quantity::Scale, quantity.raw() * sign);
    if (!raw)
        throw MoneyOverflow();
    return Money(*raw);
}
