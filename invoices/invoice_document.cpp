/*
 * Describes the two storeroom invoices as document kinds, builds the tables that hold their lines,
 * rounds a line's amount and reads a document's total and posting state. Each kind is one static
 * object that holds its header table, its number prefix, a factory for its line table and the
 * function that counts a stored line amount. linesTotal and isUnposted take a kind and a number,
 * so the same queries serve both invoices.
 */
#include "invoices/invoice_document.h"

#include "store/quantity.h"
#include "store/recordset.h"

namespace invoices {
namespace {

TableDef incomingLineTable(const QString& number)
{
    // The table takes the invoice's number as its name, so each invoice has a line table of its
    // own; quantities and grams are Text fields sized by the header's constants, and amounts are
    // Currency.
    return { number,
        { { QStringLiteral("id"), FieldType::Long, 0, true }, { QStringLiteral("name"), FieldType::Text, 30 },
            { QStringLiteral("ei"), FieldType::Text, 4 }, { QStringLiteral("em"), FieldType::Text, kPackageGramsSize, false, true },
            { QStringLiteral("cena"), FieldType::Currency }, { QStringLiteral("kol"), FieldType::Text, kReceivedQuantitySize },
            { QStringLiteral("summa"), FieldType::Currency }, { QStringLiteral("kat"), FieldType::Text, 50 },
            { QStringLiteral("cenak"), FieldType::Currency }, { QStringLiteral("kolk"), FieldType::Text, 50 } } };
}

TableDef outgoingLineTable(const QString& number)
{
    return { number,
        { { QStringLiteral("id"), FieldType::Long, 0, true }, { QStringLiteral("name"), FieldType::Text, 30 },
            { QStringLiteral("ei"), FieldType::Text, 4 }, { QStringLiteral("col"), FieldType::Text, kIssuedQuantitySize },
            { QStringLiteral("em"), FieldType::Text, kPackageGramsSize }, { QStringLiteral("cena"), FieldType::Currency },
            { QStringLiteral("summa"), FieldType::Currency } } };
}

}

Money lineAmountOf(const Money& price, const Quantity& quantity)
{
    // Rounding happens once, on the exact product: a price of 0.25 for a quantity of 0.5 gives
    // 0.125, which half-to-even rounds to 0.12 and not 0.13.
    return price.times(quantity, 2, Rounding::HalfToEven);
}

const DocumentKind& incomingInvoice()
{
    // A function-local static is built on the first call, and every caller gets a reference to
    // that same object.
    static const DocumentKind kind { QStringLiteral("pnakl"), QStringLiteral("ПН"), incomingLineTable, documentLineAmount };
    return kind;
}

const DocumentKind& outgoingInvoice()
{
    static const DocumentKind kind { QStringLiteral("rnakl"), QStringLiteral("РН"), outgoingLineTable, documentLineAmount };
    return kind;
}

std::optional<Money> linesTotal(Database& db, const DocumentKind& kind, const QString& number)
{
    auto lines = db.openRecordset(QStringLiteral("SELECT summa FROM ") + Database::docTable(number));
    // An invoice with no line gives no total, not zero, so a caller can tell an empty invoice from
    // one whose lines add up to 0.00.
    if (lines.eof())
        return std::nullopt;
    Money total;
    for (; !lines.eof(); lines.MoveNext()) {
        const Money stored = lines.money(0); // summa, the one field read
        // A kind without a lineAmount function adds the stored summa as it is.
        total += kind.lineAmount ? kind.lineAmount(stored) : stored;
    }
    return total;
}

bool isUnposted(Database& db, const DocumentKind& kind, const QString& number)
{
    auto header = db.openRecordset(
        QStringLiteral("SELECT summa FROM %1 WHERE vnum=?").arg(Database::quoteName(kind.headerTable)), { number });
    // A header that cannot be found counts as not unposted; only an existing header whose summa is
    // still NULL is unposted.
    return !header.eof() && header.isNull(QStringLiteral("summa"));
}

}
