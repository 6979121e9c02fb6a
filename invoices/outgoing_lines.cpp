/*
 * Reads, checks and stores the lines of an outgoing invoice against the stock batches they draw
 * on. Each line is matched to a stock lot through a BatchKey built from its batch. planIssue then
 * walks the lines in order and keeps one running remainder per lot, so lines on the same batch use
 * up its stock together. storeOutgoingLine checks the typed quantity, plans only the batch being
 * edited, checks that the invoice total still fits, and writes only once every check has passed.
 */
#include "invoices/outgoing_lines.h"

#include "invoices/invoice_document.h"
#include "invoices/typed_numbers.h"
#include "invoices/typed_text.h"
#include "invoices/units.h"
#include "store/recordset.h"

#include <algorithm>

namespace invoices {
namespace {

// Names what the batch still holds for the line, in the measure of the stock, so that the user
// can type a quantity that fits without going to look.
Refusal shortage(const StockLot& batch, const Quantity& onHand)
{
    // A batch in pieces reports its remainder in pieces; a batch in any other unit reports it in
    // kilograms, the measure its stock is kept in.
    const QString measure = batch.unit == QStringLiteral("шт") ? QStringLiteral("шт") : QStringLiteral("кг");
    return { QStringLiteral("Расход превышает количество продукта имеющегося в наличии!\r\nВ наличии: %1 %2")
                 .arg(onHand.displayText(), measure),
        QStringLiteral("НЕДОПУСТИМАЯ ОПЕРАЦИЯ") };
}

Refusal batchGone(const IssueBatch& batch)
{
    return { QStringLiteral("Продукта \"%1\" по цене %2 нет на складе !").arg(batch.name, batch.unitPrice.plainText()),
        QStringLiteral("НЕДОПУСТИМАЯ ОПЕРАЦИЯ") };
}

// The caption and message that typedPositiveQuantity uses when the typed quantity is not a
// positive number.
NumberBox quantityBox()
{
    return { QStringLiteral("Количество"), QStringLiteral("Количество должно быть положительным числом !") };
}

}

std::vector<OutgoingLine> readOutgoingLines(Database& db, const QString& number)
{
    std::vector<OutgoingLine> lines;
    // Ordering by id returns the lines in the order they were entered; col is kept as the stored
    // text and parsed later.
    auto rows = db.openRecordset(QStringLiteral("SELECT * FROM %1 ORDER BY id").arg(Database::docTable(number)));
    for (; !rows.eof(); rows.MoveNext())
        lines.push_back({ rows.longValue(QStringLiteral("id")),
            { rows.text(QStringLiteral("name")), rows.text(QStringLiteral("ei")), rows.text(QStringLiteral("em")),
                rows.money(QStringLiteral("cena")) },
            rows.text(QStringLiteral("col")) });
    return lines;
}

namespace {

BatchKey keyOf(const IssueBatch& batch)
{
    // Grams belong to the key only for packaged units, so a batch in any other unit matches
    // whatever grams the line holds.
    return { batch.name, StockPriceField::PerUnit, batch.unitPrice, batch.unit,
        isPackagedUnit(batch.unit) ? batch.grams : QString() };
}

std::vector<BatchKey> keysOf(const std::vector<OutgoingLine>& lines)
{
    std::vector<BatchKey> keys;
    for (const OutgoingLine& line : lines)
        keys.push_back(keyOf(line.batch));
    return keys;
}

}

std::variant<IssuePlan, Refusal> planIssue(Database& db, const std::vector<OutgoingLine>& lines)
{
    // The lots of the invoice's products are read once; each line finds its batch among them.
    return planIssue(readStockLotsFor(db, keysOf(lines)), lines);
}

std::variant<IssuePlan, Refusal> planIssue(const std::vector<StockLot>& lots, const std::vector<OutgoingLine>& lines)
{
    IssuePlan plan;
    for (const OutgoingLine& line : lines) {
        const auto quantity = positiveQuantity(line.quantity);
        if (!quantity)
            return badLineQuantity(line.batch.name, line.quantity);
        const IssueBatch& wanted = line.batch;
        const StockLot* batch = findBatch(lots, keyOf(wanted));
        if (!batch)
            return batchGone(wanted);
        // The first line on a batch starts its entry from what the batch holds, and later lines
        // subtract from that running remainder. For a 10 kg batch, lines of 4 kg and 5 kg leave 6
        // and then 1, and a third line of 2 kg is refused with "В наличии: 1".
        auto after = std::find_if(plan.batches.begin(), plan.batches.end(),
            [&](const IssuePlan::BatchAfter& b) { return b.id == batch->id; });
        if (after == plan.batches.end())
            after = plan.batches.insert(plan.batches.end(), { batch->id, batch->onHand() });
        Quantity issued;
        try {
            // The line's quantity is converted into the batch's stock measure before it is
            // compared, so packaged units are weighed through the batch's grams.
            issued = inStockMeasure(batch->unit, batch->grams, *quantity);
        } catch (const QuantityOverflow&) {
            return shortage(*batch, after->onHand); // more kilograms than any batch can hold
        }
        if (issued > after->onHand)
            return shortage(*batch, after->onHand);
        after->onHand = after->onHand - issued;
        // The remainder is written back as decimal text, so a subtraction that leaves more digits
        // than the stock field holds is refused here rather than when the posting writes it.
        if (after->onHand.toDecimalText().size() > kStockQuantitySize)
            return stockQuantityTooLong(wanted.name, after->onHand);
    }
    return plan;
}

Outcome checkIssueQuantity(const QString& typed)
{
    // Three checks run in order: an empty entry, a value that is not a positive number, and a
    // canonical text longer than the col field can hold.
    if (isBlank(typed))
        return Refusal { QStringLiteral("Введите количество "), QStringLiteral("НЕПОЛНЫЕ ДАННЫЕ") };
    const auto quantity = typedPositiveQuantity(typed, quantityBox());
    if (auto* refusal = std::get_if<Refusal>(&quantity))
        return *refusal;
    if (std::get<Quantity>(quantity).toDecimalText().size() > kIssuedQuantitySize)
        return tooLongRefusal(QStringLiteral("Количество"), kIssuedQuantitySize);
    return std::nullopt;
}

Outcome storeOutgoingLine(
    Database& db, const QString& number, const IssueBatch& batch, const QString& typedQuantity, qint64 lineId)
{
    if (auto refusal = checkIssueQuantity(typedQuantity))
        return refusal;
    // checkIssueQuantity has just accepted this text, so this second parse gives a Quantity.
    const Quantity typed = std::get<Quantity>(typedPositiveQuantity(typedQuantity, quantityBox()));
    // The canonical decimal text is stored, not the text as typed, so the length check above
    // measures the same text that is written.
    const QString quantity = typed.toDecimalText();
    Money amount;
    try {
        amount = lineAmountOf(batch.unitPrice, typed);
    } catch (const MoneyOverflow&) {
        return tooLargeRefusal(QStringLiteral("Поле \"Количество\": сумма строки (цена × количество) слишком велика !"));
    }
    std::vector<OutgoingLine> lines = readOutgoingLines(db, number);
    OutgoingLine* line = nullptr;
    // A new line goes into the in-memory list with id 0, which lets the plan and the total treat
    // it like a stored line before anything is written.
    if (lineId == 0) {
        line = &lines.emplace_back(OutgoingLine { 0, batch, quantity });
    } else {
        auto changed = std::find_if(lines.begin(), lines.end(), [&](const OutgoingLine& l) { return l.id == lineId; });
        if (changed == lines.end())
            return std::nullopt; // the line was deleted meanwhile: nothing to change
        line = &*changed;
        line->quantity = quantity;
    }
    // Only the batch this line draws on is planned, over every line of the invoice on it: the
    // other batches were tested when their lines were entered, and the posting tests them all.
    const std::vector<StockLot> lots = readStockLotsFor(db, { keyOf(batch) });
    const StockLot* drawn = findBatch(lots, keyOf(batch));
    if (!drawn)
        return batchGone(batch);
    std::vector<OutgoingLine> onTheBatch;
    for (const OutgoingLine& other : lines)
        if (findBatch(lots, keyOf(other.batch)) == drawn)
            onTheBatch.push_back(other);
    if (auto plan = planIssue(lots, onTheBatch); std::holds_alternative<Refusal>(plan))
        return std::get<Refusal>(plan);
    // The invoice's total with this line must still be an amount.
    try {
        // The total is computed only to see whether it overflows and is then dropped; the edited
        // line adds its new amount, found by comparing addresses, and every other line is
        // recomputed from its price and stored quantity.
        Money total;
        for (const OutgoingLine& other : lines)
            total += &other == line ? amount : lineAmountOf(other.batch.unitPrice, *positiveQuantity(other.quantity));
    } catch (const MoneyOverflow&) {
        return invoiceTotalTooLarge();
    }

    const QString table = Database::docTable(number);
    // The column list leaves id out, so the database assigns it; a line without grams stores NULL
    // in em rather than an empty text.
    if (lineId == 0)
        db.execute(
            QStringLiteral("INSERT INTO %1 (name, ei, col, em, cena, summa) VALUES (?, ?, ?, ?, ?, ?)").arg(table),
            { batch.name, batch.unit, quantity, batch.grams.isEmpty() ? Value() : Value(batch.grams), batch.unitPrice,
                amount });
    else
        db.execute(QStringLiteral("UPDATE %1 SET col=?, summa=? WHERE id=?").arg(table), { quantity, amount, lineId });
    return std::nullopt;
}

}
