#pragma once
// The stock batches (sklad), the invoice headers and the shift journal as the postings use them.

#include "invoices/invoice_document.h"
#include "invoices/refusal.h"
#include "store/database.h"
#include "store/date.h"
#include "store/money.h"
#include "store/quantity.h"

#include <QString>
#include <optional>

namespace invoices {

// The document kind of both invoices in movements and the shift journal.
inline const QString kInvoiceDocument = QStringLiteral("НАКЛАДНАЯ");

// The quantity on hand is kept as text of at most ten characters.
inline constexpr int kStockQuantitySize = 10;

enum class StockPriceField {
    PerKilogram, // kc: receipts find their batch by the price per kilogram
    PerUnit, // ec: issues find their batch by the price of one unit
};

// What tells one batch from another: one product in one unit and package size at one price.
struct BatchKey {
    QString name;
    StockPriceField priceField;
    Money price;
    QString unit;
    QString grams; // empty for "кг" and "шт"
};

struct Batch {
    qint64 id;
    Quantity onHand;
    QString unit;
    QString grams;
};

// The first batch of the key in stored order.
std::optional<Batch> findBatch(Database& db, const BatchKey& key);

// Sets the quantity on hand of a batch; a batch that reaches zero is removed.
void setOnHand(Database& db, qint64 batchId, const Quantity& onHand);

enum class JournalOption { Receipt, Issue };

struct JournalEntry {
    Date date;
    QString number;
    Money amount;
    JournalOption option;
};

// Books a document in the shift journal under the document's name ("НАКЛАДНАЯ" for both invoices).
void bookInJournal(Database& db, const QString& document, const JournalEntry& entry);

Refusal missingHeaderRefusal(const QString& number);
Refusal badLineQuantity(const QString& name, const QString& quantity);
Refusal stockQuantityTooLong(const QString& name, const Quantity& onHand);

}
