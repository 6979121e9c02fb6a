// Menu plans as the engine keeps them: numbering, the apply, dish lines and the requisition.

#include "kitchen_testing.h"

#include "kitchen/menu_plan.h"
#include "kitchen/requisition.h"

#include <gtest/gtest.h>

using namespace invoice_testing;
using namespace kitchen_testing;
using namespace kitchen;

namespace {

// Every plan begun here carries this date, shown in its menu row as 24.12.2007.
const Date kToday = Date::fromYmd(2007, 12, 24);

class MenuPlans : public ::testing::Test {
protected:
    // Each test gets a fresh main database, so plan numbers start again from ПМ00001.
    Database db = freshMainDatabase();

    QString begin() { return beginMenuPlan(db, kToday); }
    // Adds only a header row to menu, with no line table, which is enough for numbering to read.
    void addStoredPlan(const QString& number)
    {
        db.execute(QStringLiteral("INSERT INTO menu (date, vnum) VALUES (?, ?)"), { kToday, number });
    }
    // Every dish is БОРЩ with the same recipe number and group; only the card and price vary. The
    // price text must parse, because the result is dereferenced.
    MenuDish dish(const QString& card, const char* price = "125,5")
    {
        return { QStringLiteral("БОРЩ"), QStringLiteral("12/2005"), QStringLiteral("250"), card,
            QStringLiteral("ПЕРВЫЕ БЛЮДА"), *Money::parse(QString::fromUtf8(price)) };
    }
    void add(const QString& number, const QString& card, const char* portions)
    {
        // An empty Outcome means the dish was accepted; any refusal fails the test here.
        ASSERT_FALSE(addMenuDish(db, number, dish(card), QString::fromUtf8(portions)));
    }
    // The requisition as "name|col" rows in table order.
    QStringList requisition()
    {
        QStringList result;
        // Drops each row's first field, leaving name|col, e.g. "ЛУК|0.2".
        for (const QString& row : rows(db, QStringLiteral("treb")))
            result << row.section(QLatin1Char('|'), 1);
        return result;
    }
};

// ---- numbering --------------------------------------------------------------------------------

TEST_F(MenuPlans, NumbersFollowTheNewestPlan)
{
    addStoredPlan(QStringLiteral("ПМ00007"));
    const QString next = begin();
    EXPECT_EQ(next, QStringLiteral("ПМ00008"));
    EXPECT_TRUE(db.tableExists(next));
    // The new header row has id 2 and empty author and menu date, which the apply fills in later.
    EXPECT_EQ(rows(db, QStringLiteral("menu")).last(), QStringLiteral("2|24.12.2007|ПМ00008||"));

    // An abandoned or deleted newest plan gives its number again.
    discardMenuPlan(db, next);
    EXPECT_FALSE(db.tableExists(next));
    // Discarding removes both the line table and the header row, so the number becomes free again.
    EXPECT_EQ(rows(db, QStringLiteral("menu")).size(), 1);
    EXPECT_EQ(begin(), QStringLiteral("ПМ00008"));
}

TEST_F(MenuPlans, NumbersGrowPastFiveDigitsAndSkipTakenTables)
{
    addStoredPlan(QStringLiteral("ПМ99999"));
    // ПМ99999 is followed by ПМ100000. That number now has a header, and ПМ100001 already has a
    // table, so the next begin skips to ПМ100002.
    EXPECT_EQ(begin(), QStringLiteral("ПМ100000"));
    db.createTable(menuPlanLinesTable(QStringLiteral("ПМ100001")));
    EXPECT_EQ(begin(), QStringLiteral("ПМ100002"));
    // An entry is reduced to the number after " / ".
    EXPECT_EQ(planNumberOfEntry(QStringLiteral("24.12.2007 / ПМ100002")), QStringLiteral("ПМ100002"));
}

TEST_F(MenuPlans, ListShowsNewestFirstWithMenuDate)
{
    const QString first = begin();
    add(first, QStringLiteral("КК00001"), "1");
    // Only the first plan is applied, so only it has a menu date in the list.
    ASSERT_FALSE(applyMenuPlan(db, first, QStringLiteral("25.12.2007"), QStringLiteral("ИВАНОВА")));
    begin();
    // A plan without a menu date goes by its number alone, with no separator before it.
    EXPECT_EQ(menuPlanList(db), (QStringList { QStringLiteral("ПМ00002"), QStringLiteral("25.12.2007 / ПМ00001") }));
    EXPECT_EQ(planNumberOfEntry(QStringLiteral("ПМ00002")), QStringLiteral("ПМ00002"));
}

// ---- apply -------------------------------------------------------------------------------------

struct ApplyRefusal {
    const char* menuDate;
    const char* author;
    bool withDish;
    const char* title;
};

class MenuPlanApplyRefusal : public MenuPlans, public ::testing::WithParamInterface<ApplyRefusal> { };

TEST_P(MenuPlanApplyRefusal, StoresNothing)
{
    const ApplyRefusal& c = GetParam();
    const QString number = begin();
    if (c.withDish)
        add(number, QStringLiteral("КК00001"), "2");
    // everything snapshots the whole database, so a refusal must leave every table exactly as it
    // was.
    const QStringList before = everything(db);
    const Outcome refusal
        = applyMenuPlan(db, number, QString::fromUtf8(c.menuDate), QString::fromUtf8(c.author));
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->title, QString::fromUtf8(c.title));
    EXPECT_EQ(everything(db), before);
}

