#pragma once
// The stock batches (sklad), the invoice headers and the shift journal as the postings use them.

#include "invoices/invoice_document.h"
#include "invoices/refusal.h"
#include "store/database.h"
#include "store/date.h"
#include "store/money.h"
#include "store/quantity.h"

#include <QString>
#include <QStringList>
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

// One stock lot, a row of sklad: one product in one unit and package mass at one price.
struct StockLot {
    qint64 id = 0;
    QString name;
    QString unit; // ei: "кг", "шт" or a packaged unit
    QString grams; // em: grams of one package as typed; empty when none
    Money unitPrice; // ec: price of one unit (a kilogram, a piece or a package)
    Money kgPrice; // kc: price per kilogram, per piece for "шт"
    QString onHandText; // kk as stored: kilograms, pieces for "шт"
    QString group; // kat
    Quantity onHand() const { return Quantity::fromDecimalText(onHandText); }
};

// The one reader of sklad. Every lot ordered by name, lots of one name in stored order.
std::vector<StockLot> readStockLots(Database& db);
// The lots of one group ordered as above.
std::vector<StockLot> readStockLotsOfGroup(Database& db, const QString& group);
// The lots of any of `names` (compared as the database compares names), in stored order.
std::vector<StockLot> readStockLotsNamed(Database& db, const QStringList& names);
// The batches of `keys`, each the first stored lot that matches its key, in stored order;
// findBatch then picks each key's batch among them.
std::vector<StockLot> readStockLotsFor(Database& db, const std::vector<BatchKey>& keys);
std::optional<StockLot> readStockLot(Database& db, qint64 id);

// The batch of the key among `lots` (in stored order): the first that matches it.
const StockLot* findBatch(const std::vector<StockLot>& lots, const BatchKey& key);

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
