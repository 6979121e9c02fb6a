#include "invoices/incoming_posting.h"

#include "app/modules.h"
#include "invoices/invoice_document.h"
#include "invoices/stock.h"
#include "invoices/units.h"
#include "store/money.h"
#include "store/quantity.h"

#include <vector>

namespace invoices {
namespace {

const QString kInvoice = QStringLiteral("НАКЛАДНАЯ");

Refusal incompleteHeader(const QString& text)
{
    return {text, QStringLiteral("НЕПОЛНЫЕ ДАННЫЕ")};
}

Outcome checkHeader(const IncomingInvoiceHeader& header)
{
    const QString orDash = QStringLiteral("\r\nили знак 'тире'");
    if (header.supplierNumber.isEmpty())
        return incompleteHeader(QStringLiteral("Введите № документа"));
    if (header.supplier.isEmpty())
        return incompleteHeader(QStringLiteral("Введите название организации-поставщика") + orDash);
    if (header.receiver.isEmpty())
        return incompleteHeader(QStringLiteral("Введите название организации-получателя") + orDash);
    if (header.forwarder.isEmpty())
        return incompleteHeader(QStringLiteral("Введите фамилию экспедитора") + orDash);
    if (header.supplierNumber.size() > 10)
        return tooLongRefusal(QStringLiteral("Номер документа"), 10);
    if (header.supplier.size() > 50)
        return tooLongRefusal(QStringLiteral("Отправитель"), 50);
    if (header.receiver.size() > 50)
        return tooLongRefusal(QStringLiteral("Получатель"), 50);
    if (header.forwarder.size() > 50)
        return tooLongRefusal(QStringLiteral("Через"), 50);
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
        const QString unit = rows.text(QStringLiteral("ei"));
        lines.push_back({rows.text(QStringLiteral("name")), unit,
                         isPackagedUnit(unit) ? rows.text(QStringLiteral("em")) : QString(),
                         rows.money(QStringLiteral("cena")), rows.text(QStringLiteral("kol")),
                         rows.text(QStringLiteral("kat")), rows.money(QStringLiteral("cenak")),
                         Quantity::fromDecimalText(rows.text(QStringLiteral("kolk")))});
    }
    return lines;
}

// A batch that receives lines: an existing one (with its id) or one the posting creates.
struct Receipt {
    std::optional<qint64> batchId;
    ReceivedLine first;  // the line that created a new batch
    Quantity onHand;
};

bool sameBatch(const Receipt& receipt, const ReceivedLine& line)
{
    const ReceivedLine& a = receipt.first;
    return a.name.compare(line.name, Qt::CaseInsensitive) == 0 && a.stockPrice == line.stockPrice
        && a.unit == line.unit && a.grams == line.grams;
}

}

Outcome postIncomingInvoice(Database& db, const IncomingInvoiceHeader& header, const Date& postingDay)
{
    if (Модуль3::TransferActAwaitsReport())
        return transferActRefusal();
    if (auto refusal = checkHeader(header))
        return refusal;
    const std::vector<ReceivedLine> lines = readLines(db, header.number);
    if (lines.empty())
        return Refusal{QStringLiteral("Не стоит проводить пустую накладную !"), QStringLiteral("ОТМЕНА ОПЕРАЦИИ"),
                       RefusalIcon::Stop};
    const auto invoiceDay = headerDate(db, incomingInvoice(), header.number);
    if (!invoiceDay)
        return missingHeaderRefusal(header.number);

    // Each line goes into the batch of its name, price per kilogram, unit and package mass;
    // later lines of the invoice find the batches that earlier lines created or changed.
    std::vector<Receipt> receipts;
    for (const ReceivedLine& line : lines) {
        if (line.stockQuantity <= Quantity())
            return badLineQuantity(line.name, line.quantity);
        auto receipt = std::find_if(receipts.begin(), receipts.end(),
                                    [&](const Receipt& r) { return sameBatch(r, line); });
        if (receipt == receipts.end()) {
            const auto batch = findBatch(db, {line.name, StockPriceField::PerKilogram, line.stockPrice, line.unit, line.grams});
            receipt = batch ? std::find_if(receipts.begin(), receipts.end(),
                                           [&](const Receipt& r) { return r.batchId == batch->id; })
                            : receipts.end();
            if (receipt == receipts.end())
                receipt = receipts.insert(receipts.end(),
                                          {batch ? std::optional(batch->id) : std::nullopt, line,
                                           batch ? batch->onHand : Quantity()});
        }
        receipt->onHand = receipt->onHand + line.stockQuantity;
        if (receipt->onHand.toDecimalText().size() > kStockQuantitySize)
            return stockQuantityTooLong(line.name, receipt->onHand);
    }

    const std::optional<Money> total = linesTotal(db, header.number);
    auto transaction = db.transaction();
    for (const Receipt& receipt : receipts) {
        if (receipt.batchId) {
            setOnHand(db, *receipt.batchId, receipt.onHand);
            continue;
        }
        const ReceivedLine& line = receipt.first;
        db.execute(QStringLiteral("INSERT INTO sklad (name, ei, em, ec, kc, kk, kat) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                   {line.name, line.unit, line.grams.isEmpty() ? Value() : Value(line.grams), line.price,
                    line.stockPrice, receipt.onHand.toDecimalText(), line.group});
    }
    for (const ReceivedLine& line : lines)
        db.execute(QStringLiteral("INSERT INTO prihod (date, doc, num, name, kol, vnum) VALUES (?, ?, ?, ?, ?, ?)"),
                   {postingDay, kInvoice, header.supplierNumber, line.name, line.quantity, header.number});
    db.execute(QStringLiteral("UPDATE pnakl SET num=?, otpr=?, poluchat=?, cherez=?, summa=? WHERE vnum=?"),
               {header.supplierNumber, header.supplier, header.receiver, header.forwarder, *total, header.number});
    bookInJournal(db, {*invoiceDay, header.supplierNumber, *total, JournalOption::Receipt});
    transaction.commit();
    return std::nullopt;
}

}
