#include "invoices/typed_numbers.h"

#include "store/decimal.h"

namespace invoices {
namespace {

constexpr int kMoneyPlaces = 4;
constexpr int kQuantityPlaces = 6;

Refusal inputError(const QString& text, RefusalIcon icon)
{
    return { text, QStringLiteral("ОШИБКА ВВОДА ДАННЫХ"), icon };
}

// The raw value of a positive number typed into `box`, or what to tell the user.
std::variant<std::int64_t, Refusal> readPositive(const QString& typed, const NumberBox& box, int places)
{
    const Decimal::TypedNumber number = Decimal::readTyped(typed, places);
    if (!number.fault)
        return number.raw > 0 ? std::variant<std::int64_t, Refusal>(number.raw) : inputError(box.notPositive, box.icon);
    switch (*number.fault) {
    case Decimal::TypedFault::Exponent:
        return inputError(
            QStringLiteral("В поле \"%1\" число вводится цифрами, без показателя степени !").arg(box.caption),
            box.icon);
    case Decimal::TypedFault::TooManyDecimals:
        return inputError(QStringLiteral("В поле \"%1\" допускается не более %2 знаков после запятой !")
                              .arg(box.caption, QString::number(places)),
            box.icon);
    case Decimal::TypedFault::TooLarge:
        return inputError(QStringLiteral("Число в поле \"%1\" слишком велико !").arg(box.caption), box.icon);
    case Decimal::TypedFault::NotNumber:
        break;
    }
    return inputError(box.notPositive, box.icon);
}

}

std::variant<Money, Refusal> typedPositiveMoney(const QString& typed, const NumberBox& box)
{
    auto raw = readPositive(typed, box, kMoneyPlaces);
    if (auto* refusal = std::get_if<Refusal>(&raw))
        return *refusal;
    return Money::fromRaw(std::get<std::int64_t>(raw));
}

std::variant<Quantity, Refusal> typedPositiveQuantity(const QString& typed, const NumberBox& box)
{
    auto raw = readPositive(typed, box, kQuantityPlaces);
    if (auto* refusal = std::get_if<Refusal>(&raw))
        return *refusal;
    return Quantity::fromRaw(std::get<std::int64_t>(raw));
}

Refusal tooLargeRefusal(const QString& what, RefusalIcon icon)
{
    return inputError(what, icon);
}

Refusal invoiceTotalTooLarge(RefusalIcon icon)
{
    return inputError(QStringLiteral("Сумма накладной слишком велика: она не умещается в денежном поле !"), icon);
}

}
