#pragma once
// Money as the storeroom keeps it: a fixed-point amount in ten-thousandths of a
// ruble (the range and rounding of a Currency field). Never a floating-point number
// on its way to or from the database.

#include "store/rounding.h"

#include <QString>
#include <compare>
#include <cstdint>
#include <optional>
#include <stdexcept>

class Quantity;

// An amount beyond the Currency range: a sum, product or quotient that does not fit is an
// error, never a wrapped number.
class MoneyOverflow : public std::out_of_range {
public:
    MoneyOverflow() : std::out_of_range("Переполнение денежной суммы") {}
};

class Money {
public:
    constexpr Money() = default;
    static constexpr Money fromRaw(std::int64_t tenThousandths) { return Money(tenThousandths); }
    constexpr std::int64_t raw() const { return m_raw; }

    // Rounds half to even at four decimals; throws MoneyOverflow beyond the Currency range.
    static Money fromDouble(double value);
    // Whole rubles.
    static constexpr Money fromRubles(std::int64_t rubles) { return Money(rubles * 10000); }
    // Typed text: optional sign, digits, "," or "." as the separator; more than four
    // decimals round half to even. Blanks around the number are ignored. Nullopt when
    // the text is not a number.
    static std::optional<Money> parse(const QString& text);

    double toDouble() const { return static_cast<double>(m_raw) / 10000.0; }
    bool isZero() const { return m_raw == 0; }

    // Rounded to `places` decimals (0 to 4) in the mode named; MoneyOverflow when the rounded
    // amount leaves the Currency range.
    Money rounded(int places, Rounding mode) const;
    // Shorthands: to kopecks and to whole rubles, half to even (the rounding of Round(x, 2)).
    Money round2() const { return rounded(2, Rounding::HalfToEven); }
    Money round0() const { return rounded(0, Rounding::HalfToEven); }
    // Exactly `places` decimals (0 to 4), decimal comma: "12,50", "0,00", "-3,10". Formatting never
    // rounds: an amount with more decimals than `places` throws std::logic_error.
    QString fixedText(int places) const;
    // The "0.00" format: rounded to kopecks half away from zero, then two decimals.
    QString format00() const { return rounded(2, Rounding::HalfAwayFromZero).fixedText(2); }
    // A price printed among amounts: two decimals, four when it has parts of a kopeck ("12,50",
    // "9999,1234", "12,1250"). Never rounds.
    QString priceText() const { return fixedText(pricePlaces()); }
    // The decimals priceText() writes.
    int pricePlaces() const { return m_raw % 100 == 0 ? 2 : 4; }
    // Shortest form with up to four decimals and a decimal comma: "12,5", "7", "0,0125".
    QString plainText() const;

    // Amount times a quantity, exact, rounded half to even at four decimals (the amount's own
    // places); MoneyOverflow when the product does not fit.
    Money times(const Quantity& quantity) const { return times(quantity, 4, Rounding::HalfToEven); }
    // Amount times a quantity, exact, rounded once to `places` decimals (0 to 4) in the mode named.
    Money times(const Quantity& quantity, int places, Rounding mode) const;
    // Amount divided by a quantity (a price per unit), exact, rounded half to even at four
    // decimals; dividing by zero throws std::domain_error.
    Money dividedBy(const Quantity& quantity) const;

    // Sums and differences are checked like products: MoneyOverflow when they do not fit.
    constexpr Money operator-() const { return Money(checkedSum(0, m_raw, true)); }
    constexpr Money operator+(Money other) const { return Money(checkedSum(m_raw, other.m_raw, false)); }
    constexpr Money operator-(Money other) const { return Money(checkedSum(m_raw, other.m_raw, true)); }
    constexpr Money& operator+=(Money other) { return *this = *this + other; }
    constexpr Money& operator-=(Money other) { return *this = *this - other; }
    constexpr auto operator<=>(const Money&) const = default;

private:
    constexpr explicit Money(std::int64_t raw) : m_raw(raw) {}
    static constexpr std::int64_t checkedSum(std::int64_t a, std::int64_t b, bool subtract)
    {
        std::int64_t result = 0;
        if (subtract ? __builtin_sub_overflow(a, b, &result) : __builtin_add_overflow(a, b, &result))
            throw MoneyOverflow();
        return result;
    }
    std::int64_t m_raw = 0;
};
