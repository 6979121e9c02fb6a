#include "app/product_card.h"

#include "invoices/units.h"
#include "store/quantity.h"

ProductCardTexts ProductCardFor(const invoices::StockLot& lot)
{
    const QString& unit = lot.unit;
    const bool pieces = unit == QStringLiteral("шт");
    const bool kilograms = unit == QStringLiteral("кг");

    ProductCardTexts card;
    card.name = invoices::isPackagedOnCard(unit) ? lot.name + QStringLiteral("   1/") + lot.grams : lot.name;
    card.code = QString::number(lot.id);
    if (!kilograms)
        card.unitPrice = lot.unitPrice.plainText();
    if (!pieces)
        card.kilogramPrice = lot.kgPrice.plainText();
    if (pieces) {
        card.unitsOnHand = DecimalText::withComma(lot.onHandText) + QStringLiteral("  (") + unit + QLatin1Char(')');
        return card;
    }
    card.kilogramsOnHand = DecimalText::withComma(lot.onHandText);
    if (kilograms)
        return card;

    // Any other unit is counted in its packages, whole packages only: a stock that falls short
    // of a whole number by at most 0.0001 package counts as that number. A package without a
    // mass cannot be counted.
    const Quantity unitMass = Quantity::fromDecimalText(lot.grams).dividedBy(Quantity::fromInt(1000));
    card.unitMass = DecimalText::withComma(unitMass.toDecimalText());
    if (!unitMass.isZero()) {
        try {
            const invoices::PackSplit split = invoices::splitPackaged(lot.onHand(), unitMass);
            card.unitsOnHand = QString::number(split.wholeUnits) + QStringLiteral(" (") + unit + QLatin1Char(')');
        } catch (const std::overflow_error&) {
        }
    }
    return card;
}
