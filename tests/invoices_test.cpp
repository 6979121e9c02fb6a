/*
 * Checks the invoice logic without any windows. It covers how incoming lines are checked and
 * converted into the stock measure, how numbers are given out, how invoices are begun, cancelled
 * and posted, and how amounts are rounded. The parameterised suites run one table of cases each
 * through checkIncomingLine and convertIncomingLine. The InvoiceStore fixture gives each test a
 * fresh main database and a fixed day, and its helpers begin a document, add a checked and
 * converted incoming line, and post with fixed header fields. Postings are compared row by row
 * against the stock, movement, header and shift-report tables, and are also run with one table's
 * writes made to fail midway.
 */
#include "invoice_testing.h"
#include "write_failures.h"

#include "invoices/incoming_lines.h"
#include "invoices/incoming_posting.h"
#include "invoices/invoice_document.h"
#include "invoices/outgoing_lines.h"
#include "invoices/outgoing_posting.h"
#include "invoices/units.h"

#include <gtest/gtest.h>

using namespace invoice_testing;
using namespace invoices;

namespace {

// Product group given to every incoming line; stock rows end with it.
const QString kVegetables = QStringLiteral("ОВОЩИ И ФРУКТЫ");

// ---- incoming lines -------------------------------------------------------------------------

struct ConversionCase {
    // Unit, mass per unit in grams, price and quantity, as typed.
    const char* unit;
    const char* grams;
    const char* price;
    const char* quantity;
    // The expectations: grams, quantity with a decimal point, line amount, price per stock unit,
    // and quantity in stock units.
    const char* storedGrams;
    const char* kol;
    const char* summa;
    const char* cenak;
    const char* kolk;
};

class IncomingConversion : public ::testing::TestWithParam<ConversionCase> { };

TEST_P(IncomingConversion, ConvertsIntoStockMeasure)
{
    const ConversionCase& c = GetParam();
    const IncomingLineEntry entry { QStringLiteral("ТОВАР"), kVegetables, QString::fromUtf8(c.unit),
        QString::fromUtf8(c.grams), QString::fromUtf8(c.price), QString::fromUtf8(c.quantity) };
    // Every case here passes the check, so conversion is only tried on lines the check accepts.
    ASSERT_FALSE(checkIncomingLine(entry));
    const IncomingLine line = convertIncomingLine(entry);
    EXPECT_EQ(line.grams, QString::fromUtf8(c.storedGrams));
    EXPECT_EQ(line.quantity, QString::fromUtf8(c.kol));
    // Amounts compare as Money; the expected amounts use points, while the half-kopeck table below
    // parses comma strings.
    EXPECT_EQ(line.amount, *Money::parse(QString::fromUtf8(c.summa)));
    EXPECT_EQ(line.stockPrice, *Money::parse(QString::fromUtf8(c.cenak)));
    EXPECT_EQ(line.stockQuantity, QString::fromUtf8(c.kolk));
}

// Packaged units are stored in kilograms. For example, 3 jars of 500 g at 45 cost 135, hold 1.5 kg
// and cost 45 / 0.5 = 90 per kg, and 1 bottle of 333 g at 100 is 0.333 kg at 300.3003 per kg.
// Kilograms and pieces pass through as typed, with the comma turned into a point.
INSTANTIATE_TEST_SUITE_P(Units, IncomingConversion,
    ::testing::Values(ConversionCase { "кг", "", "120,50", "1,5", "", "1.5", "180.75", "120.5", "1.5" },
        ConversionCase { "бан", "500", "45", "3", "500", "3", "135", "90", "1.5" },
        ConversionCase { "бан", "500", "30", "4", "500", "4", "120", "60", "2" },
        ConversionCase { "уп", "250", "10", "2,5", "250", "2.5", "25", "40", "0.625" },
        ConversionCase { "бут", "333", "100", "1", "333", "1", "100", "300.3003", "0.333" },
        ConversionCase { "шт", "", "7.25", "3", "", "3", "21.75", "7.25", "3" },
        // A mass typed for a package and the unit then changed to kilograms stays as typed.
        ConversionCase { "кг", "500", "60", "2", "500", "2", "120", "60", "2" }));

// A line as typed and the refusal text expected for it.
struct RefusalCase {
    const char* unit;
    const char* grams;
    const char* price;
    const char* quantity;
    const char* message;
};

class IncomingLineRefusal : public ::testing::TestWithParam<RefusalCase> { };

TEST_P(IncomingLineRefusal, RefusesWithItsMessage)
{
    const RefusalCase& c = GetParam();
    const auto refusal = checkIncomingLine({ QStringLiteral("ТОВАР"), kVegetables, QString::fromUtf8(c.unit),
        QString::fromUtf8(c.grams), QString::fromUtf8(c.price), QString::fromUtf8(c.quantity) });
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->text, QString::fromUtf8(c.message));
}

