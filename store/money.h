#pragma once
// Money as the storeroom keeps it: a fixed-point amount in ten-thousandths of a
// ruble (the range and rounding of a Currency field). Never a floating-point number
// on its way to or from the database.

#include <QString>
#include <compare>
#include <cstdint>
#include <optional>

class Quantity;

class Money {
public:
    constexpr Money() = default;
    static constexpr Money fromRaw(std::int64_t tenThousandths) { return Money(tenThousandths); }
    constexpr std::int64_t raw() const { return m_raw; }

    // Rounds half to even at four decimals; throws std::out_of_range beyond the Currency range.
    static Money fromDouble(double value);
    // Whole rubles.
    static constexpr Money fromRubles(std::int64_t rubles) { return Money(rubles * 10000); }
    // Typed text: optional sign, digits, "," or "." as the separator; more than four
    // decimals round half to even. Blanks around the number are ignored. Nullopt when
    // the text is not a number.
    static std::optional<Money> parse(const QString& text);

    double toDouble() const { return static_cast<double>(m_raw) / 10000.0; }
    bool isZero() const { return m_raw == 0; }

    // Rounded to kopecks, half to even (the rounding of Round(x, 2)).
    Money round2() const;
    // Rounded to whole rubles, half to even.
    Money round0() const;
    // Two decimals, rounded half away from zero, decimal comma: "12,50", "0,00", "-3,10".
    QString format00() const;
    // Shortest form with up to four decimals and a decimal comma: "12,5", "7", "0,0125".
    QString plainText() const;

    // Amount times a quantity, exact, rounded half to even at four decimals.
    Money times(const Quantity& quantity) const;
    // Amount divided by a quantity (a price per unit), exact, rounded half to even at four
    // decimals; dividing by zero throws std::domain_error.
    Money dividedBy(const Quantity& quantity) const;

    constexpr Money operator-() const { return Money(-m_raw); }
    constexpr Money operator+(Money other) const { return Money(m_raw + other.m_raw); }
    constexpr Money operator-(Money other) const { return Money(m_raw - other.m_raw); }
    constexpr Money& operator+=(Money other) { m_raw += other.m_raw; return *this; }
    constexpr Money& operator-=(Money other) { m_raw -= other.m_raw; return *this; }
    constexpr auto operator<=>(const Money&) const = default;

private:
    constexpr explicit Money(std::int64_t raw) : m_raw(raw) {}
    std::int64_t m_raw = 0;
};
