// Withdrawal sheets as the engine keeps them: lines and totals, the explosion of the dishes,
// the write-off of the stock lots and its refusals and failures.

#include "kitchen_testing.h"

#include "kitchen/withdrawal_sheet.h"

#include <gtest/gtest.h>

using namespace invoice_testing;
using namespace kitchen_testing;
using namespace kitchen;

namespace {

// The day sheets are begun on; the rashod, tekotchet and zabor rows carry it.
const Date kToday = Date::fromYmd(2007, 12, 5);
// The card code dishes use unless a test names КК00002.
const QString kCard = QStringLiteral("КК00001");

// Each test gets a fresh main database. begin and plan expect success; std::get throws
// bad_variant_access when the engine returns a refusal instead.
class WithdrawalSheets : public ::testing::Test {
protected:
    Database db = freshMainDatabase();

    QString begin() { return std::get<QString>(beginWithdrawalSheet(db, kToday)); }
    // Adds a stock lot with the id given, fixed 10-ruble values in ec and kc, and the on-hand
    // quantity as text in kk.
    void lot(qint64 id, const char* name, const char* unit, const char* onHand)
    {
        db.execute(QStringLiteral("INSERT INTO sklad (id, name, ei, ec, kc, kk, kat) VALUES (?, ?, ?, ?, ?, ?, ?)"),
            { id, QString::fromUtf8(name), QString::fromUtf8(unit), Money::fromRubles(10), Money::fromRubles(10),
                QString::fromUtf8(onHand), QStringLiteral("СЫПУЧИЕ ПРОДУКТЫ") });
    }
    // Adds a line named after the card code. An empty Outcome means accepted, so any refusal fails
    // the test; Money::parse is dereferenced, so cost and price must parse.
    void addDish(const QString& number, const QString& card, const char* portions, const char* cost = "12,34",
        const char* price = "20")
    {
        ASSERT_FALSE(addSheetDish(db, number,
            { card, QStringLiteral("БЛЮДО ") + card, *Money::parse(QString::fromUtf8(cost)),
                *Money::parse(QString::fromUtf8(price)) },
            QString::fromUtf8(portions)));
    }
    SheetHeader header(const QString& number)
    {
        return { number, QStringLiteral("КУХНЯ"), QStringLiteral("ИВАНОВА А.А.") };
    }
    // Records the refusal text as a failure before std::get throws, so the test output shows why
    // planning was refused.
    WithdrawalPlan plan(const QString& number)
    {
        auto planned = planWithdrawal(db, header(number));
        if (auto* refusal = std::get_if<Refusal>(&planned))
            ADD_FAILURE() << refusal->text.toStdString();
        return std::get<WithdrawalPlan>(planned);
    }
    // The stock as "id|name|ei|kk".
    QStringList lots()
    {
        QStringList result;
        // ORDER BY id keeps the comparison independent of the order rows were written in.
        for (auto rs = db.openRecordset(QStringLiteral("SELECT id, name, ei, kk FROM sklad ORDER BY id")); !rs.eof();
             rs.MoveNext())
            result << QStringLiteral("%1|%2|%3|%4").arg(rs.text(0), rs.text(1), rs.text(2), rs.text(3));
        return result;
    }
    // The issues as "name|kol".
    QStringList issues()
    {
        QStringList result;
        // Sections 4 and 5 of a rashod row are the product and quantity, e.g. МУКА|0.3 from the
        // row booked in AnApplyBooksTheSheetOnItsDay.
        for (const QString& row : rows(db, QStringLiteral("rashod")))
            result << row.section(QLatin1Char('|'), 4, 5);
        return result;
    }
};

// ---- write-off ---------------------------------------------------------------------------------

struct WriteOffCase {
    const char* norm; // grams of МУКА in one portion of the one dish, made once
    std::vector<const char*> lotsBefore; // "id:kk"
    std::vector<const char*> lotsAfter;
    const char* shortOf; // what the stock has where it falls short, or nullptr
    // The quantity the issue books, which is the full need even when the stock falls short.
    const char* booked;
};

class WriteOff : public WithdrawalSheets, public ::testing::WithParamInterface<WriteOffCase> { };

// One portion of one dish whose card needs norm / 1000 kg of МУКА. With 3500, lot 3 gives its 2
// and goes, lot 7 gives 1.5 and keeps 3.5, and lot 9 is untouched, so the lowest id goes first.
TEST_P(WriteOff, TakesTheOldestLotsFirst)
{
    const WriteOffCase& c = GetParam();
    for (const char* before : c.lotsBefore) {
        const QString text = QString::fromUtf8(before);
        lot(text.section(QLatin1Char(':'), 0, 0).toLongLong(), "МУКА", "кг",
            text.section(QLatin1Char(':'), 1).toUtf8().constData());
    }
    addCard(db, kCard, QStringLiteral("БЛИНЫ"), { { "МУКА", c.norm, "кг" } });
    const QString number = begin();
    addDish(number, kCard, "1");
    const WithdrawalPlan planned = plan(number);
    if (c.shortOf) {
        ASSERT_EQ(planned.shortages.size(), 1u);
        EXPECT_EQ(planned.shortages[0].onHand.toDecimalText(), QString::fromUtf8(c.shortOf));
        EXPECT_EQ(planned.shortages[0].needed.toDecimalText(), QString::fromUtf8(c.booked));
    } else {
        EXPECT_TRUE(planned.shortages.empty());
    }
    // Posting goes ahead even with a shortage: it takes what is there, empties those lots and
    // books the whole need.
    postWithdrawal(db, planned);
    QStringList after;
    for (const char* lotAfter : c.lotsAfter) {
        const QString text = QString::fromUtf8(lotAfter);
        after << QStringLiteral("%1|МУКА|кг|%2").arg(text.section(QLatin1Char(':'), 0, 0), text.section(QLatin1Char(':'), 1));
    }
    EXPECT_EQ(lots(), after);
    EXPECT_EQ(issues(), QStringList { QStringLiteral("МУКА|") + QString::fromUtf8(c.booked) });
}

// 1234567.8 g is 1234.5678 kg: 1000 comes from lot 3 and 234.5678 from lot 7, which keeps
// 265.4322. 1000000 leaves 0.00001 of lot 3, so even that small a rest stays. With no lots, the
// shortage shows 0 on hand.
INSTANTIATE_TEST_SUITE_P(Cases, WriteOff,
    ::testing::Values(WriteOffCase { "3500", { "3:2", "7:5", "9:1" }, { "7:3.5", "9:1" }, nullptr, "3.5" },
        WriteOffCase { "8000", { "3:2", "7:5", "9:1" }, {}, nullptr, "8" },
        WriteOffCase { "9000", { "3:2", "7:5", "9:1" }, {}, "8", "9" },
        WriteOffCase { "2000", { "3:2", "7:5", "9:1" }, { "7:5", "9:1" }, nullptr, "2" },
        WriteOffCase { "1234567.8", { "3:1000", "7:500" }, { "7:265.4322" }, nullptr, "1234.5678" },
        WriteOffCase { "1000000", { "3:1000.00001" }, { "3:0.00001" }, nullptr, "1000" },
        WriteOffCase { "1000", {}, {}, "0", "1" }));

// The plan and its question leave every table as before, so a shortage the user cancels needs no
// undo.
TEST_F(WithdrawalSheets, ACancelledShortageChangesNothing)
{
    lot(3, "МУКА", "кг", "2");
    addCard(db, kCard, QStringLiteral("БЛИНЫ"), { { "МУКА", "9000", "кг" } });
    const QString number = begin();
    addDish(number, kCard, "1");
    const QStringList before = everything(db);
    const WithdrawalPlan planned = plan(number);
    // One CRLF-separated line per product, as name: needed / on hand.
    EXPECT_EQ(shortageQuestion(planned.shortages),
        QStringLiteral("На складе не хватает продуктов (нужно / есть):\r\nМУКА: 9 / 2\r\nСписать то, что есть ?"));
    EXPECT_EQ(everything(db), before);
}

// Seventeen shortages: the question names П0 to П14, then counts the two left over; raw 500000
// prints as 0,5.
TEST_F(WithdrawalSheets, TheShortageQuestionNamesFifteenProducts)
{
    std::vector<Shortage> shortages;
    for (int i = 0; i < 17; ++i)
        shortages.push_back({ QStringLiteral("П%1").arg(i), Quantity::fromInt(2), Quantity::fromRaw(500000) });
    const QString question = shortageQuestion(shortages);
    EXPECT_TRUE(question.contains(QStringLiteral("\r\nП14: 2 / 0,5\r\nи ещё 2\r\n")));
    EXPECT_FALSE(question.contains(QStringLiteral("П15")));
}

// ---- explosion ---------------------------------------------------------------------------------

TEST_F(WithdrawalSheets, DishesExplodeIntoOneTotalPerProductAndUnit)
{
    struct Case {
        const char* portions;
        CardLine line;
        const char* total;
    };
    // Pieces multiply as they stand: 3 × 2 = 6. The кг and бан lines are taken per thousand: 3 ×
    // 200 = 600 gives 0.6, 2.5 × 15 = 37.5 gives 0.0375, and 3 × 33.3333 = 99.9999 comes out as
    // 0.1.
    const Case cases[] = {
        { "3", { "ЯЙЦО", "2", "шт" }, "6" },
        { "3", { "САХАР", "200", "кг" }, "0.6" },
        { "3", { "СОЛЬ", "33.3333", "кг" }, "0.1" },
        { "2,5", { "МАСЛО", "15", "бан" }, "0.0375" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total);
        // The card and its table are cleared each round so addCard can make КК00001 afresh, and a
        // new sheet is begun each time. No lots exist, yet the plan still lists the issue.
        db.execute(QStringLiteral("DELETE FROM kkarta"));
        if (db.tableExists(kCard))
            db.dropTable(kCard);
        addCard(db, kCard, QStringLiteral("БЛЮДО"), { c.line });
        const QString number = begin();
        addDish(number, kCard, c.portions);
        const WithdrawalPlan planned = plan(number);
        ASSERT_EQ(planned.issues.size(), 1u);
        EXPECT_EQ(planned.issues[0].quantity.toDecimalText(), QString::fromUtf8(c.total));
    }
}

// БЛИНЫ × 10 needs 1 kg МУКА and 10 pieces of ЯЙЦО; ОМЛЕТ × 5 needs 0.6 kg яйцо and 0.1 kg мука.
// Names match regardless of case, so МУКА is one 1.1 kg total. Egg in pieces and egg in kilograms
// stay apart, and each comes off the lots of its own unit.
TEST_F(WithdrawalSheets, AProductOfTwoDishesIsWrittenOffOnce)
{
    lot(1, "МУКА", "кг", "10");
    lot(2, "ЯЙЦО", "шт", "30");
    lot(3, "ЯЙЦО", "кг", "5");
    addCard(db, QStringLiteral("КК00001"), QStringLiteral("БЛИНЫ"), { { "МУКА", "100", "кг" }, { "ЯЙЦО", "1", "шт" } });
    addCard(db, QStringLiteral("КК00002"), QStringLiteral("ОМЛЕТ"), { { "яйцо", "120", "кг" }, { "мука", "20", "кг" } });
    const QString number = begin();
    addDish(number, QStringLiteral("КК00001"), "10");
    addDish(number, QStringLiteral("КК00002"), "5");
    postWithdrawal(db, plan(number));
    // Pieces come off the lots counted in pieces, kilograms off the others.
    EXPECT_EQ(lots(),
        (QStringList { QStringLiteral("1|МУКА|кг|8.9"), QStringLiteral("2|ЯЙЦО|шт|20"), QStringLiteral("3|ЯЙЦО|кг|4.4") }));
    EXPECT_EQ(issues(), (QStringList { QStringLiteral("МУКА|1.1"), QStringLiteral("ЯЙЦО|10"), QStringLiteral("яйцо|0.6") }));
}

// ---- the whole apply ---------------------------------------------------------------------------

TEST_F(WithdrawalSheets, AnApplyBooksTheSheetOnItsDay)
{
    lot(1, "МУКА", "кг", "10");
    lot(2, "СОЛЬ", "кг", "0");
    addCard(db, kCard, QStringLiteral("БЛИНЫ"), { { "МУКА", "100", "кг" } });
    const QString number = begin();
    // 3 × 3.335 = 10.005: the total is rounded half to even, shown and booked alike.
    addDish(number, kCard, "3", "3,335", "20");
    EXPECT_EQ(sheetTotals(db, number).cost.format00(), QStringLiteral("10,00"));
    addDish(number, kCard, "2", "1", "1");
    ASSERT_FALSE(changeSheetDishPortions(db, number, 2, QStringLiteral("1")));
    ASSERT_FALSE(deleteSheetDish(db, number, 2));
    EXPECT_EQ(sheetTotals(db, number).cost.format00(), QStringLiteral("10,00"));
    EXPECT_EQ(sheetTotals(db, number).sale.format00(), QStringLiteral("60,00"));

    // 3 portions × 100 g is 0.3 kg off lot 1's 10.
    postWithdrawal(db, plan(number));
    // A lot standing at nothing goes with the write-off.
    EXPECT_EQ(lots(), QStringList { QStringLiteral("1|МУКА|кг|9.7") });
    // rashod, tekotchet and zabor each get one row carrying the sheet number and the day it was
    // begun.
    EXPECT_EQ(rows(db, QStringLiteral("rashod")),
        QStringList { QStringLiteral("1|05.12.2007|ЗАБОРНЫЙ ЛИСТ|ЗЛ00001|МУКА|0.3|ЗЛ00001") });
    EXPECT_EQ(rows(db, QStringLiteral("tekotchet")),
        QStringList { QStringLiteral("1|ЗАБОРНЫЙ ЛИСТ|05.12.2007|ЗЛ00001|10|расход") });
    EXPECT_EQ(rows(db, QStringLiteral("zabor")),
        QStringList { QStringLiteral("1|05.12.2007|ЗЛ00001|КУХНЯ|ИВАНОВА А.А.|10|60") });
}

TEST_F(WithdrawalSheets, TotalsShownAndBookedAreTheSumsOfTheStoredLineAmounts)
{
    lot(1, "МУКА", "кг", "10");
    addCard(db, kCard, QStringLiteral("БЛИНЫ"), { { "МУКА", "10", "кг" } });
    const QString number = begin();
    // Each line 67,995 at accounting and 15,01875 at sale prices: stored as 68,00 and 15,02,
    // so the totals are 136,00 and 30,04 where the exact sums would give 135,99 and 30,04.
    addDish(number, kCard, "1,5", "45,33", "10,0125");
    addDish(number, kCard, "1,5", "45,33", "10,0125");
    // Stored lines keep kol with a point, the prices as given, and each amount already rounded.
    const QStringList lines = rows(db, number);
    for (const QString& line : lines)
        EXPECT_TRUE(line.endsWith(QStringLiteral("|1.5|45,33|68|10,0125|15,02"))) << line.toStdString();
    EXPECT_EQ(sheetTotals(db, number).cost, *Money::parse(QStringLiteral("136")));
    EXPECT_EQ(sheetTotals(db, number).sale, *Money::parse(QStringLiteral("30,04")));

    postWithdrawal(db, plan(number));
    EXPECT_EQ(rows(db, QStringLiteral("tekotchet")),
        QStringList { QStringLiteral("1|ЗАБОРНЫЙ ЛИСТ|05.12.2007|ЗЛ00001|136|расход") });
    EXPECT_EQ(rows(db, QStringLiteral("zabor")),
        QStringList { QStringLiteral("1|05.12.2007|ЗЛ00001|КУХНЯ|ИВАНОВА А.А.|136|30,04") });
}

TEST_F(WithdrawalSheets, ASheetStoredWithExactLineAmountsTotalsThemRoundedLineByLine)
{
    // Lines stored before their amounts were rounded on storing keep their four decimals.
    const QString number = begin();
    for (int i = 0; i < 2; ++i)
        db.execute(QStringLiteral("INSERT INTO %1 (vnum, name, kol, cena, summa, cena1, summa1) VALUES (?, ?, ?, ?, ?, ?, ?)")
                       .arg(Database::docTable(number)),
            { kCard, QStringLiteral("БЛИНЫ"), QStringLiteral("1.5"), *Money::parse(QStringLiteral("45,33")),
                *Money::parse(QStringLiteral("67,995")), *Money::parse(QStringLiteral("45,31")),
                *Money::parse(QStringLiteral("67,965")) });
    // Each 67,995 rounds to 68,00 and each 67,965 to 67,96, half to even, giving 136,00 and 135,92
    // where the exact sums are 135,99 and 135,93.
    EXPECT_EQ(sheetTotals(db, number).cost, *Money::parse(QStringLiteral("136")));
    EXPECT_EQ(sheetTotals(db, number).sale, *Money::parse(QStringLiteral("135,92")));
}

// After posting, the sheet is no longer in progress and every later change is refused. A second
// plan, adding, changing and deleting lines all return refusals, and discarding leaves the
// database as it was.
TEST_F(WithdrawalSheets, AnAppliedSheetIsWrittenOffOnceAndKept)
{
    lot(1, "МУКА", "кг", "10");
    addCard(db, kCard, QStringLiteral("БЛИНЫ"), { { "МУКА", "100", "кг" } });
    const QString number = begin();
    addDish(number, kCard, "3");
    postWithdrawal(db, plan(number));
    EXPECT_FALSE(withdrawalSheetInProgress(db, number));

    const QStringList before = everything(db);
    auto again = planWithdrawal(db, header(number));
    ASSERT_TRUE(std::holds_alternative<Refusal>(again));
    EXPECT_EQ(std::get<Refusal>(again).text, QStringLiteral("Заборный лист ЗЛ00001 уже проведен !"));
    EXPECT_TRUE(addSheetDish(db, number, { kCard, QStringLiteral("БЛИНЫ"), Money::fromRubles(1), Money::fromRubles(2) },
        QStringLiteral("1")));
    EXPECT_TRUE(changeSheetDishPortions(db, number, 1, QStringLiteral("5")));
    EXPECT_TRUE(deleteSheetDish(db, number, 1));
    discardWithdrawalSheet(db, number);
    EXPECT_EQ(everything(db), before);
}

// A SPISANIEZL table already present is neither read nor changed: 2 portions × 100 g take 0.2 kg,
// not its 99, and its row survives.
TEST_F(WithdrawalSheets, ALeftoverScratchTableChangesNothing)
{
    db.execute(QStringLiteral("CREATE TABLE SPISANIEZL (name TEXT, kol TEXT)"));
    db.execute(QStringLiteral("INSERT INTO SPISANIEZL VALUES ('МУКА', '99')"));
    lot(1, "МУКА", "кг", "10");
    addCard(db, kCard, QStringLiteral("БЛИНЫ"), { { "МУКА", "100", "кг" } });
    const QString number = begin();
    addDish(number, kCard, "2");
    postWithdrawal(db, plan(number));
    EXPECT_EQ(lots(), QStringList { QStringLiteral("1|МУКА|кг|9.8") });
    EXPECT_EQ(rows(db, QStringLiteral("SPISANIEZL"), QStringLiteral("rowid")), QStringList { QStringLiteral("МУКА|99") });
}

// what labels the case; spoil breaks the prepared sheet after its dish is added; title is the
// heading the refusal must carry.
struct ApplyRefusal {
    const char* what;
    const char* department;
    const char* person;
    void (*spoil)(Database& db, const QString& number);
    const char* title;
};

class WithdrawalRefusal : public WithdrawalSheets, public ::testing::WithParamInterface<ApplyRefusal> { };

// Every case starts from a valid sheet with one БЛИНЫ line of 2 portions. Planning after spoil
// must refuse without touching any table.
TEST_P(WithdrawalRefusal, ChangesNothing)
{
    const ApplyRefusal& c = GetParam();
    lot(1, "МУКА", "кг", "10");
    addCard(db, kCard, QStringLiteral("БЛИНЫ"), { { "МУКА", "100", "кг" } });
    addCard(db, QStringLiteral("КК00002"), QStringLiteral("ПУСТОЕ"), {});
    const QString number = begin();
    addDish(number, kCard, "2");
    c.spoil(db, number);
    const QStringList before = everything(db);
    auto planned = planWithdrawal(db, { number, QString::fromUtf8(c.department), QString::fromUtf8(c.person) });
    ASSERT_TRUE(std::holds_alternative<Refusal>(planned)) << c.what;
    EXPECT_EQ(std::get<Refusal>(planned).title, QString::fromUtf8(c.title)) << c.what;
    EXPECT_EQ(everything(db), before);
}

void nothing(Database&, const QString&) { }

// A 51-character department is refused. For the lot rest: 2 portions × 100.01 g = 0.20002 kg off
// 123456.789 would leave 123456.58898.
INSTANTIATE_TEST_SUITE_P(Cases, WithdrawalRefusal,
    ::testing::Values(ApplyRefusal { "no department", "", "ИВАНОВА", nothing, "НЕПОЛНЫЕ ДАННЫЕ" },
        ApplyRefusal { "no person", "КУХНЯ", "", nothing, "НЕПОЛНЫЕ ДАННЫЕ" },
        ApplyRefusal { "51 characters", "КУХНЯ КУХНЯ КУХНЯ КУХНЯ КУХНЯ КУХНЯ КУХНЯ КУХНЯ КУХ", "ИВАНОВА", nothing,
            "ОШИБКА ВВОДА ДАННЫХ" },
        ApplyRefusal { "no lines", "КУХНЯ", "ИВАНОВА",
            [](Database& db, const QString& n) { db.execute(QStringLiteral("DELETE FROM ") + Database::docTable(n)); },
            "ОТМЕНА ОПЕРАЦИИ" },
        ApplyRefusal { "a deleted card", "КУХНЯ", "ИВАНОВА",
            [](Database& db, const QString&) { deleteCard(db, kCard); }, "ОТМЕНА ОПЕРАЦИИ" },
        ApplyRefusal { "a card without lines", "КУХНЯ", "ИВАНОВА",
            [](Database& db, const QString& n) {
                ASSERT_FALSE(addSheetDish(db, n, { QStringLiteral("КК00002"), QStringLiteral("ПУСТОЕ"), {}, {} },
                    QStringLiteral("1")));
            },
            "ОТМЕНА ОПЕРАЦИИ" },
        ApplyRefusal { "no header", "КУХНЯ", "ИВАНОВА",
            [](Database& db, const QString&) { db.execute(QStringLiteral("DELETE FROM zabor")); }, "ОТМЕНА ОПЕРАЦИИ" },
        ApplyRefusal { "an act awaiting its report", "КУХНЯ", "ИВАНОВА",
            [](Database& db, const QString&) {
                // An АКТ ПЕРЕДАЧИ row with option расход in tekotchet blocks the apply, as it
                // blocks beginning a sheet.
                db.execute(QStringLiteral("INSERT INTO tekotchet (name, date, vnum, summa, option) VALUES "
                                          "('АКТ ПЕРЕДАЧИ', '2007-12-05', 'АП00001', 0, 'расход')"));
            },
            "НЕВЕРНЫЕ ДЕЙСТВИЯ ПОЛЬЗОВАТЕЛЯ" },
        ApplyRefusal { "a lot rest too long", "КУХНЯ", "ИВАНОВА",
            [](Database& db, const QString&) {
                db.execute(QStringLiteral("UPDATE sklad SET kk='123456.789'"));
                db.execute(QStringLiteral("UPDATE %1 SET norm='100.01'").arg(Database::docTable(kCard)));
            },
            "НЕДОПУСТИМАЯ ОПЕРАЦИЯ" }));

// Each case makes writes into one table fail after planning. The post must throw DbError and leave
// every table as it was, so the write-off is all or nothing.
class FailingWriteOff : public WithdrawalSheets, public ::testing::WithParamInterface<const char*> { };

TEST_P(FailingWriteOff, LeavesEveryTableAsItWas)
{
    lot(3, "МУКА", "кг", "2");
    lot(7, "МУКА", "кг", "5");
    addCard(db, kCard, QStringLiteral("БЛИНЫ"), { { "МУКА", "3500", "кг" } });
    const QString number = begin();
    addDish(number, kCard, "1");
    const WithdrawalPlan planned = plan(number);
    const QString table = QString::fromUtf8(GetParam());
    if (table == QStringLiteral("sklad"))
        // The first lot is written, the second refused.
        db.execute(QStringLiteral(
            "CREATE TRIGGER fail_lot BEFORE UPDATE ON sklad WHEN old.id = 7 BEGIN SELECT RAISE(ABORT, 'сбой'); END"));
    else
        failWritesInto(db, table);
    // The snapshot is taken after the trigger is made, so the trigger itself is part of what must
    // stay.
    const QStringList withTrigger = everything(db);
    EXPECT_THROW(postWithdrawal(db, planned), DbError);
    EXPECT_EQ(everything(db), withTrigger);
}

INSTANTIATE_TEST_SUITE_P(Tables, FailingWriteOff, ::testing::Values("sklad", "rashod", "tekotchet", "zabor"));

// ---- lines -------------------------------------------------------------------------------------

TEST_F(WithdrawalSheets, LinesAreChangedAndRemovedByTheirOwnId)
{
    const QString number = begin();
    addDish(number, kCard, "1");
    addDish(number, QStringLiteral("КК00002"), "2");
    addDish(number, kCard, "3");
    ASSERT_FALSE(changeSheetDishPortions(db, number, 3, QStringLiteral("2.5")));
    ASSERT_FALSE(deleteSheetDish(db, number, 1));
    EXPECT_EQ(rows(db, number),
        (QStringList { QStringLiteral("2|КК00002|БЛЮДО КК00002|2|12,34|24,68|20|40"),
            QStringLiteral("3|КК00001|БЛЮДО КК00001|2.5|12,34|30,85|20|50") }));
}

TEST_F(WithdrawalSheets, TwentyFiveLinesMayBeChangedButNotAddedTo)
{
    const QString number = begin();
    for (int i = 0; i < kMaxSheetLines; ++i)
        addDish(number, kCard, "1");
    const Outcome refusal = addSheetDish(db, number, { kCard, QStringLiteral("БЛИНЫ"), {}, {} }, QStringLiteral("1"));
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->text, QStringLiteral("Заборный лист вмещает не более 25 записей. "));
    EXPECT_FALSE(changeSheetDishPortions(db, number, 25, QStringLiteral("4")));
    EXPECT_FALSE(deleteSheetDish(db, number, 25));
    EXPECT_EQ(lineCount(db, number), 24);
}

