/*
 * Manages technological cards: header rows in tkarta and a lines table per card, begun and
 * discarded through the shared document routines. A card whose name is still NULL counts as
 * unfinished, and applyTechCard is the routine here that writes the name and the other header
 * fields. Line routines store gross and net masses as text, normalized by storedMass once
 * checkMass accepts them. Every write opens a transaction that first confirms the card still
 * exists and refuses otherwise.
 */
#include "kitchen/tech_cards.h"

#include "invoices/typed_numbers.h"
#include "invoices/typed_text.h"
#include "kitchen/card_tables.h"
#include "kitchen/dish_groups.h"
#include "store/documents.h"
#include "store/recordset.h"

namespace kitchen {

namespace {

const DocumentKind& techCardKind()
{
    // One static instance, shared by begin and discard, so both work on the same headers table and
    // prefix.
    static const DocumentKind kind { kTechCardHeaders, kTechCardPrefix, techCardLines, nullptr };
    return kind;
}

Refusal incomplete(const QString& text) { return { text, QStringLiteral("НЕПОЛНЫЕ ДАННЫЕ") }; }

Refusal allFields() { return incomplete(QStringLiteral("Заполните все поля")); }

// Besides the ordinary space, it accepts the no-break, narrow no-break and thin spaces that are
// used as digit-group separators.
bool isGroupBlank(QChar c) { return c == u' ' || c == u'\u00A0' || c == u'\u202F' || c == u'\u2009'; }

// A mass as it is kept: a point for a comma and without the blanks between digit groups, so
// that every reader of the line (the costing, the printed cards, the withdrawal sheets) reads
// the whole number typed.
QString storedMass(const QString& typed)
{
    // Trims the text, drops group blanks anywhere in it and turns each comma into a point: " 1
    // 234,5" becomes "1234.5".
    QString text;
    for (const QChar c : typed.trimmed())
        if (!isGroupBlank(c))
            text += c == u',' ? QChar(u'.') : c;
    return text;
}

// A mass of a portion, read as every number typed in the storeroom is read: a number above
// zero in digits, no more decimals than the norm keeps, digit groups parted by blanks if the
// user likes; at most ten characters as kept. A mass whose whole grams alone pass the ten
// characters is too large, however it came into the box.
std::optional<Refusal> checkMass(const QString& caption, const QString& typed)
{
    // One box serves both the parse refusals and the too-large refusal below.
    const invoices::NumberBox box { caption, QStringLiteral("%1: введите число больше нуля").arg(caption) };
    const auto mass = invoices::typedPositiveQuantity(typed, box);
    if (const auto* refusal = std::get_if<Refusal>(&mass))
        return *refusal;
    // The size checks use the kept form, so group blanks do not count against the size.
    const QString kept = storedMass(typed);
    // With the ten characters allowed, "12345678901" has eleven whole digits and is refused as too
    // large, while "12345678.901" has eight whole digits and twelve characters and is refused as
    // too long.
    if (kept.section(u'.', 0, 0).size() > kMassSize)
        return invoices::typedTooLarge(box);
    if (kept.size() > kMassSize)
        return invoices::tooLongRefusal(caption, kMassSize);
    return std::nullopt;
}

std::optional<Refusal> checkMasses(const QString& gross, const QString& net)
{
    // Gross is checked before net, so when both are bad only the gross refusal is shown.
    if (auto refusal = checkMass(QStringLiteral("Масса брутто (гр.)"), gross))
        return refusal;
    return checkMass(QStringLiteral("Масса нетто (гр.)"), net);
}

}

std::optional<TechCard> readTechCard(Database& db, const QString& number)
{
    auto row = db.openRecordset(
        QStringLiteral("SELECT vnum, date, numttk, name, vihod, tech, kat FROM tkarta WHERE vnum = ?"), { number });
    if (row.eof())
        return std::nullopt;
    // Values are passed in SELECT order, so the SELECT list and the order TechCard takes its
    // values in must change together.
    return TechCard { row.text(0), row.date(1), row.text(2), row.text(3), row.text(4), row.text(5), row.text(6) };
}

Recordset techCardList(Database& db, const QString& group)
{
    // The dish is sorted as stored, so that the cards without one stand before the dishes.
    const QString fields = QStringLiteral(
        "SELECT id, date, vnum, numttk, COALESCE(name, vnum) AS name, vihod, tech, kat FROM tkarta ");
    // COALESCE shows the number in place of a NULL name, but the sort is on tkarta.name, the
    // stored column; SQLite sorts NULLs first, and id breaks ties.
    const QString order = QStringLiteral(" ORDER BY tkarta.name, id");
    // The All group skips the WHERE clause; any other value, even one that matches no card,
    // filters on kat.
    if (group == DishGroups::All)
        return db.openRecordset(fields + order);
    return db.openRecordset(fields + QStringLiteral("WHERE kat = ?") + order, { group });
}

std::optional<QString> newestUnfinishedTechCard(Database& db)
{
    // Picks the highest id among the cards that have no name.
    auto row = db.openRecordset(QStringLiteral("SELECT vnum FROM tkarta WHERE name IS NULL ORDER BY id DESC LIMIT 1"));
    if (row.eof())
        return std::nullopt;
    return row.text(0);
}

QString beginTechCard(Database& db, const Date& today) { return beginDocument(db, techCardKind(), today); }

Outcome applyTechCard(Database& db, const TechCardHeader& typed)
{
    // Works on a copy, so keepTypedNames can rewrite the fields without touching the caller's
    // header.
    TechCardHeader header = typed;
    invoices::keepTypedNames({ &header.name, &header.recipe, &header.yield, &header.group });
    using invoices::isBlank;
    // Blank name, recipe or yield is refused first, then a blank technology, then an unset group,
    // all before any length check.
    if (isBlank(header.name) || isBlank(header.recipe) || isBlank(header.yield))
        return allFields();
    if (isBlank(header.technology))
        return incomplete(QStringLiteral("Опишите технологию или поствьте '-'"));
    // A group equal to DishGroups::NotChosen is refused like a blank one.
    if (isBlank(header.group) || header.group == DishGroups::NotChosen)
        return allFields();
    // Each box pairs a caption with a pointer into header and a size; lines defaults to one line,
    // and only the technology box allows many.
    const struct {
        QString caption;
        const QString* text;
        int size;
        invoices::TextLines lines = invoices::TextLines::One;
    } boxes[] = {
        { QStringLiteral("Наименование блюда"), &header.name, kDishNameSize },
        { QStringLiteral("Рецептура номер (№ и год)"), &header.recipe, kRecipeSize },
        { QStringLiteral("Выход(гр)"), &header.yield, kYieldSize },
        { QStringLiteral("Краткая технология"), &header.technology, kTechnologySize, invoices::TextLines::Many },
        { QStringLiteral("Группа блюд"), &header.group, kDishGroupSize },
    };
    // The boxes are checked in the order listed, and the first text that fails ends the loop.
    for (const auto& box : boxes)
        if (auto refusal = invoices::checkTypedText(box.caption, *box.text, box.size, box.lines))
            return refusal;
    auto transaction = db.transaction();
    // Both the header row and the lines table must exist inside the transaction before the update.
    if (!readTechCard(db, header.number) || !db.tableExists(header.number))
        return techCardGoneRefusal();
    // Values must follow the placeholder order: recipe comes before name, and the number goes last
    // as the WHERE value.
    db.execute(QStringLiteral("UPDATE tkarta SET numttk = ?, name = ?, vihod = ?, tech = ?, kat = ? WHERE vnum = ?"),
        { header.recipe, header.name, header.yield, header.technology, header.group, header.number });
    transaction.commit();
    return std::nullopt;
}

void discardTechCard(Database& db, const QString& number) { cancelDocument(db, techCardKind(), number); }

std::optional<std::vector<TechCardLine>> readTechCardLines(Database& db, const QString& number)
{
    // A missing table gives none, while an existing empty table gives an empty vector, so callers
    // can tell the two apart.
    if (!db.tableExists(number))
        return std::nullopt;
    std::vector<TechCardLine> lines;
    auto rows = db.openRecordset(
        QStringLiteral("SELECT id, name, brutto, netto, ei FROM %1 ORDER BY id").arg(Database::docTable(number)));
    for (; !rows.eof(); rows.MoveNext())
        lines.push_back({ rows.longValue(0), rows.text(1), rows.text(2), rows.text(3), rows.text(4) });
    return lines;
}

Outcome addTechCardLine(Database& db, const QString& number, const TechCardLineEntry& typed)
{
    TechCardLineEntry entry = typed;
    invoices::keepTypedNames({ &entry.name, &entry.unit });
    const QString gross = storedMass(entry.gross);
    const QString net = storedMass(entry.net);
    // Emptiness is judged on the kept masses, so a mass typed as blanks only counts as not filled.
    if (invoices::isBlank(entry.name) || gross.isEmpty() || net.isEmpty())
        return allFields();
    // checkMasses gets the typed texts; checkMass applies storedMass itself before its size
    // checks.
    if (auto refusal = checkMasses(entry.gross, entry.net))
        return refusal;
    if (auto refusal = invoices::checkTypedText(QStringLiteral("Наименование"), entry.name, kProductNameSize))
        return refusal;
    if (auto refusal = invoices::checkTypedText(QStringLiteral("Ед. измерения"), entry.unit, kUnitSize))
        return refusal;
    auto transaction = db.transaction();
    if (!db.tableExists(number))
        return techCardGoneRefusal();
    db.execute(QStringLiteral("INSERT INTO %1 (name, brutto, netto, ei) VALUES (?, ?, ?, ?)")
                   .arg(Database::docTable(number)),
        { entry.name, gross, net, entry.unit });
    transaction.commit();
    return std::nullopt;
}

Outcome changeTechCardLine(Database& db, const QString& number, qint64 lineId, const QString& grossTyped,
    const QString& netTyped)
{
    // Only the masses change; the line's name and unit stay as stored.
    const QString gross = storedMass(grossTyped);
    const QString net = storedMass(netTyped);
    if (gross.isEmpty() || net.isEmpty())
        return allFields();
    if (auto refusal = checkMasses(grossTyped, netTyped))
        return refusal;
    auto transaction = db.transaction();
    if (!db.tableExists(number))
        return techCardGoneRefusal();
    // An id that matches no line updates nothing and still returns no refusal.
    db.execute(QStringLiteral("UPDATE %1 SET brutto = ?, netto = ? WHERE id = ?").arg(Database::docTable(number)),
        { gross, net, lineId });
    transaction.commit();
    return std::nullopt;
}

Outcome deleteTechCardLine(Database& db, const QString& number, qint64 lineId)
{
    auto transaction = db.transaction();
    if (!db.tableExists(number))
        return techCardGoneRefusal();
    // As with the update, an id that is not there deletes nothing and is not refused.
    db.execute(QStringLiteral("DELETE FROM %1 WHERE id = ?").arg(Database::docTable(number)), { lineId });
    transaction.commit();
    return std::nullopt;
}

Refusal techCardGoneRefusal()
{
    return { QStringLiteral("Технологическая карта, для которой открыто это окно, уже не оформляется !"),
        QStringLiteral("ОТМЕНА ОПЕРАЦИИ") };
}

}