INSTANTIATE_TEST_SUITE_P(Cases, MenuPlanApplyRefusal,
    ::testing::Values(ApplyRefusal { "", "", true, "ОТСУТСТВУЕТ ДАТА" },
        ApplyRefusal { "01.03.2007", "", true, "НЕПОЛНЫЕ ДАННЫЕ" },
        ApplyRefusal { "01.03.2007", "ИВАНОВА", false, "ОТМЕНА ОПЕРАЦИИ" },
        ApplyRefusal { "31.02.2007", "ИВАНОВА", true, "ОШИБКА ВВОДА ДАННЫХ" },
        ApplyRefusal { "01.03.2007", "ОЧЕНЬ ДЛИННАЯ ФАМИЛИЯ СОСТАВИТЕЛЯ", true, "ОШИБКА ВВОДА ДАННЫХ" }));

TEST_F(MenuPlans, ApplyOfAPlanWhoseHeaderIsGoneIsRefused)
{
    const QString number = begin();
    add(number, QStringLiteral("КК00001"), "2");
    // The line table survives, but the header is gone, so the apply names the plan it cannot find.
    db.execute(QStringLiteral("DELETE FROM menu"));
    const Outcome refusal = applyMenuPlan(db, number, QStringLiteral("01.03.2007"), QStringLiteral("ИВАНОВА"));
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->text, QStringLiteral("План-меню ПМ00001 не найден в базе данных !"));
}

TEST_F(MenuPlans, ASecondApplyRewritesAnOlderPlan)
{
    const QString older = begin();
    add(older, QStringLiteral("КК00001"), "2");
    ASSERT_FALSE(applyMenuPlan(db, older, QStringLiteral("05.03.2007"), QStringLiteral("ИВАНОВА")));
    const QString newer = begin();
    add(newer, QStringLiteral("КК00001"), "2");
    ASSERT_FALSE(applyMenuPlan(db, newer, QStringLiteral("06.03.2007"), QStringLiteral("ИВАНОВА")));

    // Re-applying the older plan rewrites the author and menu date in its own row only; the newer
    // plan's row is unchanged.
    ASSERT_FALSE(applyMenuPlan(db, older, QStringLiteral("07.03.2007"), QStringLiteral("ПЕТРОВА")));
    EXPECT_EQ(rows(db, QStringLiteral("menu")),
        (QStringList { QStringLiteral("1|24.12.2007|ПМ00001|ПЕТРОВА|07.03.2007"),
            QStringLiteral("2|24.12.2007|ПМ00002|ИВАНОВА|06.03.2007") }));
}

