#pragma once
// The two storeroom invoices as document kinds: where their headers live, how their
// numbers begin, the tables of their lines, and the total of their lines.

#include "store/database.h"
#include "store/documents.h"
#include "store/money.h"
#include "store/quantity.h"

#include <QString>
#include <optional>

namespace invoices {

// Incoming invoices: headers in pnakl, numbers "ПН" + five digits.
const DocumentKind& incomingInvoice();
// Outgoing invoices: headers in rnakl, numbers "РН" + five digits.
const DocumentKind& outgoingInvoice();

// Characters of the line fields that the line dialogs take as typed numbers: the quantity received
// (kol) and issued (col), and the grams of one package (em), which a stock lot keeps in as many.
inline constexpr int kReceivedQuantitySize = 10;
inline constexpr int kIssuedQuantitySize = 12;
inline constexpr int kPackageGramsSize = 10;

// The amount of an invoice line as it is stored: its price times its quantity, rounded once to
// kopecks, half to even. MoneyOverflow when it does not fit a Currency field.
Money lineAmountOf(const Money& price, const Quantity& quantity);

// Total of the document: the sum of its line amounts as its kind counts them (documentLineAmount for
// the invoices), the figure its window shows, its header and the journal book and its printout
// spells out; none while it has no line.
std::optional<Money> linesTotal(Database& db, const DocumentKind& kind, const QString& number);

// True for an invoice begun and neither posted nor cancelled: its header has no total yet. An
// invoice a run left so when it ended abruptly is such an invoice; its lines never reached the stock.
bool isUnposted(Database& db, const DocumentKind& kind, const QString& number);

}
