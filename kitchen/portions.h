#pragma once
// The number of portions of a dish, as typed in the line dialogs of menu plans and
// withdrawal sheets and as stored in their line tables.

#include "invoices/refusal.h"
#include "store/quantity.h"

#include <QString>
#include <variant>

namespace kitchen {

using invoices::Outcome;
using invoices::Refusal;

// The portions typed: a positive number with "," or "." as the separator whose stored
// DecimalText fits `fieldSize` characters; otherwise why it is refused.
std::variant<Quantity, Refusal> readPortions(const QString& typed, int fieldSize);

}
