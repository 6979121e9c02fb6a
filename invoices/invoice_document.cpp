#include "invoices/invoice_document.h"

#include "store/quantity.h"
#include "store/recordset.h"

namespace invoices {
namespace {

TableDef incomingLineTable(const QString& number)
{
    return { number,
        { { QStringLiteral("id"), FieldType::Long, 0, true }, { QStringLiteral("name"), FieldType::Text, 30 },
            { QStringLiteral("ei"), FieldType::Text, 4 }, { QStringLiteral("em"), FieldType::Text, 10, false, true },
            { QStringLiteral("cena"), FieldType::Currency }, { QStringLiteral("kol"), FieldType::Text, 10 },
            { QStringLiteral("summa"), FieldType::Currency }, { QStringLiteral("kat"), FieldType::Text, 50 },
            { QStringLiteral("cenak"), FieldType::Currency }, { QStringLiteral("kolk"), FieldType::Text, 50 } } };
}

TableDef outgoingLineTable(const QString& number)
{
    return { number,
        { { QStringLiteral("id"), FieldType::Long, 0, true }, { QStringLiteral("name"), FieldType::Text, 30 },
            { QStringLiteral("ei"), FieldType::Text, 4 }, { QStringLiteral("col"), FieldType::Text, 12 },
            { QStringLiteral("em"), FieldType::Text, 10 }, { QStringLiteral("cena"), FieldType::Currency },
            { QStringLiteral("summa"), FieldType::Currency } } };
}

// The incoming total is shown with two decimals, half away from zero, and booked as shown.
Money halfAwayFromZero(Money sum)
{
    const Money shifted = sum + Money::fromRaw(sum.raw() < 0 ? -50 : 50);
    return Money::fromRaw(shifted.raw() / 100 * 100);
}

// The outgoing total is rounded half to even.
Money halfToEven(Money sum)
{
    return sum.round2();
}

bool numberTaken(Database& db, const InvoiceKind& kind, const QString& number)
{
    if (db.tableExists(number))
        return true;
    return !db.openRecordset(QStringLiteral("SELECT id FROM %1 WHERE vnum=?").arg(kind.headerTable), { number }).eof();
}

}

const InvoiceKind& incomingInvoice()
{
    static const InvoiceKind kind { QStringLiteral("pnakl"), QStringLiteral("ПН"), incomingLineTable, halfAwayFromZero };
    return kind;
}

const InvoiceKind& outgoingInvoice()
{
    static const InvoiceKind kind { QStringLiteral("rnakl"), QStringLiteral("РН"), outgoingLineTable, halfToEven };
    return kind;
}

QString nextDocumentNumber(const QString& prefix, const QString& lastNumber)
{
    const auto last = static_cast<qint64>(DecimalText::read(lastNumber.mid(2)));
    return prefix + QStringLiteral("%1").arg(last + 1, 5, 10, QLatin1Char('0'));
}

QString beginInvoice(Database& db, const InvoiceKind& kind, const Date& today)
{
    auto transaction = db.transaction();
    auto newest
        = db.openRecordset(QStringLiteral("SELECT vnum FROM %1 ORDER BY id DESC LIMIT 1").arg(kind.headerTable));
    QString number = nextDocumentNumber(kind.prefix, newest.eof() ? QString() : newest.text(QStringLiteral("vnum")));
    while (numberTaken(db, kind, number))
        number = nextDocumentNumber(kind.prefix, number);
    db.execute(QStringLiteral("INSERT INTO %1 (date, vnum) VALUES (?, ?)").arg(kind.headerTable), { today, number });
    db.createTable(kind.lineTable(number));
    transaction.commit();
    return number;
}

void cancelInvoice(Database& db, const InvoiceKind& kind, const QString& number)
{
    auto transaction = db.transaction();
    if (db.tableExists(number))
        db.dropTable(number);
    db.execute(QStringLiteral("DELETE FROM %1 WHERE vnum=?").arg(kind.headerTable), { number });
    transaction.commit();
}

void deleteInvoiceLine(Database& db, const QString& number, qint64 lineId)
{
    db.execute(QStringLiteral("DELETE FROM %1 WHERE id=?").arg(Database::docTable(number)), { lineId });
}

int lineCount(Database& db, const QString& number)
{
    auto count = db.openRecordset(QStringLiteral("SELECT COUNT(*) AS n FROM ") + Database::docTable(number));
    return static_cast<int>(count.longValue(QStringLiteral("n")));
}

std::optional<Money> linesTotal(Database& db, const InvoiceKind& kind, const QString& number)
{
    auto lines = db.openRecordset(QStringLiteral("SELECT summa FROM ") + Database::docTable(number));
    if (lines.eof())
        return std::nullopt;
    Money total;
    for (; !lines.eof(); lines.MoveNext())
        total += lines.money(QStringLiteral("summa"));
    return kind.roundTotal(total);
}

}
