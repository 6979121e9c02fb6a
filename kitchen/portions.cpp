/*
 * Turns typed portions into a Quantity or a refusal, and prices a dish line by multiplying a Money
 * price by that Quantity.
 */
#include "kitchen/portions.h"

#include "invoices/typed_numbers.h"

namespace kitchen {

std::variant<Quantity, Refusal> readPortions(const QString& typed, int fieldSize)
{
    const QString text = typed.trimmed();
    // Empty or all-blank input gets its own missing-data refusal before any number parsing.
    if (text.isEmpty())
        return Refusal { QStringLiteral("Введите количество порций"), QStringLiteral("НЕПОЛНЫЕ ДАННЫЕ") };
    const QString caption = QStringLiteral("Количество порций");
    auto portions = invoices::typedPositiveQuantity(
        text, { caption, QStringLiteral("Количество порций должно быть положительным числом !") });
    if (auto* refusal = std::get_if<Refusal>(&portions))
        return *refusal;
    // The stored text is what has to fit: ",5" is kept as "0.5", "2,50" as "2.5".
    if (std::get<Quantity>(portions).toDecimalText().size() > fieldSize)
        return invoices::tooLongRefusal(caption, fieldSize);
    return portions;
}

Outcome checkFits(const QString& caption, const QString& text, int size)
{
    // QString::size counts UTF-16 code units.
    if (text.size() > size)
        return invoices::tooLongRefusal(caption, size);
    return std::nullopt;
}

std::variant<Money, Refusal> lineSum(const Money& price, const Quantity& portions)
{
    try {
        // Only MoneyOverflow becomes a refusal. The sum is rounded to two decimals half to even: a
        // price of 0.25 for 0.5 portions gives 0.125, which is stored as 0.12.
        return price.times(portions, 2, Rounding::HalfToEven);
    } catch (const MoneyOverflow&) {
        return invoices::tooLargeRefusal(
            QStringLiteral("Сумма строки слишком велика: она не умещается в денежном поле !"));
    }
}

}
