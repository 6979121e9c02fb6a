#include "invoices/incoming_lines.h"

#include "invoices/units.h"
#include "store/quantity.h"

namespace invoices {
namespace {

Refusal inputError(const QString& text)
{
    return { text, QStringLiteral("ОШИБКА ВВОДА ДАННЫХ"), RefusalIcon::Stop };
}

Refusal fieldTooLong(const QString& caption, int maxLength)
{
    Refusal refusal = tooLongRefusal(caption, maxLength);
    refusal.icon = RefusalIcon::Stop;
    return refusal;
}

QString massInGramsText()
{
    return QStringLiteral("Масса нетто заполняется в граммах !");
}

}

Outcome checkIncomingLine(const IncomingLineEntry& entry)
{
    const bool packaged = isPackagedUnit(entry.unit);
    if (entry.name.isEmpty() || entry.unit.isEmpty() || entry.group.isEmpty() || entry.price.isEmpty()
        || entry.quantity.isEmpty() || (packaged && entry.grams.isEmpty()))
        return Refusal { QStringLiteral("Заполните Все поля !"), QStringLiteral("НЕДОСТАТОЧНО ДАННЫХ"),
            RefusalIcon::Stop };
    if (entry.unit == QStringLiteral("бут") && DecimalText::read(entry.grams) < 1)
        return inputError(massInGramsText());
    if (entry.grams.contains(QLatin1Char('.')) || entry.grams.contains(QLatin1Char(',')))
        return inputError(QStringLiteral("Масса нетто заполняется в граммах\r\n и должна быть целым числом !"));
    // Every package needs a mass of at least one gram: the price per kilogram is divided by it.
    if (packaged && !wholeGrams(entry.grams))
        return inputError(massInGramsText());
    const auto price = Money::parse(entry.price);
    if (!price || *price <= Money())
        return inputError(QStringLiteral("Цена должна быть положительным числом !"));
    const auto quantity = positiveQuantity(entry.quantity);
    // A number of packages so small that it weighs nothing in the stock's kilograms
    // would only be refused at posting.
    if (!quantity || (packaged && kilogramsOf(*wholeGrams(entry.grams), *quantity).isZero()))
        return inputError(QStringLiteral("Количество должно быть положительным числом !"));
    if (entry.name.size() > 30)
        return fieldTooLong(QStringLiteral("Наименование"), 30);
    if (entry.grams.size() > 10)
        return fieldTooLong(QStringLiteral("Масса ед. измер.(гр.)"), 10);
    if (quantity->toDecimalText().size() > 10)
        return fieldTooLong(QStringLiteral("Количество"), 10);
    return std::nullopt;
}

IncomingLine convertIncomingLine(const IncomingLineEntry& entry)
{
    const Money price = *Money::parse(entry.price);
    const Quantity quantity = *positiveQuantity(entry.quantity);
    IncomingLine line { entry.name, entry.unit, entry.grams, price, quantity.toDecimalText(), price.times(quantity),
        entry.group, price, quantity.toDecimalText() };
    if (isPackagedUnit(entry.unit)) {
        const qint64 grams = *wholeGrams(entry.grams);
        line.grams = QString::number(grams);
        line.stockPrice = pricePerKilogram(price, grams);
        line.stockQuantity = kilogramsOf(grams, quantity).toDecimalText();
    }
    return line;
}

void appendIncomingLine(Database& db, const QString& number, const IncomingLine& line)
{
    db.execute(QStringLiteral("INSERT INTO %1 (name, ei, em, cena, kol, summa, kat, cenak, kolk) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)")
                   .arg(Database::docTable(number)),
        { line.name, line.unit, line.grams, line.price, line.quantity, line.amount, line.group, line.stockPrice,
            line.stockQuantity });
}

}
