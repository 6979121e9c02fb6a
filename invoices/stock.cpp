#include "invoices/stock.h"

#include "store/recordset.h"

namespace invoices {

std::optional<Batch> findBatch(Database& db, const BatchKey& key)
{
    const QString priceField
        = key.priceField == StockPriceField::PerKilogram ? QStringLiteral("kc") : QStringLiteral("ec");
    auto rows = db.openRecordset(
        QStringLiteral("SELECT id, kk, ei, em FROM sklad WHERE name=? AND %1=? AND ei=? AND COALESCE(em, '')=? "
                       "ORDER BY id LIMIT 1")
            .arg(priceField),
        { key.name, key.price, key.unit, key.grams });
    if (rows.eof())
        return std::nullopt;
    return Batch { rows.longValue(QStringLiteral("id")), Quantity::fromDecimalText(rows.text(QStringLiteral("kk"))),
        rows.text(QStringLiteral("ei")), rows.text(QStringLiteral("em")) };
}

void setOnHand(Database& db, qint64 batchId, const Quantity& onHand)
{
    if (onHand.isZero())
        db.execute(QStringLiteral("DELETE FROM sklad WHERE id=?"), { batchId });
    else
        db.execute(QStringLiteral("UPDATE sklad SET kk=? WHERE id=?"), { onHand.toDecimalText(), batchId });
}

void bookInJournal(Database& db, const QString& document, const JournalEntry& entry)
{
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
    return { QStringLiteral("Количество \"%1\" в строке \"%2\" должно быть положительным числом !").arg(quantity, name),
        QStringLiteral("ОШИБКА ВВОДА ДАННЫХ") };
}

Refusal stockQuantityTooLong(const QString& name, const Quantity& onHand)
{
    return { QStringLiteral("Количество продукта \"%1\" на складе (%2) не умещается в %3 знаков !")
                 .arg(name, onHand.toDecimalText(), QString::number(kStockQuantitySize)),
        QStringLiteral("НЕДОПУСТИМАЯ ОПЕРАЦИЯ") };
}

}
