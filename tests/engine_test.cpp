// The stock as every action reads it: once per action, batches found in memory as the
// database finds them, lists in the same order whatever indexes the file holds.

#include "app/form1.h"
#include "app/modules.h"
#include "app/startup.h"
#include "invoice_testing.h"
#include "invoices/incoming_lines.h"
#include "invoices/incoming_posting.h"
#include "invoices/invoice_document.h"
#include "invoices/outgoing_lines.h"
#include "invoices/outgoing_posting.h"
#include "print/stock_sheet.h"
#include "store/schema.h"
#include "window_testing.h"

#include <gtest/gtest.h>

using namespace invoice_testing;
using namespace invoices;
using namespace window_testing;

namespace {

const QString kVegetables = QStringLiteral("ОВОЩИ И ФРУКТЫ");

class StockOnce : public ::testing::Test {
protected:
    Database db = freshMainDatabase();
    const Date today = Date::fromYmd(2026, 3, 2);

    static IssueBatch batch(const QString& name, const char* price)
    {
        return { name, QStringLiteral("кг"), {}, *Money::parse(QString::fromLatin1(price)) };
    }
    Outcome postOutgoing(const QString& number)
    {
        return postOutgoingInvoice(db, { number, QStringLiteral("КУХНЯ"), QStringLiteral("ПЕТРОВ") });
    }
};

// A new line is tested against its own batch only; what the other lines drew on may change
// meanwhile, and the posting then tests every line again and refuses, writing nothing.
TEST_F(StockOnce, ALineTestsItsOwnBatchAndThePostingTestsThemAll)
{
    addBatch(db, QStringLiteral("ЛУК"), QStringLiteral("кг"), {}, QStringLiteral("30"), QStringLiteral("30"),
        QStringLiteral("10"));
    addBatch(db, QStringLiteral("МОРКОВЬ"), QStringLiteral("кг"), {}, QStringLiteral("40"), QStringLiteral("40"),
        QStringLiteral("5"));
    const QString number = beginDocument(db, outgoingInvoice(), today);
    ASSERT_FALSE(storeOutgoingLine(db, number, batch(QStringLiteral("ЛУК"), "30"), QStringLiteral("6")));
    // Another window issued onions meanwhile: the carrots can still be entered.
    db.execute(QStringLiteral("UPDATE sklad SET kk='4' WHERE name='ЛУК'"));
    ASSERT_FALSE(storeOutgoingLine(db, number, batch(QStringLiteral("МОРКОВЬ"), "40"), QStringLiteral("5")));
    const QStringList stockBefore = stock(db);

    const Outcome refusal = postOutgoing(number);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->text, QStringLiteral("Расход превышает количество продукта имеющегося в наличии!\r\nВ наличии: 4 кг"));
    EXPECT_EQ(stock(db), stockBefore);
    EXPECT_TRUE(rows(db, QStringLiteral("rashod")).isEmpty());
    EXPECT_TRUE(rows(db, QStringLiteral("tekotchet")).isEmpty());

    // The onions come back: the same invoice posts, both batches taken down.
    db.execute(QStringLiteral("UPDATE sklad SET kk='6' WHERE name='ЛУК'"));
    EXPECT_FALSE(postOutgoing(number));
    EXPECT_EQ(stock(db), QStringList {});
    EXPECT_EQ(rows(db, QStringLiteral("rashod")).size(), 2);
}

// Names are compared in memory as the database compares them: capitals and small letters
// alike, so lines typed either way draw on one batch and receipts merge into it.
TEST_F(StockOnce, BatchesAreFoundAsTheDatabaseFindsThem)
{
    addBatch(db, QStringLiteral("ЛУК"), QStringLiteral("кг"), {}, QStringLiteral("30"), QStringLiteral("30"),
        QStringLiteral("10"));
    addBatch(db, QStringLiteral("ЛУК"), QStringLiteral("кг"), {}, QStringLiteral("30"), QStringLiteral("30"),
        QStringLiteral("50")); // a second row of the same batch: only the first is drawn on
    const QString number = beginDocument(db, outgoingInvoice(), today);
    ASSERT_FALSE(storeOutgoingLine(db, number, batch(QStringLiteral("лук"), "30"), QStringLiteral("6")));
    const Outcome refusal = storeOutgoingLine(db, number, batch(QStringLiteral("Лук"), "30"), QStringLiteral("5"));
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->text, QStringLiteral("Расход превышает количество продукта имеющегося в наличии!\r\nВ наличии: 4 кг"));
    const Outcome missing = storeOutgoingLine(db, number, batch(QStringLiteral("ЛУК"), "31"), QStringLiteral("1"));
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->text, QStringLiteral("Продукта \"ЛУК\" по цене 31 нет на складе !"));

    const QString incoming = beginDocument(db, incomingInvoice(), today);
    const IncomingLineEntry entry { QStringLiteral("лук"), kVegetables, QStringLiteral("кг"), {},
        QStringLiteral("30"), QStringLiteral("2") };
    ASSERT_FALSE(checkIncomingLine(entry));
    appendIncomingLine(db, incoming, convertIncomingLine(entry));
    ASSERT_FALSE(postIncomingInvoice(db,
        { incoming, QStringLiteral("17"), QStringLiteral("ОВОЩБАЗА"), QStringLiteral("СТОЛОВАЯ"),
            QStringLiteral("ИВАНОВ") },
        today));
    EXPECT_EQ(stock(db),
        QStringList({ QStringLiteral("ЛУК|кг||30|30|12|ОВОЩИ И ФРУКТЫ"),
            QStringLiteral("ЛУК|кг||30|30|50|ОВОЩИ И ФРУКТЫ") }));
}