// Refusal texts shared by several cases below.
const char* const kFillAll = "Заполните Все поля !";
const char* const kGrams = "Масса нетто заполняется в граммах !";
const char* const kWholeGrams = "Масса нетто заполняется в граммах\r\n и должна быть целым числом !";
const char* const kPrice = "Цена должна быть положительным числом !";
const char* const kQuantity = "Количество должно быть положительным числом !";
const char* const kGramsTooLong = "Поле \"Масса ед. измер.(гр.)\" не может быть длиннее 10 знаков !";

// The mass rules depend on the unit. For бан and шт, a fractional mass gets the whole-grams text,
// while for бут it gets the plain grams text. A zero or non-numeric mass is refused for any
// packaged unit, and 0,0001 of a бан is refused as a quantity.
INSTANTIATE_TEST_SUITE_P(Checks, IncomingLineRefusal,
    ::testing::Values(RefusalCase { "бан", "", "10", "1", kFillAll }, RefusalCase { "кг", "", "", "1", kFillAll },
        RefusalCase { "бут", "0", "10", "1", kGrams }, RefusalCase { "бут", "0,5", "10", "1", kGrams },
        RefusalCase { "бан", "0,5", "10", "1", kWholeGrams }, RefusalCase { "шт", "0,5", "10", "1", kWholeGrams },
        RefusalCase { "бан", "0", "10", "1", kGrams }, RefusalCase { "уп", "сто", "10", "1", kGrams },
        RefusalCase { "кг", "", "0", "1", kPrice }, RefusalCase { "кг", "", "-5", "1", kPrice },
        RefusalCase { "кг", "", "пять", "1", kPrice }, RefusalCase { "кг", "", "5", "0", kQuantity },
        RefusalCase { "кг", "", "5", "-1", kQuantity }, RefusalCase { "кг", "", "5", "два", kQuantity },
        RefusalCase { "бан", "3", "5", "0,0001", kQuantity },
        RefusalCase { "кг", "", "5", "12345678901", "Поле \"Количество\" не может быть длиннее 10 знаков !" },
        // A mass longer than its box is too long however long it is.
        RefusalCase { "уп", "12345678901", "5", "1", kGramsTooLong },
        RefusalCase { "уп", "123456789012345", "5", "1", kGramsTooLong },
        RefusalCase { "бут", "1234567890123456789012345", "5", "1", kGramsTooLong }));

// ---- numbering ------------------------------------------------------------------------------

TEST(InvoiceNumbering, FollowsTheLastNumber)
{
    // A number is the prefix plus the last number plus one, padded to five digits. Past 99999 the
    // number simply grows longer, and an empty last number starts at 00001.
    EXPECT_EQ(nextDocumentNumber(QStringLiteral("ПН"), QString()), QStringLiteral("ПН00001"));
    EXPECT_EQ(nextDocumentNumber(QStringLiteral("ПН"), QStringLiteral("ПН00012")), QStringLiteral("ПН00013"));
    EXPECT_EQ(nextDocumentNumber(QStringLiteral("ПН"), QStringLiteral("ПН99999")), QStringLiteral("ПН100000"));
    EXPECT_EQ(nextDocumentNumber(QStringLiteral("РН"), QStringLiteral("РН00007")), QStringLiteral("РН00008"));
}

class InvoiceStore : public ::testing::Test {
protected:
    // A new database for each test, since gtest builds a new fixture each time.
    Database db = freshMainDatabase();
    // A fixed day, so rows holding the begin date can be compared as text.
    const Date today = Date::fromYmd(2026, 3, 2);

    QString beginIncoming() { return beginDocument(db, incomingInvoice(), today); }
    QString beginOutgoing() { return beginDocument(db, outgoingInvoice(), today); }

