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

// Refuses a text longer than the `size` characters of its field, naming the box by `caption`.
Outcome checkFits(const QString& caption, const QString& text, int size);

// The sum of a line: the price of one portion times the exact portions, rounded once to
// kopecks, half to even, as it is stored; refused when it does not fit a Currency field.
std::variant<Money, Refusal> lineSum(const Money& price, const Quantity& portions);

// A stored line sum as it is printed, shown and added into every total: to kopecks, half to
// even. A line stored before its sum was rounded on storing keeps its four decimals in the
// file and is rounded here the same way, so that a column always adds up to its total.
inline Money lineAmount(const Money& stored) { return stored.round2(); }

}
