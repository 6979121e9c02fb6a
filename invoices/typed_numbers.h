#pragma once
// Numbers typed into the boxes of a document's line dialog, read for the field they are
// stored in: nothing typed is rounded, shortened or lost without a word.

#include "invoices/refusal.h"
#include "store/money.h"
#include "store/quantity.h"

#include <QString>
#include <variant>

namespace invoices {

// A box that takes a positive number.
struct NumberBox {
    QString caption; // named in the refusals
    QString notPositive; // the dialog's own words for a text that is not a positive number
    RefusalIcon icon = RefusalIcon::Exclamation;
};

// An amount of money: at most four decimals, as the Currency field keeps.
std::variant<Money, Refusal> typedPositiveMoney(const QString& typed, const NumberBox& box);

// A quantity or mass: at most six decimals.
std::variant<Quantity, Refusal> typedPositiveQuantity(const QString& typed, const NumberBox& box);

// A counted quantity, where nothing on hand is a count too: zero or more, at most six decimals.
std::variant<Quantity, Refusal> typedCountedQuantity(const QString& typed, const NumberBox& box);

// The refusal of a number typed or pasted into `box` that is too large for it: more than its
// field keeps, or than the box has room for.
Refusal typedTooLarge(const NumberBox& box);

// The refusal of a value worked out from the boxes (a sum, a mass) that is too large to keep.
Refusal tooLargeRefusal(const QString& what, RefusalIcon icon = RefusalIcon::Exclamation);

// The refusal of a line or a posting that would take the invoice's total past the largest amount.
Refusal invoiceTotalTooLarge(RefusalIcon icon = RefusalIcon::Exclamation);

}
