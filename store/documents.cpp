/*
 * Creates and removes the header row and line table of a storeroom document, each inside a
 * transaction so that both exist or neither does. A new number is the newest header's number plus
 * one. Numbers that already name a table or a header row are skipped. Line tables are named after
 * their document's number, so numberTaken, cancelDocument, deleteDocumentLine, closeLineNumbering
 * and lineCount all find the lines through the number alone.
 */
#include "store/documents.h"

#include "store/quantity.h"
#include "store/recordset.h"

namespace {

bool numberTaken(Database& db, const DocumentKind& kind, const QString& number)
{
    // A leftover line table with this name blocks the number as much as a header row does.
    if (db.tableExists(number))
        return true;
    return !db.openRecordset(QStringLiteral("SELECT id FROM %1 WHERE vnum=?").arg(kind.headerTable), { number }).eof();
}

}

QString nextDocumentNumber(const QString& prefix, const QString& lastNumber)
{
    // mid(2) drops the two-letter prefix. For "ПН00041" the digits read 41.
    const auto last = static_cast<qint64>(DecimalText::read(lastNumber.mid(2)));
    // The number is padded to at least five digits, so 41 becomes "ПН00042"; a wider number keeps
    // its own width.
    return prefix + QStringLiteral("%1").arg(last + 1, 5, 10, QLatin1Char('0'));
}

QString beginDocument(Database& db, const DocumentKind& kind, const Date& today)
{
    auto transaction = db.transaction();
    // The newest header by id, not by number, is the starting point.
    auto newest
        = db.openRecordset(QStringLiteral("SELECT vnum FROM %1 ORDER BY id DESC LIMIT 1").arg(kind.headerTable));
    QString number = nextDocumentNumber(kind.prefix, newest.eof() ? QString() : newest.text(QStringLiteral("vnum")));
    // The loop stops at the first number with neither a header row nor a line table.
    while (numberTaken(db, kind, number))
        number = nextDocumentNumber(kind.prefix, number);
    db.execute(QStringLiteral("INSERT INTO %1 (date, vnum) VALUES (?, ?)").arg(kind.headerTable), { today, number });
    db.createTable(kind.lineTable(number));
    transaction.commit();
    return number;
}

void cancelDocument(Database& db, const DocumentKind& kind, const QString& number)
{
    auto transaction = db.transaction();
    if (db.tableExists(number))
        db.dropTable(number);
    db.execute(QStringLiteral("DELETE FROM %1 WHERE vnum=?").arg(kind.headerTable), { number });
    transaction.commit();
}

std::optional<Date> headerDate(Database& db, const DocumentKind& kind, const QString& number)
{
    auto header
        = db.openRecordset(QStringLiteral("SELECT date FROM %1 WHERE vnum=?").arg(kind.headerTable), { number });
    if (header.eof())
        return std::nullopt;
    return header.date(QStringLiteral("date"));
}

void deleteDocumentLine(Database& db, const QString& number, qint64 lineId)
{
    db.execute(QStringLiteral("DELETE FROM %1 WHERE id=?").arg(Database::docTable(number)), { lineId });
}

void closeLineNumbering(Database& db, const QString& number)
{
    // sqlite_sequence is the table where SQLite keeps the counters of AUTOINCREMENT tables;
    // deleting the row named after the document drops that document's counter.
    db.execute(QStringLiteral("DELETE FROM sqlite_sequence WHERE name=?"), { number });
}

int lineCount(Database& db, const QString& number)
{
    auto count = db.openRecordset(QStringLiteral("SELECT COUNT(*) AS n FROM ") + Database::docTable(number));
    return static_cast<int>(count.longValue(QStringLiteral("n")));
}
