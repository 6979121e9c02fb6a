#pragma once
// What the line dialogs of menu plans and withdrawal sheets accept: the number of portions of
// a dish, as typed and as stored in their line tables, and texts that must fit their fields.

#include "invoices/refusal.h"
#include "store/money.h"
#include "store/quantity.h"

#include <QString>
#include <variant>

namespace kitchen {

using invoices::Outcome;
using invoices::Refusal;

// The portions typed: a positive number with "," or "." as the separator, at most six
// decimals, whose stored DecimalText fits `fieldSize` characters; otherwise why it is refused.
std::variant<Quantity, Refusal> readPortions(const QString& typed, int fieldSize);

// The sum of a line: the price of one portion times the exact portions, rounded once to
// kopecks, half to even, as it is stored; refused when it does not fit a Currency field.
std::variant<Money, Refusal> lineSum(const Money& price, const Quantity& portions);


}
