#include "kitchen/portions.h"

namespace kitchen {

std::variant<Quantity, Refusal> readPortions(const QString& typed, int fieldSize)
{
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return Refusal { QStringLiteral("Введите количество порций"), QStringLiteral("НЕПОЛНЫЕ ДАННЫЕ") };
    const std::optional<Quantity> portions = Quantity::parseUser(text);
    if (!portions || *portions <= Quantity())
        return Refusal { QStringLiteral("Количество порций должно быть положительным числом !"),
            QStringLiteral("ОШИБКА ВВОДА ДАННЫХ") };
    // ".5" is stored as "0.5": the stored text is what has to fit.
    if (text.size() > fieldSize || portions->toDecimalText().size() > fieldSize)
        return invoices::tooLongRefusal(QStringLiteral("Количество порций"), fieldSize);
    return *portions;
}

}