// ---- dish lines --------------------------------------------------------------------------------

TEST_F(MenuPlans, DishLinesTakeTheCardAndExactPortions)
{
    const QString number = begin();
    ASSERT_FALSE(addMenuDish(db, number, dish(QStringLiteral("КК00003")), QStringLiteral("3")));
    ASSERT_FALSE(addMenuDish(db, number, dish(QStringLiteral("КК00004"), "100"), QStringLiteral("2,5")));
    ASSERT_FALSE(addMenuDish(db, number, dish(QStringLiteral("КК00005"), "100"), QStringLiteral("1")));
    // A portion typed as "2,5" is stored as 2.5, and the line sum is price × portions: 125,5 × 3 =
    // 376,5 and 100 × 2,5 = 250.
    EXPECT_EQ(rows(db, number),
        (QStringList { QStringLiteral("1|БОРЩ|12/2005|250|3|125,5|376,5|КК00003|ПЕРВЫЕ БЛЮДА"),
            QStringLiteral("2|БОРЩ|12/2005|250|2.5|100|250|КК00004|ПЕРВЫЕ БЛЮДА"),
            QStringLiteral("3|БОРЩ|12/2005|250|1|100|100|КК00005|ПЕРВЫЕ БЛЮДА") }));

    ASSERT_FALSE(changeMenuDishPortions(db, number, 2, QStringLiteral("4")));
    ASSERT_FALSE(deleteMenuDish(db, number, 3));
    EXPECT_EQ(rows(db, number),
        (QStringList { QStringLiteral("1|БОРЩ|12/2005|250|3|125,5|376,5|КК00003|ПЕРВЫЕ БЛЮДА"),
            QStringLiteral("2|БОРЩ|12/2005|250|4|100|400|КК00004|ПЕРВЫЕ БЛЮДА") }));
}

TEST_F(MenuPlans, LineSumsAreStoredToKopecksHalfToEven)
{
    // Stored as printed, so that the printed column adds up to its total.
    struct Case {
        const char* price;
        const char* portions;
        const char* added; // the sum stored by the dish dialog
        const char* changed; // and after the portions are changed to 2,5
    } cases[] = {
        { "45,33", "1,5", "68", "113,32" }, // 67,995 and 113,325: the half goes to the even kopeck
        { "45,31", "1,5", "67,96", "113,28" }, // 67,965 and 113,275
        { "10,0125", "3", "30,04", "25,03" }, // 30,0375 and 25,03125
    };
    const QString number = begin();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.price);
        // The lines are cleared so that each case's dish is the table's only row. Its id is then
        // read rather than assumed.
        db.execute(QStringLiteral("DELETE FROM %1").arg(Database::docTable(number)));
        ASSERT_FALSE(
            addMenuDish(db, number, dish(QStringLiteral("КК00003"), c.price), QString::fromUtf8(c.portions)));
        const qint64 id
            = db.openRecordset(QStringLiteral("SELECT id FROM %1").arg(Database::docTable(number))).longValue(0);
        // Field 6 of a row is the stored sum: id, name, recipe number, output, portions, price,
        // sum.
        EXPECT_EQ(rows(db, number).value(0).section(QLatin1Char('|'), 6, 6), QString::fromUtf8(c.added));
        ASSERT_FALSE(changeMenuDishPortions(db, number, id, QStringLiteral("2,5")));
        EXPECT_EQ(rows(db, number).value(0).section(QLatin1Char('|'), 6, 6), QString::fromUtf8(c.changed));
    }
}

struct PortionsCase {
    const char* typed;
    const char* message;
};

class MenuPortionsRefusal : public MenuPlans, public ::testing::WithParamInterface<PortionsCase> { };

