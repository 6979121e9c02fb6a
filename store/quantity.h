#pragma once
// Quantities and masses: an exact decimal with six places. The database keeps them
// as DecimalText (a decimal number with "." in a text field).

#include "store/rounding.h"

#include <QString>
#include <compare>
#include <cstdint>
#include <optional>
#include <stdexcept>

// A quantity beyond what six decimals in 64 bits hold: an error, never a wrapped number.
class QuantityOverflow : public std::out_of_range {
public:
    QuantityOverflow() : std::out_of_range("Переполнение количества") {}
};

class Quantity {
public:
    static constexpr std::int64_t Scale = 1000000;

    constexpr Quantity() = default;
    static constexpr Quantity fromRaw(std::int64_t millionths) { return Quantity(millionths); }
    static constexpr Quantity fromInt(std::int64_t whole) { return Quantity(whole * Scale); }
    // Through the number's DecimalText, so 0.1 becomes exactly 0.1.
    static Quantity fromDouble(double value);
    // The DecimalText reader: "." only, leading blanks skipped, reading stops at the first
    // character that cannot continue the number; an empty text or one without a number is 0.
    static Quantity fromDecimalText(const QString& text);
    // Typed text: "," is taken as "."; the whole text (blanks around it aside) must be a number.
    static std::optional<Quantity> parseUser(const QString& text);

    constexpr std::int64_t raw() const { return m_raw; }
    double toDouble() const { return static_cast<double>(m_raw) / Scale; }
    bool isZero() const { return m_raw == 0; }

    // The DecimalText writer: at most 15 significant digits, never an exponent, ".".
    QString toDecimalText() const;
    // As shown to the user: the same digits with a decimal comma.
    QString displayText() const;

    // Products and quotients round half to even at six decimals; dividing by zero throws
    // std::domain_error, a result that does not fit QuantityOverflow (sums and differences too).
    Quantity times(const Quantity& other) const;
    Quantity dividedBy(const Quantity& other) const;
    // Rounded to `places` decimals (0 to 6) in the mode named.
    Quantity rounded(int places, Rounding mode) const;

    constexpr Quantity operator-() const { return Quantity(checkedSum(0, m_raw, true)); }
    constexpr Quantity operator+(Quantity other) const { return Quantity(checkedSum(m_raw, other.m_raw, false)); }
    constexpr Quantity operator-(Quantity other) const { return Quantity(checkedSum(m_raw, other.m_raw, true)); }
    constexpr Quantity& operator+=(Quantity other) { return *this = *this + other; }
    constexpr Quantity& operator-=(Quantity other) { return *this = *this - other; }
    constexpr auto operator<=>(const Quantity&) const = default;

private:
    constexpr explicit Quantity(std::int64_t raw) : m_raw(raw) {}
    static constexpr std::int64_t checkedSum(std::int64_t a, std::int64_t b, bool subtract)
    {
        std::int64_t result = 0;
        if (subtract ? __builtin_sub_overflow(a, b, &result) : __builtin_add_overflow(a, b, &result))
            throw QuantityOverflow();
        return result;
    }
    std::int64_t m_raw = 0;
};

// Numbers kept as text in the database, read and written the same way on every machine.
namespace DecimalText {
// At most 15 significant digits, never an exponent, "." as the separator ("0.3", "1250", "-0.005").
QString write(double value);
// Leading blanks skipped; "." only; stops at the first character that cannot continue the
// number (an exponent is read when digits follow it); empty or no number reads 0.
double read(const QString& text);
// A stored number as the program shows and prints it: the same characters with the decimal
// comma of every other number ("40.5" -> "40,5"); the stored text itself stays as it is.
QString withComma(const QString& stored);
}
