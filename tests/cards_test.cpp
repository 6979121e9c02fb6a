// Technological and calculation cards without their windows: numbering, forming, repricing,
// a new markup, deletion, and failures midway.

#include "invoice_testing.h"
#include "write_failures.h"

#include "kitchen/calc_cards.h"
#include "kitchen/tech_cards.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>

using namespace kitchen;
using namespace invoice_testing;

namespace {

const QString kVegetables = QStringLiteral("ОВОЩИ И ФРУКТЫ");
const QString kSecondCourses = QStringLiteral("ВТОРЫЕ БЛЮДА");

// Each test gets its own fixture object, so every test starts from what freshMainDatabase builds
// and from a fixed day. The helpers report failures through gtest and return empty values instead
// of aborting, so one broken step shows up as failed comparisons further on.
class Cards : public ::testing::Test {
protected:
    Database db = freshMainDatabase();
    // A fixed date, so readCalcCard and readTechCard results can be compared with it exactly.
    const Date today = Date::fromYmd(2026, 12, 12);

    // The same text goes in as both price arguments, the argument after the unit is left empty,
    // and the amount on hand defaults to "10".
    void lot(const char* name, const char* unit, const char* kgPrice, const char* onHand = "10")
    {
        addBatch(db, QString::fromUtf8(name), QString::fromUtf8(unit), {}, QString::fromUtf8(kgPrice),
            QString::fromUtf8(kgPrice), QString::fromUtf8(onHand));
    }

    // An applied technological card of the dish with lines {product, unit, gross}.
    QString techCard(const QString& dish, const std::vector<std::array<const char*, 3>>& lines,
        const QString& yield = QStringLiteral("250"))
    {
        // The number comes back before any line exists; lines are added to that card and only then
        // is its header applied.
        const QString number = beginTechCard(db, today);
        for (const auto& [name, unit, gross] : lines) {
            // The one mass given is used as both gross and net.
            const Outcome added = addTechCardLine(db, number,
                { QString::fromUtf8(name), QString::fromUtf8(unit), QString::fromUtf8(gross), QString::fromUtf8(gross) });
            // An Outcome is empty on success; when it holds a refusal, its text is printed with
            // the failure.
            EXPECT_FALSE(added) << added->text.toStdString();
        }
        // The header is number, recipe "12/2026", dish, yield, technology "-", group. An empty
        // technology would be refused, as the ApplyingATechCard test shows, so "-" is passed.
        const Outcome applied = applyTechCard(
            db, { number, QStringLiteral("12/2026"), dish, yield, QStringLiteral("-"), kSecondCourses });
        EXPECT_FALSE(applied);
        // The number is returned even when applying failed, so the test goes on and fails on the
        // later checks too.
        return number;
    }

    // On a refusal this records a failure and returns a default CalcCard, so later checks on its
    // number fail instead of crashing.
    CalcCard form(const QString& techNumber, const char* markup, bool rubles = false)
    {
        auto formed = formCalcCard(db, techNumber, QString::fromUtf8(markup), rubles, today);
        if (auto* refusal = std::get_if<Refusal>(&formed)) {
            ADD_FAILURE() << refusal->text.toStdString();
            return {};
        }
        return std::get<CalcCard>(formed);
    }

    // A result that is not a refusal gives a default Refusal, whose empty text fails the caller's
    // comparison.
    Refusal refusalOf(const std::variant<Refusal, CalcCard>& result)
    {
        EXPECT_TRUE(std::holds_alternative<Refusal>(result));
        return std::holds_alternative<Refusal>(result) ? std::get<Refusal>(result) : Refusal {};
    }

    // The same pattern as form: a refusal fails the expectation and yields a default Recalculated.
    Recalculated recalculate(const QString& number, const char* markup, bool rubles = false)
    {
        auto result = recalculateCard(db, number, QString::fromUtf8(markup), rubles);
        EXPECT_TRUE(std::holds_alternative<Recalculated>(result));
        return std::holds_alternative<Recalculated>(result) ? std::get<Recalculated>(result) : Recalculated {};
    }

    RecalculationRun recalculateAll()
    {
        auto result = recalculateAllCards(db);
        EXPECT_TRUE(std::holds_alternative<RecalculationRun>(result));
        return std::holds_alternative<RecalculationRun>(result) ? std::get<RecalculationRun>(result)
                                                                 : RecalculationRun {};
    }