TEST_P(MenuPortionsRefusal, WritesNothing)
{
    const QString number = begin();
    add(number, QStringLiteral("КК00001"), "2");
    const QStringList before = everything(db);
    const QString typed = QString::fromUtf8(GetParam().typed);
    const Outcome added = addMenuDish(db, number, dish(QStringLiteral("КК00001")), typed);
    const Outcome changed = changeMenuDishPortions(db, number, 1, typed);
    ASSERT_TRUE(added);
    ASSERT_TRUE(changed);
    EXPECT_EQ(added->text, QString::fromUtf8(GetParam().message));
    EXPECT_EQ(changed->text, added->text);
    EXPECT_EQ(everything(db), before);
}

INSTANTIATE_TEST_SUITE_P(Cases, MenuPortionsRefusal,
    ::testing::Values(PortionsCase { "", "Введите количество порций" },
        PortionsCase { "0", "Количество порций должно быть положительным числом !" },
        PortionsCase { "abc", "Количество порций должно быть положительным числом !" },
        PortionsCase { "-2", "Количество порций должно быть положительным числом !" },
        PortionsCase { "2,5,1", "Количество порций должно быть положительным числом !" },
        PortionsCase { "1,1234567", "В поле \"Количество порций\" допускается не более 6 знаков после запятой !" },
        PortionsCase { "12345678901", "Поле \"Количество порций\" не может быть длиннее 10 знаков !" }));

TEST_F(MenuPlans, ALineSumTooLargeForItsFieldIsRefused)
{
    const QString number = begin();
    // 100000 × 9999999999 is about 10^15 rubles. The sum is refused and no line is added.
    const Outcome refusal = addMenuDish(db, number, dish(QStringLiteral("КК00001"), "100000"), QStringLiteral("9999999999"));
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->text, QStringLiteral("Сумма строки слишком велика: она не умещается в денежном поле !"));
    EXPECT_EQ(menuDishCount(db, number), 0);
}

TEST_F(MenuPlans, LinesOfAnAbandonedPlanAreRefused)
{
    const QString number = begin();
    discardMenuPlan(db, number);
    const QStringList before = everything(db);
    // After a discard, adding, changing and deleting lines are each refused, and the database is
    // left unchanged.
    EXPECT_TRUE(addMenuDish(db, number, dish(QStringLiteral("КК00001")), QStringLiteral("2")));
    EXPECT_TRUE(changeMenuDishPortions(db, number, 1, QStringLiteral("2")));
    EXPECT_TRUE(deleteMenuDish(db, number, 1));
    EXPECT_EQ(everything(db), before);
}

// ---- requisition -------------------------------------------------------------------------------

TEST_F(MenuPlans, RequisitionAddsUpTheCardsInFirstAppearanceOrder)
{
    addCard(db, QStringLiteral("КК00001"), QStringLiteral("КОТЛЕТА"),
        { { "ГОВЯДИНА", "150", "кг" }, { "ЯЙЦО", "1", "шт" }, { "СОЛЬ", "33.3333", "кг" } });
    addCard(db, QStringLiteral("КК00002"), QStringLiteral("ГУЛЯШ"), { { "ЛУК", "20", "кг" }, { "говядина", "80", "кг" } });
    const QString number = begin();
    add(number, QStringLiteral("КК00001"), "20");
    add(number, QStringLiteral("КК00002"), "10");
    add(number, QStringLiteral("КК00001"), "3");

    ASSERT_FALSE(buildRequisition(db, number));
    // 20 × 150 g + 10 × 80 g + 3 × 150 g; 23 eggs; 23 × 33.3333 g unrounded.
    EXPECT_EQ(requisition(),
        (QStringList { QStringLiteral("ГОВЯДИНА|4.25"), QStringLiteral("ЯЙЦО|23"), QStringLiteral("СОЛЬ|0.7666659"),
            QStringLiteral("ЛУК|0.2") }));
}

