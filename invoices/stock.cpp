/*
 * Reads and writes sklad lots, books documents into tekotchet and builds the refusals the postings
 * show. Every reader selects the same eight columns through kLotFields and turns the rows into
 * StockLot values with lotsOf, so the column positions in the SELECT and the indexes in lotsOf
 * must stay in step. readStockLotsFor and findBatch work as a pair: the first fetches each key's
 * candidate lot, and the second picks it out again in memory.
 */
#include "invoices/stock.h"

#include "store/collation.h"
#include "store/recordset.h"

#include <algorithm>

namespace invoices {

namespace {

// lotsOf reads these columns by position: 0 id, 1 name, 2 ei, 3 em, 4 ec, 5 kc, 6 kk, 7 kat. That
// is also the order of StockLot's fields.
const QString kLotFields = QStringLiteral("SELECT id, name, ei, em, ec, kc, kk, kat FROM sklad");

std::vector<StockLot> lotsOf(Recordset rows)
{
    std::vector<StockLot> lots;
    lots.reserve(std::size_t(rows.RecordCount()));
    for (; !rows.eof(); rows.MoveNext())
        lots.push_back({ rows.longValue(0), rows.text(1), rows.text(2), rows.text(3), rows.money(4), rows.money(5),
            rows.text(6), rows.text(7) });
    return lots;
}

}

std::vector<StockLot> readStockLots(Database& db)
{
    return lotsOf(db.openRecordset(kLotFields + QStringLiteral(" ORDER BY name, id")));
}

std::vector<StockLot> readStockLotsOfGroup(Database& db, const QString& group)
{
    return lotsOf(db.openRecordset(kLotFields + QStringLiteral(" WHERE kat=? ORDER BY name, id"), { group }));
}

std::vector<StockLot> readStockLotsNamed(Database& db, const QStringList& names)
{
    // An empty list returns no lots without running a query.
    if (names.isEmpty())
        return {};
    // Each name is bound as a separate parameter, with one mark per name, so three names give "IN
    // (?,?,?)".
    std::vector<Value> params(names.begin(), names.end());
    QStringList marks;
    for (qsizetype i = 0; i < names.size(); ++i)
        marks << QStringLiteral("?");
    return lotsOf(db.openRecordset(
        kLotFields + QStringLiteral(" WHERE name IN (%1) ORDER BY id").arg(marks.join(QLatin1Char(','))), params));
}

std::vector<StockLot> readStockLotsFor(Database& db, const std::vector<BatchKey>& keys)
{
    // Each key's batch is the first stored lot of its name, price, unit and package mass, found
    // through the index of names without reading the product's other lots: a product bought at
    // many prices over the years has hundreds of them. The package mass is compared as typed.
    std::vector<StockLot> lots;
    for (const BatchKey& key : keys) {
        // The key's price field chooses the column compared: kc when searching by price per
        // kilogram, ec when searching by unit price.
        const QString price = key.priceField == StockPriceField::PerKilogram ? QStringLiteral("kc") : QStringLiteral("ec");
        std::vector<StockLot> batch = lotsOf(db.openRecordset(kLotFields
                + QStringLiteral(" WHERE name=? AND %1=? AND ei=? AND COALESCE(em, '')=? ORDER BY id LIMIT 1").arg(price),
            { key.name, key.price, key.unit, key.grams }));
        // A key with no matching lot adds nothing, so the result can hold fewer lots than there
        // are keys.
        if (!batch.empty())
            lots.push_back(std::move(batch.front()));
    }
    // Two keys can find the same lot. Sorting by id first matters because std::unique only drops
    // adjacent equals; together they leave each lot once, in stored order.
    std::sort(lots.begin(), lots.end(), [](const StockLot& a, const StockLot& b) { return a.id < b.id; });
    lots.erase(std::unique(lots.begin(), lots.end(), [](const StockLot& a, const StockLot& b) { return a.id == b.id; }),
        lots.end());
    return lots;
}

std::optional<StockLot> readStockLot(Database& db, qint64 id)
{
    std::vector<StockLot> lots = lotsOf(db.openRecordset(kLotFields + QStringLiteral(" WHERE id=?"), { id }));
    if (lots.empty())
        return std::nullopt;
    return std::move(lots.front());
}

const StockLot* findBatch(const std::vector<StockLot>& lots, const BatchKey& key)
{
    // As the database compares: names and units by their collation, the package mass as typed.
    const QString name = Collation::key(key.name);
    const QString unit = Collation::key(key.unit);
    for (const StockLot& lot : lots) {
        // The lot's price is taken from the same field the key names, so a per-kilogram key never
        // matches on the unit price.
        const Money& price = key.priceField == StockPriceField::PerKilogram ? lot.kgPrice : lot.unitPrice;
        if (price == key.price && lot.grams == key.grams && Collation::key(lot.name) == name
            && Collation::key(lot.unit) == unit)
            return &lot;
    }
    return nullptr;
}

void setOnHand(Database& db, qint64 batchId, const Quantity& onHand)
{
    // A zero quantity deletes the row instead of storing zero, so a batch that is used up
    // disappears from every reader.
    if (onHand.isZero())
        db.execute(QStringLiteral("DELETE FROM sklad WHERE id=?"), { batchId });
    else
        db.execute(QStringLiteral("UPDATE sklad SET kk=? WHERE id=?"), { onHand.toDecimalText(), batchId });
}

void bookInJournal(Database& db, const QString& document, const JournalEntry& entry)
{
    // Receipt is booked as "приход"; any other option is booked as "расход".
    const QString option = entry.option == JournalOption::Receipt ? QStringLiteral("приход") : QStringLiteral("расход");
    db.execute(QStringLiteral("INSERT INTO tekotchet (name, date, vnum, summa, option) VALUES (?, ?, ?, ?, ?)"),
        { document, entry.date, entry.number, entry.amount, option });
}

Refusal missingHeaderRefusal(const QString& number)
{
    return { QStringLiteral("Заголовок накладной %1 не найден в базе данных !").arg(number),
        QStringLiteral("ОТМЕНА ОПЕРАЦИИ") };
}

Refusal badLineQuantity(const QString& name, const QString& quantity)
{
    // The quantity fills %1 and the line's name fills %2.
    return { QStringLiteral("Количество \"%1\" в строке \"%2\" должно быть положительным числом !").arg(quantity, name),
        QStringLiteral("ОШИБКА ВВОДА ДАННЫХ") };
}

Refusal stockQuantityTooLong(const QString& name, const Quantity& onHand)
{
    // %3 is kStockQuantitySize, the ten characters kk can hold.
    return { QStringLiteral("Количество продукта \"%1\" на складе (%2) не умещается в %3 знаков !")
                 .arg(name, onHand.toDecimalText(), QString::number(kStockQuantitySize)),
        QStringLiteral("НЕДОПУСТИМАЯ ОПЕРАЦИЯ") };
}

}