    // A line is added only after the same check the dialog uses, so a line that would be refused
    // fails the test here.
    void addIncoming(const QString& number, const QString& name, const QString& unit, const QString& grams,
        const QString& price, const QString& quantity)
    {
        const IncomingLineEntry entry { name, kVegetables, unit, grams, price, quantity };
        ASSERT_FALSE(checkIncomingLine(entry));
        appendIncomingLine(db, number, convertIncomingLine(entry));
    }

    // Posts with document number 17 and with supplier, organisation and person fixed, dated the
    // day after the invoice was begun. Receipt rows show that later day, while the header and the
    // shift report keep the begin day.
    Outcome postIncoming(const QString& number)
    {
        return postIncomingInvoice(db,
            { number, QStringLiteral("17"), QStringLiteral("ОВОЩБАЗА"), QStringLiteral("СТОЛОВАЯ"),
                QStringLiteral("ИВАНОВ") },
            today.addDays(1));
    }

    Outcome postOutgoing(const QString& number)
    {
        // Recipient and person are fixed.
        return postOutgoingInvoice(db, { number, QStringLiteral("КУХНЯ"), QStringLiteral("ПЕТРОВ") });
    }
};

TEST_F(InvoiceStore, BeginsCancelsAndNumbersInvoices)
{
    // Beginning makes the line table and a header row that holds only the date and the number.
    const QString first = beginIncoming();
    EXPECT_EQ(first, QStringLiteral("ПН00001"));
    EXPECT_TRUE(db.tableExists(first));
    EXPECT_EQ(rows(db, QStringLiteral("pnakl")), QStringList { QStringLiteral("1|02.03.2026|ПН00001|||||") });
    EXPECT_EQ(beginIncoming(), QStringLiteral("ПН00002"));

    // Cancelling drops both, and the number is given out again.
    cancelDocument(db, incomingInvoice(), QStringLiteral("ПН00002"));
    EXPECT_FALSE(db.tableExists(QStringLiteral("ПН00002")));
    EXPECT_EQ(rows(db, QStringLiteral("pnakl")).size(), 1);
    EXPECT_EQ(beginIncoming(), QStringLiteral("ПН00002"));

    // Outgoing numbers follow the outgoing header table alone.
    db.execute(QStringLiteral("INSERT INTO rnakl (date, vnum) VALUES (?, ?)"), { today, QStringLiteral("РН00012") });
    EXPECT_EQ(beginOutgoing(), QStringLiteral("РН00013"));
}

TEST_F(InvoiceStore, BeginSkipsANumberWhoseTableExists)
{
    // The header list ends at ПН00012, but ПН00013 already has a line table, so that number is
    // passed over.
    db.execute(QStringLiteral("INSERT INTO pnakl (date, vnum) VALUES (?, ?)"), { today, QStringLiteral("ПН00012") });
    db.createTable(incomingInvoice().lineTable(QStringLiteral("ПН00013")));
    EXPECT_EQ(beginIncoming(), QStringLiteral("ПН00014"));
}

TEST_F(InvoiceStore, ACancelThatFailsKeepsTheWholeInvoice)
{
    const QString number = beginOutgoing();
    // The trigger makes deleting the header row fail.
    db.execute(QStringLiteral("CREATE TRIGGER keep BEFORE DELETE ON rnakl BEGIN SELECT RAISE(ABORT, 'сбой'); END"));
    EXPECT_THROW(cancelDocument(db, outgoingInvoice(), number), DbError);
    // The failure leaves the line table in place along with the header row.
    EXPECT_TRUE(db.tableExists(number));
    EXPECT_EQ(rows(db, QStringLiteral("rnakl")).size(), 1);
}

// ---- incoming posting -----------------------------------------------------------------------

