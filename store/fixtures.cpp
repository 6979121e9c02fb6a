/*
 * Builds demonstration data for a fresh main database. A fixed catalogue of products is widened
 * into named variants when more names are wanted. fill then writes stock lots, receipt and issue
 * movements, and staff rows in one transaction. Every random choice comes from an mt19937 seeded
 * from the options, so the same options give the same rows. createMainDatabase deletes the file,
 * creates the schema and fills it only when options are given.
 */
#include "store/fixtures.h"

#include "store/product_groups.h"
#include "store/schema.h"

#include <QFile>
#include <random>

namespace Fixtures {

const std::vector<Product>& catalogue()
{
    // Every literal price must parse, because the optional is dereferenced without a check.
    const auto rub = [](const char* text) { return *Money::parse(QString::fromLatin1(text)); };
    // The list below indexes g[0] to g[5], so the product groups must number at least six.
    const QStringList& g = ProductGroups::groups();
    // Built once on the first call and shared by every later call. A grams value of 0 marks a
    // product priced by its unit; a nonzero value is the mass of one package.
    static const std::vector<Product> products = {
        {QStringLiteral("КАРТОФЕЛЬ"), QStringLiteral("кг"), 0, rub("38.50"), g[0]},
        {QStringLiteral("МОРКОВЬ"), QStringLiteral("кг"), 0, rub("42"), g[0]},
        {QStringLiteral("ЛУК РЕПЧАТЫЙ"), QStringLiteral("кг"), 0, rub("35.90"), g[0]},
        {QStringLiteral("КАПУСТА БЕЛОКОЧАННАЯ"), QStringLiteral("кг"), 0, rub("29.40"), g[0]},
        {QStringLiteral("СВЕКЛА"), QStringLiteral("кг"), 0, rub("33"), g[0]},
        {QStringLiteral("ЯБЛОКИ"), QStringLiteral("кг"), 0, rub("119.99"), g[0]},
        {QStringLiteral("ЛИМОНЫ"), QStringLiteral("шт"), 0, rub("24.50"), g[0]},
        {QStringLiteral("ГОРОШЕК ЗЕЛЕНЫЙ"), QStringLiteral("бан"), 400, rub("89.90"), g[0]},
        {QStringLiteral("ТОМАТНАЯ ПАСТА"), QStringLiteral("бан"), 380, rub("112.30"), g[0]},
        {QStringLiteral("МУКА ПШЕНИЧНАЯ"), QStringLiteral("кг"), 0, rub("46.20"), g[1]},
        {QStringLiteral("САХАР-ПЕСОК"), QStringLiteral("кг"), 0, rub("72.50"), g[1]},
        {QStringLiteral("СОЛЬ ПОВАРЕННАЯ"), QStringLiteral("уп"), 1000, rub("18.90"), g[1]},
        {QStringLiteral("РИС"), QStringLiteral("уп"), 900, rub("104.70"), g[1]},
        {QStringLiteral("КРУПА ГРЕЧНЕВАЯ"), QStringLiteral("уп"), 800, rub("96.40"), g[1]},
        {QStringLiteral("ПШЕНО"), QStringLiteral("кг"), 0, rub("51.15"), g[1]},
        {QStringLiteral("МАКАРОНЫ"), QStringLiteral("уп"), 450, rub("67.80"), g[1]},
        {QStringLiteral("ЧАЙ ЧЕРНЫЙ"), QStringLiteral("уп"), 100, rub("84.35"), g[1]},
        {QStringLiteral("МОЛОКО 3,2%"), QStringLiteral("бут"), 930, rub("79.90"), g[2]},
        {QStringLiteral("КЕФИР"), QStringLiteral("бут"), 900, rub("84.50"), g[2]},
        {QStringLiteral("СМЕТАНА 20%"), QStringLiteral("бан"), 350, rub("98.60"), g[2]},
        {QStringLiteral("МАСЛО СЛИВОЧНОЕ"), QStringLiteral("кг"), 0, rub("849.00"), g[2]},
        {QStringLiteral("МАСЛО ПОДСОЛНЕЧНОЕ"), QStringLiteral("бут"), 920, rub("139.90"), g[2]},
        {QStringLiteral("СЫР РОССИЙСКИЙ"), QStringLiteral("кг"), 0, rub("699.50"), g[2]},
        {QStringLiteral("ТВОРОГ 9%"), QStringLiteral("уп"), 200, rub("95.25"), g[2]},
        {QStringLiteral("ЯЙЦА КУРИНЫЕ"), QStringLiteral("шт"), 0, rub("9.85"), g[2]},
        {QStringLiteral("ГОВЯДИНА"), QStringLiteral("кг"), 0, rub("589.00"), g[3]},
        {QStringLiteral("СВИНИНА"), QStringLiteral("кг"), 0, rub("412.40"), g[3]},
        {QStringLiteral("КУРЫ ПОТРОШЕНЫЕ"), QStringLiteral("кг"), 0, rub("229.90"), g[3]},
        {QStringLiteral("ФИЛЕ МИНТАЯ"), QStringLiteral("кг"), 0, rub("318.75"), g[3]},
        {QStringLiteral("ПЕЧЕНЬ ГОВЯЖЬЯ"), QStringLiteral("кг"), 0, rub("264.10"), g[3]},
        {QStringLiteral("ФАРШ ГОВЯЖИЙ"), QStringLiteral("уп"), 500, rub("289.00"), g[3]},
        {QStringLiteral("КОЛБАСА ДОКТОРСКАЯ"), QStringLiteral("кг"), 0, rub("498.00"), g[4]},
        {QStringLiteral("СОСИСКИ МОЛОЧНЫЕ"), QStringLiteral("уп"), 470, rub("259.90"), g[4]},
        {QStringLiteral("ВЕТЧИНА"), QStringLiteral("кг"), 0, rub("612.30"), g[4]},
        {QStringLiteral("СЕЛЬДЬ СОЛЕНАЯ"), QStringLiteral("бан"), 500, rub("176.40"), g[4]},
        {QStringLiteral("ШПРОТЫ В МАСЛЕ"), QStringLiteral("бан"), 160, rub("121.15"), g[4]},
        {QStringLiteral("СКУМБРИЯ КОПЧЕНАЯ"), QStringLiteral("кг"), 0, rub("455.55"), g[4]},
        {QStringLiteral("ХЛЕБ РЖАНОЙ"), QStringLiteral("шт"), 0, rub("45.00"), g[5]},
        {QStringLiteral("БАТОН НАРЕЗНОЙ"), QStringLiteral("шт"), 0, rub("52.90"), g[5]},
        {QStringLiteral("ВОДА МИНЕРАЛЬНАЯ"), QStringLiteral("бут"), 500, rub("39.90"), g[5]},
        {QStringLiteral("СОК ЯБЛОЧНЫЙ"), QStringLiteral("шт"), 0, rub("119.00"), g[5]},
        {QStringLiteral("ПЕЧЕНЬЕ ОВСЯНОЕ"), QStringLiteral("уп"), 300, rub("74.60"), g[5]},
        {QStringLiteral("ШОКОЛАД"), QStringLiteral("шт"), 0, rub("89.99"), g[5]},
    };
    return products;
}

std::vector<Product> catalogue(int names)
{
    static const char* const kinds[] = {"В/С", "1 СОРТ", "2 СОРТ", "ФЕРМЕРСКИЙ", "ЭКОНОМ", "ПРЕМИУМ", "ДЕТСКИЙ",
        "ОТБОРНЫЙ", "МЕСТНЫЙ", "ИМПОРТ", "ГОСТ", "ТУ", "ОХЛ.", "ЗАМ.", "КРУПНЫЙ", "МЕЛКИЙ", "ВЕСОВОЙ", "ФАСОВ.",
        "ДИЕТИЧЕСКИЙ", "ДОМАШНИЙ", "СТОЛОВЫЙ", "ЮЖНЫЙ", "СЕВЕРНЫЙ", "ЗОЛОТОЙ", "КЛАССИК", "НОВЫЙ", "ЛЮКС",
        "ОРГАНИК", "БЕЛЫЙ", "ТЕМНЫЙ", "ЛЕТНИЙ", "ЗИМНИЙ", "ОСОБЫЙ", "РАННИЙ", "ПОЗДНИЙ"};
    const std::vector<Product>& base = catalogue();
    // With names at or below the base size, the whole base list is returned; it is not cut to
    // `names`.
    if (names <= int(base.size()))
        return base;
    std::vector<Product> products = base;
    // Each pass of `kind` adds one variant of every base product until `names` is reached, with
    // the break handling a pass that would overshoot.
    for (int kind = 0; products.size() < std::size_t(names); ++kind)
        for (const Product& product : base) {
            if (products.size() >= std::size_t(names))
                break;
            Product variant = product;
            const QString suffix = QString::fromUtf8(kinds[std::size_t(kind) % std::size(kinds)]);
            // After all suffixes are used once, the next cycle adds " 2", then " 3", so the names
            // stay distinct before the 30-character cut.
            const int round = kind / int(std::size(kinds));
            variant.name = (product.name + u' ' + suffix + (round ? QStringLiteral(" %1").arg(round + 1) : QString()))
                               .left(30);
            // The price grows by the base price times fromRaw((kind % 7) * 50000), so seven price
            // levels repeat across the variants; round2 then rounds the result.
            variant.unitPrice = (product.unitPrice + product.unitPrice.times(Quantity::fromRaw((kind % 7) * 50000)))
                                    .round2();
            products.push_back(variant);
        }
    return products;
}

Money pricePerKilogram(const Product& product)
{
    // A product without a package mass is already priced per unit of its own.
    if (product.grams == 0)
        return product.unitPrice;
    // ec / em x 1000: the package's price over its mass in kilograms.
    const Quantity kilograms = Quantity::fromInt(product.grams).dividedBy(Quantity::fromInt(1000));
    // For a 400 g tin at 89.90, this is 89.90 over 0.4 kg, or 224.75 per kilogram.
    return product.unitPrice.dividedBy(kilograms);
}

void fill(Database& database, const Options& options)
{
    std::mt19937 random(options.seed);
    // A modulo of the generator's output, in 0..count-1.
    const auto pick = [&](int count) { return int(random() % unsigned(count)); };
    const std::vector<Product> products = catalogue(options.names);
    Transaction transaction = database.transaction();

    for (int i = 0; i < options.lots; ++i) {
        // Lots cycle through the products, so each product gets a lot before any gets a second.
        const Product& product = products[std::size_t(i) % products.size()];
        // Later lots of the same product come at other prices (a few percent apart).
        const int round = i / int(products.size());
        // The first pass uses catalogue prices. Each later pass adds the price times fromRaw(round
        // * 30000), so repeated lots of one product differ in price.
        const Money price = (product.unitPrice + product.unitPrice.times(Quantity::fromRaw(round * 30000))).round2();
        Product lot = product;
        lot.unitPrice = price;
        // Pieces and packages get a whole count from 1 to 60. Weighed goods get 1 to 50000 steps
        // of raw 1000.
        const Quantity onHand = product.unit == u"шт" || product.grams != 0
            ? Quantity::fromInt(1 + pick(60))
            : Quantity::fromRaw(std::int64_t(1 + pick(50000)) * 1000);  // kilograms to the gram
        // The em column takes the package mass as text, or an empty string for unpackaged goods.
        database.execute(QStringLiteral("INSERT INTO sklad (name, ei, em, ec, kc, kk, kat) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                         {lot.name, lot.unit, lot.grams ? Value(QString::number(lot.grams)) : Value(QString()), price,
                          pricePerKilogram(lot), onHand.toDecimalText(), lot.group});
    }

    const Date first = Date::fromYmd(2026, 1, 12);
    for (int i = 0; i < options.movements; ++i) {
        const Product& product = products[std::size_t(pick(int(products.size())))];
        // i * 120 / movements spreads the movements evenly over days 0..119 after `first`. The max
        // guards the division when movements is 0, in which case the loop does not run at all.
        const Date day = first.addDays(i * 120 / std::max(options.movements, 1));
        // Two of every three movements are receipts and the third is an issue.
        const bool receipt = i % 3 != 2;
        const QString number = QStringLiteral("%1%2").arg(receipt ? QStringLiteral("ПН") : QStringLiteral("РН"))
                                   .arg(i + 1, 5, 10, QLatin1Char('0'));
        // Goods sold by the kilogram move in 1 to 20000 steps of raw 1000; everything else moves
        // in whole counts from 1 to 40.
        const Quantity quantity = product.unit == u"кг" ? Quantity::fromRaw(std::int64_t(1 + pick(20000)) * 1000)
                                                         : Quantity::fromInt(1 + pick(40));
        const QString table = receipt ? QStringLiteral("prihod") : QStringLiteral("rashod");
        database.execute(QStringLiteral("INSERT INTO %1 (date, doc, num, name, kol, vnum) VALUES (?, ?, ?, ?, ?, ?)").arg(table),
                         {day, QStringLiteral("НАКЛАДНАЯ"),
                          receipt ? Value(QString::number(1000 + pick(9000))) : Value(number), product.name,
                          quantity.toDecimalText(), number});
    }

    static const QStringList surnames = {QStringLiteral("ИВАНОВА Н.П."), QStringLiteral("ПЕТРОВ С.А."),
                                         QStringLiteral("СИДОРЕНКО О.В."), QStringLiteral("КУЗНЕЦОВА М.И."),
                                         QStringLiteral("ЁЛКИН Д.Г."), QStringLiteral("СМИРНОВА Т.Е."),
                                         QStringLiteral("ВОЛКОВ А.Н."), QStringLiteral("ЗАЙЦЕВА Л.К.")};
    static const QStringList positions = {QStringLiteral("ЗАВ. ПРОИЗВОДСТВОМ"), QStringLiteral("КЛАДОВЩИК"),
                                          QStringLiteral("ПОВАР"), QStringLiteral("БУХГАЛТЕР"),
                                          QStringLiteral("КАЛЬКУЛЯТОР"), QStringLiteral("ДИРЕКТОР")};
    for (int i = 0; i < options.staff; ++i) {
        QString name = surnames[i % surnames.size()];
        // Past the eighth person, names repeat with " 2", " 3" and so on appended, so every name
        // stays distinct.
        if (i >= surnames.size())
            name += QStringLiteral(" %1").arg(i / surnames.size() + 1);
        database.execute(QStringLiteral("INSERT INTO personal (name, dol, tn) VALUES (?, ?, ?)"),
                         {name, positions[i % positions.size()],
                          i % 4 == 3 ? QStringLiteral("-") : QString::number(100 + i * 7)});
    }
    // Nothing is kept unless every insert above succeeds.
    transaction.commit();
}

Database createMainDatabase(const QString& path, const std::optional<Options>& options)
{
    // The old file is removed so the database always starts empty; createMainTables then runs
    // before any row is written.
    QFile::remove(path);
    Database database = Database::open(path);
    Schema::createMainTables(database);
    if (options)
        fill(database, *options);
    return database;
}

}
