#include "app/product_card.h"

#include "store/quantity.h"

#include <QStringList>
#include <cmath>

namespace {

bool isPackagedUnit(const QString& unit)
{
    static const QStringList packaged = {QStringLiteral("бан"), QStringLiteral("уп"), QStringLiteral("бут"),
                                         QStringLiteral("пач")};
    return packaged.contains(unit);
}

// Numbers on the card read with the decimal comma of the Russian locale.
QString withComma(const QString& text)
{
    return QString(text).replace(QLatin1Char('.'), QLatin1Char(','));
}

}

ProductCardTexts ProductCardFor(const StockLotFields& lot)
{
    const QString& unit = lot.ei;
    const bool pieces = unit == QStringLiteral("шт");
    const bool kilograms = unit == QStringLiteral("кг");

    ProductCardTexts card;
    card.name = isPackagedUnit(unit) ? lot.name + QStringLiteral("   1/") + lot.em : lot.name;
    card.code = QString::number(lot.id);
    if (!kilograms)
        card.unitPrice = lot.ec.plainText();
    if (!pieces)
        card.kilogramPrice = lot.kc.plainText();
    if (pieces) {
        card.unitsOnHand = lot.kk + QStringLiteral("  (") + unit + QLatin1Char(')');
        return card;
    }
    card.kilogramsOnHand = lot.kk;
    if (kilograms)
        return card;

    const double unitMass = DecimalText::read(lot.em) * 0.001;
    card.unitMass = withComma(DecimalText::write(unitMass));
    // Whole packages only; the small addition lets a stock that is a whole
    // number of packages in decimal count as that number despite binary
    // rounding (2.4 kg of 400 g jars is 6 jars, not 5). A package without a
    // mass cannot be counted.
    if (unitMass != 0.0) {
        const double count = std::trunc(DecimalText::read(lot.kk) / unitMass + 0.0001);
        card.unitsOnHand = withComma(DecimalText::write(count)) + QStringLiteral(" (") + unit + QLatin1Char(')');
    }
    return card;
}