    // Each card's header as "vnum|ssn|snac|cenap|nac|round".
    QStringList headers()
    {
        QStringList result;
        // Rows come in id order, that is, in the order the cards were made. displayText shows
        // money columns as decimal-comma text: ssn stored as 68250 reads "6,825".
        for (auto rs = db.openRecordset(QStringLiteral("SELECT vnum, ssn, snac, cenap, nac, round FROM kkarta ORDER BY id"));
             !rs.eof(); rs.MoveNext()) {
            QStringList cells;
            for (int i = 0; i < rs.fieldCount(); ++i)
                cells << rs.displayText(i);
            result << cells.join(u'|');
        }
        return result;
    }

    // Each izmen row reads "id|dish|card number|yield|markup". The id keeps growing and is not
    // reused after rows are deleted.
    QStringList changeList() { return rows(db, QStringLiteral("izmen")); }
    // Clears the card's entries from izmen, so later checks on changeList see only what the next
    // operation adds.
    void printed(const QString& number) { db.execute(QStringLiteral("DELETE FROM izmen WHERE vnum = ?"), { number }); }
};

// ---- numbering --------------------------------------------------------------------------------

TEST_F(Cards, TechCardNumberFollowsTheHighestNotTheNewestDay)
{
    const QString first = beginTechCard(db, Date::fromYmd(2026, 12, 20));
    // The clock set back: the next card is dated before the first.
    const QString second = beginTechCard(db, Date::fromYmd(2026, 12, 1));
    const QString third = beginTechCard(db, Date::fromYmd(2026, 12, 2));
    // Numbers follow the highest number already issued, not the dates: the card dated the 1st
    // still gets ТК00002 after the one dated the 20th.
    EXPECT_EQ(QStringList({ first, second, third }), QStringList({ "ТК00001", "ТК00002", "ТК00003" }));
}

TEST_F(Cards, TechCardNumberGrowsPastFiveDigits)
{
    // A bare tkarta row holds the largest five-digit number. The next number gets six digits
    // rather than wrapping or being cut short.
    db.execute(QStringLiteral("INSERT INTO tkarta (date, vnum) VALUES (?, 'ТК99999')"), { today });
    EXPECT_EQ(beginTechCard(db, today), QStringLiteral("ТК100000"));
    // Beginning a card also creates a table named after it, which holds its lines.
    EXPECT_TRUE(db.tableExists(QStringLiteral("ТК100000")));
}

TEST_F(Cards, CalcCardNumberIsNeverGivenTwice)
{
    lot("КАРТОФЕЛЬ", "кг", "30");
    const QString potatoes = techCard(QStringLiteral("КАРТОФЕЛЬ ОТВАРНОЙ"), { { "КАРТОФЕЛЬ", "кг", "200" } });
    EXPECT_EQ(form(potatoes, "10").number, QStringLiteral("КК00001"));
    const QString newest = form(potatoes, "20").number;
    EXPECT_EQ(newest, QStringLiteral("КК00002"));
    // A falsy result means the deletion succeeded.
    ASSERT_FALSE(deleteCalcCard(db, newest));
    // A menu plan may still name КК00002: the next card gets a number of its own.
    EXPECT_EQ(form(potatoes, "30").number, QStringLiteral("КК00003"));
    // After deletion the highest existing card is КК00001, yet КК00003 follows. The line table of
    // the deleted card was dropped.
    EXPECT_FALSE(db.tableExists(newest));
}

TEST_F(Cards, CalcCardNumberAfterFiveDigits)
{
    lot("КАРТОФЕЛЬ", "кг", "30");
    const QString potatoes = techCard(QStringLiteral("КАРТОФЕЛЬ ОТВАРНОЙ"), { { "КАРТОФЕЛЬ", "кг", "200" } });
    // A header row with КК99999 is written directly; the other columns carry minimal values.
    db.execute(QStringLiteral("INSERT INTO kkarta (date, vnum, numttk, name, vihod, nac, snac, ssn, kat, round, cenap) "
                              "VALUES (?, 'КК99999', '1', 'X', '1', '1', '0', 0, 'X', 0, 0)"),
        { today });
    EXPECT_EQ(form(potatoes, "10").number, QStringLiteral("КК100000"));
}

// ---- forming ----------------------------------------------------------------------------------

// The card keeps its markup sum as the text the window shows, with a decimal comma; its cost and
// sale price are money, in whole ten-thousandths of a ruble.
TEST_F(Cards, TheMarkupSumIsKeptAsItsTextTheCostAndSalePriceAsMoney)
{
    lot("ГОВЯДИНА", "кг", "45,5");
    // 150 g at 45,5 per kg costs 6,825. A 50 % markup gives 10,2375, kept as 10,24, and the markup
    // sum is 10,24 − 6,825 = 3,415.
    const CalcCard card = form(techCard(QStringLiteral("БИТОЧКИ"), { { "ГОВЯДИНА", "кг", "150" } }), "50");
    auto stored = db.openRecordset(
        QStringLiteral("SELECT typeof(snac) || ' ' || snac || ' ' || typeof(ssn) || ' ' || ssn || ' ' || typeof(cenap) "
                       "|| ' ' || cenap FROM kkarta WHERE vnum = ?"),
        { card.number });
    ASSERT_FALSE(stored.eof());
    // Money is stored in ten-thousandths of a ruble: 6,825 becomes 68250 and 10,24 becomes 102400.
    // snac stays the text "3,415".
    EXPECT_EQ(stored.text(0), QStringLiteral("text 3,415 integer 68250 integer 102400"));
}

TEST_F(Cards, FormingPricesEveryLineInTheRecipesOrder)
{
    lot("ГОВЯДИНА", "кг", "40");
    // Of the two beef lots, the dearer one at 45,5 prices the line, as the first stored row shows.
    lot("ГОВЯДИНА", "кг", "45,5");
    // Eggs are counted in pieces, so 2 pieces at 15 give 30 with no division by a thousand.
    lot("ЯЙЦО", "шт", "15");
    // 25 g at 30,01 is 0,75025 exactly, kept as 0,7502.
    lot("ЛУК", "кг", "30,01");
    const QString tech = techCard(QStringLiteral("БИТОЧКИ"),
        { { "ГОВЯДИНА", "кг", "150" }, { "ЯЙЦО", "шт", "2" }, { "ЛУК", "кг", "25" } });

    const CalcCard card = form(tech, "50");
    EXPECT_EQ(card.number, QStringLiteral("КК00001"));
    // 6.825 + 30 + 0.7502
    EXPECT_EQ(card.texts().cost, QStringLiteral("37,5752"));
    // 37,5752 × 1,5 = 56,3628, shown at kopecks as 56,36.
    EXPECT_EQ(card.texts().salePrice, QStringLiteral("56,36"));
    // The markup sum is the sale price less the cost: 56,36 − 37,5752.
    EXPECT_EQ(card.texts().markupSum, QStringLiteral("18,7848"));
    // Each line reads "n|product|norm|price|sum|unit" in the recipe's order.
    EXPECT_EQ(rows(db, card.number),
        QStringList({ "1|ГОВЯДИНА|150|45,5|6,825|кг", "2|ЯЙЦО|2|15|30|шт", "3|ЛУК|25|30,01|0,7502|кг" }));
    EXPECT_EQ(headers(), QStringList({ "КК00001|37,5752|18,7848|56,36|50|0" }));
    // Name, recipe, yield and group are carried over from the technological card's header; the
    // date is the one passed to formCalcCard.
    const auto stored = readCalcCard(db, card.number);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->name, QStringLiteral("БИТОЧКИ"));
    EXPECT_EQ(stored->recipe, QStringLiteral("12/2026"));
    EXPECT_EQ(stored->yield, QStringLiteral("250"));
    EXPECT_EQ(stored->group, kSecondCourses);
    EXPECT_EQ(stored->date, today);
    // Forming adds one change-list entry. readChangeList renders it as "dish (yield) markup%
    // number".
    EXPECT_EQ(changeList(), QStringList({ "1|БИТОЧКИ|КК00001|250|50" }));
    EXPECT_EQ(readChangeList(db).front().text, QStringLiteral("БИТОЧКИ (250) 50% КК00001"));
}

