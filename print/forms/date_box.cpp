/*
 * Trims the box's text, then returns the parsed Date or one of two refusals, keeping an empty box
 * apart from text that Date::parse cannot read.
 */
#include "print/forms/date_box.h"

std::variant<Date, invoices::Refusal> readDateBox(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return invoices::Refusal{.text = QStringLiteral("Введите дату в формате'дд.мм.гггг'"),
                                 .title = QStringLiteral("ОТСУТСТВУЕТ ДАТА")};
    if (const std::optional<Date> date = Date::parse(trimmed))
        return *date;
    return invoices::Refusal{.text = QStringLiteral("Неверный формат даты !"),
                             .title = QStringLiteral("ОШИБКА ВВОДА ДАННЫХ")};
}