TEST_F(InvoiceStore, IncomingMergesIntoItsBatchOrCreatesOne)
{
    // Same name in pieces and in kilograms: a batch is matched by unit as well as by name, so the
    // pieces batch is untouched.
    addBatch(db, QStringLiteral("МОРКОВЬ"), QStringLiteral("шт"), {}, QStringLiteral("60"), QStringLiteral("60"),
        QStringLiteral("4"));
    addBatch(db, QStringLiteral("МОРКОВЬ"), QStringLiteral("кг"), {}, QStringLiteral("60"), QStringLiteral("60"),
        QStringLiteral("12.5"));
    const QString number = beginIncoming();
    addIncoming(
        number, QStringLiteral("МОРКОВЬ"), QStringLiteral("кг"), {}, QStringLiteral("60"), QStringLiteral("2,25"));
    // The two jar lines have the same mass and price, so they form one new batch: 3 + 1 jars of
    // 500 g are 2 kg at 90 per kg.
    addIncoming(number, QStringLiteral("МОРКОВЬ"), QStringLiteral("бан"), QStringLiteral("500"), QStringLiteral("45"),
        QStringLiteral("3"));
    addIncoming(number, QStringLiteral("МОРКОВЬ"), QStringLiteral("бан"), QStringLiteral("500"), QStringLiteral("45"),
        QStringLiteral("1"));

    ASSERT_FALSE(postIncoming(number));

    EXPECT_EQ(stock(db),
        (QStringList { QStringLiteral("МОРКОВЬ|шт||60|60|4|ОВОЩИ И ФРУКТЫ"),
            QStringLiteral("МОРКОВЬ|кг||60|60|14.75|ОВОЩИ И ФРУКТЫ"),
            QStringLiteral("МОРКОВЬ|бан|500|45|90|2|ОВОЩИ И ФРУКТЫ") }));
    // One receipt row for each line, with quantities in the line's unit, dated on the posting day.
    EXPECT_EQ(rows(db, QStringLiteral("prihod")),
        (QStringList { QStringLiteral("1|03.03.2026|НАКЛАДНАЯ|17|МОРКОВЬ|2.25|ПН00001"),
            QStringLiteral("2|03.03.2026|НАКЛАДНАЯ|17|МОРКОВЬ|3|ПН00001"),
            QStringLiteral("3|03.03.2026|НАКЛАДНАЯ|17|МОРКОВЬ|1|ПН00001") }));
    // The booked total is the sum of the lines: 135 + 135 + 45.
    EXPECT_EQ(rows(db, QStringLiteral("pnakl")),
        QStringList { QStringLiteral("1|02.03.2026|ПН00001|СТОЛОВАЯ|ИВАНОВ|315|17|ОВОЩБАЗА") });
    // The shift report books the total under document number 17.
    EXPECT_EQ(
        rows(db, QStringLiteral("tekotchet")), QStringList { QStringLiteral("1|НАКЛАДНАЯ|02.03.2026|17|315|приход") });
}

TEST_F(InvoiceStore, IncomingKeepsTwoPackSizesAtOnePriceApart)
{
    // One litre at 100 and half a litre at 50 cost the same per kilogram.
    addBatch(db, QStringLiteral("СОК"), QStringLiteral("бут"), QStringLiteral("1000"), QStringLiteral("100"),
        QStringLiteral("100"), QStringLiteral("5"));
    const QString number = beginIncoming();
    addIncoming(number, QStringLiteral("СОК"), QStringLiteral("бут"), QStringLiteral("500"), QStringLiteral("50"),
        QStringLiteral("4"));
    ASSERT_FALSE(postIncoming(number));
    // Equal price per kilogram does not merge batches of different mass: the 4 bottles of 500 g
    // make a new 2 kg batch.
    EXPECT_EQ(stock(db),
        (QStringList { QStringLiteral("СОК|бут|1000|100|100|5|ОВОЩИ И ФРУКТЫ"),
            QStringLiteral("СОК|бут|500|50|100|2|ОВОЩИ И ФРУКТЫ") }));
}

TEST_F(InvoiceStore, IncomingRefusalsChangeNothing)
{
    const QString number = beginIncoming();
    // An invoice without lines is refused first.
    auto refusal = postIncoming(number);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->text, QStringLiteral("Не стоит проводить пустую накладную !"));

    addIncoming(number, QStringLiteral("ЛУК"), QStringLiteral("кг"), {}, QStringLiteral("30"), QStringLiteral("1"));
    // A missing or over-long document number is refused next.
    refusal = postIncomingInvoice(
        db, { number, QString(), QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("-") }, today);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->text, QStringLiteral("Введите № документа"));
    refusal = postIncomingInvoice(db,
        { number, QStringLiteral("12345678901"), QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("-") },
        today);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->text, QStringLiteral("Поле \"Номер документа\" не может быть длиннее 10 знаков !"));

    // A quantity on hand that would not fit its field.
    addBatch(db, QStringLiteral("ЛУК"), QStringLiteral("кг"), {}, QStringLiteral("30"), QStringLiteral("30"),
        QStringLiteral("99999.9999"));
    // Adding 1 kg on top of 99999.9999 is refused with its own title.
    refusal = postIncoming(number);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->title, QStringLiteral("НЕДОПУСТИМАЯ ОПЕРАЦИЯ"));

    // None of the refusals wrote anything.
    EXPECT_TRUE(rows(db, QStringLiteral("prihod")).isEmpty());
    EXPECT_TRUE(rows(db, QStringLiteral("tekotchet")).isEmpty());
    EXPECT_EQ(stock(db), QStringList { QStringLiteral("ЛУК|кг||30|30|99999.9999|ОВОЩИ И ФРУКТЫ") });
}

