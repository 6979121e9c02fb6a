/*
 * Turns text typed into a number box into a Money or Quantity value, or into a Refusal titled
 * "ОШИБКА ВВОДА ДАННЫХ" that carries the box's icon. All three public readers go through
 * readTypedInto. It parses with Decimal::readTyped at the places of the kind (four for money, six
 * for quantities), checks the lower bound and maps each parse fault to its message. The caller
 * then builds the value from the raw integer.
 */
#include "invoices/typed_numbers.h"

#include "store/decimal.h"

namespace invoices {
namespace {

// This is the number of places given to readTyped, and it is also the limit that the
// too-many-decimals message names.
constexpr int kMoneyPlaces = 4;
constexpr int kQuantityPlaces = 6;

Refusal inputError(const QString& text, RefusalIcon icon)
{
    return { text, QStringLiteral("ОШИБКА ВВОДА ДАННЫХ"), icon };
}

enum class Least { AboveZero, Zero };

// The raw value of a number typed into `box` that is positive (or, for a count, not
// negative), or what to tell the user.
std::variant<std::int64_t, Refusal> readTypedInto(const QString& typed, const NumberBox& box, int places,
    Least least = Least::AboveZero)
{
    const Decimal::TypedNumber number = Decimal::readTyped(typed, places);
    if (!number.fault) {
        // A count allows zero, while every other box needs a raw value above zero. For example,
        // typing 0 into a count passes with raw 0, but in a price box it gets box.notPositive.
        const bool allowed = least == Least::Zero ? number.raw >= 0 : number.raw > 0;
        return allowed ? std::variant<std::int64_t, Refusal>(number.raw) : inputError(box.notPositive, box.icon);
    }
    switch (*number.fault) {
    case Decimal::TypedFault::Exponent:
        return inputError(
            QStringLiteral("В поле \"%1\" число вводится цифрами, без показателя степени !").arg(box.caption),
            box.icon);
    case Decimal::TypedFault::TooManyDecimals:
        return inputError(QStringLiteral("В поле \"%1\" допускается не более %2 знаков после запятой !")
                              .arg(box.caption, QString::number(places)),
            box.icon);
    // The too-large message is shared with typedTooLarge, so callers that detect overflow
    // themselves show the same words.
    case Decimal::TypedFault::TooLarge:
        return typedTooLarge(box);
    // Text that is not a number falls through to the same message as a zero or negative value.
    case Decimal::TypedFault::NotNumber:
        break;
    }
    return inputError(box.notPositive, box.icon);
}

}

std::variant<Money, Refusal> typedPositiveMoney(const QString& typed, const NumberBox& box)
{
    auto raw = readTypedInto(typed, box, kMoneyPlaces);
    if (auto* refusal = std::get_if<Refusal>(&raw))
        return *refusal;
    // The raw integer is taken at kMoneyPlaces, so the scale given to readTyped and the value
    // built here must agree.
    return Money::fromRaw(std::get<std::int64_t>(raw));
}

std::variant<Quantity, Refusal> typedPositiveQuantity(const QString& typed, const NumberBox& box)
{
    auto raw = readTypedInto(typed, box, kQuantityPlaces);
    if (auto* refusal = std::get_if<Refusal>(&raw))
        return *refusal;
    return Quantity::fromRaw(std::get<std::int64_t>(raw));
}

std::variant<Quantity, Refusal> typedCountedQuantity(const QString& typed, const NumberBox& box)
{
    // Least::Zero is the only difference from typedPositiveQuantity: it lets a counted quantity be
    // zero.
    auto raw = readTypedInto(typed, box, kQuantityPlaces, Least::Zero);
    if (auto* refusal = std::get_if<Refusal>(&raw))
        return *refusal;
    return Quantity::fromRaw(std::get<std::int64_t>(raw));
}

Refusal typedTooLarge(const NumberBox& box)
{
    return inputError(QStringLiteral("Число в поле \"%1\" слишком велико !").arg(box.caption), box.icon);
}

// Only attaches the input-error title to the caller's own text.
Refusal tooLargeRefusal(const QString& what, RefusalIcon icon)
{
    return inputError(what, icon);
}

Refusal invoiceTotalTooLarge(RefusalIcon icon)
{
    // Called with the caller's icon, since no NumberBox stands behind an invoice total.
    return inputError(QStringLiteral("Сумма накладной слишком велика: она не умещается в денежном поле !"), icon);
}

}
