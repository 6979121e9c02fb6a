#pragma once
// A date that a filled form takes from an editable box of its window: the
// window checks it only when its document is applied, so the print checks it
// again before its job begins, with the window's own refusals.

#include "invoices/refusal.h"
#include "store/date.h"

#include <QString>
#include <variant>

// The day the box holds (dd.mm.yyyy, blanks around it allowed), or the refusal:
// "Введите дату в формате'дд.мм.гггг'" for an empty box, "Неверный формат даты !"
// for a text that is not a day.
std::variant<Date, invoices::Refusal> readDateBox(const QString& text);