TEST_F(InvoiceStore, PostingsWaitForTheShiftReportAfterATransferAct)
{
    const QString incoming = beginIncoming();
    addIncoming(incoming, QStringLiteral("ЛУК"), QStringLiteral("кг"), {}, QStringLiteral("30"), QStringLiteral("1"));
    addBatch(db, QStringLiteral("ЛУК"), QStringLiteral("кг"), {}, QStringLiteral("30"), QStringLiteral("30"),
        QStringLiteral("5"));
    const QString outgoing = beginOutgoing();
    ASSERT_FALSE(storeOutgoingLine(
        db, outgoing, { QStringLiteral("ЛУК"), QStringLiteral("кг"), {}, Money::fromRubles(30) }, QStringLiteral("1")));
    // A transfer act booked in the shift report blocks both kinds of posting until a report is
    // made.
    db.execute(QStringLiteral("INSERT INTO tekotchet (name, date, vnum, summa, option) VALUES (?, ?, ?, ?, ?)"),
        { QStringLiteral("АКТ ПЕРЕДАЧИ"), today, QStringLiteral("АП00001"), Money::fromRubles(150),
            QStringLiteral("расход") });

    for (const Outcome& refusal : { postIncoming(incoming), postOutgoing(outgoing) }) {
        ASSERT_TRUE(refusal);
        EXPECT_EQ(refusal->text, QStringLiteral("Необходимо создать отчет, так как был сформирован акт передачи"));
    }
    // Only the act's row is there, and the stock is unchanged.
    EXPECT_EQ(rows(db, QStringLiteral("tekotchet")).size(), 1);
    EXPECT_EQ(stock(db), QStringList { QStringLiteral("ЛУК|кг||30|30|5|ОВОЩИ И ФРУКТЫ") });
}

// ---- outgoing lines and posting -------------------------------------------------------------

const IssueBatch kOnion { QStringLiteral("ЛУК"), QStringLiteral("кг"), {}, Money::fromRubles(30) };

TEST_F(InvoiceStore, OutgoingStockIsTestedOverAllLinesOfTheInvoice)
{
    addBatch(db, QStringLiteral("ЛУК"), QStringLiteral("кг"), {}, QStringLiteral("30"), QStringLiteral("30"),
        QStringLiteral("10"));
    const QString number = beginOutgoing();
    // 10 kg are held. The first 6 kg fit, but a second 6 would make 12, leaving only 4 kg for it.
    ASSERT_FALSE(storeOutgoingLine(db, number, kOnion, QStringLiteral("6")));
    const auto refusal = storeOutgoingLine(db, number, kOnion, QStringLiteral("6"));
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->text, QStringLiteral("Расход превышает количество продукта имеющегося в наличии!\r\nВ наличии: 4 кг"));
    EXPECT_EQ(readOutgoingLines(db, number).size(), 1u);

    // Changing a line is tested too, against the other lines.
    ASSERT_FALSE(storeOutgoingLine(db, number, kOnion, QStringLiteral("4")));
    const qint64 first = readOutgoingLines(db, number).front().id;
    // Changing the first line counts only the other line's 4 kg, so 6 kg are left and 6,5 is
    // refused.
    EXPECT_TRUE(storeOutgoingLine(db, number, kOnion, QStringLiteral("6,5"), first));
    ASSERT_FALSE(storeOutgoingLine(db, number, kOnion, QStringLiteral("5,5"), first));
    // The comma is stored as a point, and (5.5 + 4) × 30 = 285.
    EXPECT_EQ(readOutgoingLines(db, number).front().quantity, QStringLiteral("5.5"));
    EXPECT_EQ(*linesTotal(db, outgoingInvoice(), number), Money::fromRubles(285));

    // Non-positive and non-numeric quantities all get the same text.
    for (const char* bad : { "0", "-1", "два" }) {
        const auto badRefusal = storeOutgoingLine(db, number, kOnion, QString::fromUtf8(bad));
        ASSERT_TRUE(badRefusal) << bad;
        EXPECT_EQ(badRefusal->text, QStringLiteral("Количество должно быть положительным числом !"));
    }
}

