/*
 * Posts a formed incoming invoice into stock in one transaction. The header is normalized and
 * checked first. Inside the transaction, the lines are read in id order and each is matched to a
 * stock batch through receiptFor. The quantities going into each batch are summed and tested
 * before anything is written. Only when every check passes are the batches updated or created, one
 * receipt row written per line, the header updated with the total, the invoice booked in the
 * journal and its line numbering closed.
 */
#include "invoices/incoming_posting.h"

#include "invoices/invoice_document.h"
#include "invoices/shift_lock.h"
#include "invoices/stock.h"
#include "invoices/typed_numbers.h"
#include "invoices/typed_text.h"
#include "invoices/units.h"
#include "store/money.h"
#include "store/quantity.h"
#include "store/recordset.h"

#include <vector>

namespace invoices {
namespace {

Refusal incompleteHeader(const QString& text)
{
    return { text, QStringLiteral("НЕПОЛНЫЕ ДАННЫЕ") };
}

Outcome checkHeader(const IncomingInvoiceHeader& header)
{
    // Appended to the party prompts: a dash typed in the box counts as filled.
    const QString orDash = QStringLiteral("\r\nили знак 'тире'");
    if (isBlank(header.supplierNumber))
        return incompleteHeader(QStringLiteral("Введите № документа"));
    if (isBlank(header.supplier))
        return incompleteHeader(QStringLiteral("Введите название организации-поставщика") + orDash);
    if (isBlank(header.receiver))
        return incompleteHeader(QStringLiteral("Введите название организации-получателя") + orDash);
    if (isBlank(header.forwarder))
        return incompleteHeader(QStringLiteral("Введите фамилию экспедитора") + orDash);
    // Length checks run only after all four boxes are filled, so a blank box is reported before a
    // long one.
    const struct {
        QString caption;
        const QString* text;
        int size;
    } boxes[] = { { QStringLiteral("Номер документа"), &header.supplierNumber, kSupplierNumberSize },
        { QStringLiteral("Отправитель"), &header.supplier, kIncomingPartySize },
        { QStringLiteral("Получатель"), &header.receiver, kIncomingPartySize },
        { QStringLiteral("Через"), &header.forwarder, kIncomingPartySize } };
    for (const auto& box : boxes)
        if (auto refusal = checkTypedText(box.caption, *box.text, box.size))
            return refusal;
    return std::nullopt;
}

struct ReceivedLine {
    QString name;
    QString unit;
    QString grams;
    Money price;
    QString quantity;
    QString group;
    Money stockPrice;
    Quantity stockQuantity;
};

std::vector<ReceivedLine> readLines(Database& db, const QString& number)
{
    std::vector<ReceivedLine> lines;
    auto rows = db.openRecordset(QStringLiteral("SELECT * FROM %1 ORDER BY id").arg(Database::docTable(number)));
    for (; !rows.eof(); rows.MoveNext()) {
        ReceivedLine& line = lines.emplace_back();
        line.name = rows.text(QStringLiteral("name"));
        line.unit = rows.text(QStringLiteral("ei"));
        // Grams are read only for packaged units; others stay empty. Their batch key and batch
        // match therefore ignore whatever em holds, and a new batch made from them gets a null em.
        if (isPackagedUnit(line.unit))
            line.grams = rows.text(QStringLiteral("em"));
        line.price = rows.money(QStringLiteral("cena"));
        line.quantity = rows.text(QStringLiteral("kol"));
        line.group = rows.text(QStringLiteral("kat"));
        line.stockPrice = rows.money(QStringLiteral("cenak"));
        line.stockQuantity = rows.quantity(QStringLiteral("kolk"));
    }
    return lines;
}

BatchKey keyOf(const ReceivedLine& line)
{
    return { line.name, StockPriceField::PerKilogram, line.stockPrice, line.unit, line.grams };
}

// A batch that receives lines: an existing one, or a new one made from the first line it receives.
struct Receipt {
    std::optional<qint64> batchId;
    ReceivedLine first;
    Quantity onHand;
};

// Two lines share a batch when their names match ignoring case and their price per kilogram, unit
// and grams are equal.
bool sameBatch(const ReceivedLine& a, const ReceivedLine& b)
{
    return a.name.compare(b.name, Qt::CaseInsensitive) == 0 && a.stockPrice == b.stockPrice && a.unit == b.unit
        && a.grams == b.grams;
}

// The batch a line goes into: the one an earlier line of the invoice went into, the first stored
// batch of its name, price per kilogram, unit and package mass, or a new one.
Receipt& receiptFor(std::vector<Receipt>& receipts, const std::vector<StockLot>& lots, const ReceivedLine& line)
{
    for (Receipt& receipt : receipts)
        if (sameBatch(receipt.first, line))
            return receipt;
    const StockLot* batch = findBatch(lots, keyOf(line));
    if (!batch)
        return receipts.emplace_back(Receipt { std::nullopt, line, Quantity() });
    // Two receipts for one stored batch would each start from its on-hand amount, and the later
    // setOnHand would lose the earlier one. This check joins a line that sameBatch told apart, but
    // findBatch matched to the same lot, onto the existing receipt.
    for (Receipt& receipt : receipts)
        if (receipt.batchId == batch->id)
            return receipt;
    // A stored batch's receipt starts from what that batch has on hand; a new batch's receipt
    // starts from zero.
    return receipts.emplace_back(Receipt { batch->id, line, batch->onHand() });
}


}

Outcome postIncomingInvoice(Database& db, const IncomingInvoiceHeader& typed, const Date& postingDay)
{
    IncomingInvoiceHeader header = typed;
    // The names are put into their kept form before checking, so the text that is checked is the
    // text written into pnakl.
    keepTypedNames({ &header.supplierNumber, &header.supplier, &header.receiver, &header.forwarder });
    if (auto refusal = checkHeader(header))
        return refusal;
    // The checks read in the transaction that writes, so they see exactly what it changes.
    auto transaction = db.transaction();
    if (auto refusal = goodsMovementRefusal(db))
        return refusal;
    const std::vector<ReceivedLine> lines = readLines(db, header.number);
    if (lines.empty())
        return Refusal { QStringLiteral("Не стоит проводить пустую накладную !"), QStringLiteral("ОТМЕНА ОПЕРАЦИИ"),
            RefusalIcon::Stop };
    const auto invoiceDay = headerDate(db, incomingInvoice(), header.number);
    if (!invoiceDay)
        return missingHeaderRefusal(header.number);

    // Each line goes into the batch of its name, price per kilogram, unit and package mass;
    // later lines of the invoice find the batches that earlier lines created or changed.
    // The lots of the invoice's products are read once.
    std::vector<BatchKey> keys;
    for (const ReceivedLine& line : lines)
        keys.push_back(keyOf(line));
    const std::vector<StockLot> lots = readStockLotsFor(db, keys);
    std::vector<Receipt> receipts;
    for (const ReceivedLine& line : lines) {
        if (line.stockQuantity <= Quantity())
            return badLineQuantity(line.name, line.quantity);
        // Example: a stored lot with 5 on hand that receives two matching lines of 2 and 3
        // kilograms goes 5, 7, 10, and setOnHand later writes 10 once.
        Receipt& receipt = receiptFor(receipts, lots, line);
        try {
            receipt.onHand += line.stockQuantity;
        } catch (const QuantityOverflow&) {
            return stockQuantityTooLong(line.name, receipt.onHand);
        }
        // The summed amount must also fit the stock's quantity column as decimal text.
        if (receipt.onHand.toDecimalText().size() > kStockQuantitySize)
            return stockQuantityTooLong(line.name, receipt.onHand);
    }

    // The total is computed before the first write, so every refusal in this function returns
    // before it has written anything.
    std::optional<Money> total;
    try {
        total = linesTotal(db, incomingInvoice(), header.number);
    } catch (const MoneyOverflow&) {
        return invoiceTotalTooLarge();
    }
    for (const Receipt& receipt : receipts) {
        // Existing batches get their summed amount. New ones are inserted from their first line,
        // with its unit price as ec and its per-kilogram price as kc.
        if (receipt.batchId) {
            setOnHand(db, *receipt.batchId, receipt.onHand);
            continue;
        }
        const ReceivedLine& line = receipt.first;
        db.execute(QStringLiteral("INSERT INTO sklad (name, ei, em, ec, kc, kk, kat) VALUES (?, ?, ?, ?, ?, ?, ?)"),
            { line.name, line.unit, line.grams.isEmpty() ? Value() : Value(line.grams), line.price, line.stockPrice,
                receipt.onHand.toDecimalText(), line.group });
    }
    // One receipt row per line, dated the posting day, in the line's own unit and carrying the
    // supplier's document number.
    for (const ReceivedLine& line : lines)
        db.execute(QStringLiteral("INSERT INTO prihod (date, doc, num, name, kol, vnum) VALUES (?, ?, ?, ?, ?, ?)"),
            { postingDay, kInvoiceDocument, header.supplierNumber, line.name, line.quantity, header.number });
    db.execute(QStringLiteral("UPDATE pnakl SET num=?, otpr=?, poluchat=?, cherez=?, summa=? WHERE vnum=?"),
        { header.supplierNumber, header.supplier, header.receiver, header.forwarder, *total, header.number });
    // The journal takes the invoice's own day, not the posting day.
    bookInJournal(db, kInvoiceDocument, { *invoiceDay, header.supplierNumber, *total, JournalOption::Receipt });
    closeLineNumbering(db, header.number);
    transaction.commit();
    return std::nullopt;
}

}
