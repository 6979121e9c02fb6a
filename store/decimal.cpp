/*
 * Converts between decimal text and 64-bit integers that hold a value times 10^scale. scan splits
 * a text into sign, digit string and point position. toScaled shifts that by the scale and rounds
 * half to even. parseTyped and readTyped both normalize "," to "." and call scan, then toScaled;
 * readTyped also strips group blanks and reports why a text is refused. shortestText turns a
 * scaled integer back into text. mulDivRounded does scaled multiplication and division in 128 bits
 * so that the intermediate product cannot overflow.
 */
#include "store/decimal.h"

#include <algorithm>
#include <cstdlib>

namespace Decimal {

namespace {
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }
}

std::optional<Digits> scan(const QString& text, qsizetype pos, QChar separator, bool allowExponent,
                           qsizetype* end)
{
    Digits number;
    const qsizetype n = text.size();
    qsizetype i = pos;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        number.negative = text[i] == u'-';
        ++i;
    }
    while (i < n && isDigit(text[i]))
        number.digits.push_back(char(text[i++].unicode()));
    // pointPos counts the whole-part digits: "12.5" gives digits "125" and pointPos 2.
    number.pointPos = int(number.digits.size());
    if (i < n && text[i] == separator) {
        qsizetype j = i + 1;
        while (j < n && isDigit(text[j]))
            number.digits.push_back(char(text[j++].unicode()));
        // The separator is consumed only when some digit exists. "5." is read whole, while a lone
        // "." leaves no digits and gives nullopt below.
        if (!number.digits.empty())
            i = j;
    }
    if (number.digits.empty())
        return std::nullopt;
    if (allowExponent && i < n && (text[i] == u'e' || text[i] == u'E')) {
        qsizetype j = i + 1;
        bool negExp = false;
        if (j < n && (text[j] == u'+' || text[j] == u'-'))
            negExp = text[j++] == u'-';
        if (j < n && isDigit(text[j])) {
            long exp = 0;
            while (j < n && isDigit(text[j])) {
                // Once the exponent reaches 100000 its remaining digits are still consumed but no
                // longer added, which keeps pointPos from overflowing int.
                if (exp < 100000)
                    exp = exp * 10 + (text[j].unicode() - u'0');
                ++j;
            }
            // "1.25e2" gives digits "125" with pointPos 1 + 2 = 3, that is 125.
            number.pointPos += int(negExp ? -exp : exp);
            // An "e" with no digit after it is left unread, so "1e" ends at the "e".
            i = j;
        }
    }
    if (end)
        *end = i;
    return number;
}

std::optional<std::int64_t> toScaled(const Digits& number, int scale)
{
    // Digits up to the point shifted by `scale` form the integer; the rest decide the rounding.
    const int cut = number.pointPos + scale;
    const int count = int(number.digits.size());
    __int128 value = 0;
    // Positions past the stored digits count as zeros: "12" at scale 4 gives cut 6 and value
    // 120000. The 128-bit value is checked after each digit, so it never grows past INT64_MAX by
    // more than one digit's worth.
    for (int k = 0; k < cut; ++k) {
        const int digit = k < count ? number.digits[k] - '0' : 0;
        value = value * 10 + digit;
        if (value > INT64_MAX)
            return std::nullopt;
    }
    // A first dropped digit before the first stored one (cut < 0) means less than half a unit.
    if (cut >= 0 && cut < count) {
        const int first = number.digits[std::size_t(cut)] - '0';
        bool restNonZero = false;
        for (int k = cut + 1; k < count; ++k)
            restNonZero = restNonZero || number.digits[std::size_t(k)] != '0';
        // This is half to even on the magnitude. "12.345" at scale 2 gives 1234 with first dropped
        // digit 5, no rest and an even value, so it stays 1234. "12.355" gives 1235, which is odd,
        // so it becomes 1236.
        if (first > 5 || (first == 5 && (restNonZero || (value & 1))))
            ++value;
    }
    // Rounding up can step just past INT64_MAX, so the check is repeated.
    if (value > INT64_MAX)
        return std::nullopt;
    // The sign is applied last, so negative numbers round the same as their magnitudes.
    return std::int64_t(number.negative ? -value : value);
}

std::optional<std::int64_t> parseTyped(const QString& text, int scale)
{
    QString normalized = text.trimmed();
    // "," and "." become the same separator, so "1,5" and "1.5" both read as 1.5. A text with
    // both, such as "1,5.3", stops scan early and is refused.
    normalized.replace(u',', u'.');
    qsizetype end = 0;
    const auto number = scan(normalized, 0, u'.', false, &end);
    if (!number || end != normalized.size())
        return std::nullopt;
    return toScaled(*number, scale);
}