TEST_F(InvoiceStore, OutgoingIssueThatEmptiesABatchRemovesIt)
{
    addBatch(db, QStringLiteral("ЛУК"), QStringLiteral("кг"), {}, QStringLiteral("30"), QStringLiteral("30"),
        QStringLiteral("1"));
    addBatch(db, QStringLiteral("ДЖЕМ"), QStringLiteral("бан"), QStringLiteral("500"), QStringLiteral("45"),
        QStringLiteral("90"), QStringLiteral("3"));
    const QString number = beginOutgoing();
    // 0.7 + 0.3 takes exactly the 1 kg held, so the batch row goes at posting.
    ASSERT_FALSE(storeOutgoingLine(db, number, kOnion, QStringLiteral("0,7")));
    ASSERT_FALSE(storeOutgoingLine(db, number, kOnion, QStringLiteral("0,3")));
    const IssueBatch jam { QStringLiteral("ДЖЕМ"), QStringLiteral("бан"), QStringLiteral("500"),
        Money::fromRubles(45) };
    // 7 jars are 3.5 kg, more than the 3 kg held; 4 jars are 2 kg.
    EXPECT_TRUE(storeOutgoingLine(db, number, jam, QStringLiteral("7")));
    ASSERT_FALSE(storeOutgoingLine(db, number, jam, QStringLiteral("4")));

    ASSERT_FALSE(postOutgoing(number));

    EXPECT_EQ(stock(db), QStringList { QStringLiteral("ДЖЕМ|бан|500|45|90|1|ОВОЩИ И ФРУКТЫ") });
    // Issues carry the day the invoice was begun and the quantity in the line's unit.
    EXPECT_EQ(rows(db, QStringLiteral("rashod")),
        (QStringList { QStringLiteral("1|02.03.2026|НАКЛАДНАЯ|РН00001|ЛУК|0.7|РН00001"),
            QStringLiteral("2|02.03.2026|НАКЛАДНАЯ|РН00001|ЛУК|0.3|РН00001"),
            QStringLiteral("3|02.03.2026|НАКЛАДНАЯ|РН00001|ДЖЕМ|4|РН00001") }));
    // 21 + 9 + 180 = 210.
    EXPECT_EQ(
        rows(db, QStringLiteral("rnakl")), QStringList { QStringLiteral("1|02.03.2026|РН00001|КУХНЯ|ПЕТРОВ|210") });
    EXPECT_EQ(rows(db, QStringLiteral("tekotchet")),
        QStringList { QStringLiteral("1|НАКЛАДНАЯ|02.03.2026|РН00001|210|расход") });
}

TEST_F(InvoiceStore, OutgoingTakesTheBatchOfItsPackSize)
{
    addBatch(db, QStringLiteral("СОК"), QStringLiteral("бут"), QStringLiteral("500"), QStringLiteral("50"),
        QStringLiteral("100"), QStringLiteral("2"));
    addBatch(db, QStringLiteral("СОК"), QStringLiteral("бут"), QStringLiteral("1000"), QStringLiteral("50"),
        QStringLiteral("50"), QStringLiteral("5"));
    const QString number = beginOutgoing();
    // Both batches cost 50 a bottle, so the mass picks the batch: the 1000 g batch gives 3 kg of
    // its 5, and the 500 g batch is untouched.
    ASSERT_FALSE(storeOutgoingLine(db, number,
        { QStringLiteral("СОК"), QStringLiteral("бут"), QStringLiteral("1000"), Money::fromRubles(50) },
        QStringLiteral("3")));
    ASSERT_FALSE(postOutgoing(number));
    EXPECT_EQ(stock(db),
        (QStringList { QStringLiteral("СОК|бут|500|50|100|2|ОВОЩИ И ФРУКТЫ"),
            QStringLiteral("СОК|бут|1000|50|50|2|ОВОЩИ И ФРУКТЫ") }));
}

