#include "kitchen/ingredients.h"

#include "store/collation.h"
#include "store/recordset.h"

#include <QHash>
#include <QSet>

namespace kitchen {
namespace {

constexpr int kTotalScale = 15;

__int128 power10(int exponent)
{
    __int128 result = 1;
    while (exponent-- > 0)
        result *= 10;
    return result;
}

// value / divisor, rounded half to even (divisor > 0).
__int128 divideHalfToEven(__int128 value, __int128 divisor)
{
    const bool negative = value < 0;
    const __int128 magnitude = negative ? -value : value;
    __int128 quotient = magnitude / divisor;
    const __int128 rest = magnitude % divisor;
    if (rest * 2 > divisor || (rest * 2 == divisor && quotient % 2 == 1))
        ++quotient;
    return negative ? -quotient : quotient;
}

// raw / 10^scale with the fewest decimals and "." as the separator.
QString shortestText(__int128 raw, int scale)
{
    const bool negative = raw < 0;
    __int128 magnitude = negative ? -raw : raw;
    std::string digits;
    do {
        digits.insert(digits.begin(), char('0' + int(magnitude % 10)));
        magnitude /= 10;
    } while (magnitude > 0);
    if (int(digits.size()) <= scale)
        digits.insert(digits.begin(), std::size_t(scale + 1 - int(digits.size())), '0');
    std::string whole = digits.substr(0, digits.size() - std::size_t(scale));
    std::string fraction = digits.substr(digits.size() - std::size_t(scale));
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    std::string text = (negative ? "-" : "") + whole;
    if (!fraction.empty())
        text += "." + fraction;
    return QString::fromLatin1(text);
}

struct CardLine {
    QString name;
    Quantity norm;
    bool pieces;
};

// A table name as the database compares table names: Latin letters without case.
QString tableKey(QString name)
{
    for (QChar& c : name)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + 0x20);
    return name;
}

// The cards stored (their headers) and the tables of the database, each read once per action.
struct StoredCards {
    QSet<QString> headers; // collation keys of the card numbers in kkarta
    QSet<QString> tables; // keys of the table names
};

StoredCards readStoredCards(Database& db)
{
    StoredCards stored;
    for (auto rows = db.openRecordset(QStringLiteral("SELECT vnum FROM kkarta")); !rows.eof(); rows.MoveNext())
        stored.headers.insert(Collation::key(rows.text(0)));
    for (auto rows = db.openRecordset(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
         !rows.eof(); rows.MoveNext())
        stored.tables.insert(tableKey(rows.text(0)));
    return stored;
}

// The lines of a card; none when the card is gone.
std::optional<std::vector<CardLine>> readCard(Database& db, const StoredCards& stored, const QString& card)
{
    if (!stored.headers.contains(Collation::key(card)) || !stored.tables.contains(tableKey(card)))
        return std::nullopt;
    QString table;
    try {
        table = Database::docTable(card);
    } catch (const DbError&) {
        return std::nullopt;
    }
    std::vector<CardLine> lines;
    for (auto rows = db.openRecordset(QStringLiteral("SELECT name, norm, ei FROM ") + table); !rows.eof();
         rows.MoveNext())
        lines.push_back({ rows.text(0), rows.quantity(1), rows.text(2) == kPieces });
    if (lines.empty())
        return std::nullopt;
    return lines;
}

}

void IngredientNeed::add(const Quantity& portions, const Quantity& norm)
{
    // Millionths of a portion times millionths of a gram are 10^-15 kilograms; pieces have no
    // thousand to divide by.
    const __int128 product = __int128(portions.raw()) * norm.raw();
    m_total += m_pieces ? product * 1000 : product;
}

std::optional<QString> IngredientNeed::text(int size) const
{
    for (int decimals = kTotalScale; decimals >= 0; --decimals) {
        const QString text = shortestText(divideHalfToEven(m_total, power10(kTotalScale - decimals)), decimals);
        if (text.size() <= size)
            return text;
    }
    return std::nullopt;
}

Quantity IngredientNeed::roundedTo5() const
{
    const __int128 hundredThousandths = divideHalfToEven(m_total, power10(kTotalScale - 5));
    return Quantity::fromRaw(std::int64_t(hundredThousandths * 10));
}

std::variant<std::vector<IngredientNeed>, Refusal> explodeDishes(Database& db, const std::vector<DishPortions>& dishes)
{
    // Every card is read under one hold of the file; SQLite would otherwise take and release
    // its lock for each card read. Only reads happen here: nothing is kept or undone.
    auto hold = db.transaction();
    const StoredCards stored = readStoredCards(db);

    QHash<QString, std::vector<CardLine>> cardLines;
    QHash<QString, std::size_t> found; // product key -> position in needs
    std::vector<IngredientNeed> needs;
    for (const DishPortions& dish : dishes) {
        auto lines = cardLines.constFind(dish.card);
        if (lines == cardLines.cend()) {
            std::optional<std::vector<CardLine>> read = readCard(db, stored, dish.card);
            if (!read)
                return cardGoneRefusal(dish.dish);
            lines = cardLines.insert(dish.card, std::move(*read));
        }
        for (const CardLine& line : *lines) {
            const QString key = Collation::key(line.name) + (line.pieces ? QLatin1Char('1') : QLatin1Char('0'));
            auto at = found.constFind(key);
            if (at == found.cend()) {
                at = found.insert(key, needs.size());
                needs.emplace_back(line.name, line.pieces);
            }
            needs[*at].add(dish.portions, line.norm);
        }
    }
    return needs;
}

Refusal cardGoneRefusal(const QString& dish)
{
    return { QStringLiteral("Калькуляционная карточка блюда \"%1\" удалена или не содержит продуктов !").arg(dish),
        QStringLiteral("ОТМЕНА ОПЕРАЦИИ") };
}

}
