#pragma once
// Exact decimal text <-> fixed-point integer conversions shared by Money and Quantity.
// Every number text of the program passes through here, never through the C locale.

#include "store/rounding.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <string>

namespace Decimal {

// A decimal number split into its parts: sign, digits and the position of the point
// within them (may lie before the first or after the last digit).
struct Digits {
    bool negative = false;
    std::string digits;  // ASCII digits, at least one
    int pointPos = 0;    // number of digits before the decimal point
};

// Reads a number starting at `pos` of `text`: [+-] digits [sep digits] [e[+-]digits when
// allowExponent]. Stops at the first character that cannot continue it and sets `end`.
std::optional<Digits> scan(const QString& text, qsizetype pos, QChar separator, bool allowExponent,
                           qsizetype* end = nullptr);

// The value times 10^scale, rounded half to even; nullopt when it does not fit in 64 bits.
std::optional<std::int64_t> toScaled(const Digits& number, int scale);

// A typed number: blanks around it ignored, "," or "." as the separator, no exponent, the
// whole text one number. Its value times 10^scale, rounded half to even; nullopt when the
// text is not a number or the value does not fit.
std::optional<std::int64_t> parseTyped(const QString& text, int scale);

// Why a typed number is refused.
enum class TypedFault {
    NotNumber, // anything but one number
    Exponent, // "1e15": a number is typed in digits
    TooManyDecimals, // more places after the separator than the field keeps (beyond zeros)
    TooLarge, // more than the field's 64 bits hold
};

struct TypedNumber {
    std::int64_t raw = 0; // the value times 10^scale when there is no fault
    std::optional<TypedFault> fault;
};

// A number typed by the user for a field that keeps `scale` decimals: blanks around it
// ignored, "," or "." as the separator, and blanks (the no-break kinds too) allowed between
// groups of three digits of the whole part ("1 000,5"). Nothing is rounded: a digit the field
// cannot keep is a fault.
TypedNumber readTyped(const QString& text, int scale);

// raw / 10^scale with the fewest decimals (no trailing zeros), `separator` between the parts.
QString shortestText(std::int64_t raw, int scale, QChar separator);

// a * b / divisor rounded half to even (divisor > 0); nullopt on overflow.
std::optional<std::int64_t> mulDivHalfEven(std::int64_t a, std::int64_t b, std::int64_t divisor);
// a * b / divisor rounded in the mode named (divisor > 0); nullopt on overflow.
std::optional<std::int64_t> mulDivRounded(std::int64_t a, std::int64_t b, std::int64_t divisor, Rounding mode);
// 10^places for 0 <= places <= 18.
std::int64_t powerOfTen(int places);

}