// ---- indexes --------------------------------------------------------------------------------

// What a user sees of the stock: the main list of every lot and of one group, the product card
// of the first lots with both movement lists, and the stock sheet's lots.
QStringList whatTheUserSees(Form1* main, Database& db)
{
    QStringList seen;
    main->Combo1->setListIndex(5);
    main->ReloadProductGrid();
    seen << gridRows(main->DataGrid1);
    for (int row = 0; row < 40 && row < main->DataGrid1->RowCount(); row += 3) {
        main->DataGrid1->pickRow(row);
        seen << main->Label10->Caption() << main->Label15->Caption();
        seen << gridRows(main->DataGrid2) << gridRows(main->DataGrid3);
    }
    main->Combo1->setListIndex(1);
    seen << gridRows(main->DataGrid1);
    for (const StockSheet::Lot& lot : StockSheet::readStock(db))
        seen << QString::number(lot.id);
    return seen;
}

QString queryPlan(Database& db, const QString& sql)
{
    QStringList details;
    for (auto plan = db.openRecordset(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, { QStringLiteral("РИС") });
         !plan.eof(); plan.MoveNext())
        details << plan.text(3);
    return details.join(QLatin1Char(';'));
}

class Indexes : public ::testing::Test {
protected:
    void SetUp() override
    {
        removeProgramFiles();
        ASSERT_TRUE(PrepareDatabases());
        // Many lots of one name and many movements of one day: the ties the orders must settle.
        Fixtures::fill(mainDatabase(), { .lots = 400, .movements = 6000, .staff = 2, .seed = 7 });
    }
    void TearDown() override
    {
        Forms::unloadAll();
        processDeletes();
        removeProgramFiles();
    }
};

TEST_F(Indexes, TheCardTheListsAndTheSheetKeepTheirOrderWithoutThem)
{
    Database& db = mainDatabase();
    const QString card = QStringLiteral("SELECT * FROM prihod WHERE name=? ORDER BY date DESC, id");
    EXPECT_TRUE(queryPlan(db, card).contains(QStringLiteral("prihod_name"))) << queryPlan(db, card).toStdString();
    Form1* main = Forms::get<Form1>();
    const QStringList withIndexes = whatTheUserSees(main, db);
    ASSERT_GT(withIndexes.size(), 400);

    for (const char* index : { "sklad_name", "prihod_name", "rashod_name" })
        db.execute(QStringLiteral("DROP INDEX %1").arg(QLatin1String(index)));
    // (An explained statement is not prepared again when the schema changes: a new text is.)
    EXPECT_FALSE(queryPlan(db, card + QStringLiteral(" ")).contains(QStringLiteral("prihod_name")));
    EXPECT_EQ(whatTheUserSees(main, db), withIndexes);
}

TEST_F(Indexes, AFileWithoutThemGainsThemAtStart)
{
    for (const char* index : { "sklad_name", "prihod_name", "rashod_name" })
        mainDatabase().execute(QStringLiteral("DROP INDEX %1").arg(QLatin1String(index)));
    ASSERT_TRUE(PrepareDatabases());
    auto indexes = mainDatabase().openRecordset(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type='index' AND name LIKE '%_name' ORDER BY name"));
    QStringList names;
    for (; !indexes.eof(); indexes.MoveNext())
        names << indexes.text(0);
    EXPECT_EQ(names, QStringList({ QStringLiteral("prihod_name"), QStringLiteral("rashod_name"),
                         QStringLiteral("sklad_name") }));
}

}

// ---- rounding -------------------------------------------------------------------------------

TEST(Rounding, OnlyWhereTheCallNamesThePlacesAndTheMode)
{
    const auto money = [](const char* text) { return *Money::parse(QString::fromLatin1(text)); };
    struct Case {
        const char* amount;
        int places;
        Rounding mode;
        const char* rounded;
    };
    const Case cases[] = {
        { "0.125", 2, Rounding::HalfToEven, "0,12" },
        { "0.135", 2, Rounding::HalfToEven, "0,14" },
        { "0.125", 2, Rounding::HalfAwayFromZero, "0,13" },
        { "-0.125", 2, Rounding::HalfAwayFromZero, "-0,13" },
        { "-0.125", 2, Rounding::HalfToEven, "-0,12" },
        { "2.5", 0, Rounding::HalfToEven, "2" },
        { "2.5", 0, Rounding::HalfAwayFromZero, "3" },
        { "-0.004", 2, Rounding::HalfAwayFromZero, "0,00" },
        { "1.2345", 4, Rounding::HalfToEven, "1,2345" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(money(c.amount).rounded(c.places, c.mode).fixedText(c.places), QString::fromLatin1(c.rounded))
            << c.amount << " at " << c.places;

    // Formatting never rounds on its own; the "0.00" format says how it rounds.
    EXPECT_THROW(money("0.125").fixedText(2), std::logic_error);
    EXPECT_EQ(money("0.125").format00(), QStringLiteral("0,13"));
    EXPECT_THROW(Money::fromRaw(INT64_MAX).rounded(0, Rounding::HalfAwayFromZero), MoneyOverflow);

    // A product rounded once to kopecks is not the product rounded to four places and then again.
    const Money price = money("0.0125");
    const Quantity quantity = Quantity::fromDecimalText(QStringLiteral("1.2"));
    EXPECT_EQ(price.times(quantity, 2, Rounding::HalfToEven), money("0.02")); // 0.015 -> 0.02
    EXPECT_EQ(price.times(quantity), money("0.015"));
    EXPECT_EQ(Quantity::fromDecimalText(QStringLiteral("0.1234565")).rounded(5, Rounding::HalfToEven).toDecimalText(),
        QStringLiteral("0.12346"));
}