TEST_F(WithdrawalSheets, PortionsAndNamesMustFit)
{
    const QString number = begin();
    struct Case {
        const char* name;
        const char* portions;
        const char* message;
    };
    // An empty count, zero and non-numbers each get their own message; over-long counts and names
    // longer than 30 characters are refused by length. None of them stores a line, and a valid
    // "2,5" is stored as 2.5.
    const Case cases[] = {
        { "БЛИНЫ", "", "Введите количество порций" },
        { "БЛИНЫ", "0", "Количество порций должно быть положительным числом !" },
        { "БЛИНЫ", "два", "Количество порций должно быть положительным числом !" },
        { "БЛИНЫ", "12345", "Поле \"Количество порций\" не может быть длиннее 4 знаков !" },
        { "БЛИНЫ", ",125", "Поле \"Количество порций\" не может быть длиннее 4 знаков !" },
        { "БЛИНЫ СО СМЕТАНОЙ И ЯГОДНЫМ ВАРЕНЬЕМ", "1", "Поле \"Наименование блюда\" не может быть длиннее 30 знаков !" },
    };
    for (const Case& c : cases) {
        const Outcome refusal = addSheetDish(
            db, number, { kCard, QString::fromUtf8(c.name), {}, {} }, QString::fromUtf8(c.portions));
        ASSERT_TRUE(refusal) << c.portions;
        EXPECT_EQ(refusal->text, QString::fromUtf8(c.message));
    }
    EXPECT_EQ(lineCount(db, number), 0);
    addDish(number, kCard, "2,5");
    EXPECT_EQ(rows(db, number), QStringList { QStringLiteral("1|КК00001|БЛЮДО КК00001|2.5|12,34|30,85|20|50") });
}