TEST_F(InvoiceStore, OutgoingPostingRetestsTheStock)
{
    addBatch(db, QStringLiteral("ЛУК"), QStringLiteral("кг"), {}, QStringLiteral("30"), QStringLiteral("30"),
        QStringLiteral("10"));
    const QString number = beginOutgoing();
    ASSERT_FALSE(storeOutgoingLine(db, number, kOnion, QStringLiteral("6")));
    // Another document took some of the batch meanwhile.
    db.execute(QStringLiteral("UPDATE sklad SET kk='5'"));
    // Posting checks the stock again: 6 kg are asked for and 5 are held.
    auto refusal = postOutgoing(number);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->text, QStringLiteral("Расход превышает количество продукта имеющегося в наличии!\r\nВ наличии: 5 кг"));
    db.execute(QStringLiteral("DELETE FROM sklad"));
    // With the batch gone, the refusal names the product and the price.
    refusal = postOutgoing(number);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->text, QStringLiteral("Продукта \"ЛУК\" по цене 30 нет на складе !"));
    // Neither refusal posted anything: there are no issues, and the header still has no recipient
    // or total.
    EXPECT_TRUE(rows(db, QStringLiteral("rashod")).isEmpty());
    EXPECT_EQ(rows(db, QStringLiteral("rnakl")), QStringList { QStringLiteral("1|02.03.2026|РН00001|||") });
}

// ---- totals ---------------------------------------------------------------------------------

// Lines whose exact amounts end in half a kopeck: 0,5 kg at 10,01, 12,03 and 14,05 and 2 kg at
// 20,0125 come to 5,005, 6,015, 7,025 and 40,025; each is stored to kopecks, half to even.
struct HalfKopeckLine {
    const char* name;
    const char* price;
    const char* quantity;
    // The exact amount of price × quantity, and the amount stored after rounding to kopecks.
    const char* exact;
    const char* stored;
};
// Half to even: 5,005 → 5,00 and 7,025 → 7,02 round down, 6,015 → 6,02 rounds up, and 40,025 →
// 40,02.
const HalfKopeckLine kHalfKopeckLines[] = { { "ЛУК", "10,01", "0,5", "5,005", "5" },
    { "ЧЕСНОК", "12,03", "0,5", "6,015", "6,02" }, { "МОРКОВЬ", "14,05", "0,5", "7,025", "7,02" },
    { "СВЕКЛА", "20,0125", "2", "40,025", "40,02" } };
// Their sum: what is shown, booked and printed.
const char* const kHalfKopeckTotal = "58,06";

// Line amounts of an invoice in the order they were stored, read by id.
QList<Money> storedAmounts(Database& db, const QString& number)
{
    QList<Money> amounts;
    // Database::docTable turns the document number into the name of its line table.
    for (auto lines = db.openRecordset(QStringLiteral("SELECT summa FROM %1 ORDER BY id").arg(Database::docTable(number)));
         !lines.eof(); lines.MoveNext())
        amounts << lines.money(0);
    return amounts;
}

TEST_F(InvoiceStore, BothKindsStoreEachLineToKopecksAndBookTheSumOfTheLines)
{
    const QString incoming = beginIncoming();
    const QString outgoing = beginOutgoing();
    QList<Money> expected;
    // Each product gets a 10 kg batch at the line's price, so every issue of at most 2 kg fits.
    for (const HalfKopeckLine& line : kHalfKopeckLines) {
        const QString name = QString::fromUtf8(line.name);
        const QString price = QString::fromUtf8(line.price);
        addBatch(db, name, QStringLiteral("кг"), {}, price, price, QStringLiteral("10"));
        addIncoming(incoming, name, QStringLiteral("кг"), {}, price, QString::fromUtf8(line.quantity));
        const IssueBatch batch { name, QStringLiteral("кг"), {}, *Money::parse(price) };
        ASSERT_FALSE(storeOutgoingLine(db, outgoing, batch, QString::fromUtf8(line.quantity)));
        expected << *Money::parse(QString::fromUtf8(line.stored));
    }
    EXPECT_EQ(storedAmounts(db, incoming), expected);
    EXPECT_EQ(storedAmounts(db, outgoing), expected);
    const Money total = *Money::parse(QString::fromUtf8(kHalfKopeckTotal));
    // The exact amounts sum to 58,07, but the total is the sum of the stored lines: 5 + 6,02 +
    // 7,02 + 40,02 = 58,06.
    EXPECT_EQ(*linesTotal(db, incomingInvoice(), incoming), total);
    EXPECT_EQ(*linesTotal(db, outgoingInvoice(), outgoing), total);

    ASSERT_FALSE(postIncoming(incoming));
    ASSERT_FALSE(postOutgoing(outgoing));
    // Each query matches one row after the two postings.
    auto booked = [&](const QString& sql) { return db.openRecordset(sql).money(QStringLiteral("summa")); };
    EXPECT_EQ(booked(QStringLiteral("SELECT summa FROM pnakl")), total);
    EXPECT_EQ(booked(QStringLiteral("SELECT summa FROM tekotchet WHERE option='приход'")), total);
    EXPECT_EQ(booked(QStringLiteral("SELECT summa FROM rnakl")), total);
    EXPECT_EQ(booked(QStringLiteral("SELECT summa FROM tekotchet WHERE option='расход'")), total);
}

