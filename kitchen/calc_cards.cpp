/*
 * Forms, reprices, re-marks and deletes calculation cards. Each card is a header row in kkarta, a
 * line table named by the card number, and an entry in the izmen change list. Every public
 * operation opens its transaction first, reads and checks inside it, and returns any Refusal
 * before commit. recalculateCard and applyMarkup share costAnew, which differs only in whether the
 * lines are repriced from StockPrices or the stored cost stands. Pricing goes through
 * HighestStockPrice and lineSum, and costing through costCard, whose markup sum is checked against
 * its box before anything is written.
 */
#include "kitchen/calc_cards.h"

#include "kitchen/card_tables.h"
#include "kitchen/tech_cards.h"
#include "store/documents.h"
#include "store/recordset.h"

#include <QSet>
#include <algorithm>

namespace kitchen {

namespace {

// enterChangeList cuts a dish name to this many characters when it first enters the list.
constexpr int kChangeListNameSize = 30;

// Refusals that cancel an operation share this caption; the run report uses its own.
Refusal cancelled(const QString& text) { return { text, QStringLiteral("ОТМЕНА ОПЕРАЦИИ") }; }

Refusal cardGone(const QString& number)
{
    return cancelled(QStringLiteral("Карточка № %1 не найдена").arg(number));
}

Refusal noLines(const QString& number)
{
    return cancelled(QStringLiteral("Не найдены строки карточки № %1").arg(number));
}

// cardOf reads these columns by position, so their order must match it.
const QString kCardColumns
    = QStringLiteral("SELECT vnum, date, numttk, name, vihod, nac, snac, ssn, kat, round, cenap FROM kkarta");

CalcCard cardOf(const Recordset& row)
{
    // round reads as true only when it is stored as 1.
    return { row.text(0), row.date(1), row.text(2), row.text(3), row.text(4), row.text(5), row.text(6), row.money(7),
        row.text(8), row.longValue(9) == 1, row.money(10) };
}

// The next number of a card: beyond the highest number stored and beyond every header ever
// written, so that a deleted card's number, which menu plans and withdrawal sheets may still
// name, is never given to another dish.
QString nextCalcCardNumber(Database& db)
{
    std::int64_t last = 0;
    // substr from position 3 skips the first two characters of vnum; a table with no card gives
    // NULL, which leaves last at 0.
    auto highest = db.openRecordset(QStringLiteral("SELECT MAX(CAST(substr(vnum, 3) AS INTEGER)) FROM kkarta"));
    if (!highest.eof() && !highest.isNull(0))
        last = highest.longValue(0);
    // sqlite_sequence has no kkarta row until the first insert into kkarta, hence the eof check.
    auto written = db.openRecordset(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = 'kkarta'"));
    if (!written.eof())
        last = std::max(last, written.longValue(0));
    QString number = nextDocumentNumber(kCalcCardPrefix, kCalcCardPrefix + QString::number(last));
    // A number whose line table still exists, or that a header already holds, is passed over for
    // the next one until a free number is found.
    while (db.tableExists(number)
        || !db.openRecordset(QStringLiteral("SELECT id FROM kkarta WHERE vnum = ?"), { number }).eof())
        number = nextDocumentNumber(kCalcCardPrefix, number);
    return number;
}

// One line of a card priced anew.
struct PricedLine {
    qint64 id = 0;
    Money price;
    Money sum;
    bool repriced = false;  // its stored price or sum differs from the new one
};

struct PricedLines {
    std::vector<PricedLine> lines;
    // The sum of every line's sum, whether repriced or kept.
    Money cost;
};

// Prices the lines of a stored card; a line whose product the storeroom does not hold keeps
// its stored price and sum. None when the card has no line table or no line.
std::optional<PricedLines> priceCardLines(Database& db, const QString& number, const StockPrices& prices)
{
    if (!db.tableExists(number))
        return std::nullopt;
    PricedLines priced;
    auto rows = db.openRecordset(
        QStringLiteral("SELECT id, name, norm, cena, summa, ei FROM %1 ORDER BY id").arg(Database::docTable(number)));
    for (; !rows.eof(); rows.MoveNext()) {
        // Starts from the stored price and sum, which stand when the stock does not price the
        // product.
        PricedLine line { rows.longValue(0), rows.money(3), rows.money(4) };
        const QString unit = rows.text(5);
        if (const auto price = prices.HighestStockPrice(rows.text(1), unit)) {
            const Money sum = lineSum(*price, normOf(rows.text(2)), unit);
            // A NULL stored price or sum also counts as repriced, so it is written even when the
            // new values compare equal.
            line.repriced = *price != line.price || sum != line.sum || rows.isNull(3) || rows.isNull(4);
            line.price = *price;
            line.sum = sum;
        }
        priced.cost += line.sum;
        priced.lines.push_back(line);
    }
    // A line table with no rows is treated like no table at all.
    if (priced.lines.empty())
        return std::nullopt;
    return priced;
}

void storeLines(Database& db, const QString& number, const PricedLines& priced)
{
    const QString update = QStringLiteral("UPDATE %1 SET cena = ?, summa = ? WHERE id = ?").arg(Database::docTable(number));
    // Only repriced lines are written, so the unchanged lines are left untouched.
    for (const PricedLine& line : priced.lines)
        if (line.repriced)
            db.execute(update, { line.price, line.sum, line.id });
}

std::optional<Refusal> checkMarkupSum(const Costing& costing)
{
    // The markup sum is measured by the length of its plain text against the size of its box.
    if (costing.markupSum().plainText().size() > kMarkupSumSize)
        return invoices::tooLongRefusal(QStringLiteral("Сумма наценки"), kMarkupSumSize);
    return std::nullopt;
}

// The card enters the list of changed cards once; an entry it has already shows its markup.
void enterChangeList(Database& db, const CalcCard& card, bool listed)
{
    // An existing entry gets only the new markup; its name, yield and number stay as first
    // entered.
    if (listed)
        db.execute(QStringLiteral("UPDATE izmen SET nac = ? WHERE vnum = ?"), { card.markup, card.number });
    else
        db.execute(QStringLiteral("INSERT INTO izmen (name, vnum, vihod, nac) VALUES (?, ?, ?, ?)"),
            { card.name.left(kChangeListNameSize), card.number, card.yield, card.markup });
}

bool isListed(Database& db, const QString& number)
{
    return !db.openRecordset(QStringLiteral("SELECT id FROM izmen WHERE vnum = ?"), { number }).eof();
}

void storeCosting(Database& db, const CalcCard& card)
{
    db.execute(QStringLiteral("UPDATE kkarta SET nac = ?, round = ?, snac = ?, ssn = ?, cenap = ? WHERE vnum = ?"),
        { card.markup, std::int64_t(card.roundToRubles ? 1 : 0), card.markupSumText, card.cost, card.salePrice,
            card.number });
}

CalcCard withCosting(CalcCard card, const Costing& costing)
{
    // Only the three costing fields are copied; the caller sets the markup and rounding.
    card.cost = costing.cost;
    card.salePrice = costing.salePrice;
    card.markupSumText = costing.texts().markupSum;
    return card;
}

enum class Repricing {
    FromStock,  // the lines are priced anew from the stock
    StoredCost,  // only the markup or rounding changes: the stored cost stands
};

// Costs a card anew with `markup` and `roundToRubles`, which the card keeps from then on; a
// changed cost or sale price is stored and puts the card into the change list, and an entry
// it has there already shows the markup it was priced with.
std::variant<Refusal, Recalculated> costAnew(
    Database& db, const QString& number, const QString& markupText, bool roundToRubles, Repricing repricing)
{
    // The markup is checked before the transaction opens, so an invalid one touches nothing.
    const auto typed = Markup::typed(markupText);
    if (const auto* refusal = std::get_if<Refusal>(&typed))
        return *refusal;
    const Markup& markup = std::get<Markup>(typed);
    auto transaction = db.transaction();
    // Read inside the transaction, so the header checked here is the header updated below.
    const auto stored = readCalcCard(db, number);
    if (!stored)
        return cardGone(number);
    std::optional<PricedLines> priced;
    if (repricing == Repricing::FromStock) {
        // StoredCost skips this and leaves priced empty, so costCard gets the stored cost and no
        // line is written.
        priced = priceCardLines(db, number, StockPrices::read(db));
        if (!priced)
            return noLines(number);
    }
    const Costing costing = costCard(priced ? priced->cost : stored->cost, markup, roundToRubles);
    if (auto refusal = checkMarkupSum(costing))
        return *refusal;
    // Compared with the stored header before withCosting replaces its values.
    const bool changed = costingChanged(costing, stored->cost, stored->salePrice);
    CalcCard card = withCosting(*stored, costing);
    card.markup = markup.text();
    card.roundToRubles = roundToRubles;
    // Lines are written only after the markup sum has passed its check, so a refused costing
    // leaves the line table as it was.
    if (priced)
        storeLines(db, number, *priced);
    storeCosting(db, card);
    // Read after storeCosting, but before enterChangeList, which needs it to choose between an
    // update and an insert.
    const bool listed = isListed(db, number);
    if (changed || listed)
        enterChangeList(db, card, listed);
    transaction.commit();
    return Recalculated { card, changed };
}

}

Refusal missingIngredientsRefusal()
{
    return cancelled(QStringLiteral("Невозможно! Отсутствуют ингридиенты."));
}

std::optional<CalcCard> readCalcCard(Database& db, const QString& number)
{
    auto row = db.openRecordset(kCardColumns + QStringLiteral(" WHERE vnum = ?"), { number });
    if (row.eof())
        return std::nullopt;
    return cardOf(row);
}

std::variant<Refusal, CalcCard> formCalcCard(
    Database& db, const QString& techCardNumber, const QString& markupText, bool roundToRubles, const Date& today)
{
    const auto typed = Markup::typed(markupText);
    if (const auto* refusal = std::get_if<Refusal>(&typed))
        return *refusal;
    const Markup& markup = std::get<Markup>(typed);
    // The checks read in the transaction that writes, so they see exactly what it changes.
    auto transaction = db.transaction();
    // An unapplied technological card is refused with the same words as a missing one.
    const auto tech = readTechCard(db, techCardNumber);
    if (!tech || !tech->applied())
        return cancelled(QStringLiteral("Технологическая карта № %1 не оформлена").arg(techCardNumber));
    for (auto same = db.openRecordset(
             QStringLiteral("SELECT vnum, nac FROM kkarta WHERE name = ? AND numttk = ? AND vihod = ? ORDER BY id"),
             { tech->name, tech->recipe, tech->yield });
         !same.eof(); same.MoveNext()) {
        // A stored markup that parses is compared with sameValue; one that does not parse is
        // compared as text with the typed markup's text.
        const auto stored = Markup::parse(same.text(1));
        if (stored ? stored->sameValue(markup) : same.text(1) == markup.text())
            return cancelled(
                QStringLiteral("Аналогичная карточка уже существует !\r\nКарточка № %1").arg(same.text(0)));
    }
    const auto ingredients = readTechCardLines(db, techCardNumber);
    // A null or empty line list is refused with the same words as an unpriced product.
    if (!ingredients || ingredients->empty())
        return missingIngredientsRefusal();
    const StockPrices prices = StockPrices::read(db);
    struct Line {
        // Points into *ingredients, which lives until the inserts below.
        const TechCardLine* ingredient;
        Money price;
        Money sum;
    };
    std::vector<Line> lines;
    Money cost;
    for (const TechCardLine& ingredient : *ingredients) {
        const auto price = prices.HighestStockPrice(ingredient.name, ingredient.unit);
        // One unpriced ingredient refuses the whole card, and nothing has been written yet.
        if (!price)
            return missingIngredientsRefusal();
        const Money sum = lineSum(*price, normOf(ingredient.gross), ingredient.unit);
        lines.push_back({ &ingredient, *price, sum });
        cost += sum;
    }
    const Costing costing = costCard(cost, markup, roundToRubles);
    if (auto refusal = checkMarkupSum(costing))
        return *refusal;

    // The number is taken only after every check has passed.
    const QString number = nextCalcCardNumber(db);
    // The three empty fields, markup sum text, cost and sale price, are filled by withCosting.
    const CalcCard card = withCosting(
        { number, today, tech->recipe, tech->name, tech->yield, markup.text(), {}, {}, tech->group, roundToRubles, {} },
        costing);
    db.execute(QStringLiteral("INSERT INTO kkarta (date, vnum, numttk, name, vihod, nac, snac, ssn, kat, round, cenap) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        { card.date, card.number, card.recipe, card.name, card.yield, card.markup, card.markupSumText, card.cost,
            card.group, std::int64_t(roundToRubles ? 1 : 0), card.salePrice });
    // The line table, named by the card number, is created before its rows are inserted.
    db.createTable(calcCardLines(number));
    const QString insert = QStringLiteral("INSERT INTO %1 (name, norm, cena, summa, ei) VALUES (?, ?, ?, ?, ?)")
                               .arg(Database::docTable(number));
    // Lines go in the technological card's order, which priceCardLines later reads back by id.
    for (const Line& line : lines)
        db.execute(insert,
            { line.ingredient->name, line.ingredient->gross, line.price, line.sum, line.ingredient->unit });
    // A new card always enters the change list as a new entry.
    enterChangeList(db, card, false);
    transaction.commit();
    return card;
}

std::variant<Refusal, Recalculated> recalculateCard(
    Database& db, const QString& number, const QString& markupText, bool roundToRubles)
{
    return costAnew(db, number, markupText, roundToRubles, Repricing::FromStock);
}

std::variant<Refusal, RecalculationRun> recalculateAllCards(Database& db)
{
    // One transaction for the run: a failure midway leaves every card as it was before it.
    auto transaction = db.transaction();
    std::vector<CalcCard> cards;
    // Every header is read before any changes, so the loop works from these values and not from
    // rows it rewrites.
    for (auto rows = db.openRecordset(kCardColumns + QStringLiteral(" ORDER BY id")); !rows.eof(); rows.MoveNext())
        cards.push_back(cardOf(rows));
    if (cards.empty())
        return cancelled(QStringLiteral("В базе нет созданных карточек"));
    QSet<QString> listed;
    // Read once; the insert below keeps it in step with the entries this run adds.
    for (auto rows = db.openRecordset(QStringLiteral("SELECT vnum FROM izmen")); !rows.eof(); rows.MoveNext())
        listed.insert(rows.text(0));
    const StockPrices prices = StockPrices::read(db);

    RecalculationRun run;
    for (const CalcCard& stored : cards) {
        // Set before the checks, so a left-out last card is reported as it is stored.
        run.last = stored;
        const auto markup = Markup::parse(stored.markup);
        // priceCardLines runs only for a markup that parses, so a card without one goes to
        // leftOut.
        const auto priced = markup ? priceCardLines(db, stored.number, prices) : std::nullopt;
        const std::optional<Costing> costing
            = priced ? std::optional(costCard(priced->cost, *markup, stored.roundToRubles)) : std::nullopt;
        // A card without lines or without a markup to price it with is left as it is and named.
        if (!costing || checkMarkupSum(*costing)) {
            run.leftOut << stored.number;
            continue;
        }
        // Repriced lines are stored even when the total cost and sale price come out the same.
        storeLines(db, stored.number, *priced);
        // Unlike costAnew, an unchanged card keeps its header as stored, and its change-list entry
        // is not refreshed.
        if (costingChanged(*costing, stored.cost, stored.salePrice)) {
            const CalcCard card = withCosting(stored, *costing);
            storeCosting(db, card);
            enterChangeList(db, card, listed.contains(card.number));
            listed.insert(card.number);
            run.last = card;
            ++run.changed;
        }
    }
    transaction.commit();
    return run;
}

Refusal recalculationRunReport(const RecalculationRun& run)
{
    QString text = QStringLiteral("Завершено");
    // The left-out numbers are listed in the order the cards were formed.
    if (!run.leftOut.isEmpty())
        text += QStringLiteral("\r\nНе пересчитаны карточки без строк или без наценки: ") + run.leftOut.join(u", ");
    return { text, QStringLiteral("РСЧЕТ СТОИМОСТИ БЛЮД") };
}

std::variant<Refusal, Recalculated> applyMarkup(
    Database& db, const QString& number, const QString& markupText, bool roundToRubles)
{
    return costAnew(db, number, markupText, roundToRubles, Repricing::StoredCost);
}

Outcome deleteCalcCard(Database& db, const QString& number)
{
    auto transaction = db.transaction();
    // Either a header or a line table is enough to delete, so a card with only one of them can
    // still be removed.
    const bool hasLines = db.tableExists(number);
    if (!readCalcCard(db, number) && !hasLines)
        return cardGone(number);
    if (hasLines)
        db.dropTable(number);
    db.execute(QStringLiteral("DELETE FROM kkarta WHERE vnum = ?"), { number });
    db.execute(QStringLiteral("DELETE FROM izmen WHERE vnum = ?"), { number });
    transaction.commit();
    return std::nullopt;
}

std::vector<ChangedCard> readChangeList(Database& db)
{
    std::vector<ChangedCard> list;
    // A card named БОРЩ with yield 250 and markup 25 shows as "БОРЩ (250) 25% " followed by its
    // number.
    for (auto rows = db.openRecordset(QStringLiteral("SELECT name, vihod, nac, vnum FROM izmen ORDER BY id"));
         !rows.eof(); rows.MoveNext())
        list.push_back({ rows.text(3),
            rows.text(0) + QStringLiteral(" (") + rows.text(1) + QStringLiteral(") ") + rows.text(2)
                + QStringLiteral("% ") + rows.text(3) });
    return list;
}

}