TEST_F(MenuPlans, RequisitionKeepsItsFigures)
{
    struct Case {
        const char* portions;
        const char* norm;
        const char* unit;
        const char* col;
    };
    // Norms are taken as grams and divided by 1000 for any unit but шт: 2.5 × 200 = 500 gives 0.5
    // even for "бан". In the last case, 2.333333 × 1.234567 = 2.880655922 g, which is
    // 0.002880655922 kg, kept to ten decimals.
    const Case cases[] = {
        { "20", "150", "кг", "3" },
        { "20", "1", "шт", "20" },
        { "3", "33.3333", "кг", "0.0999999" },
        { "2.5", "200", "бан", "0.5" },
        // Too many decimals for the field: as many as fit, half to even.
        { "2.333333", "1.234567", "кг", "0.0028806559" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.col);
        // The card and its table are removed so that addCard can create КК00001 again with the
        // next case's norm.
        db.execute(QStringLiteral("DELETE FROM kkarta"));
        if (db.tableExists(QStringLiteral("КК00001")))
            db.dropTable(QStringLiteral("КК00001"));
        addCard(db, QStringLiteral("КК00001"), QStringLiteral("БЛЮДО"), { { "ПРОДУКТ", c.norm, c.unit } });
        const QString number = begin();
        add(number, QStringLiteral("КК00001"), c.portions);
        ASSERT_FALSE(buildRequisition(db, number));
        EXPECT_EQ(requisition(), QStringList { QStringLiteral("ПРОДУКТ|") + QString::fromUtf8(c.col) });
    }
}

TEST_F(MenuPlans, RequisitionCountsPiecesApartFromWeighedProducts)
{
    addCard(db, QStringLiteral("КК00001"), QStringLiteral("ОМЛЕТ"), { { "ЯЙЦО", "2", "шт" }, { "ЯЙЦО", "40", "кг" } });
    const QString number = begin();
    add(number, QStringLiteral("КК00001"), "10");
    ASSERT_FALSE(buildRequisition(db, number));
    // The same product counted in pieces and by weight stays as two lines: 10 × 2 = 20 pieces and
    // 10 × 40 g = 0.4 kg.
    EXPECT_EQ(requisition(), (QStringList { QStringLiteral("ЯЙЦО|20"), QStringLiteral("ЯЙЦО|0.4") }));
}

TEST_F(MenuPlans, RequisitionReplacesOneLeftByACancelledPrint)
{
    addCard(db, QStringLiteral("КК00001"), QStringLiteral("КОТЛЕТА"), { { "ГОВЯДИНА", "150", "кг" } });
    const QString number = begin();
    add(number, QStringLiteral("КК00001"), "20");
    ASSERT_FALSE(buildRequisition(db, number));
    ASSERT_FALSE(changeMenuDishPortions(db, number, 1, QStringLiteral("10")));
    ASSERT_FALSE(buildRequisition(db, number));
    // The second build replaces the first rather than adding to it: 10 × 150 g = 1.5 kg.
    EXPECT_EQ(requisition(), QStringList { QStringLiteral("ГОВЯДИНА|1.5") });
}

