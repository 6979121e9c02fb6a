/*
 * Implements Quantity's reading, writing and arithmetic on a count of millionths, and the
 * DecimalText functions that keep numbers as text. Text is scanned into digits by Decimal::scan
 * and scaled to six places. A double first becomes DecimalText, so only its 15 significant digits
 * reach the quantity. Every Decimal helper that reports no fit ends in QuantityOverflow through
 * checked.
 */
#include "store/quantity.h"

#include "store/decimal.h"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string>

namespace {
// Six places, matching Scale of 10^6.
constexpr int Places = 6;

bool isBlank(QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; }

std::optional<Decimal::Digits> scanDecimalText(const QString& text)
{
    qsizetype pos = 0;
    while (pos < text.size() && isBlank(text[pos]))
        ++pos;
    // Only the leading blanks are skipped here; where the number ends is left to the scan.
    return Decimal::scan(text, pos, u'.', true);
}

Quantity checked(std::optional<std::int64_t> raw)
{
    // A nullopt from the Decimal helpers means the result did not fit in 64 bits.
    if (!raw)
        throw QuantityOverflow();
    return Quantity::fromRaw(*raw);
}
}

Quantity Quantity::fromDouble(double value) { return fromDecimalText(DecimalText::write(value)); }

Quantity Quantity::fromDecimalText(const QString& text)
{
    const auto number = scanDecimalText(text);
    // Text with no number gives a zero quantity, not an error.
    return number ? checked(Decimal::toScaled(*number, Places)) : Quantity();
}

std::optional<Quantity> Quantity::parseUser(const QString& text)
{
    const auto raw = Decimal::parseTyped(text, Places);
    if (!raw)
        return std::nullopt;
    return Quantity(*raw);
}

QString Quantity::toDecimalText() const
{
    // Six decimals hold at most 13 whole digits before the 15-digit limit applies.
    if (std::llabs(m_raw) >= 1000000000LL * Scale)
        return DecimalText::write(toDouble());
    // Below 10^9 whole, at most nine whole digits plus six decimals make 15, so the exact digits
    // are written; larger values go through the double writer.
    return Decimal::shortestText(m_raw, Places, u'.');
}

QString Quantity::displayText() const { return Decimal::shortestText(m_raw, Places, u','); }

Quantity Quantity::times(const Quantity& other) const
{
    // Two millionths counts multiply to twelve places, and dividing by Scale returns to six.
    // Example: 1,5 × 2,25 gives 1500000 × 2250000 / 1000000 = 3375000, or 3,375.
    return checked(Decimal::mulDivHalfEven(m_raw, other.m_raw, Scale));
}

Quantity Quantity::rounded(int places, Rounding mode) const
{
    if (places < 0 || places > 6)
        throw std::invalid_argument("Quantity::rounded: places 0 to 6");
    // Example: 1,2345 (1234500) to three places gives step 1000; 1234,5 rounds half to even to
    // 1234, or 1,234.
    const std::int64_t step = Decimal::powerOfTen(6 - places);
    const std::int64_t units = *Decimal::mulDivRounded(m_raw, 1, step, mode);
    if (units > INT64_MAX / step || units < INT64_MIN / step)
        throw QuantityOverflow();
    return Quantity(units * step);
}

Quantity Quantity::dividedBy(const Quantity& other) const
{
    if (other.m_raw == 0)
        throw std::domain_error("Деление на ноль");
    // a/b at six places = a * Scale / b, with a negative divisor folded into the sign.
    const std::int64_t sign = other.m_raw < 0 ? -1 : 1;
    return checked(Decimal::mulDivHalfEven(m_raw * sign, Scale, other.m_raw * sign));
}

namespace DecimalText {

QString withComma(const QString& stored)
{
    // The replacement works on a copy, so the caller's stored text stays unchanged.
    return QString(stored).replace(u'.', u',');
}

QString write(double value)
{
    if (!std::isfinite(value) || value == 0.0)
        return QStringLiteral("0");
    // 15 significant digits in scientific form, then laid out positionally.
    char buffer[64];
    // Fourteen digits after the mantissa's point give 15 significant digits in all.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14);
    const std::string sci(buffer, result.ptr);
    const bool negative = sci[0] == '-';
    const std::size_t mantissaStart = negative ? 1 : 0;
    const std::size_t ePos = sci.find('e');
    std::string digits;
    // Only the mantissa digits are collected; the sign and the point are dropped.
    for (std::size_t k = mantissaStart; k < ePos; ++k)
        if (sci[k] != '.')
            digits.push_back(sci[k]);
    const int exponent = std::stoi(sci.substr(ePos + 1));
    // Trailing zeros go, but at least one digit stays.
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    std::string text;
    // pointPos counts the digits before the point. 1.25e3 gives "125" and pointPos 4, so "1250";
    // -5e-3 gives pointPos -2, so "0.005"; 3e-1 gives pointPos 0, so "0.3".
    const int pointPos = exponent + 1;
    if (pointPos <= 0) {
        text = "0." + std::string(std::size_t(-pointPos), '0') + digits;
    } else if (pointPos >= int(digits.size())) {
        text = digits + std::string(std::size_t(pointPos - int(digits.size())), '0');
    } else {
        text = digits.substr(0, std::size_t(pointPos)) + "." + digits.substr(std::size_t(pointPos));
    }
    if (negative)
        text.insert(text.begin(), '-');
    return QString::fromLatin1(text);
}

double read(const QString& text)
{
    const auto number = scanDecimalText(text);
    if (!number)
        return 0.0;
    // The scanned digits and point position are rebuilt as 0.<digits>e<pointPos>, so from_chars
    // makes one conversion from the full digit string.
    std::string scientific = "0." + number->digits + "e" + std::to_string(number->pointPos);
    double value = 0.0;
    std::from_chars(scientific.data(), scientific.data() + scientific.size(), value);
    // The scan keeps the sign apart, so it is applied after the conversion.
    return number->negative ? -value : value;
}

}
