// The costing of a dish: line sums, cost, sale price, markup sum and their texts, from the
// storeroom's prices, in integers.

#include "invoice_testing.h"

#include "kitchen/costing.h"

#include <gtest/gtest.h>

using namespace kitchen;
using namespace invoice_testing;

namespace {

Money money(const char* text) { return *Money::parse(QString::fromUtf8(text)); }

struct LineCase {
    const char* price;
    const char* norm;
    const char* unit;
    const char* sum;  // as the card shows it
};

class LineSums : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineSums, PriceTimesNormRoundedOnceAtFourDecimals)
{
    const LineCase& c = GetParam();
    EXPECT_EQ(lineSum(money(c.price), normOf(QString::fromUtf8(c.norm)), QString::fromUtf8(c.unit)).plainText(),
        QString::fromUtf8(c.sum));
}

INSTANTIATE_TEST_SUITE_P(Lines, LineSums,
    ::testing::Values(LineCase { "45,50", "150", "кг", "6,825" },
        // 0.75025 exactly: half to even keeps 0,7502 where a double product gives 0,7503.
        LineCase { "30,01", "25", "кг", "0,7502" }, LineCase { "30,03", "25", "кг", "0,7508" },
        LineCase { "15", "2", "шт", "30" }, LineCase { "15", "0.5", "шт", "7,5" },
        LineCase { "120", "12.5", "бан", "1,5" },
        // A norm typed with a comma before the line dialog stored a point.
        LineCase { "45,50", "150,0", "кг", "6,825" }, LineCase { "45,50", "abc", "кг", "0" }));

struct PriceCase {
    const char* cost;
    const char* markup;
    bool rubles;
    const char* costText;
    const char* salePrice;
    const char* markupSum;
};

class SalePrices : public ::testing::TestWithParam<PriceCase> {};

TEST_P(SalePrices, CostTimesMarkupRoundedOnce)
{
    const PriceCase& c = GetParam();
    const auto markup = Markup::parse(QString::fromUtf8(c.markup));
    ASSERT_TRUE(markup);
    const CostingTexts texts = costCard(money(c.cost), *markup, c.rubles).texts();
    EXPECT_EQ(texts.cost, QString::fromUtf8(c.costText));
    EXPECT_EQ(texts.salePrice, QString::fromUtf8(c.salePrice));
    EXPECT_EQ(texts.markupSum, QString::fromUtf8(c.markupSum));
}

INSTANTIATE_TEST_SUITE_P(Cards, SalePrices,
    ::testing::Values(PriceCase { "6,825", "50", false, "6,825", "10,24", "3,415" },
        PriceCase { "6,825", "50", true, "6,825", "10,00", "3,175" },
        // 0.125 to kopecks, half to even.
        PriceCase { "0,1", "25", false, "0,1", "0,12", "0,02" },
        // A decimal comma in the markup counts: 12,5 %, not 12 %.
        PriceCase { "10", "12,5", false, "10", "11,25", "1,25" },
        PriceCase { "10", "12.5", false, "10", "11,25", "1,25" },
        // 1.314950 rounded once is 1,31; rounded at four decimals first (1.3150) it would be 1,32.
        PriceCase { "1,0115", "30", false, "1,0115", "1,31", "0,2985" },
        PriceCase { "10,125", "0", false, "10,125", "10,12", "-0,005" },
        PriceCase { "10,125", "0", true, "10,125", "10,00", "-0,125" },
        // Whole rubles half to even.
        PriceCase { "10,5", "0", true, "10,5", "10,00", "-0,5" }, PriceCase { "11,5", "0", true, "11,5", "12,00", "0,5" },
        PriceCase { "0", "50", false, "0", "0,00", "0" }));

