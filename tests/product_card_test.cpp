#include "app/product_card.h"

#include <gtest/gtest.h>

namespace {

Money rubles(const char* text) { return *Money::parse(QString::fromUtf8(text)); }

struct Case {
    const char* what;
    StockLotFields lot;
    ProductCardTexts card;
};

}

TEST(ProductCard, UnitRules)
{
    const Case cases[] = {
        {"pieces", {7, "ЯЙЦО", "шт", "", rubles("3.5"), rubles("3.5"), "12"},
         {"ЯЙЦО", "7", "3,5", "", "", "12  (шт)", ""}},
        {"kilograms", {8, "МУКА", "кг", "", rubles("80"), rubles("80"), "15.25"},
         {"МУКА", "8", "", "80", "", "", "15.25"}},
        // 2.4 kg of 400 g jars is six jars although 2.4 / 0.4 falls just below 6 in binary.
        {"jars", {9, "ГОРОШЕК", "бан", "400", rubles("45.5"), rubles("113.75"), "2.4"},
         {"ГОРОШЕК   1/400", "9", "45,5", "113,75", "0,4", "6 (бан)", "2.4"}},
        // A part of a pack is not counted.
        {"packs", {10, "МАСЛО", "уп", "400", rubles("100"), rubles("250"), "1"},
         {"МАСЛО   1/400", "10", "100", "250", "0,4", "2 (уп)", "1"}},
        {"bottles", {11, "МАСЛО РАСТ", "бут", "1000", rubles("120"), rubles("120"), "3"},
         {"МАСЛО РАСТ   1/1000", "11", "120", "120", "1", "3 (бут)", "3"}},
        {"paper packs", {12, "ЧАЙ", "пач", "250", rubles("60"), rubles("240"), "0.75"},
         {"ЧАЙ   1/250", "12", "60", "240", "0,25", "3 (пач)", "0.75"}},
        // Any other unit is counted like a package but keeps its plain name.
        {"other unit", {13, "СОК", "пак", "700", rubles("70"), rubles("100"), "2.1"},
         {"СОК", "13", "70", "100", "0,7", "3 (пак)", "2.1"}},
        // A package without a mass cannot be counted.
        {"package without mass", {14, "ДЖЕМ", "бан", "", rubles("50"), rubles("0"), "1"},
         {"ДЖЕМ   1/", "14", "50", "0", "0", "", "1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ProductCardTexts card = ProductCardFor(c.lot);
        EXPECT_EQ(card.name, c.card.name);
        EXPECT_EQ(card.code, c.card.code);
        EXPECT_EQ(card.unitPrice, c.card.unitPrice);
        EXPECT_EQ(card.kilogramPrice, c.card.kilogramPrice);
        EXPECT_EQ(card.unitMass, c.card.unitMass);
        EXPECT_EQ(card.unitsOnHand, c.card.unitsOnHand);
        EXPECT_EQ(card.kilogramsOnHand, c.card.kilogramsOnHand);
    }
}
