/*
 * Checks the texts ProductCardFor derives from a stock lot, one case per unit of measure,
 * comparing all seven fields of the card. Pieces and kilograms show no unit mass. Lots with a
 * package unit and a mass in grams get the name with a 1/grams suffix, the mass in kilograms, and
 * a count of whole packages, found by dividing the kilograms on hand by that mass. A package unit
 * without a mass leaves the count empty.
 */
#include "app/product_card.h"

#include <gtest/gtest.h>

namespace {

// Dereferences the parse result, so every literal in the cases must parse as money.
Money rubles(const char* text) { return *Money::parse(QString::fromUtf8(text)); }

// what names the case in SCOPED_TRACE, lot is the input, and card holds the expected texts.
struct Case {
    const char* what;
    invoices::StockLot lot;
    ProductCardTexts card;
};

}

TEST(ProductCard, UnitRules)
{
    const Case cases[] = {
        {"pieces", {.id = 7, .name = "ЯЙЦО", .unit = "шт", .grams = "", .unitPrice = rubles("3.5"), .kgPrice = rubles("3.5"), .onHandText = "12"},
         {"ЯЙЦО", "7", "3,5", "", "", "12  (шт)", ""}},
        {"kilograms", {.id = 8, .name = "МУКА", .unit = "кг", .grams = "", .unitPrice = rubles("80"), .kgPrice = rubles("80"), .onHandText = "15.25"},
         {"МУКА", "8", "", "80", "", "", "15,25"}},
        // 2.4 kg of 400 g jars is six jars although 2.4 / 0.4 falls just below 6 in binary.
        {"jars", {.id = 9, .name = "ГОРОШЕК", .unit = "бан", .grams = "400", .unitPrice = rubles("45.5"), .kgPrice = rubles("113.75"), .onHandText = "2.4"},
         {"ГОРОШЕК   1/400", "9", "45,5", "113,75", "0,4", "6 (бан)", "2,4"}},
        // A part of a pack is not counted.
        {"packs", {.id = 10, .name = "МАСЛО", .unit = "уп", .grams = "400", .unitPrice = rubles("100"), .kgPrice = rubles("250"), .onHandText = "1"},
         {"МАСЛО   1/400", "10", "100", "250", "0,4", "2 (уп)", "1"}},
        {"bottles", {.id = 11, .name = "МАСЛО РАСТ", .unit = "бут", .grams = "1000", .unitPrice = rubles("120"), .kgPrice = rubles("120"), .onHandText = "3"},
         {"МАСЛО РАСТ   1/1000", "11", "120", "120", "1", "3 (бут)", "3"}},
        {"paper packs", {.id = 12, .name = "ЧАЙ", .unit = "пач", .grams = "250", .unitPrice = rubles("60"), .kgPrice = rubles("240"), .onHandText = "0.75"},
         {"ЧАЙ   1/250", "12", "60", "240", "0,25", "3 (пач)", "0,75"}},
        // Any other unit is counted like a package but keeps its plain name.
        {"other unit", {.id = 13, .name = "СОК", .unit = "пак", .grams = "700", .unitPrice = rubles("70"), .kgPrice = rubles("100"), .onHandText = "2.1"},
         {"СОК", "13", "70", "100", "0,7", "3 (пак)", "2,1"}},
        // A package without a mass cannot be counted.
        {"package without mass", {.id = 14, .name = "ДЖЕМ", .unit = "бан", .grams = "", .unitPrice = rubles("50"), .kgPrice = rubles("0"), .onHandText = "1"},
         {"ДЖЕМ   1/", "14", "50", "0", "0", "", "1"}},
    };
    // SCOPED_TRACE ties each failing field to its case, so one wrong unit rule does not hide the
    // others.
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
