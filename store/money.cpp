#include "store/money.h"

#include "store/decimal.h"
#include "store/quantity.h"

#include <cmath>
#include <stdexcept>

namespace {
// Rounds raw ten-thousandths to a multiple of `step`, half to even.
std::int64_t roundHalfEven(std::int64_t raw, std::int64_t step)
{
    return *Decimal::mulDivHalfEven(raw, 1, step) * step;
}
}

Money Money::fromDouble(double value)
{
    // The engine scales by 10^4 in binary floating point and rounds to the nearest
    // integer, ties to even; nearbyint does the same in the default rounding mode.
    const double scaled = std::nearbyint(value * 10000.0);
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

Money Money::round2() const { return Money(roundHalfEven(m_raw, 100)); }

Money Money::round0() const { return Money(roundHalfEven(m_raw, 10000)); }

QString Money::format00() const
{
    // Half away from zero at the kopeck, as the "0.00" format does.
    const bool negative = m_raw < 0;
    const unsigned __int128 magnitude = negative ? -(__int128)m_raw : m_raw;
    const auto kopecks = std::uint64_t((magnitude + 50) / 100);
    QString text = negative && kopecks != 0 ? QStringLiteral("-") : QString();
    text += QString::number(kopecks / 100);
    text += u',';
    text += QString::number(kopecks % 100).rightJustified(2, u'0');
    return text;
}

QString Money::plainText() const { return Decimal::shortestText(m_raw, 4, u','); }

Money Money::times(const Quantity& quantity) const
{
    const auto raw = Decimal::mulDivHalfEven(m_raw, quantity.raw(), Quantity::Scale);
    if (!raw)
        throw MoneyOverflow();
    return Money(*raw);
}

Money Money::dividedBy(const Quantity& quantity) const
{
    if (quantity.isZero())
        throw std::domain_error("Деление на ноль");
    const std::int64_t sign = quantity.raw() < 0 ? -1 : 1;
    const auto raw = Decimal::mulDivHalfEven(m_raw * sign, Quantity::Scale, quantity.raw() * sign);
    if (!raw)
        throw MoneyOverflow();
    return Money(*raw);
}
