/*
 * Checks a typed incoming-invoice line, converts it into the row kept in the invoice's line table,
 * and inserts it. checkIncomingLine refuses, in a fixed order: blanks, bad grams, a price or
 * quantity that is not positive, texts and numbers too long for their columns, and any amount the
 * conversion would overflow. convertIncomingLine therefore expects an entry that passed those
 * checks and takes the parsed values without testing them. Both pass the entry through keptNames
 * first, so they judge and store the same name and group. addIncomingLine tests the invoice total
 * before appending, inside one transaction.
 */
#include "invoices/incoming_lines.h"

#include "invoices/invoice_document.h"
#include "invoices/typed_numbers.h"
#include "invoices/typed_text.h"
#include "invoices/units.h"
#include "store/quantity.h"

namespace invoices {
namespace {

Refusal inputError(const QString& text)
{
    return { text, QStringLiteral("ОШИБКА ВВОДА ДАННЫХ"), RefusalIcon::Stop };
}

// The line with its product and group named as they are kept.
IncomingLineEntry keptNames(IncomingLineEntry entry)
{
    keepTypedNames({ &entry.name, &entry.group });
    return entry;
}

// Gives a too-long refusal the stop icon that the other refusals of the line dialog carry.
Refusal fieldTooLong(const QString& caption, int maxLength)
{
    Refusal refusal = tooLongRefusal(caption, maxLength);
    refusal.icon = RefusalIcon::Stop;
    return refusal;
}

NumberBox priceBox()
{
    return { QStringLiteral("Цена"), QStringLiteral("Цена должна быть положительным числом !"), RefusalIcon::Stop };
}

NumberBox quantityBox()
{
    return { QStringLiteral("Количество"), QStringLiteral("Количество должно быть положительным числом !"),
        RefusalIcon::Stop };
}

Refusal gramsTooLong()
{
    return fieldTooLong(QStringLiteral("Масса ед. измер.(гр.)"), kPackageGramsSize);
}

QString massInGramsText()
{
    return QStringLiteral("Масса нетто заполняется в граммах !");
}

}

Outcome checkIncomingLine(const IncomingLineEntry& typed)
{
    const IncomingLineEntry entry = keptNames(typed);
    const bool packaged = isPackagedUnit(entry.unit);
    // Grams are required only for packaged units. The unit is only tested for being empty; the
    // other boxes are tested with isBlank.
    if (isBlank(entry.name) || entry.unit.isEmpty() || isBlank(entry.group) || isBlank(entry.price)
        || isBlank(entry.quantity) || (packaged && isBlank(entry.grams)))
        return Refusal { QStringLiteral("Заполните Все поля !"), QStringLiteral("НЕДОСТАТОЧНО ДАННЫХ"),
            RefusalIcon::Stop };
    // A "бут" line whose grams read below one is refused with the grams message, before the
    // package checks below.
    if (entry.unit == QStringLiteral("бут") && DecimalText::read(entry.grams) < 1)
        return inputError(massInGramsText());
    // A decimal point or comma in the grams is refused for every unit, packaged or not.
    if (entry.grams.contains(QLatin1Char('.')) || entry.grams.contains(QLatin1Char(',')))
        return inputError(QStringLiteral("Масса нетто заполняется в граммах\r\n и должна быть целым числом !"));
    // Every package needs a mass of at least one gram: the price per kilogram is divided by it.
    if (packaged && !wholeGrams(entry.grams))
        return gramsLongerThanBox(entry.grams, kPackageGramsSize) ? gramsTooLong() : inputError(massInGramsText());
    // Price and quantity are parsed once here and reused below. A variant holding a Refusal is
    // returned as it is.
    const auto price = typedPositiveMoney(entry.price, priceBox());
    if (auto* refusal = std::get_if<Refusal>(&price))
        return *refusal;
    const auto quantity = typedPositiveQuantity(entry.quantity, quantityBox());
    if (auto* refusal = std::get_if<Refusal>(&quantity))
        return *refusal;
    // The group goes on with the line into its stock lot, which keeps 30 characters of it.
    for (const auto& [caption, text] : { std::pair { QStringLiteral("Наименование"), &entry.name },
             std::pair { QStringLiteral("Группа"), &entry.group } })
        if (auto refusal = checkTypedText(caption, *text, 30)) {
            refusal->icon = RefusalIcon::Stop;
            return refusal;
        }
    // This is checked after the text limits, so a name that is too long is reported before grams
    // that are too long.
    if (entry.grams.size() > kPackageGramsSize)
        return gramsTooLong();
    // The quantity is measured by its decimal text rather than as typed, since that text is what
    // the line stores in kol.
    if (std::get<Quantity>(quantity).toDecimalText().size() > kReceivedQuantitySize)
        return fieldTooLong(QStringLiteral("Количество"), kReceivedQuantitySize);
    // What the line works out from its boxes must fit where it is kept too.
    const Money unitPrice = std::get<Money>(price);
    const Quantity count = std::get<Quantity>(quantity);
    const auto tooLarge = [](const char* box, const char* what) {
        return tooLargeRefusal(QStringLiteral("Поле \"%1\": %2 слишком велика !")
                                   .arg(QString::fromUtf8(box), QString::fromUtf8(what)),
            RefusalIcon::Stop);
    };
    // These computations repeat what convertIncomingLine does, so an entry that passes cannot
    // overflow there. Their results are discarded.
    try {
        (void)lineAmountOf(unitPrice, count);
    } catch (const MoneyOverflow&) {
        return tooLarge("Количество", "сумма строки (цена × количество)");
    }
    // Only packaged lines are converted into kilograms and a price per kilogram, so only they can
    // overflow there.
    if (packaged) {
        const qint64 grams = *wholeGrams(entry.grams);
        try {
            // A number of packages so small that it weighs nothing in the stock's kilograms
            // would only be refused at posting.
            if (kilogramsOf(grams, count).isZero())
                return inputError(quantityBox().notPositive);
        } catch (const QuantityOverflow&) {
            return tooLarge("Количество", "масса стольких упаковок");
        }
        try {
            (void)pricePerKilogram(unitPrice, grams);
        } catch (const MoneyOverflow&) {
            return tooLarge("Цена", "цена за килограмм");
        }
    }
    return std::nullopt;
}

IncomingLine convertIncomingLine(const IncomingLineEntry& typed)
{
    const IncomingLineEntry entry = keptNames(typed);
    const Money price = std::get<Money>(typedPositiveMoney(entry.price, priceBox()));
    const Quantity quantity = std::get<Quantity>(typedPositiveQuantity(entry.quantity, quantityBox()));
    // By default the stock price and quantity are the line's own. A unit that is not packaged goes
    // into stock unchanged.
    IncomingLine line { entry.name, entry.unit, entry.grams, price, quantity.toDecimalText(),
        lineAmountOf(price, quantity), entry.group, price, quantity.toDecimalText() };
    if (isPackagedUnit(entry.unit)) {
        // A packaged line stores its grams rewritten from the parsed value, and moves into stock
        // as kilograms at a price per kilogram.
        const qint64 grams = *wholeGrams(entry.grams);
        line.grams = QString::number(grams);
        line.stockPrice = pricePerKilogram(price, grams);
        line.stockQuantity = kilogramsOf(grams, quantity).toDecimalText();
    }
    return line;
}

Outcome addIncomingLine(Database& db, const QString& number, const IncomingLine& line)
{
    auto transaction = db.transaction();
    // The sum is only tested for overflow and then dropped; an invoice with no lines yet counts as
    // a zero total. A refusal returns before anything is inserted.
    try {
        (void)(linesTotal(db, incomingInvoice(), number).value_or(Money()) + line.amount);
    } catch (const MoneyOverflow&) {
        return invoiceTotalTooLarge(RefusalIcon::Stop);
    }
    appendIncomingLine(db, number, line);
    transaction.commit();
    return std::nullopt;
}

void appendIncomingLine(Database& db, const QString& number, const IncomingLine& line)
{
    // The line goes into the invoice's own table, named by Database::docTable. The column order
    // follows IncomingLine's fields, with the stock price and stock quantity last.
    db.execute(QStringLiteral("INSERT INTO %1 (name, ei, em, cena, kol, summa, kat, cenak, kolk) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)")
                   .arg(Database::docTable(number)),
        { line.name, line.unit, line.grams, line.price, line.quantity, line.amount, line.group, line.stockPrice,
            line.stockQuantity });
}

}