TEST(Markups, NumbersOfAtMostFiveCharactersAtLeastZero)
{
    for (const char* bad : { "", "  ", "abc", "-1", "+5", "12,5%", "123456", "1,2,3", "12 5", "1e2", "1 00" })
        EXPECT_FALSE(Markup::parse(QString::fromUtf8(bad))) << bad;
    for (const char* good : { "0", "15", "15.0", "12,5", "100,5", ",5", " 15 " })
        EXPECT_TRUE(Markup::parse(QString::fromUtf8(good))) << good;
    EXPECT_EQ(Markup::parse(QStringLiteral(" 15 "))->text(), QStringLiteral("15"));
    EXPECT_TRUE(Markup::parse(QStringLiteral("15"))->sameValue(*Markup::parse(QStringLiteral("15.0"))));
    // Digit groups may be parted by a blank, as in every box that takes a number.
    EXPECT_TRUE(Markup::parse(QStringLiteral("1 000"))->sameValue(*Markup::parse(QStringLiteral("1000"))));
    EXPECT_TRUE(Markup::parse(QStringLiteral("12,5"))->sameValue(*Markup::parse(QStringLiteral("12.50"))));
    EXPECT_FALSE(Markup::parse(QStringLiteral("12,5"))->sameValue(*Markup::parse(QStringLiteral("12"))));
    EXPECT_EQ(Markup::refusal().text, QStringLiteral("Введите размер наценки или 0"));
}

TEST(CostingChange, ExactToTheTenThousandth)
{
    const Costing now = costCard(money("6,825"), *Markup::parse(QStringLiteral("50")), false);
    EXPECT_FALSE(costingChanged(now, money("6,825"), money("10,24")));
    EXPECT_TRUE(costingChanged(now, money("6,82"), money("10,24")));
    EXPECT_TRUE(costingChanged(now, money("6,825"), money("10,23")));
}

class StockPricesTest : public ::testing::Test {
protected:
    Database db = freshMainDatabase();
};

TEST_F(StockPricesTest, DearestLotOfTheLinesOwnKind)
{
    addBatch(db, QStringLiteral("ГОВЯДИНА"), QStringLiteral("кг"), {}, QStringLiteral("40"), QStringLiteral("40"),
        QStringLiteral("3"));
    addBatch(db, QStringLiteral("ГОВЯДИНА"), QStringLiteral("кг"), {}, QStringLiteral("45,5"),
        QStringLiteral("45,5"), QStringLiteral("0.2"));
    addBatch(db, QStringLiteral("ГОВЯДИНА"), QStringLiteral("шт"), {}, QStringLiteral("60"), QStringLiteral("60"),
        QStringLiteral("1"));
    addBatch(db, QStringLiteral("ЯЙЦО"), QStringLiteral("шт"), {}, QStringLiteral("15"), QStringLiteral("15"),
        QStringLiteral("30"));
    addBatch(db, QStringLiteral("ГОРОШЕК"), QStringLiteral("бан"), QStringLiteral("400"), QStringLiteral("80"),
        QStringLiteral("200"), QStringLiteral("2"));

    const StockPrices prices = StockPrices::read(db);
    struct Case {
        const char* name;
        const char* unit;
        std::optional<Money> price;
    };
    const Case cases[] = {
        { "ГОВЯДИНА", "кг", money("45,5") },  // the dearer weighed lot, whatever it holds
        { "ГОВЯДИНА", "шт", money("60") },
        { "ЯЙЦО", "шт", money("15") },
        { "ЯЙЦО", "кг", std::nullopt },  // only pieces: no price per kilogram
        { "ГОРОШЕК", "бан", money("200") },
        { "ГОРОШЕК", "кг", money("200") },
        { "СОЛЬ", "кг", std::nullopt },
    };
    for (const Case& c : cases) {
        const QString name = QString::fromUtf8(c.name);
        const QString unit = QString::fromUtf8(c.unit);
        EXPECT_EQ(prices.HighestStockPrice(name, unit), c.price) << c.name << " " << c.unit;
        EXPECT_EQ(HighestStockPrice(db, name, unit), c.price) << c.name << " " << c.unit;
    }
    // 150 g of a line in "кг" is priced per kilogram, not by the dearer piece lot.
    EXPECT_EQ(lineSum(*prices.HighestStockPrice(QStringLiteral("ГОВЯДИНА"), QStringLiteral("кг")),
                  normOf(QStringLiteral("150")), QStringLiteral("кг"))
                  .plainText(),
        QStringLiteral("6,825"));
}

}
