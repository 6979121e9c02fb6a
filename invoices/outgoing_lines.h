#pragma once
// Lines of an outgoing invoice and the stock they draw on.
//
// A line takes its product from one stock batch: name, unit, grams of one package and unit
// price together. The stock is tested over every line of the invoice on the same batch, so
// that the invoice as a whole never asks for more than is on hand.

#include "invoices/refusal.h"
#include "invoices/stock.h"
#include "store/database.h"
#include "store/money.h"
#include "store/quantity.h"

#include <QString>
#include <variant>
#include <vector>

namespace invoices {

// A batch as the line dialog shows it: its name, unit, grams of a package and unit price.
struct IssueBatch {
    QString name;
    QString unit;
    QString grams;
    Money unitPrice;
};

struct OutgoingLine {
    qint64 id = 0;
    IssueBatch batch;
    QString quantity; // col, in the line's unit
};

// The stock after the invoice: the batch of every line and what each batch keeps.
struct IssuePlan {
    struct BatchAfter {
        qint64 id;
        Quantity onHand;
    };
    std::vector<BatchAfter> batches;
};

// The most lines an outgoing invoice holds.
inline constexpr int kMaxOutgoingLines = 30;

std::vector<OutgoingLine> readOutgoingLines(Database& db, const QString& number);

// Finds each line's batch and takes the lines off it in order; refuses a line whose quantity
// is not a positive number, whose batch is gone, or that takes more than its batch holds.
// Reads the lots of the lines' products once.
std::variant<IssuePlan, Refusal> planIssue(Database& db, const std::vector<OutgoingLine>& lines);
// The same over lots already read (in stored order).
std::variant<IssuePlan, Refusal> planIssue(const std::vector<StockLot>& lots, const std::vector<OutgoingLine>& lines);

// Checks a quantity typed in the line dialog.
Outcome checkIssueQuantity(const QString& typed);

// Adds a line (`lineId` 0) or changes the quantity of line `lineId` after testing the stock over
// the whole invoice; the line's amount is stored to kopecks (lineAmountOf). Nothing is written
// when refused.
Outcome storeOutgoingLine(
    Database& db, const QString& number, const IssueBatch& batch, const QString& typedQuantity, qint64 lineId = 0);

}