TEST_F(MenuPlans, RequisitionRefusesAPlanItCannotWorkOut)
{
    addCard(db, QStringLiteral("КК00001"), QStringLiteral("КОТЛЕТА"), { { "ГОВЯДИНА", "150", "кг" } });
    addCard(db, QStringLiteral("КК00002"), QStringLiteral("ГУЛЯШ"), { { "ЛУК", "20", "кг" } });
    addCard(db, QStringLiteral("КК00003"), QStringLiteral("ПУСТОЕ"), {});
    // 1000 portions × 9999999999 pieces is 9999999999000, thirteen digits, one more than the field
    // holds.
    addCard(db, QStringLiteral("КК00004"), QStringLiteral("ОГРОМНОЕ"), { { "ЛУК", "9999999999", "шт" } });
    addCard(db, QStringLiteral("КК00005"), QStringLiteral("ПЛОВ"), { { "РИС", "80", "кг" } });
    const QString empty = begin();
    const QString plan = begin();
    add(plan, QStringLiteral("КК00001"), "20");
    ASSERT_FALSE(buildRequisition(db, plan));

    struct Case {
        const char* card; // the dish added to the plan
        void (*spoil)(Database&);
        const char* message;
    };
    // Every message names БОРЩ, because the fixture's dishes all carry that name, whichever card
    // is added.
    const Case cases[] = {
        { "КК00002", [](Database& d) { deleteCard(d, QStringLiteral("КК00002")); },
            "Калькуляционная карточка блюда \"БОРЩ\" удалена или не содержит продуктов !" },
        { "КК00005", [](Database& d) { d.dropTable(QStringLiteral("КК00005")); },
            "Калькуляционная карточка блюда \"БОРЩ\" удалена или не содержит продуктов !" },
        { "КК00003", [](Database&) {}, "Калькуляционная карточка блюда \"БОРЩ\" удалена или не содержит продуктов !" },
        { "КК00004", [](Database&) {}, "Количество продукта \"ЛУК\" не умещается в 12 знаков !" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        add(plan, QString::fromUtf8(c.card), "1000");
        c.spoil(db);
        const QStringList before = everything(db);
        const Outcome refusal = buildRequisition(db, plan);
        ASSERT_TRUE(refusal);
        EXPECT_EQ(refusal->text, QString::fromUtf8(c.message));
        EXPECT_EQ(everything(db), before);
        // Removing every line but the first restores the plan to its single КОТЛЕТА line before
        // the next case.
        db.execute(QStringLiteral("DELETE FROM %1 WHERE id > 1").arg(Database::docTable(plan)));
    }
    // The requisition of the first build is still there, unchanged.
    EXPECT_EQ(requisition(), QStringList { QStringLiteral("ГОВЯДИНА|3") });

    // A plan with no dishes gives a refusal titled ОТМЕНА ОПЕРАЦИИ.
    const Outcome refusal = buildRequisition(db, empty);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->title, QStringLiteral("ОТМЕНА ОПЕРАЦИИ"));
}

// ---- failures ----------------------------------------------------------------------------------

TEST_F(MenuPlans, AFailedBeginLeavesNoPlan)
{
    addStoredPlan(QStringLiteral("ПМ00001"));
    const QStringList before = everything(db);
    {
        // Statements fail only while this object lives. begin must throw DbError and leave neither
        // a header nor a table behind.
        RefusedStatements refused(db);
        EXPECT_THROW(begin(), DbError);
    }
    EXPECT_EQ(everything(db), before);
}

TEST_F(MenuPlans, AFailedDiscardKeepsThePlanWhole)
{
    const QString number = begin();
    add(number, QStringLiteral("КК00001"), "2");
    const QStringList before = everything(db);
    // Writes into menu fail, so the discard throws, and the line table and header stay as they
    // were.
    failWritesInto(db, QStringLiteral("menu"));
    EXPECT_THROW(discardMenuPlan(db, number), DbError);
    EXPECT_TRUE(db.tableExists(number));
    EXPECT_EQ(everything(db), before);
}

TEST_F(MenuPlans, AFailedRequisitionLeavesTheOneBefore)
{
    addCard(db, QStringLiteral("КК00001"), QStringLiteral("КОТЛЕТА"),
        { { "ГОВЯДИНА", "150", "кг" }, { "ЛУК", "20", "кг" } });
    const QString number = begin();
    add(number, QStringLiteral("КК00001"), "20");
    ASSERT_FALSE(buildRequisition(db, number));
    ASSERT_FALSE(changeMenuDishPortions(db, number, 1, QStringLiteral("10")));
    const QStringList before = everything(db);
    {
        // Only writes into treb are refused. The old requisition, 20 × 150 g = 3 and 20 × 20 g =
        // 0.4, must survive the failed rebuild for 10 portions.
        RefusedStatements refused(db, QStringLiteral("treb"));
        EXPECT_THROW(buildRequisition(db, number), DbError);
    }
    EXPECT_EQ(everything(db), before);
    EXPECT_EQ(requisition(), (QStringList { QStringLiteral("ГОВЯДИНА|3"), QStringLiteral("ЛУК|0.4") }));
}

}