// An invoice whose lines were stored with their parts of a kopeck, before they were rounded on
// storing, counts each line as it is printed.
TEST_F(InvoiceStore, ALineStoredWithPartsOfAKopeckCountsToTheKopeckInItsTotal)
{
    // The lines are inserted directly, not through appendIncomingLine or storeOutgoingLine, so the
    // exact amounts reach the table unrounded.
    for (const DocumentKind* kind : { &incomingInvoice(), &outgoingInvoice() }) {
        const QString number = beginDocument(db, *kind, today);
        for (const HalfKopeckLine& line : kHalfKopeckLines)
            db.execute(QStringLiteral("INSERT INTO %1 (name, summa) VALUES (?, ?)").arg(Database::docTable(number)),
                { QString::fromUtf8(line.name), *Money::parse(QString::fromUtf8(line.exact)) });
        // Still 58,06 and not the exact 58,07, because each line is rounded before summing.
        EXPECT_EQ(*linesTotal(db, *kind, number), *Money::parse(QString::fromUtf8(kHalfKopeckTotal)))
            << kind->headerTable.toStdString();
    }
}

// ---- failures midway ------------------------------------------------------------------------

QStringList everyTable(Database& db, const QString& number)
{
    // Every table a posting writes, plus the invoice's own lines, compared as text before and
    // after.
    QStringList all;
    for (const char* table : { "sklad", "prihod", "rashod", "pnakl", "rnakl", "tekotchet" })
        all << rows(db, QString::fromUtf8(table));
    return all << rows(db, number);
}

struct FailureCase {
    // The kind of posting, and the table whose writes are made to fail.
    bool incoming;
    const char* table;
};

class FailingPosting : public InvoiceStore, public ::testing::WithParamInterface<FailureCase> { };

TEST_P(FailingPosting, LeavesEveryTableAsItWas)
{
    // The lines reach each kind of stock write. The incoming onion merges into this batch and the
    // garlic makes a new one, while the outgoing 2 + 8 kg empties the batch, so its row is
    // removed.
    addBatch(db, QStringLiteral("ЛУК"), QStringLiteral("кг"), {}, QStringLiteral("30"), QStringLiteral("30"),
        QStringLiteral("10"));
    QString number;
    if (GetParam().incoming) {
        number = beginIncoming();
        addIncoming(number, QStringLiteral("ЛУК"), QStringLiteral("кг"), {}, QStringLiteral("30"), QStringLiteral("2"));
        addIncoming(
            number, QStringLiteral("ЧЕСНОК"), QStringLiteral("кг"), {}, QStringLiteral("90"), QStringLiteral("1"));
    } else {
        number = beginOutgoing();
        ASSERT_FALSE(storeOutgoingLine(db, number, kOnion, QStringLiteral("2")));
        ASSERT_FALSE(storeOutgoingLine(db, number, kOnion, QStringLiteral("8")));
    }
    // The snapshot is taken after the lines are stored, so only the posting's own writes can
    // differ.
    const QStringList before = everyTable(db, number);
    write_failures::failWritesInto(db, QString::fromUtf8(GetParam().table));
    // The failure surfaces as DbError, not as a refusal.
    EXPECT_THROW(GetParam().incoming ? postIncoming(number) : postOutgoing(number), DbError);
    // Nothing the posting wrote before the failing table remains.
    EXPECT_EQ(everyTable(db, number), before);
}

// Each posting fails at its first, a middle and its last write.
INSTANTIATE_TEST_SUITE_P(AtEachWrite, FailingPosting,
    ::testing::Values(FailureCase { true, "sklad" }, FailureCase { true, "prihod" }, FailureCase { true, "pnakl" },
        FailureCase { true, "tekotchet" }, FailureCase { false, "rnakl" }, FailureCase { false, "rashod" },
        FailureCase { false, "sklad" }, FailureCase { false, "tekotchet" }));

}