TEST_F(Cards, FormingRefusesAndWritesNothing)
{
    lot("ГОВЯДИНА", "кг", "45,5");
    lot("СЫР", "шт", "60");
    const QString beef = techCard(QStringLiteral("БИТОЧКИ"), { { "ГОВЯДИНА", "кг", "150" } });
    // The cheese line weighs in кг while only a piece lot exists. The beef line does have a price,
    // yet the whole card is refused below.
    const QString cheese = techCard(QStringLiteral("СЫРНИКИ"), { { "ГОВЯДИНА", "кг", "10" }, { "СЫР", "кг", "100" } });
    const QString empty = techCard(QStringLiteral("ВОДА"), {});
    // The fourth technological card begun here, ТК00004, never gets a header, so its number
    // appears in the refusal.
    const QString unfinished = beginTechCard(db, today);
    // КК00001 at 15 % gives the duplicate cases below a card to match.
    form(beef, "15");
    const QStringList before = headers() + changeList();

    struct Case {
        QString tech;
        const char* markup;
        const char* text;
    };
    // A text that is not a number of at least zero gets the markup prompt whatever its length, as
    // "-10000" and "десять" do. A valid number longer than five characters gets the length
    // refusal.
    const Case cases[] = {
        { beef, "", "Введите размер наценки или 0" },
        { beef, "abc", "Введите размер наценки или 0" },
        { beef, "-5", "Введите размер наценки или 0" },
        // A number longer than the box is too long; a long text that is no number is no markup.
        { beef, "100000", "Поле \"Наценка\" не может быть длиннее 5 знаков !" },
        { beef, "12,5000", "Поле \"Наценка\" не может быть длиннее 5 знаков !" },
        { beef, "-10000", "Введите размер наценки или 0" },
        { beef, "десять", "Введите размер наценки или 0" },
        // The same markup however it is written.
        { beef, "15.0", "Аналогичная карточка уже существует !\r\nКарточка № КК00001" },
        { beef, "15,00", "Аналогичная карточка уже существует !\r\nКарточка № КК00001" },
        // Cheese is stocked in pieces only; the recipe weighs it.
        { cheese, "15", "Невозможно! Отсутствуют ингридиенты." },
        { empty, "15", "Невозможно! Отсутствуют ингридиенты." },
        { unfinished, "15", "Технологическая карта № ТК00004 не оформлена" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(refusalOf(formCalcCard(db, c.tech, QString::fromUtf8(c.markup), false, today)).text,
            QString::fromUtf8(c.text))
            << c.markup;
    // No refusal leaves any trace in the headers or the change list.
    EXPECT_EQ(headers() + changeList(), before);
    EXPECT_FALSE(db.tableExists(QStringLiteral("КК00002")));
    // Another markup value is another card.
    EXPECT_EQ(form(beef, "16").number, QStringLiteral("КК00002"));
}

// ---- recalculation ----------------------------------------------------------------------------

TEST_F(Cards, EveryPathStoresTheSameCosting)
{
    lot("ГОВЯДИНА", "кг", "45,5");
    lot("ТЕСТО", "кг", "10,115");
    const QString beef = techCard(QStringLiteral("БИТОЧКИ"), { { "ГОВЯДИНА", "кг", "150" } });
    // 100 g at 10,115 per kg costs 1,0115. With 30 % that is 1,31495, so the sale price is 1,31
    // and the markup sum 0,2985.
    const QString pie = techCard(QStringLiteral("ПИРОГ"), { { "ТЕСТО", "кг", "100" } });
    const CalcCard first = form(beef, "50");
    const CalcCard second = form(pie, "30");
    // A second technological card, with yield 200, takes the whole-ruble card. Rounding 10,2375 to
    // rubles gives 10, a markup sum of 3,175 and round = 1.
    const CalcCard rounded = form(techCard(QStringLiteral("БИТОЧКИ"), { { "ГОВЯДИНА", "кг", "150" } },
                                      QStringLiteral("200")),
        "50", true);
    // Empties the change list, so the checks below show that recalculation adds nothing to it.
    for (const CalcCard& card : { first, second, rounded })
        printed(card.number);
    const QStringList formed = headers();
    EXPECT_EQ(formed,
        QStringList({ "КК00001|6,825|3,415|10,24|50|0", "КК00002|1,0115|0,2985|1,31|30|0",
            "КК00003|6,825|3,175|10|50|1" }));

    for (const CalcCard& card : { first, second, rounded }) {
        // Each card is recalculated with its own markup text and rounding flag. The costing comes
        // out identical, so nothing is rewritten or listed.
        const Recalculated again = recalculate(card.number, card.markup.toUtf8().constData(), card.roundToRubles);
        EXPECT_FALSE(again.changed) << card.number.toStdString();
        EXPECT_EQ(again.card.texts().cost, card.texts().cost);
    }
    EXPECT_EQ(headers(), formed);
    EXPECT_TRUE(changeList().isEmpty());

    // recalculateAll over unchanged prices reports no changes and no left-out cards. Its report is
    // the bare completion text.
    const RecalculationRun run = recalculateAll();
    EXPECT_EQ(run.changed, 0);
    EXPECT_TRUE(run.leftOut.isEmpty());
    EXPECT_EQ(recalculationRunReport(run).text, QStringLiteral("Завершено"));
    EXPECT_EQ(headers(), formed);
    EXPECT_TRUE(changeList().isEmpty());
}

TEST_F(Cards, ADearerLotListsTheCardOnce)
{
    lot("ГОВЯДИНА", "кг", "45,5");
    const QString beef = techCard(QStringLiteral("БИТОЧКИ"), { { "ГОВЯДИНА", "кг", "150" } });
    const CalcCard card = form(beef, "50");
    printed(card.number);

    // The new lot at 50 is now the dearest. 150 g costs 7,5, with 50 % that is 11,25, and the
    // markup sum is 3,75.
    lot("ГОВЯДИНА", "кг", "50");
    const Recalculated dearer = recalculate(card.number, "50");
    EXPECT_TRUE(dearer.changed);
    EXPECT_EQ(headers(), QStringList({ "КК00001|7,5|3,75|11,25|50|0" }));
    EXPECT_EQ(rows(db, card.number), QStringList({ "1|ГОВЯДИНА|150|50|7,5|кг" }));
    // Id 2: the first entry, id 1, was removed by printed and its id is not reused.
    EXPECT_EQ(changeList(), QStringList({ "2|БИТОЧКИ|КК00001|250|50" }));

    // At 60 the cost is 9, the sale price 13,5 and the markup sum 4,5. The card is already listed,
    // so the change list keeps its single id-2 entry.
    lot("ГОВЯДИНА", "кг", "60");
    const RecalculationRun run = recalculateAll();
    EXPECT_EQ(run.changed, 1);
    EXPECT_EQ(headers(), QStringList({ "КК00001|9|4,5|13,5|50|0" }));
    EXPECT_EQ(changeList(), QStringList({ "2|БИТОЧКИ|КК00001|250|50" }));
}

TEST_F(Cards, RecalculationStoresTheMarkupItPricedWith)
{
    lot("ГОВЯДИНА", "кг", "45,5");
    const CalcCard card = form(techCard(QStringLiteral("БИТОЧКИ"), { { "ГОВЯДИНА", "кг", "150" } }), "50");
    printed(card.number);
    // A new markup counts as a change even with unchanged prices: 6,825 × 1,6 = 10,92, and nac now
    // stores 60.
    const Recalculated sixty = recalculate(card.number, "60");
    EXPECT_TRUE(sixty.changed);
    EXPECT_EQ(headers(), QStringList({ "КК00001|6,825|4,095|10,92|60|0" }));
    EXPECT_EQ(changeList(), QStringList({ "2|БИТОЧКИ|КК00001|250|60" }));
    // A markup that is not a number and one that is too long are refused with different texts, as
    // forming refuses them.
    const auto typo = recalculateCard(db, card.number, QStringLiteral("x"), false);
    ASSERT_TRUE(std::holds_alternative<Refusal>(typo));
    EXPECT_EQ(std::get<Refusal>(typo).text, QStringLiteral("Введите размер наценки или 0"));
    const auto tooLong = recalculateCard(db, card.number, QStringLiteral("1250000"), false);
    ASSERT_TRUE(std::holds_alternative<Refusal>(tooLong));
    EXPECT_EQ(std::get<Refusal>(tooLong).text, QStringLiteral("Поле \"Наценка\" не может быть длиннее 5 знаков !"));
}

TEST_F(Cards, ALineWithoutStockKeepsItsPrice)
{
    lot("ГОВЯДИНА", "кг", "45,5");
    lot("ЛУК", "кг", "30");
    const CalcCard card = form(
        techCard(QStringLiteral("БИТОЧКИ"), { { "ГОВЯДИНА", "кг", "150" }, { "ЛУК", "кг", "20" } }), "0");
    // With the onion's stock rows gone, its line has no current price.
    db.execute(QStringLiteral("DELETE FROM sklad WHERE name = 'ЛУК'"));
    lot("ГОВЯДИНА", "кг", "50");
    // Beef reprices to 7,5 while onion keeps 30 and 0,6, so the cost is 8,1. At 0 % the sale price
    // is also 8,1. Forming, by contrast, refuses a card when a line has no price.
    recalculate(card.number, "0");
    EXPECT_EQ(rows(db, card.number), QStringList({ "1|ГОВЯДИНА|150|50|7,5|кг", "2|ЛУК|20|30|0,6|кг" }));
    EXPECT_EQ(headers(), QStringList({ "КК00001|8,1|0|8,1|0|0" }));
}

TEST_F(Cards, ACardWithoutLinesIsNamedNotSkippedSilently)
{
    lot("ГОВЯДИНА", "кг", "45,5");
    const QString beef = techCard(QStringLiteral("БИТОЧКИ"), { { "ГОВЯДИНА", "кг", "150" } });
    const CalcCard lost = form(beef, "10");
    const CalcCard emptied = form(beef, "20");
    const CalcCard kept = form(beef, "30");
    // The first card loses its line table entirely.
    db.dropTable(lost.number);
    // The second keeps its table but loses every row.
    db.execute(QStringLiteral("DELETE FROM %1").arg(Database::docTable(emptied.number)));
    lot("ГОВЯДИНА", "кг", "50");

    // Both situations give the same refusal, naming the card.
    for (const CalcCard& card : { lost, emptied }) {
        auto result = recalculateCard(db, card.number, QStringLiteral("10"), false);
        ASSERT_TRUE(std::holds_alternative<Refusal>(result));
        EXPECT_EQ(std::get<Refusal>(result).text, QStringLiteral("Не найдены строки карточки № ") + card.number);
    }
    const RecalculationRun run = recalculateAll();
    // Left-out cards are listed in card order, and the report ends with them joined by ", ". Only
    // the intact card is repriced, to 150 g × 50 = 7,5.
    EXPECT_EQ(run.leftOut, QStringList({ lost.number, emptied.number }));
    EXPECT_EQ(run.changed, 1);
    // last holds the last card that was recalculated.
    EXPECT_EQ(run.last->number, kept.number);
    EXPECT_EQ(run.last->texts().cost, QStringLiteral("7,5"));
    EXPECT_TRUE(recalculationRunReport(run).text.endsWith(QStringLiteral("КК00001, КК00002")));
}

TEST_F(Cards, NoCardsToRecalculate)
{
    // An empty kkarta gives a refusal rather than an empty run.
    auto result = recalculateAllCards(db);
    ASSERT_TRUE(std::holds_alternative<Refusal>(result));
    EXPECT_EQ(std::get<Refusal>(result).text, QStringLiteral("В базе нет созданных карточек"));
}

TEST_F(Cards, ANewMarkupPricesFromTheStoredCost)
{
    lot("ГОВЯДИНА", "кг", "45,5");
    const CalcCard card = form(techCard(QStringLiteral("БИТОЧКИ"), { { "ГОВЯДИНА", "кг", "150" } }), "50");
    printed(card.number);
    // A dearer lot arrived, but a new markup alone does not reprice the lines.
    lot("ГОВЯДИНА", "кг", "50");
    // The stored cost 6,825 is used, not the new lot at 50: 6,825 × 1,125 = 7,678125, giving 7,68
    // and a markup sum of 0,855.
    auto applied = applyMarkup(db, card.number, QStringLiteral("12,5"), false);
    ASSERT_TRUE(std::holds_alternative<Recalculated>(applied));
    EXPECT_TRUE(std::get<Recalculated>(applied).changed);
    EXPECT_EQ(headers(), QStringList({ "КК00001|6,825|0,855|7,68|12,5|0" }));
    EXPECT_EQ(changeList(), QStringList({ "2|БИТОЧКИ|КК00001|250|12,5" }));
    printed(card.number);
    // The same price again: nothing to print.
    applied = applyMarkup(db, card.number, QStringLiteral("12.50"), false);
    EXPECT_FALSE(std::get<Recalculated>(applied).changed);
    EXPECT_TRUE(changeList().isEmpty());
}

TEST_F(Cards, DeletingRemovesTheCardEverywhere)
{
    lot("ГОВЯДИНА", "кг", "45,5");
    const QString beef = techCard(QStringLiteral("БИТОЧКИ"), { { "ГОВЯДИНА", "кг", "150" } });
    const CalcCard gone = form(beef, "50");
    const CalcCard kept = form(beef, "60");
    // Deleting drops the card's line table, its header row and its change-list entry. The other
    // card's entry, id 2, stays.
    ASSERT_FALSE(deleteCalcCard(db, gone.number));
    EXPECT_FALSE(db.tableExists(gone.number));
    EXPECT_EQ(headers().size(), 1);
    EXPECT_EQ(changeList(), QStringList({ "2|БИТОЧКИ|КК00002|250|60" }));
    // Deleting a number that no longer exists returns a refusal.
    EXPECT_TRUE(deleteCalcCard(db, gone.number));
    EXPECT_TRUE(db.tableExists(kept.number));
}

// ---- technological cards ------------------------------------------------------------------------

TEST_F(Cards, ApplyingATechCardChecksItsFieldsInOrder)
{
    const QString number = beginTechCard(db, today);
    // Fields in order: number, recipe, dish name, yield, technology, group.
    auto header = [&](const char* recipe, const char* name, const char* yield, const char* tech, const char* group) {
        return TechCardHeader { number, QString::fromUtf8(recipe), QString::fromUtf8(name), QString::fromUtf8(yield),
            QString::fromUtf8(tech), QString::fromUtf8(group) };
    };
    struct Case {
        TechCardHeader header;
        const char* text;
    };
    // The order of the checks follows from these cases. The first case, with name and technology
    // both empty, gets "fill all". The fourth, with technology empty and group "__", gets the
    // technology text. So empty name, recipe or yield comes first, then technology, then the group
    // "__".
    const Case cases[] = {
        { header("1", "", "250", "", "__"), "Заполните все поля" },
        { header("", "ПЛОВ", "250", "-", "ГАРНИРЫ"), "Заполните все поля" },
        { header("1", "ПЛОВ", "", "-", "ГАРНИРЫ"), "Заполните все поля" },
        { header("1", "ПЛОВ", "250", "", "__"), "Опишите технологию или поствьте '-'" },
        { header("1", "ПЛОВ", "250", "-", "__"), "Заполните все поля" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(applyTechCard(db, c.header)->text, QString::fromUtf8(c.text));
    // Refused headers leave the card not applied.
    EXPECT_FALSE(readTechCard(db, number)->applied());
    ASSERT_FALSE(applyTechCard(db, header("1", "ПЛОВ", "250", "-", "ГАРНИРЫ")));
    const auto card = readTechCard(db, number);
    EXPECT_EQ(card->name, QStringLiteral("ПЛОВ"));
    EXPECT_EQ(card->group, QStringLiteral("ГАРНИРЫ"));
    EXPECT_EQ(card->date, today);
}

TEST_F(Cards, LineMassesMustBeNumbersAboveZero)
{
    const QString number = beginTechCard(db, today);
    struct Case {
        const char* gross;
        const char* net;
        bool stored;
    };
    // A comma is read as a decimal point, and eleven digits are too many. Zero or negative masses
    // are refused. A blank counts only between groups of three digits, so "12 5" fails while "1
    // 000" and a no-break space pass.
    const Case cases[] = { { "120,5", "100", true }, { "abc", "100", false }, { "0", "100", false },
        { "100", "-1", false }, { "12345678901", "1", false }, { "", "1", false }, { "1234567,89", "1", true },
        // Read as every typed number: digits only, no digit dropped, blanks between digit groups.
        { "1e3", "1", false }, { "150", "0,0000001", false }, { "12 5", "1", false }, { "1 000", "1\u00A0000,5", true } };
    for (const Case& c : cases) {
        const Outcome outcome = addTechCardLine(db, number,
            { QStringLiteral("ЛУК"), QStringLiteral("кг"), QString::fromUtf8(c.gross), QString::fromUtf8(c.net) });
        EXPECT_EQ(!outcome, c.stored) << c.gross;
    }
    // Stored masses use a decimal point: "1 000" is kept as 1000 and "1 000,5" as 1000.5.
    EXPECT_EQ(rows(db, number), QStringList({ "1|ЛУК|120.5|100|кг", "2|ЛУК|1234567.89|1|кг", "3|ЛУК|1000|1000.5|кг" }));
    // Gross mass takes at most six decimals; seven get their own refusal text.
    EXPECT_EQ(addTechCardLine(db, number, { QStringLiteral("ЛУК"), QStringLiteral("кг"), QStringLiteral("0,1234567"), QStringLiteral("1") })
                  ->text,
        QStringLiteral("В поле \"Масса брутто (гр.)\" допускается не более 6 знаков после запятой !"));
    EXPECT_TRUE(changeTechCardLine(db, number, 1, QStringLiteral("abc"), QStringLiteral("1")));
    ASSERT_FALSE(changeTechCardLine(db, number, 1, QStringLiteral("130"), QStringLiteral("110,5")));
    ASSERT_FALSE(deleteTechCardLine(db, number, 2));
    ASSERT_FALSE(deleteTechCardLine(db, number, 3));
    EXPECT_EQ(rows(db, number), QStringList({ "1|ЛУК|130|110.5|кг" }));

    // After discarding, the card no longer reads back, and adding a line gets
    // techCardGoneRefusal's text.
    discardTechCard(db, number);
    EXPECT_FALSE(readTechCard(db, number));
    EXPECT_EQ(addTechCardLine(db, number, { QStringLiteral("ЛУК"), QStringLiteral("кг"), QStringLiteral("1"),
                                              QStringLiteral("1") })
                  ->text,
        techCardGoneRefusal().text);
}

// ---- failures midway ----------------------------------------------------------------------------

struct FailureCase {
    // The key into the operations map below.
    const char* operation;
    const char* table;  // "lines": the calculation card's line table; "recipe": the unfinished recipe's
};

// Reuses the Cards setup and helpers, run once per FailureCase.
class FailingCards : public Cards, public ::testing::WithParamInterface<FailureCase> { };

TEST_P(FailingCards, LeavesEveryTableAsItWas)
{
    lot("ГОВЯДИНА", "кг", "45,5");
    lot("ЛУК", "кг", "30");
    const QString beef = techCard(QStringLiteral("БИТОЧКИ"), { { "ГОВЯДИНА", "кг", "150" }, { "ЛУК", "кг", "20" } });
    const QString unfinished = beginTechCard(db, today);
    ASSERT_FALSE(addTechCardLine(db, unfinished,
        { QStringLiteral("ЛУК"), QStringLiteral("кг"), QStringLiteral("20"), QStringLiteral("18") }));
    // Still in the change list, and repriced by a dearer lot: every write of each operation happens.
    const CalcCard card = form(beef, "50");
    // A dearer onion lot, so recalculation has new prices to write: 20 g × 35 = 0,7 in place of
    // 0,6.
    lot("ЛУК", "кг", "35");
    const QString operation = QString::fromUtf8(GetParam().operation);
    const QString table = QString::fromUtf8(GetParam().table);
    // "lines" becomes the formed card's own table and "recipe" the unfinished technological card's
    // table; any other name is used as given. Writes into that table are made to fail, with the
    // DbError expected below.
    write_failures::failWritesInto(db, table == QStringLiteral("lines") ? card.number : table == QStringLiteral("recipe") ? unfinished : table);
    // A snapshot of every table, taken after the failure is armed and before the operation runs.
    const QStringList before = write_failures::everything(db);

    // Results are ignored: each call is expected to throw before returning.
    const std::map<QString, std::function<void()>> operations = {
        { "form", [&] { formCalcCard(db, beef, QStringLiteral("60"), false, today); } },
        { "recalculate", [&] { recalculateCard(db, card.number, QStringLiteral("50"), false); } },
        { "recalculate all", [&] { recalculateAllCards(db); } },
        { "markup", [&] { applyMarkup(db, card.number, QStringLiteral("70"), false); } },
        { "delete", [&] { deleteCalcCard(db, card.number); } },
        { "begin", [&] { beginTechCard(db, today); } },
        { "apply",
            [&] {
                applyTechCard(db,
                    { unfinished, QStringLiteral("1"), QStringLiteral("ПЛОВ"), QStringLiteral("250"),
                        QStringLiteral("-"), QStringLiteral("ГАРНИРЫ") });
            } },
        { "discard", [&] { discardTechCard(db, unfinished); } },
        { "add line",
            [&] {
                addTechCardLine(db, unfinished,
                    { QStringLiteral("ГОВЯДИНА"), QStringLiteral("кг"), QStringLiteral("100"), QStringLiteral("80") });
            } },
        { "change line", [&] { changeTechCardLine(db, unfinished, 1, QStringLiteral("25"), QStringLiteral("20")); } },
        { "delete line", [&] { deleteTechCardLine(db, unfinished, 1); } },
    };
    // An unknown operation name makes at throw std::out_of_range rather than DbError, which fails
    // the expectation.
    EXPECT_THROW(operations.at(operation)(), DbError);
    // Writes made before the failing one must not remain: every table equals the snapshot.
    EXPECT_EQ(write_failures::everything(db), before);
}

// An operation that writes several tables appears once per table, so a failure is tried at each of
// its writes.
INSTANTIATE_TEST_SUITE_P(AtEachWrite, FailingCards,
    ::testing::Values(FailureCase { "form", "kkarta" }, FailureCase { "form", "izmen" },
        FailureCase { "recalculate", "lines" }, FailureCase { "recalculate", "kkarta" },
        FailureCase { "recalculate", "izmen" }, FailureCase { "recalculate all", "lines" },
        FailureCase { "recalculate all", "kkarta" }, FailureCase { "recalculate all", "izmen" },
        FailureCase { "markup", "kkarta" }, FailureCase { "markup", "izmen" }, FailureCase { "delete", "kkarta" },
        FailureCase { "delete", "izmen" }, FailureCase { "begin", "tkarta" }, FailureCase { "apply", "tkarta" },
        FailureCase { "discard", "tkarta" }, FailureCase { "add line", "recipe" },
        FailureCase { "change line", "recipe" }, FailureCase { "delete line", "recipe" }));

}
