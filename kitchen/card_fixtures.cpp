/*
 * Fills a database with options.cards calculation cards, each with a line table of distinct
 * catalogue products and a kkarta header costed with a fixed markup of 25. A seeded mt19937
 * chooses the products and norms, so the same seed gives the same cards. Everything is written in
 * one transaction, and no change-list entry is made.
 */
#include "kitchen/card_fixtures.h"

#include "kitchen/card_tables.h"
#include "kitchen/costing.h"
#include "kitchen/dish_groups.h"
#include "store/fixtures.h"

#include <algorithm>
#include <numeric>
#include <random>

namespace Fixtures {

void fillCards(Database& database, const CardOptions& options)
{
    using namespace kitchen;
    std::mt19937 random(options.seed);
    const std::vector<Product>& products = catalogue();
    // Each card takes distinct products from one shuffled order, so it can have at most one line
    // per catalogue product.
    const int lines = std::min<int>(options.lines, int(products.size()));
    std::vector<int> order(products.size());
    std::iota(order.begin(), order.end(), 0);
    const Markup markup = *Markup::parse(QStringLiteral("25"));
    Transaction transaction = database.transaction();
    for (int card = 1; card <= options.cards; ++card) {
        // Card 7 is numbered with the prefix followed by 00007.
        const QString number = kCalcCardPrefix + QStringLiteral("%1").arg(card, 5, 10, QLatin1Char('0'));
        database.createTable(calcCardLines(number));
        // Reshuffled for each card; the first `lines` indices choose its products.
        std::shuffle(order.begin(), order.end(), random);
        Money cost;
        for (int line = 0; line < lines; ++line) {
            const Product& product = products[std::size_t(order[std::size_t(line)])];
            const bool pieces = countsPieces(product.unit);
            // Pieces get 1 to 3 and every other unit 5 to 304.
            const Quantity norm = pieces ? Quantity::fromInt(1 + int(random() % 3u))
                                         : Quantity::fromInt(5 + int(random() % 300u));
            // Priced some time ago, below what the storeroom pays now.
            const Money price = pricePerKilogram(product).times(Quantity::fromRaw(900000));
            // The card's cost is the sum of its line sums, costed below exactly as formCalcCard
            // costs a card.
            const Money sum = lineSum(price, norm, product.unit);
            cost += sum;
            database.execute(QStringLiteral("INSERT INTO %1 (name, norm, cena, summa, ei) VALUES (?, ?, ?, ?, ?)")
                                 .arg(Database::docTable(number)),
                { product.name, norm.toDecimalText(), price, sum, product.unit });
        }
        // Every third card rounds to rubles.
        const bool rubles = card % 3 == 0;
        const Costing costing = costCard(cost, markup, rubles);
        // Dates cycle over 200 days by card number, and groups cycle through DishGroups::groups()
        // the same way.
        database.execute(
            QStringLiteral("INSERT INTO kkarta (date, vnum, numttk, name, vihod, nac, snac, ssn, kat, round, cenap) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            { Date::fromYmd(2026, 3, 1).addDays(card % 200), number, QStringLiteral("%1/2026").arg(card),
                QStringLiteral("БЛЮДО %1").arg(card), QStringLiteral("250"), markup.text(),
                costing.texts().markupSum, costing.cost, DishGroups::groups()[card % DishGroups::groups().size()],
                std::int64_t(rubles ? 1 : 0), costing.salePrice });
    }
    transaction.commit();
}

}
