// Typed numbers and the sums worked out from them: nothing typed is rounded away, no sum wraps,
// and every refusal leaves the storeroom's tables as they were.

#include "invoice_testing.h"

#include "invoices/incoming_lines.h"
#include "invoices/incoming_posting.h"
#include "invoices/invoice_document.h"
#include "invoices/outgoing_lines.h"
#include "invoices/outgoing_posting.h"
#include "print/page_model.h"
#include "store/decimal.h"

#include <gtest/gtest.h>

using namespace invoice_testing;
using namespace invoices;

namespace {

// Group name given to every incoming line this file enters or stores.
const QString kVegetables = QStringLiteral("ОВОЩИ И ФРУКТЫ");

// ---- the checked sums -----------------------------------------------------------------------

TEST(CheckedSums, AnAmountOrQuantityThatDoesNotFitIsAnErrorNotAWrappedNumber)
{
    // INT64_MAX is the largest raw value, so one more raw unit must raise MoneyOverflow instead of
    // wrapping to a negative amount.
    const Money largest = Money::fromRaw(INT64_MAX);
    EXPECT_THROW(largest + Money::fromRaw(1), MoneyOverflow);
    // -largest is INT64_MIN + 1, so taking away raw 2 goes one below the smallest value and must
    // be refused as well.
    EXPECT_THROW(-largest - Money::fromRaw(2), MoneyOverflow);
    Money sum = largest;
    EXPECT_THROW(sum += Money::fromRaw(1), MoneyOverflow);
    // A refused += leaves the left operand as it was.
    EXPECT_EQ(sum, largest);
    // The checked sum still allows results in range: largest - largest is 0, and adding 5 gives 5.
    EXPECT_EQ(largest - largest + Money::fromRaw(5), Money::fromRaw(5));
    EXPECT_THROW(Quantity::fromRaw(INT64_MAX) + Quantity::fromRaw(1), QuantityOverflow);

    // Printed page and document totals use the same sum.
    RunningTotals totals;
    // The first half-maximum amount fits. The second takes the total past the largest amount and
    // must throw, just as a document total would.
    totals.add(Money::fromRubles(500'000'000'000'000));
    EXPECT_THROW(totals.add(Money::fromRubles(500'000'000'000'000)), MoneyOverflow);
}

// ---- typed numbers --------------------------------------------------------------------------

struct TypedCase {
    // Scale is the number of decimal places kept. Raw is the value times 10^scale, for example
    // "12,5" at scale 4 gives 125000. An empty fault means the text must be read.
    const char* text;
    int scale;
    std::int64_t raw;
    std::optional<Decimal::TypedFault> fault;
};

// gtest names each parameter by its typed text instead of dumping the struct's bytes.
void PrintTo(const TypedCase& c, std::ostream* out) { *out << c.text; }

class TypedNumbers : public ::testing::TestWithParam<TypedCase> { };

TEST_P(TypedNumbers, ReadsExactlyOrSaysWhy)
{
    const TypedCase& c = GetParam();
    const Decimal::TypedNumber number = Decimal::readTyped(QString::fromUtf8(c.text), c.scale);
    EXPECT_EQ(number.fault, c.fault) << c.text;
    // Raw is compared only when no fault is expected, so the 0 written in the refused cases is
    // never checked.
    if (!c.fault) {
        EXPECT_EQ(number.raw, c.raw) << c.text;
    }
}

using enum Decimal::TypedFault;
// "922337203685478" at scale 4 would be 9223372036854780000 raw, just over INT64_MAX, so it is
// TooLarge. "1 00", "1000 000" and "1 000 00" break groups of three digits and are NotNumber. "e5"
// has no digits before the exponent, so it is NotNumber rather than Exponent.
INSTANTIATE_TEST_SUITE_P(Cases, TypedNumbers,
    ::testing::Values(TypedCase { "12,5", 4, 125000, {} }, TypedCase { " 3.25 ", 6, 3250000, {} },
        TypedCase { "1 000", 4, 10000000, {} }, TypedCase { "1\u00A0234,50", 4, 12345000, {} },
        TypedCase { "12 345 678", 0, 12345678, {} }, TypedCase { "-1 000", 0, -1000, {} },
        TypedCase { "1,0000000", 6, 1000000, {} }, // zeros beyond the kept places lose nothing
        TypedCase { "1,0000004", 6, 0, TooManyDecimals }, TypedCase { "0,00001", 4, 0, TooManyDecimals },
        TypedCase { "1e15", 4, 0, Exponent }, TypedCase { "2,5E-3", 6, 0, Exponent },
        TypedCase { "99999999999999999999", 0, 0, TooLarge }, TypedCase { "922337203685478", 4, 0, TooLarge },
        TypedCase { "1 00", 0, 0, NotNumber }, TypedCase { "1000 000", 0, 0, NotNumber },
        TypedCase { "1 000 00", 0, 0, NotNumber }, TypedCase { " 1", 0, 1, {} }, TypedCase { "1,5 0", 4, 0, NotNumber },
        TypedCase { "1 ,5", 4, 0, NotNumber }, TypedCase { "", 4, 0, NotNumber }, TypedCase { "e5", 4, 0, NotNumber },
        TypedCase { "12кг", 6, 0, NotNumber }));

// ---- refusals of lines and postings ---------------------------------------------------------

QStringList everyTable(Database& db, const QString& number)
{
    // The rows of every storeroom table plus the invoice's own table, as text. Comparing two
    // snapshots shows any write a refusal left behind.
    QStringList all;
    for (const char* table : { "sklad", "prihod", "rashod", "pnakl", "rnakl", "tekotchet" })
        all << rows(db, QString::fromUtf8(table));
    return all << rows(db, number);
}

struct MoneyRefusalCase {
    const char* what;
    bool incoming;
    // Lines already in the invoice, stored as they are ("name|unit|grams|price|count").
    std::vector<const char*> stored;
    // The line typed next, through the line dialog's checks; none: the posting is tried.
    const char* typed;
    const char* message; // a part of the refusal's text
};

void PrintTo(const MoneyRefusalCase& c, std::ostream* out) { *out << c.what; }

class MoneyRefusals : public ::testing::TestWithParam<MoneyRefusalCase> {
protected:
    // The fixture is built afresh for each parameter, so every case starts from a new main
    // database.
    Database db = freshMainDatabase();
    const Date today = Date::fromYmd(2026, 3, 2);

