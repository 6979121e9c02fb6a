/*
 * Pins down the fixed-point value types and text helpers used by the store: Money with four
 * decimals in its raw integer, Quantity with six, Date, and DecimalText for dot-decimal storage
 * text. Each test lists inputs with the exact raw value or text expected. The cases cover the
 * rounding rules (half to even for stored values, round2 and round0; half away from zero for
 * format00), user text with a comma or a dot, exact multiplication and division, and independence
 * from the C locale.
 */
#include "store/date.h"
#include "store/money.h"
#include "store/quantity.h"

#include <gtest/gtest.h>
#include <clocale>
#include <string>

namespace {

// Dereferences the parse result, so it is used only with texts that parse.
Money rub(const char* text) { return *Money::parse(QString::fromUtf8(text)); }

TEST(Money, FromDoubleRoundsHalfToEvenAtFourDecimals)
{
    // The value is scaled in binary floating point, then ties go to the even neighbour.
    EXPECT_EQ(Money::fromDouble(0.00125).raw(), 12);
    // 0.00135 scales to 13.5, and the tie goes to the even 14.
    EXPECT_EQ(Money::fromDouble(0.00135).raw(), 14);
    EXPECT_EQ(Money::fromDouble(2.00005).raw(), 20000);
    EXPECT_EQ(Money::fromDouble(1.23455).raw(), 12346);
    EXPECT_EQ(Money::fromDouble(0.00015).raw(), 1);  // 1.4999999999999998 after scaling
    EXPECT_EQ(Money::fromDouble(-2.5).raw(), -25000);
    EXPECT_EQ(Money::fromDouble(0.1 + 0.2).raw(), 3000);
    // A value this large cannot fit the raw integer, so it throws instead of wrapping.
    EXPECT_THROW(Money::fromDouble(1e300), std::out_of_range);
}

TEST(Money, Parse)
{
    struct Case { const char* text; std::optional<std::int64_t> raw; };
    // Parsing is decimal-exact, unlike fromDouble. "0,00015" is 1.5 raw units and rounds to even
    // 2, while "0,00005" is 0.5 and rounds to 0. Spaces are trimmed only at the ends, and any
    // other leftover text, such as a unit, makes the parse fail.
    const Case cases[] = {
        {"12,5", 125000}, {"12.5", 125000}, {" 7 ", 70000}, {"-0,01", -100}, {"0,00005", 0},
        {"0,00015", 2}, {"1,23456", 12346}, {",5", 5000}, {"", std::nullopt}, {"abc", std::nullopt},
        {"1,2,3", std::nullopt}, {"12 руб", std::nullopt}, {"-", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto money = Money::parse(QString::fromUtf8(c.text));
        ASSERT_EQ(money.has_value(), c.raw.has_value()) << c.text;
        if (money) {
            EXPECT_EQ(money->raw(), *c.raw) << c.text;
        }
    }
}

TEST(Money, Format00RoundsHalfAwayFromZeroWithComma)
{
    struct Case { const char* value; const char* text; };
    // Ties go away from zero: "0,025" gives 0,03 here but 0,02 under round2. A result of zero
    // shows no minus sign, as with -0,004.
    const Case cases[] = {
        {"0", "0,00"}, {"12,5", "12,50"}, {"0,005", "0,01"}, {"0,015", "0,02"}, {"0,025", "0,03"},
        {"-0,005", "-0,01"}, {"-0,004", "0,00"}, {"1234567,8949", "1234567,89"}, {"7", "7,00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rub(c.value).format00(), QString::fromUtf8(c.text)) << c.value;
}

TEST(Money, Round2IsHalfToEven)
{
    // 0,005 is a tie between 0 and 0,01 and goes to the even 0. 0,0251 lies above the tie, so it
    // rounds up.
    EXPECT_EQ(rub("0,005").round2(), rub("0"));
    EXPECT_EQ(rub("0,015").round2(), rub("0,02"));
    EXPECT_EQ(rub("0,025").round2(), rub("0,02"));
    EXPECT_EQ(rub("0,0251").round2(), rub("0,03"));
    EXPECT_EQ(rub("-0,015").round2(), rub("-0,02"));
    EXPECT_EQ(rub("2,5").round0(), rub("2"));
    EXPECT_EQ(rub("3,5").round0(), rub("4"));
}

TEST(Money, PlainTextIsShortest)
{
    // Trailing zeros are dropped, and so is the comma when the amount is whole.
    EXPECT_EQ(rub("12,50").plainText(), u"12,5");
    EXPECT_EQ(rub("7").plainText(), u"7");
    EXPECT_EQ(rub("0,0125").plainText(), u"0,0125");
    EXPECT_EQ(rub("-0,5").plainText(), u"-0,5");
    EXPECT_EQ(Money().plainText(), u"0");
}

TEST(Money, PriceTextShowsKopecksAndTheirPartsWhenThereAreAny)
{
    // Two decimals are shown unless the third or fourth is nonzero; then all four are shown, as
    // with 12,125 giving 12,1250.
    struct Case { const char* amount; const char* text; } cases[] = {
        { "1235679", "1235679,00" }, { "1246790,1", "1246790,10" }, { "12,125", "12,1250" },
        { "9999,1234", "9999,1234" }, { "0", "0,00" }, { "-62,5", "-62,50" }, { "0,0001", "0,0001" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(rub(c.amount).priceText(), QString::fromUtf8(c.text)) << c.amount;
}

TEST(DecimalText, StoredNumbersShowWithTheDecimalComma)
{
    // withComma only swaps the dot for a comma and leaves the digits as stored.
    EXPECT_EQ(DecimalText::withComma("40.5"), u"40,5");
    EXPECT_EQ(DecimalText::withComma("1250"), u"1250");
    EXPECT_EQ(DecimalText::withComma("-0.005"), u"-0,005");
}

TEST(Money, TimesQuantityIsExact)
{
    // 0.1 kg at 0.35 a kilogram: 0.035 exactly, no binary drift.
    EXPECT_EQ(rub("0,35").times(Quantity::fromDecimalText("0.1")), rub("0,035"));
    // 3 x 33.3333 = 99.9999; half-even at the fourth decimal.
    EXPECT_EQ(rub("33,3333").times(Quantity::fromInt(3)), rub("99,9999"));
    // 0,0001 times 0,5 is half a raw unit, and the tie goes to the even 0. 0,0003 times 0,5 is 1.5
    // units, which gives 2.
    EXPECT_EQ(rub("0,0001").times(Quantity::fromDecimalText("0.5")), rub("0"));
    EXPECT_EQ(rub("0,0003").times(Quantity::fromDecimalText("0.5")), rub("0,0002"));
    Money sum;
    for (int i = 0; i < 10; ++i)
        sum += rub("0,1");
    EXPECT_EQ(sum, rub("1"));
}

TEST(DecimalText, Writer)
{
    struct Case { double value; const char* text; };
    // At most fifteen significant digits are written, and never in exponent form. 1/3 becomes
    // fifteen threes, and 1e20 is written out in full.
    const Case cases[] = {
        {0.1 + 0.2, "0.3"}, {12.5, "12.5"}, {1250, "1250"}, {-0.005, "-0.005"}, {0, "0"},
        {1e20, "100000000000000000000"}, {1.5e-7, "0.00000015"}, {1.0 / 3, "0.333333333333333"},
        {123456789012345678.0, "123456789012346000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecimalText::write(c.value), QString::fromLatin1(c.text)) << c.text;
}

TEST(DecimalText, Reader)
{
    struct Case { const char* text; double value; };
    const Case cases[] = {
        {"12.5", 12.5}, {"  3.25kg", 3.25}, {"1,5", 1}, {"", 0}, {"abc", 0}, {"-2.5", -2.5}, {".5", 0.5},
        {"1e3", 1000}, {"2e", 2}, {"1.2.3", 1.2}, {"\t7", 7}, {"- 3", 0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(DecimalText::read(QString::fromUtf8(c.text)), c.value) << c.text;
}

TEST(Quantity, ReadsAndWritesDecimalTextExactly)
{
    EXPECT_EQ(Quantity::fromDecimalText(" 0.1").raw(), 100000);
    // Reading stops at the comma, so "1,5" gives exactly 1.
    EXPECT_EQ(Quantity::fromDecimalText("1,5").raw(), Quantity::fromInt(1).raw());
    EXPECT_EQ(Quantity::fromDecimalText("x").raw(), 0);
    // Half of a raw unit rounds to the even 0. 1.5 units, in the next line, round to 2.
    EXPECT_EQ(Quantity::fromDecimalText("0.0000005").raw(), 0);   // half to even
    EXPECT_EQ(Quantity::fromDecimalText("0.0000015").raw(), 2);
    EXPECT_EQ(Quantity::fromDouble(0.1 + 0.2).toDecimalText(), u"0.3");
    EXPECT_EQ(Quantity::fromDecimalText("2.500").toDecimalText(), u"2.5");
    EXPECT_EQ(Quantity::fromDecimalText("2.500").displayText(), u"2,5");
    EXPECT_EQ(Quantity::fromDecimalText("-0.75").toDecimalText(), u"-0.75");
}

TEST(Quantity, ParseUserTakesCommaAndWantsWholeText)
{
    // Unlike fromDecimalText, parseUser takes a comma and requires the whole trimmed text to be a
    // plain number, with no unit and no exponent.
    EXPECT_EQ(Quantity::parseUser("1,25")->raw(), 1250000);
    EXPECT_EQ(Quantity::parseUser(" 3.5 ")->raw(), 3500000);
    EXPECT_FALSE(Quantity::parseUser("1,2кг"));
    EXPECT_FALSE(Quantity::parseUser(""));
    EXPECT_FALSE(Quantity::parseUser("1e3"));
}

TEST(Quantity, Arithmetic)
{
    const Quantity third = Quantity::fromInt(1).dividedBy(Quantity::fromInt(3));
    EXPECT_EQ(third.toDecimalText(), u"0.333333");
    // Results round to six decimals: 2/3 gives 0.666667.
    EXPECT_EQ(Quantity::fromInt(2).dividedBy(Quantity::fromInt(3)).toDecimalText(), u"0.666667");
    EXPECT_EQ(Quantity::fromDecimalText("0.4").times(Quantity::fromDecimalText("0.25")).toDecimalText(), u"0.1");
    EXPECT_EQ(Quantity::fromInt(1).dividedBy(Quantity::fromInt(-4)).toDecimalText(), u"-0.25");
    // Dividing by a zero quantity throws domain_error rather than returning a value.
    EXPECT_THROW(Quantity::fromInt(1).dividedBy(Quantity()), std::domain_error);
}

TEST(Money, DividedByQuantity)
{
    // 112,30 / 0,38 = 295,526315..., which rounds to four decimals as 295,5263.
    EXPECT_EQ(rub("112,30").dividedBy(Quantity::fromDecimalText("0.38")), rub("295,5263"));
    EXPECT_EQ(rub("1").dividedBy(Quantity::fromInt(3)), rub("0,3333"));
    EXPECT_EQ(rub("0,0001").dividedBy(Quantity::fromInt(2)), rub("0"));
    EXPECT_EQ(rub("0,0003").dividedBy(Quantity::fromInt(2)), rub("0,0002"));
    EXPECT_THROW(rub("1").dividedBy(Quantity()), std::domain_error);
}

TEST(DecimalText, SameUnderAnyLocale)
{
    // The desktop session may run under a Russian locale with a decimal comma.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    for (const char* name : {"ru_RU.UTF-8", "de_DE.UTF-8", "C"}) {
        // Locales that are not installed are skipped, so only those available on the machine are
        // checked.
        if (!std::setlocale(LC_ALL, name))
            continue;
        EXPECT_EQ(DecimalText::write(1.25), u"1.25") << name;
        EXPECT_DOUBLE_EQ(DecimalText::read(QStringLiteral("1.25")), 1.25) << name;
        EXPECT_EQ(Money::fromDouble(1.25).format00(), u"1,25") << name;
        EXPECT_EQ(Quantity::fromDouble(1.25).toDecimalText(), u"1.25") << name;
    }
    std::setlocale(LC_ALL, saved.c_str());
}

TEST(Date, ParseTextAndOrder)
{
    // Dates parse only as day.month.year with dots. Single-digit parts are accepted, and an
    // impossible day such as 31 February is rejected.
    const auto date = Date::parse("05.03.2026");
    ASSERT_TRUE(date);
    EXPECT_EQ(date->text(), u"05.03.2026");
    EXPECT_EQ(date->isoText(), u"2026-03-05");
    EXPECT_EQ(Date::parse("5.3.2026")->text(), u"05.03.2026");
    EXPECT_FALSE(Date::parse("31.02.2026"));
    EXPECT_FALSE(Date::parse("2026-03-05"));
    EXPECT_FALSE(Date::parse(""));
    EXPECT_LT(Date::fromYmd(2025, 12, 31), Date::fromYmd(2026, 1, 1));
    EXPECT_EQ(Date::fromIsoText("2026-03-05"), *date);
    // A default Date is invalid and displays as empty text.
    EXPECT_FALSE(Date().isValid());
    EXPECT_EQ(Date().text(), QString());
}

}