// An АКТ ПЕРЕДАЧИ row in tekotchet with option расход refuses a new sheet and leaves everything as
// it was.
TEST_F(WithdrawalSheets, BeginningIsRefusedWhileAnActAwaitsItsReport)
{
    db.execute(QStringLiteral("INSERT INTO tekotchet (name, date, vnum, summa, option) VALUES "
                              "('АКТ ПЕРЕДАЧИ', '2007-12-05', 'АП00001', 0, 'расход')"));
    const QStringList before = everything(db);
    EXPECT_TRUE(std::holds_alternative<Refusal>(beginWithdrawalSheet(db, kToday)));
    EXPECT_EQ(everything(db), before);
}

// Numbers run across days, ЗЛ00001 to ЗЛ00003 in the order begun. The list puts the later day
// first and, within a day, the higher number first. Discarding ЗЛ00003 frees its number for the
// next begin.
TEST_F(WithdrawalSheets, ListShowsNewestDayAndSheetFirst)
{
    ASSERT_TRUE(std::holds_alternative<QString>(beginWithdrawalSheet(db, kToday)));
    ASSERT_TRUE(std::holds_alternative<QString>(beginWithdrawalSheet(db, kToday.addDays(1))));
    ASSERT_TRUE(std::holds_alternative<QString>(beginWithdrawalSheet(db, kToday)));
    EXPECT_EQ(withdrawalSheetList(db),
        (QStringList { QStringLiteral("06.12.2007 / ЗЛ00002"), QStringLiteral("05.12.2007 / ЗЛ00003"),
            QStringLiteral("05.12.2007 / ЗЛ00001") }));
    discardWithdrawalSheet(db, QStringLiteral("ЗЛ00003"));
    EXPECT_EQ(begin(), QStringLiteral("ЗЛ00003"));
}

}