namespace {

bool isGroupBlank(QChar c) { return c == u' ' || c == u'\u00A0' || c == u'\u202F' || c == u'\u2009'; }

// Takes the blanks out of "12 345 678,9"; nullopt when a blank stands anywhere but between
// groups of three digits of the whole part.
std::optional<QString> withoutGroupBlanks(const QString& text)
{
    QString result;
    result.reserve(text.size());
    int groupDigits = 0; // digits since the last blank, or since the start
    bool grouped = false; // a blank has been met
    bool inWhole = true;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (isGroupBlank(c)) {
            const bool afterDigit = i > 0 && isDigit(text[i - 1]);
            // Only the first group may be short (1 to 3 digits); every later group needs exactly
            // 3. A blank after a sign, or one in the fraction, is refused.
            if (!inWhole || !afterDigit || (grouped ? groupDigits != 3 : groupDigits > 3))
                return std::nullopt;
            grouped = true;
            groupDigits = 0;
            continue;
        }
        if (isDigit(c)) {
            if (inWhole)
                ++groupDigits;
        } else if (inWhole && (c == u',' || c == u'.' || c == u'e' || c == u'E')) {
            // The group before the separator or exponent must also be complete: "1 23,4" is
            // refused.
            if (grouped && groupDigits != 3)
                return std::nullopt;
            inWhole = false;
        }
        result += c;
    }
    if (inWhole && grouped && groupDigits != 3)
        return std::nullopt;
    return result;
}

}

TypedNumber readTyped(const QString& text, int scale)
{
    const auto compact = withoutGroupBlanks(text.trimmed());
    if (!compact)
        return { 0, TypedFault::NotNumber };
    QString normalized = *compact;
    normalized.replace(u',', u'.');
    qsizetype end = 0;
    const auto number = scan(normalized, 0, u'.', false, &end);
    if (!number)
        return { 0, TypedFault::NotNumber };
    // The first scan allows no exponent. When it stops early, a second scan with exponents tells
    // "1e15" (Exponent) apart from other text (NotNumber).
    if (end != normalized.size()) {
        qsizetype withExponent = 0;
        scan(normalized, 0, u'.', true, &withExponent);
        const bool exponent = withExponent == normalized.size();
        return { 0, exponent ? TypedFault::Exponent : TypedFault::NotNumber };
    }
    // The digits from pointPos + scale onward are those the field cannot keep; nonzero ones are
    // refused. With scale 2, "1,500" passes and "1,505" does not. The start is clamped at 0.
    for (std::size_t k = std::size_t(std::max(0, number->pointPos + scale)); k < number->digits.size(); ++k)
        if (number->digits[k] != '0')
            return { 0, TypedFault::TooManyDecimals };
    // Every dropped digit is zero at this point, so toScaled does not round. Its nullopt can only
    // mean overflow.
    const auto raw = toScaled(*number, scale);
    if (!raw)
        return { 0, TypedFault::TooLarge };
    return { *raw, std::nullopt };
}

QString shortestText(std::int64_t raw, int scale, QChar separator)
{
    // Written backwards into one buffer: a grid shows thousands of these, one allocation each.
    const bool negative = raw < 0;
    // The negation is done in unsigned arithmetic so INT64_MIN has a magnitude too.
    std::uint64_t magnitude = negative ? 0 - std::uint64_t(raw) : std::uint64_t(raw);
    char16_t buffer[64];
    char16_t* end = buffer + std::size(buffer);
    char16_t* at = end;
    int places = scale;
    // The fraction's trailing zeros are dropped; a fraction of zeros only leaves no separator.
    while (places > 0 && magnitude % 10 == 0 && magnitude != 0) {
        magnitude /= 10;
        --places;
    }
    // Zero keeps no fraction digits, so it prints "0" with no separator.
    if (magnitude == 0)
        places = 0;
    for (; places > 0; --places) {
        *--at = char16_t(u'0' + magnitude % 10);
        magnitude /= 10;
    }
    // A separator is written only when fraction digits were written before it.
    if (at != end)
        *--at = separator.unicode();
    // do-while so that at least one whole digit is written: 0.5 prints "0.5".
    do {
        *--at = char16_t(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (negative && raw != 0)
        *--at = u'-';
    return QString(reinterpret_cast<const QChar*>(at), qsizetype(end - at));
}

std::optional<std::int64_t> mulDivHalfEven(std::int64_t a, std::int64_t b, std::int64_t divisor)
{
    return mulDivRounded(a, b, divisor, Rounding::HalfToEven);
}

std::int64_t powerOfTen(int places)
{
    std::int64_t power = 1;
    for (int i = 0; i < places; ++i)
        power *= 10;
    return power;
}

std::optional<std::int64_t> mulDivRounded(std::int64_t a, std::int64_t b, std::int64_t divisor, Rounding mode)
{
    const __int128 product = (__int128)a * b;
    // C++ division truncates toward zero and the remainder takes the sign of the product, so
    // rounding is decided on the remainder's magnitude and applied away from zero.
    __int128 quotient = product / divisor;
    __int128 remainder = product % divisor;
    const bool negative = remainder < 0;
    if (negative)
        remainder = -remainder;
    const __int128 twice = remainder * 2;
    const bool awayFromZero = mode == Rounding::HalfAwayFromZero ? twice >= divisor
                                                                 : twice > divisor || (twice == divisor && (quotient & 1));
    if (awayFromZero)
        quotient += negative ? -1 : 1;
    if (quotient > INT64_MAX || quotient < INT64_MIN)
        return std::nullopt;
    return std::int64_t(quotient);
}

}