    // Splits a case line into name, unit, grams, price and count. An empty grams field stays as an
    // empty string.
    static QStringList fields(const char* line) { return QString::fromUtf8(line).split(QLatin1Char('|')); }

    // As the line dialogs enter it.
    Outcome enter(const QString& number, const char* line)
    {
        const QStringList f = fields(line);
        if (GetParam().incoming) {
            const IncomingLineEntry entry { f[0], kVegetables, f[1], f[2], f[3], f[4] };
            // The dialog check runs first, so a refused incoming line is never converted or
            // written.
            if (auto refusal = checkIncomingLine(entry))
                return refusal;
            return addIncomingLine(db, number, convertIncomingLine(entry));
        }
        return storeOutgoingLine(db, number, { f[0], f[1], f[2], *Money::parse(f[3]) }, f[4]);
    }

    // Stored without the dialog's checks, as a file written before them may hold it.
    void store(const QString& number, const char* line)
    {
        const QStringList f = fields(line);
        const Money price = *Money::parse(f[3]);
        // The amount is multiplied without the dialog's checks. This lets two half-maximum lines
        // sit side by side, so the overflow appears only when the invoice is posted.
        const Money amount = price.times(*Quantity::parseUser(f[4]));
        if (GetParam().incoming)
            appendIncomingLine(db, number, { f[0], f[1], f[2], price, f[4], amount, kVegetables, price, f[4] });
        else
            db.execute(QStringLiteral("INSERT INTO %1 (name, ei, col, em, cena, summa) VALUES (?, ?, ?, ?, ?, ?)")
                           .arg(Database::docTable(number)),
                { f[0], f[1], f[4], Value(), price, amount });
    }
};

TEST_P(MoneyRefusals, RefuseAsInputErrorAndChangeNothing)
{
    const MoneyRefusalCase& c = GetParam();
    // Stock enough for any issue below, at the prices the cases use.
    for (const char* price : { "500000000000000", "900000000000000", "30" })
        addBatch(db, QStringLiteral("ЛУК"), QStringLiteral("кг"), {}, QString::fromUtf8(price),
            QString::fromUtf8(price), QStringLiteral("9999"));
    // A second item for the cases that multiply grams by count.
    addBatch(db, QStringLiteral("ДЖЕМ"), QStringLiteral("бан"), QStringLiteral("9999999999"), QStringLiteral("1"),
        QStringLiteral("0.0001"), QStringLiteral("9999"));
    const QString number = beginDocument(db, c.incoming ? incomingInvoice() : outgoingInvoice(), today);
    for (const char* line : c.stored)
        store(number, line);
    // The snapshot is taken after the stored lines and before the refused action, so it covers
    // only what that action might change.
    const QStringList before = everyTable(db, number);

    Outcome refusal;
    if (c.typed)
        refusal = enter(number, c.typed);
    else if (c.incoming)
        refusal = postIncomingInvoice(db,
            { number, QStringLiteral("17"), QStringLiteral("ОВОЩБАЗА"), QStringLiteral("СТОЛОВАЯ"),
                QStringLiteral("ИВАНОВ") },
            today);
    else
        refusal = postOutgoingInvoice(db, { number, QStringLiteral("КУХНЯ"), QStringLiteral("ПЕТРОВ") });

    ASSERT_TRUE(refusal) << c.what;
    EXPECT_EQ(refusal->title, QStringLiteral("ОШИБКА ВВОДА ДАННЫХ")) << c.what;
    EXPECT_TRUE(refusal->text.contains(QString::fromUtf8(c.message))) << c.what << ": " << refusal->text.toStdString();
    // The tables must be identical, not just free of the refused line.
    EXPECT_EQ(everyTable(db, number), before) << c.what;
}

// A price of 500000000000000 times 1. One such line fits, and a second pushes the invoice total
// past the largest amount.
const char* const kHalfMax = "ЛУК|кг||500000000000000|1";

// "price × count" is 900000000000000 × 2 = 1.8e15, which is above the two half-maximum lines of
// 1e15 that already overflow. It is refused and the message names the "Количество" field. "price
// per kilogram" fails on the price with a mass of only 1.
INSTANTIATE_TEST_SUITE_P(Cases, MoneyRefusals,
    ::testing::Values(
        MoneyRefusalCase { "incoming sum overflows at posting", true, { kHalfMax, kHalfMax }, nullptr,
            "Сумма накладной слишком велика" },
        MoneyRefusalCase { "outgoing sum overflows at posting", false, { kHalfMax, kHalfMax }, nullptr,
            "Сумма накладной слишком велика" },
        MoneyRefusalCase { "incoming line takes the total past the largest amount", true, { kHalfMax }, kHalfMax,
            "Сумма накладной слишком велика" },
        MoneyRefusalCase { "outgoing line takes the total past the largest amount", false, { kHalfMax }, kHalfMax,
            "Сумма накладной слишком велика" },
        MoneyRefusalCase { "mass × count", true, {}, "ДЖЕМ|бан|9999999999|1|9999999999", "\"Количество\"" },
        MoneyRefusalCase { "price × count", true, {}, "ЛУК|кг||900000000000000|2", "\"Количество\"" },
        MoneyRefusalCase { "price × count, issued", false, {}, "ЛУК|кг||900000000000000|2", "\"Количество\"" },
        MoneyRefusalCase { "price per kilogram", true, {}, "ДЖЕМ|бан|1|900000000000000|1", "\"Цена\"" },
        MoneyRefusalCase { "seven decimals of a count", true, {}, "ЛУК|кг||30|1,0000004", "не более 6 знаков" },
        MoneyRefusalCase { "seven decimals of an issue", false, {}, "ЛУК|кг||30|1,0000004", "не более 6 знаков" },
        MoneyRefusalCase { "five decimals of a price", true, {}, "ЛУК|кг||30,00001|1", "не более 4 знаков" },
        MoneyRefusalCase { "an exponent", true, {}, "ЛУК|кг||1e15|1", "без показателя степени" },
        MoneyRefusalCase { "a price too large", true, {}, "ЛУК|кг||1000000000000000|1", "слишком велико" }));

TEST(TypedLines, GroupedDigitsAreTakenAsTheNumberTheyShow)
{
    // A price with a no-break space as group separator and a count with a plain space. Both must
    // be read as 1250.50 and 2000.
    const IncomingLineEntry entry { QStringLiteral("ЛУК"), kVegetables, QStringLiteral("кг"), {},
        QStringLiteral("1\u00A0250,50"), QStringLiteral("2 000") };
    ASSERT_FALSE(checkIncomingLine(entry));
    const IncomingLine line = convertIncomingLine(entry);
    EXPECT_EQ(line.quantity, QStringLiteral("2000"));
    // 1250.50 × 2000 = 2 501 000 rubles.
    EXPECT_EQ(line.amount, Money::fromRubles(2'501'000));
}

}
