// The shift's books without windows: transfer acts counted, filled, applied; the shift figures
// of the open shift and of stored reports; the close of the shift.

#include "invoice_testing.h"
#include "write_failures.h"

#include "shift/shift_report.h"
#include "shift/transfer_act.h"

#include <gtest/gtest.h>

using namespace invoice_testing;
using write_failures::failWritesInto;
using namespace shift;
using invoices::Outcome;

namespace {

// The category of every line and lot made by this file's helpers; expected stock rows get it
// appended.
const QString kVegetables = QStringLiteral("ОВОЩИ И ФРУКТЫ");

// Each test works on a fresh main database with the shift date fixed at 5 March 2026, so act and
// report numbers start from their first value.
class ShiftStore : public ::testing::Test {
protected:
    Database db = freshMainDatabase();
    const Date today = Date::fromYmd(2026, 3, 5);

    // Begins a transfer act dated today; the returned number also names the act's line table.
    QString beginAct()
    {
        QString number;
        EXPECT_FALSE(beginTransferAct(db, today, number));
        return number;
    }

    // Adds one line through addTransferActLine, so its checks apply; grams is the mass of one
    // unit, price and quantity are text as typed.
    void addLine(const QString& number, const char* name, const char* unit, const char* grams, const char* price,
        const char* quantity)
    {
        const auto refusal = addTransferActLine(db, number,
            { QString::fromUtf8(name), kVegetables, QString::fromUtf8(unit), QString::fromUtf8(grams),
                QString::fromUtf8(price), QString::fromUtf8(quantity) });
        // The message streamed after ASSERT_FALSE is evaluated only when the assertion fails, so
        // refusal is dereferenced only when it holds a refusal.
        ASSERT_FALSE(refusal) << refusal->text.toStdString();
    }

    // Applies the act with fixed persons, booked as an issue unless a test asks for a receipt.
    Outcome apply(const QString& number, ActBooking booking = ActBooking::Issue)
    {
        return applyTransferAct(db, { number, QStringLiteral("ИВАНОВ И.И."), QStringLiteral("ПЕТРОВ П.П."), booking });
    }

    // Writes a journal entry directly, with no document behind it; every entry has the number '17'
    // and an amount parsed to Money, so amounts must parse.
    void book(const char* name, const char* option, const char* amount, const Date& day)
    {
        db.execute(QStringLiteral("INSERT INTO tekotchet (name, date, vnum, summa, option) VALUES (?, ?, ?, ?, ?)"),
            { QString::fromUtf8(name), day, QStringLiteral("17"), *Money::parse(QString::fromUtf8(amount)),
                QString::fromUtf8(option) });
    }

    // A report stored before, with its archive; `act` puts an applied act into the archive.
    void storeReport(const QString& number, const char* actual, bool act)
    {
        // A report dated a week before today, 26.02.2026, with an opening of '0,00' and the given
        // amount as actual closing.
        db.execute(QStringLiteral("INSERT INTO tot (date, vnum, nost, prihod, itogp, rashod, kost, fost, izl, nedost, "
                                  "mol) VALUES (?, ?, '0,00', 0, 0, 0, 0, ?, 0, 0, 'ИВАНОВ')"),
            { today.addDays(-7), number, *Money::parse(QString::fromUtf8(actual)) });
        // The archive table is created by name so an archived entry can be put into it.
        db.createTable(shiftJournalArchiveTable(number));
        // The archive holds one entry of 5 dated 01.03.2026: an act booked as an issue, or a
        // received invoice.
        db.execute(QStringLiteral("INSERT INTO %1 (name, date, vnum, summa, option) VALUES (?, '01.03.2026', 'АП1', 5, ?)")
                       .arg(Database::docTable(number)),
            { act ? kTransferActEntry : QStringLiteral("НАКЛАДНАЯ"), act ? kIssue : kReceipt });
    }

    // Snapshots the rows of the four shift tables and, if it exists, one more table, for
    // before-and-after comparison.
    QStringList everyTable(const QString& extra = {})
    {
        QStringList all;
        for (const char* table : { "sklad", "smena", "tekotchet", "tot" })
            all << rows(db, QString::fromUtf8(table));
        // A missing table adds nothing, and neither does an empty one, so tests that must not
        // create a table check tableExists separately.
        if (!extra.isEmpty() && db.tableExists(extra))
            all << rows(db, extra);
        return all;
    }
};

// ---- lines and their sums -------------------------------------------------------------------

TEST_F(ShiftStore, ActLineTableHasTheColumnsInOrder)
{
    // The first act of a fresh database is АП00001, and its line table exists at once.
    const QString number = beginAct();
    EXPECT_EQ(number, QStringLiteral("АП00001"));
    auto table = db.openRecordset(QStringLiteral("SELECT * FROM ") + Database::docTable(number));
    QStringList names;
    for (int i = 0; i < table.fieldCount(); ++i)
        names << table.fieldName(i);
    EXPECT_EQ(names.join(u','), QStringLiteral("id,name,ei,em,ec,kc,kk,kat,summa"));
    // Beginning an act adds a register row with number and date; the sum and persons stay empty
    // until the apply.
    EXPECT_EQ(rows(db, QStringLiteral("smena")), QStringList { QStringLiteral("1|05.03.2026|АП00001|||") });
}

TEST_F(ShiftStore, LineSumsAreKopecksAndTheTotalIsTheirSum)
{
    const QString number = beginAct();
    // 12,50 × 0,333 = 4,1625, kept as 4,16; the price is stored as 12,5 and the quantity with a
    // decimal point.
    addLine(number, "ЛУК", "кг", "", "12,50", "0,333");
    // A package line: 4 × 30,50 = 122, its 250 g mass kept.
    addLine(number, "ГОРОШЕК", "уп", "250", "30,50", "4");
    // A mass typed before the unit was changed to kilograms is not kept.
    addLine(number, "МОРКОВЬ", "кг", "0.5", "10", "1");
    EXPECT_EQ(rows(db, number),
        (QStringList { QStringLiteral("1|ЛУК|кг||12,5|12,5|0.333|ОВОЩИ И ФРУКТЫ|4,16"),
            QStringLiteral("2|ГОРОШЕК|уп|250|30,5|30,5|4|ОВОЩИ И ФРУКТЫ|122"),
            QStringLiteral("3|МОРКОВЬ|кг||10|10|1|ОВОЩИ И ФРУКТЫ|10") }));

    // A changed quantity is summed at kopecks too: 0,333 × 12,50 = 4,1625 → 4,16.
    ASSERT_FALSE(changeTransferActQuantity(db, number, 2, QStringLiteral("0,333")));
    // The second act line ends at 3 × 30,5 = 91,5 after passing through 0,333; only the last
    // change counts.
    ASSERT_FALSE(changeTransferActQuantity(db, number, 2, QStringLiteral("3")));
    ASSERT_FALSE(changeTransferActQuantity(db, number, 1, QStringLiteral("0,333")));
    // 4,16 + 91,5 + 10 = 105,66.
    EXPECT_EQ(transferActTotal(db, number), *Money::parse(QStringLiteral("105.66")));

    ASSERT_FALSE(apply(number));
    // The apply fills the register row with the total and both persons.
    EXPECT_EQ(rows(db, QStringLiteral("smena")),
        QStringList { QStringLiteral("1|05.03.2026|АП00001|105,66|ИВАНОВ И.И.|ПЕТРОВ П.П.") });
    // An issue-booked act enters the journal as 'АКТ ПЕРЕДАЧИ' with 'расход' and the act total.
    EXPECT_EQ(rows(db, QStringLiteral("tekotchet")),
        QStringList { QStringLiteral("1|АКТ ПЕРЕДАЧИ|05.03.2026|АП00001|105,66|расход") });
}

// One refused line: its typed unit, mass, price and quantity, and the exact message expected.
struct LineRefusalCase {
    const char* unit;
    const char* grams;
    const char* price;
    const char* quantity;
    const char* message;
};

class TransferActLineRefusal : public ::testing::TestWithParam<LineRefusalCase> { };

TEST_P(TransferActLineRefusal, RefusesWithItsMessage)
{
    // checkTransferActLine takes no database, so these cases test the checks alone.
    const LineRefusalCase& c = GetParam();
    const auto refusal = checkTransferActLine({ QStringLiteral("ЛУК"), kVegetables, QString::fromUtf8(c.unit),
        QString::fromUtf8(c.grams), QString::fromUtf8(c.price), QString::fromUtf8(c.quantity) });
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->text, QString::fromUtf8(c.message));
}

const char* const kFillAll = "Заполните Все поля !";
const char* const kGrams = "Масса нетто заполняется в граммах !";
const char* const kWholeGrams = "Масса нетто заполняется в граммах\r\n и должна быть целым числом !";
const char* const kGramsTooLong = "Поле \"Масса ед. измер.(гр.)\" не может быть длиннее 10 знаков !";

// One fractional mass gets different messages by unit: 0,5 for 'бут' gets the grams message, for
// 'уп' the whole-number one. A kilogram line needs no mass, while an empty unit or a package
// without mass gets the fill-all message.
INSTANTIATE_TEST_SUITE_P(Checks, TransferActLineRefusal,
    ::testing::Values(LineRefusalCase { "", "", "10", "1", kFillAll }, LineRefusalCase { "уп", "", "10", "1", kFillAll },
        LineRefusalCase { "кг", "", "", "1", kFillAll }, LineRefusalCase { "кг", "", "10", "", kFillAll },
        LineRefusalCase { "бут", "0,5", "10", "1", kGrams }, LineRefusalCase { "бут", "0", "10", "1", kGrams },
        LineRefusalCase { "уп", "0,5", "10", "1", kWholeGrams }, LineRefusalCase { "бан", "0", "10", "1", kGrams },
        LineRefusalCase { "уп", "сто", "10", "1", kGrams },
        LineRefusalCase { "кг", "", "0", "1", "Цена должна быть положительным числом !" },
        LineRefusalCase { "кг", "", "-3", "1", "Цена должна быть положительным числом !" },
        LineRefusalCase { "кг", "", "3", "-1", "Количество должно быть числом не меньше нуля !" },
        LineRefusalCase { "кг", "", "3", "два", "Количество должно быть числом не меньше нуля !" },
        LineRefusalCase { "кг", "", "3", "12345678901", "Поле \"Количество\" не может быть длиннее 10 знаков !" },
        // A mass longer than its box is too long however long it is.
        LineRefusalCase { "уп", "12345678901", "3", "1", kGramsTooLong },
        LineRefusalCase { "уп", "123456789012345", "3", "1", kGramsTooLong },
        LineRefusalCase { "бан", "1234567890123456789012345", "3", "1", kGramsTooLong },
        // Nothing typed is rounded away: digits past what the fields keep are refused.
        LineRefusalCase { "кг", "", "12,34567", "1", "В поле \"Цена\" допускается не более 4 знаков после запятой !" },
        LineRefusalCase { "кг", "", "3", "1,0000004",
            "В поле \"Количество\" допускается не более 6 знаков после запятой !" },
        LineRefusalCase { "кг", "", "1e3", "1", "В поле \"Цена\" число вводится цифрами, без показателя степени !" }));

// A quantity of 0 is accepted and sums to zero; changes to -1, to nothing or to seven decimals
// each return a refusal and leave the row as it was.
TEST_F(ShiftStore, ZeroIsACountedQuantity)
{
    const QString number = beginAct();
    addLine(number, "ЛУК", "кг", "", "12", "0");
    EXPECT_EQ(transferActTotal(db, number), Money());
    EXPECT_TRUE(changeTransferActQuantity(db, number, 1, QStringLiteral("-1")));
    EXPECT_TRUE(changeTransferActQuantity(db, number, 1, QString()));
    EXPECT_TRUE(changeTransferActQuantity(db, number, 1, QStringLiteral("2,0000001")));
    EXPECT_EQ(rows(db, number), QStringList { QStringLiteral("1|ЛУК|кг||12|12|0|ОВОЩИ И ФРУКТЫ|0") });
}

// ---- the apply: lines into lots -------------------------------------------------------------

struct Line {
    const char* name;
    const char* unit;
    const char* grams;
    const char* price;
    const char* quantity;
};

// Lines put into an act and the storeroom lots expected after its apply, in stock order.
struct ApplyCase {
    const char* what;
    std::vector<Line> lines;
    std::vector<const char*> lots; // name|ei|em|ec|kc|kk|kat
};

class ApplyMerge : public ShiftStore, public ::testing::WithParamInterface<ApplyCase> { };

TEST_P(ApplyMerge, GivesItsLots)
{
    // A lot in stock before the act; it is not among the expected lots, so the apply leaves only
    // the lots made from the act's lines.
    addBatch(db, QStringLiteral("СТАРОЕ"), QStringLiteral("кг"), {}, QStringLiteral("1"), QStringLiteral("1"),
        QStringLiteral("9"));
    const QString number = beginAct();
    for (const Line& line : GetParam().lines)
        addLine(number, line.name, line.unit, line.grams, line.price, line.quantity);
    ASSERT_FALSE(apply(number));
    QStringList expected;
    for (const char* lot : GetParam().lots)
        expected << QString::fromUtf8(lot) + QStringLiteral("|ОВОЩИ И ФРУКТЫ");
    EXPECT_EQ(stock(db), expected);
}

// Lines of one name, letter case aside, merge when unit, mass and price match, keeping the first
// spelling: 1,5 + 2 kg gives 3.5. Packages are stocked in kilograms at a price per kilogram: 3 ×
// 500 g at 40 gives 1.5 kg at 80; 330 g at 25 gives 75,7576 and 3 packages 0.99 kg. Kilograms join
// packages of the same kilogram price: 0,3 + 4 × 0,5 = 2.3. Lots follow the order their name first
// appears.
INSTANTIATE_TEST_SUITE_P(Lines, ApplyMerge,
    ::testing::Values(ApplyCase { "two kilogram lines at one price merge",
                          { { "ЛУК", "кг", "", "30", "1,5" }, { "лук", "кг", "", "30", "2" } }, { "ЛУК|кг||30|30|3.5" } },
        ApplyCase { "two kilogram lines at two prices stay apart",
            { { "ЛУК", "кг", "", "30", "1,5" }, { "ЛУК", "кг", "", "31", "2" } },
            { "ЛУК|кг||30|30|1.5", "ЛУК|кг||31|31|2" } },
        ApplyCase { "packages are stocked in kilograms at a price per kilogram", { { "ДЖЕМ", "уп", "500", "40", "3" } },
            { "ДЖЕМ|уп|500|40|80|1.5" } },
        ApplyCase { "two lines of a package whose price per kilogram has more than four decimals",
            { { "ЧАЙ", "уп", "330", "25", "2" }, { "ЧАЙ", "уп", "330", "25", "1" } }, { "ЧАЙ|уп|330|25|75,7576|0.99" } },
        ApplyCase { "pieces and kilograms of one name and price",
            { { "ЛИМОН", "шт", "", "20", "3" }, { "ЛИМОН", "кг", "", "20", "1" } },
            { "ЛИМОН|шт||20|20|3", "ЛИМОН|кг||20|20|1" } },
        ApplyCase { "two package sizes at one price per kilogram",
            { { "СОК", "бут", "1000", "100", "1" }, { "СОК", "бут", "500", "50", "2" } },
            { "СОК|бут|1000|100|100|1", "СОК|бут|500|50|100|1" } },
        ApplyCase { "kilograms join the packages of their price whichever comes first",
            { { "ДЖЕМ", "кг", "", "80", "0,3" }, { "ДЖЕМ", "уп", "500", "40", "4" } }, { "ДЖЕМ|уп|500|40|80|2.3" } },
        ApplyCase { "a line counted as zero makes no lot", { { "ЛУК", "кг", "", "30", "0" } }, {} },
        ApplyCase { "lines of products met in turns each find their own lots",
            { { "ЛУК", "кг", "", "30", "1" }, { "ДЖЕМ", "кг", "", "80", "0,3" }, { "ЛУК", "шт", "", "30", "2" },
                { "ДЖЕМ", "уп", "500", "40", "4" }, { "лук", "кг", "", "30", "1" }, { "джем", "уп", "500", "40", "1" },
                { "ЛУК", "кг", "", "31", "1" } },
            { "ЛУК|кг||30|30|2", "ДЖЕМ|уп|500|40|80|2.8", "ЛУК|шт||30|30|2", "ЛУК|кг||31|31|1" } }),
    [](const auto& info) { return std::to_string(info.index); });

// Lots of every kind are filled into an act and applied as filled; the storeroom must come back
// unchanged except for one rounding.
TEST_F(ShiftStore, AnActFilledAndAppliedUnchangedGivesBackTheLots)
{
    addBatch(db, QStringLiteral("ДЖЕМ"), QStringLiteral("уп"), QStringLiteral("500"), QStringLiteral("40"),
        QStringLiteral("80"), QStringLiteral("2.3"));
    addBatch(db, QStringLiteral("ЧАЙ"), QStringLiteral("уп"), QStringLiteral("330"), QStringLiteral("25"),
        QStringLiteral("75.7576"), QStringLiteral("0.99"));
    addBatch(db, QStringLiteral("АЙВА"), QStringLiteral("кг"), {}, QStringLiteral("80"), QStringLiteral("80"),
        QStringLiteral("1.25"));
    addBatch(db, QStringLiteral("ВАРЕНЬЕ"), QStringLiteral("бан"), QStringLiteral("500"), QStringLiteral("45"),
        QStringLiteral("90"), QStringLiteral("1.49998"));
    addBatch(db, QStringLiteral("ЯЙЦО"), QStringLiteral("шт"), {}, QStringLiteral("9,85"), QStringLiteral("9,85"),
        QStringLiteral("30"));
    const QStringList before = stock(db);

    const QString number = beginAct();
    // ДЖЕМ's 2.3 kg at 500 g makes 4 packages at 40 = 160 and 0.3 kg left at 80 = 24; ВАРЕНЬЕ's
    // 1.49998 kg makes 3 jars with no rest.
    ASSERT_FALSE(fillTransferActFromStock(db, number));
    // Name order; a packaged lot as its whole packages, then the rest of an opened one in kilograms.
    EXPECT_EQ(rows(db, number),
        (QStringList { QStringLiteral("1|АЙВА|кг||80|80|1.25|ОВОЩИ И ФРУКТЫ|100"),
            QStringLiteral("2|ВАРЕНЬЕ|бан|500|45|45|3|ОВОЩИ И ФРУКТЫ|135"),
            QStringLiteral("3|ДЖЕМ|уп|500|40|40|4|ОВОЩИ И ФРУКТЫ|160"),
            QStringLiteral("4|ДЖЕМ|кг||80|80|0.3|ОВОЩИ И ФРУКТЫ|24"),
            QStringLiteral("5|ЧАЙ|уп|330|25|25|3|ОВОЩИ И ФРУКТЫ|75"),
            QStringLiteral("6|ЯЙЦО|шт||9,85|9,85|30|ОВОЩИ И ФРУКТЫ|295,5") }));
    // 100 + 135 + 160 + 24 + 75 + 295,5 = 789,5.
    EXPECT_EQ(transferActTotal(db, number), *Money::parse(QStringLiteral("789.5")));

    ASSERT_FALSE(apply(number));
    QStringList after = stock(db);
    // The jars a hair short of three count as three whole jars.
    QStringList expected = before;
    // Three 500 g jars give back 1.5 kg.
    expected.replaceInStrings(QStringLiteral("ВАРЕНЬЕ|бан|500|45|90|1.49998"), QStringLiteral("ВАРЕНЬЕ|бан|500|45|90|1.5"));
    // Both lists are sorted so only the set of lots is compared.
    after.sort();
    expected.sort();
    EXPECT_EQ(after, expected);
}

// The empty storeroom is refused without writing a line, and the same act can be filled once a lot
// exists.
TEST_F(ShiftStore, AFillFindsAnEmptyStoreroomAndLeavesANumberOfPackagesUnderOne)
{
    const QString number = beginAct();
    const auto refusal = fillTransferActFromStock(db, number);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->text, QStringLiteral("В кладовой нет продуктов"));

    addBatch(db, QStringLiteral("ДЖЕМ"), QStringLiteral("уп"), QStringLiteral("500"), QStringLiteral("40"),
        QStringLiteral("80"), QStringLiteral("0.2"));
    // 0.2 kg is under one 500 g package: a package line of 0 is written, and the 0.2 kg goes into
    // a kilogram line at 80, summing to 16.
    ASSERT_FALSE(fillTransferActFromStock(db, number));
    EXPECT_EQ(rows(db, number),
        (QStringList { QStringLiteral("1|ДЖЕМ|уп|500|40|40|0|ОВОЩИ И ФРУКТЫ|0"),
            QStringLiteral("2|ДЖЕМ|кг||80|80|0.2|ОВОЩИ И ФРУКТЫ|16") }));
}

// ---- refusals of the apply ------------------------------------------------------------------

struct ApplyRefusalCase {
    const char* what;
    const char* handedOver;
    const char* takenOver;
    // When set, no line is added to the act.
    bool empty;
    // When set, an act entry booked as an issue already stands in today's journal.
    bool locked;
    const char* badUnit; // a line whose unit was spoiled in the table
    const char* text;
};

class ApplyRefusal : public ShiftStore, public ::testing::WithParamInterface<ApplyRefusalCase> { };

// Each refused apply must leave the shift tables and the act's own line table row for row as they
// were.
TEST_P(ApplyRefusal, LeavesEveryTableAsItWas)
{
    const ApplyRefusalCase& c = GetParam();
    addBatch(db, QStringLiteral("СТАРОЕ"), QStringLiteral("кг"), {}, QStringLiteral("1"), QStringLiteral("1"),
        QStringLiteral("9"));
    const QString number = beginAct();
    if (!c.empty)
        addLine(number, "ЛУК", "кг", "", "30", "2");
    // A non-empty badUnit overwrites every line's unit and clears its mass directly in the table,
    // past the line checks.
    if (*c.badUnit)
        db.execute(QStringLiteral("UPDATE %1 SET ei=?, em=NULL").arg(Database::docTable(number)),
            { QString::fromUtf8(c.badUnit) });
    // The message expected for this asks for a report to be made first.
    if (c.locked)
        book("АКТ ПЕРЕДАЧИ", "расход", "10", today);
    // The snapshot includes the act's own table.
    const QStringList before = everyTable(number);
    const auto refusal = applyTransferAct(
        db, { number, QString::fromUtf8(c.handedOver), QString::fromUtf8(c.takenOver), ActBooking::Issue });
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->text, QString::fromUtf8(c.text));
    EXPECT_EQ(everyTable(number), before);
}

// 'ПЕТРОВ-ВОДКИН-ОРЛОВ-ДАВЫДОВ-ЛЕВ' is 31 characters, one over the 30 the message allows.
INSTANTIATE_TEST_SUITE_P(Cases, ApplyRefusal,
    ::testing::Values(ApplyRefusalCase { "no one handed over", "", "ПЕТРОВ", false, false, "", "Заполните все поля" },
        // The persons are looked at before the lines.
        ApplyRefusalCase { "no one took over", "ИВАНОВ", "", true, false, "", "Заполните все поля" },
        ApplyRefusalCase { "a name too long", "ИВАНОВ", "ПЕТРОВ-ВОДКИН-ОРЛОВ-ДАВЫДОВ-ЛЕВ", false, false, "",
            "Поле \"Принял\" не может быть длиннее 30 знаков !" },
        ApplyRefusalCase { "an empty act", "ИВАНОВ", "ПЕТРОВ", true, false, "", "Нельзя провести пустой акт" },
        ApplyRefusalCase { "an act applied already waits", "ИВАНОВ", "ПЕТРОВ", false, true, "",
            "Необходимо создать отчет, так как был сформирован акт передачи" },
        ApplyRefusalCase { "a package without its mass", "ИВАНОВ", "ПЕТРОВ", false, false, "уп",
            "Строка \"ЛУК\" акта: масса единицы должна быть целым числом граммов, не меньше 1 !" }),
    [](const auto& info) { return std::to_string(info.index); });

// Each line passes its own checks; merged at one price they make 9999999,991 kg in one lot, which
// the apply refuses without any journal entry.
TEST_F(ShiftStore, AMergedQuantityThatDoesNotFitIsRefused)
{
    const QString number = beginAct();
    addLine(number, "ЛУК", "кг", "", "30", "9999999,99");
    addLine(number, "ЛУК", "кг", "", "30", "0,001");
    const auto refusal = apply(number);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->title, QStringLiteral("НЕДОПУСТИМАЯ ОПЕРАЦИЯ"));
    EXPECT_TRUE(rows(db, QStringLiteral("tekotchet")).isEmpty());
}

// ---- sums beyond what a Currency field holds -----------------------------------------------

const char* const kLineSumTooLarge = "Поле \"Количество\": сумма строки (цена × количество) слишком велика !";
const char* const kActTotalTooLarge = "Поле \"Количество\": с этой строкой сумма акта не умещается в денежном поле !";

// 10000000 × 100000000 = 10^15, above the Currency maximum, so both the check alone and the add
// refuse and no row is written.
TEST_F(ShiftStore, ALineWhoseSumDoesNotFitIsRefusedNamingTheQuantity)
{
    const QString number = beginAct();
    const TransferActLineEntry line { QStringLiteral("ЛУК"), kVegetables, QStringLiteral("кг"), {},
        QStringLiteral("10000000"), QStringLiteral("100000000") };
    const auto checked = checkTransferActLine(line);
    ASSERT_TRUE(checked);
    EXPECT_EQ(checked->text, QString::fromUtf8(kLineSumTooLarge));
    const auto added = addTransferActLine(db, number, line);
    ASSERT_TRUE(added);
    EXPECT_EQ(added->text, QString::fromUtf8(kLineSumTooLarge));
    EXPECT_TRUE(rows(db, number).isEmpty());

    // A counted quantity changed past the range is refused the same way; the line keeps its count.
    addLine(number, "ЛУК", "кг", "", "10000000", "1");
    const QStringList before = rows(db, number);
    const auto changed = changeTransferActQuantity(db, number, 1, QStringLiteral("100000000"));
    ASSERT_TRUE(changed);
    EXPECT_EQ(changed->text, QString::fromUtf8(kLineSumTooLarge));
    EXPECT_EQ(rows(db, number), before);
}

TEST_F(ShiftStore, AnActWhoseTotalWouldNotFitTakesNoFurtherLine)
{
    // Each line fits a Currency field (at most 922337203685477,5807); two of them do not.
    const QString number = beginAct();
    // 9999999 × 90000000 = 899999910000000, which fits alone; a second such line would bring the
    // total to 1799999820000000.
    addLine(number, "ЛУК", "кг", "", "9999999", "90000000");
    const QStringList before = rows(db, number);
    const auto added = addTransferActLine(db, number,
        { QStringLiteral("СОЛЬ"), kVegetables, QStringLiteral("кг"), {}, QStringLiteral("9999999"),
            QStringLiteral("90000000") });
    ASSERT_TRUE(added);
    EXPECT_EQ(added->text, QString::fromUtf8(kActTotalTooLarge));
    EXPECT_EQ(rows(db, number), before);

    addLine(number, "СОЛЬ", "кг", "", "9999999", "1");
    const QStringList withSalt = rows(db, number);
    // СОЛЬ raised to 90000000 would make the same too-large total, so the change is refused and
    // the rows stay.
    const auto changed = changeTransferActQuantity(db, number, 2, QStringLiteral("90000000"));
    ASSERT_TRUE(changed);
    EXPECT_EQ(changed->text, QString::fromUtf8(kActTotalTooLarge));
    EXPECT_EQ(rows(db, number), withSalt);
    // The line that is changed counts once: its old sum gives way to the new one.
    EXPECT_FALSE(changeTransferActQuantity(db, number, 1, QStringLiteral("80000000")));
    // 9999999 × 80000000 = 799999920000000, plus СОЛЬ's 9999999 × 1.
    EXPECT_EQ(transferActTotal(db, number), *Money::parse(QStringLiteral("799999929999999")));
}

TEST_F(ShiftStore, AnActHoldingALineBeyondTheRangeIsNotApplied)
{
    // A line stored by an earlier version, whose sum wrapped round: the apply recomputes it.
    addBatch(db, QStringLiteral("СТАРОЕ"), QStringLiteral("кг"), {}, QStringLiteral("1"), QStringLiteral("1"),
        QStringLiteral("9"));
    const QString number = beginAct();
    // Inserted directly, past the checks: 9999999 × 999999999 is about 10^16, beyond the Currency
    // range.
    db.execute(QStringLiteral("INSERT INTO %1 (name, ei, ec, kc, kk, kat, summa) VALUES (?, ?, ?, ?, ?, ?, ?)")
                   .arg(Database::docTable(number)),
        { QStringLiteral("ЛУК"), QStringLiteral("кг"), Money::fromRubles(9999999), Money::fromRubles(9999999),
            QStringLiteral("999999999"), kVegetables, *Money::parse(QStringLiteral("776626953145225,192")) });
    const QStringList before = everyTable(number);
    const auto refusal = apply(number);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->text,
        QStringLiteral("Строка \"ЛУК\" акта: сумма строки (цена × количество) не умещается в денежном поле !"));
    // The refusal leaves the stock lot, register, journal and line table untouched.
    EXPECT_EQ(everyTable(number), before);
}

// A lot of 999999999 kg at 9999999 cannot become an act line, so the fill refuses before writing
// any.
TEST_F(ShiftStore, AStockLotBeyondTheRangeIsNotCopiedIntoTheAct)
{
    addBatch(db, QStringLiteral("ЛУК"), QStringLiteral("кг"), {}, QStringLiteral("9999999"),
        QStringLiteral("9999999"), QStringLiteral("999999999"));
    const QString number = beginAct();
    const auto refusal = fillTransferActFromStock(db, number);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->text,
        QStringLiteral("Сумма продукта \"ЛУК\" (цена × количество) не умещается в строку акта !"));
    EXPECT_TRUE(rows(db, number).isEmpty());
}

// After the apply each editing call tried returns a refusal, cancelling changes nothing, and the
// line table stays.
TEST_F(ShiftStore, AnAppliedActIsNeitherChangedNorCancelled)
{
    const QString number = beginAct();
    addLine(number, "ЛУК", "кг", "", "30", "2");
    ASSERT_FALSE(apply(number));
    const QStringList after = everyTable(number);
    // Adding a line gets the same refusal as for an act that does not exist.
    EXPECT_EQ(addTransferActLine(db, number, { QStringLiteral("ЧАЙ"), kVegetables, QStringLiteral("кг"), {},
                                                  QStringLiteral("1"), QStringLiteral("1") })
                  ->text,
        actGoneRefusal().text);
    EXPECT_TRUE(changeTransferActQuantity(db, number, 1, QStringLiteral("5")));
    EXPECT_TRUE(deleteTransferActLine(db, number, 1));
    EXPECT_TRUE(fillTransferActFromStock(db, number));
    EXPECT_TRUE(apply(number));
    // Cancel returns nothing to check; the snapshot shows it wrote nothing.
    cancelTransferAct(db, number);
    EXPECT_EQ(everyTable(number), after);
    EXPECT_TRUE(db.tableExists(number));
}

// A receipt-booked act does not block the next act; the issue-booked one does, so the third begin
// is refused and only two register rows exist.
TEST_F(ShiftStore, TheFirstActMayBeBookedAsAReceiptWithoutALock)
{
    const QString first = beginAct();
    addLine(first, "ЛУК", "кг", "", "30", "2");
    ASSERT_FALSE(apply(first, ActBooking::Receipt));
    // 60 = 30 × 2, entered as 'приход'.
    EXPECT_EQ(rows(db, QStringLiteral("tekotchet")),
        QStringList { QStringLiteral("1|АКТ ПЕРЕДАЧИ|05.03.2026|АП00001|60|приход") });
    const QString second = beginAct();
    EXPECT_EQ(second, QStringLiteral("АП00002"));
    addLine(second, "ЛУК", "кг", "", "30", "1");
    ASSERT_FALSE(apply(second));
    QString third;
    const auto refusal = beginTransferAct(db, today, third);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->text, invoices::transferActRefusal().text);
    EXPECT_EQ(rows(db, QStringLiteral("smena")).size(), 2);
}

// Cancelling the act in progress drops its line table and register row but leaves the applied
// first act.
TEST_F(ShiftStore, CancelDropsOnlyTheActBeingFormed)
{
    const QString first = beginAct();
    addLine(first, "ЛУК", "кг", "", "30", "2");
    ASSERT_FALSE(apply(first, ActBooking::Receipt));
    const QString second = beginAct();
    addLine(second, "ЛУК", "кг", "", "30", "1");
    cancelTransferAct(db, second);
    EXPECT_FALSE(db.tableExists(second));
    EXPECT_EQ(rows(db, QStringLiteral("smena")).size(), 1);
    // The cancelled act's number is free again.
    EXPECT_EQ(beginAct(), second);
}

// The table whose writes are made to fail.
struct FailureCase {
    const char* table;
};

class FailingApply : public ShiftStore, public ::testing::WithParamInterface<FailureCase> { };

// The apply writes the storeroom, the register and the journal; a failure in any one must undo the
// others and leave the act in progress.
TEST_P(FailingApply, LeavesEveryTableAsItWas)
{
    addBatch(db, QStringLiteral("СТАРОЕ"), QStringLiteral("кг"), {}, QStringLiteral("1"), QStringLiteral("1"),
        QStringLiteral("9"));
    const QString number = beginAct();
    addLine(number, "ЛУК", "кг", "", "30", "2");
    addLine(number, "ДЖЕМ", "уп", "500", "40", "3");
    const QStringList before = everyTable(number);
    // Writes into the named table are set to fail from here on.
    failWritesInto(db, QString::fromUtf8(GetParam().table));
    EXPECT_THROW(apply(number), DbError);
    EXPECT_EQ(everyTable(number), before);
    EXPECT_TRUE(transferActInProgress(db, number));
}

INSTANTIATE_TEST_SUITE_P(AtEachWrite, FailingApply,
    ::testing::Values(FailureCase { "sklad" }, FailureCase { "smena" }, FailureCase { "tekotchet" }));

// The fill writes ДЖЕМ's 4 packages first and its 0.3 kg line second; the trigger aborts only the
// kilogram insert, so the empty table shows the package line was undone too.
TEST_F(ShiftStore, AFailingFillWritesNoLine)
{
    addBatch(db, QStringLiteral("ДЖЕМ"), QStringLiteral("уп"), QStringLiteral("500"), QStringLiteral("40"),
        QStringLiteral("80"), QStringLiteral("2.3"));
    const QString number = beginAct();
    db.execute(QStringLiteral("CREATE TRIGGER fail_second BEFORE INSERT ON %1 WHEN NEW.ei='кг' "
                              "BEGIN SELECT RAISE(ABORT, 'сбой диска'); END")
                   .arg(Database::docTable(number)));
    EXPECT_THROW(fillTransferActFromStock(db, number), DbError);
    EXPECT_TRUE(rows(db, number).isEmpty());
}

// ---- shift figures --------------------------------------------------------------------------

struct Entry {
    // One journal entry: document name, 'приход' or 'расход', and amount.
    const char* name;
    const char* option;
    const char* amount;
};

// An open shift's setting and the nine boxes it must show.
struct FiguresCase {
    const char* what;
    const char* previousActual; // nullptr: no report stored before
    // Whether the previous report's archive holds an issue-booked act.
    bool previousEndedWithAct;
    std::vector<Entry> journal;
    // Text1 … Text9 as the window shows them.
    std::vector<const char*> boxes;
};

class OpenShiftFigures : public ShiftStore, public ::testing::WithParamInterface<FiguresCase> { };

// The boxes are formatted as the window shows them, and three identities are checked on the money
// figures.
TEST_P(OpenShiftFigures, AddUp)
{
    const FiguresCase& c = GetParam();
    // The previous report's actual closing becomes the opening text unless its archive holds an
    // issue-booked act, in which case the opening is '0,00'.
    if (c.previousActual)
        storeReport(QStringLiteral("ТО00007"), c.previousActual, c.previousEndedWithAct);
    for (const Entry& entry : c.journal)
        book(entry.name, entry.option, entry.amount, today);
    const ShiftFigures f = *shiftFigures(db, ReportChoice::openShift());
    // In the order of Text1 to Text9: opening text, receipts, opening plus receipts, issues, book
    // closing, actual closing, surplus, shortage, document count.
    const QStringList boxes { f.openingText, f.receipts.format00(), f.withOpening.format00(), f.issues.format00(),
        f.bookClosing.format00(), f.actualClosing.format00(), f.surplus.format00(), f.shortage.format00(),
        QString::number(f.documents) };
    QStringList expected;
    for (const char* box : c.boxes)
        expected << QString::fromUtf8(box);
    EXPECT_EQ(boxes, expected);
    EXPECT_EQ(f.withOpening, f.opening + f.receipts);
    EXPECT_EQ(f.bookClosing, f.withOpening - f.issues);
    // Surplus minus shortage equals actual minus book closing: 0 − 120,50 gives a shortage of
    // 120,50, and 0 − (−30) a surplus of 30.
    EXPECT_EQ(f.surplus - f.shortage, f.actualClosing - f.bookClosing);
}

// With no issue-booked act in the journal the actual closing equals the book closing; with one it
// is 0,00. Totals are rounded to kopecks before subtracting: 10,0049 + 10,0049 = 20,0098 gives
// 20,01, 5,005 + 0,0051 = 5,0101 gives 5,01, and 20,01 − 5,01 = 15,00, not 14,9997.
INSTANTIATE_TEST_SUITE_P(Cases, OpenShiftFigures,
    ::testing::Values(
        FiguresCase { "no report before, empty journal", nullptr, false, {},
            { "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0" } },
        FiguresCase { "the last shift ended with a handover: the act comes in as a receipt", "777", true,
            { { "АКТ ПЕРЕДАЧИ", "приход", "1200" }, { "НАКЛАДНАЯ", "расход", "200" } },
            { "0,00", "1200,00", "1200,00", "200,00", "1000,00", "1000,00", "0,00", "0,00", "2" } },
        FiguresCase { "the last shift ended without an act", "1500", false, {},
            { "1500", "0,00", "1500,00", "0,00", "1500,00", "1500,00", "0,00", "0,00", "0" } },
        FiguresCase { "an opening balance with one decimal", "1234.5", false, { { "НАКЛАДНАЯ", "приход", "10" } },
            { "1234,5", "10,00", "1244,50", "0,00", "1244,50", "1244,50", "0,00", "0,00", "1" } },
        FiguresCase { "an applied act and a balance by the books of 120,50 make a shortage", nullptr, false,
            { { "НАКЛАДНАЯ", "приход", "500" }, { "ЗАБОРНЫЙ ЛИСТ", "расход", "79.5" },
                { "АКТ ПЕРЕДАЧИ", "расход", "300" } },
            { "0,00", "500,00", "500,00", "379,50", "120,50", "0,00", "0,00", "120,50", "3" } },
        FiguresCase { "a negative balance by the books makes a surplus", nullptr, false,
            { { "НАКЛАДНАЯ", "приход", "70" }, { "АКТ ПЕРЕДАЧИ", "расход", "100" } },
            { "0,00", "70,00", "70,00", "100,00", "-30,00", "0,00", "30,00", "0,00", "2" } },
        FiguresCase { "sub-kopeck amounts are taken at kopecks, so the form adds up", nullptr, false,
            { { "НАКЛАДНАЯ", "приход", "10.0049" }, { "НАКЛАДНАЯ", "приход", "10.0049" },
                { "НАКЛАДНАЯ", "расход", "5.005" }, { "АКТ ПЕРЕДАЧИ", "расход", "0.0051" } },
            { "0,00", "20,01", "20,01", "5,01", "15,00", "0,00", "0,00", "15,00", "4" } }),
    [](const auto& info) { return std::to_string(info.index); });

// ---- the close ------------------------------------------------------------------------------

TEST_F(ShiftStore, CloseStoresArchivesAndCarriesTheAct)
{
    // 1000 received and 150,25 + 849,75 = 1000 issued, so the book closing is 0 and, with the act,
    // so is the actual.
    book("НАКЛАДНАЯ", "приход", "1000", Date::fromYmd(2026, 3, 1));
    book("ЗАБОРНЫЙ ЛИСТ", "расход", "150.25", Date::fromYmd(2026, 3, 2));
    book("АКТ ПЕРЕДАЧИ", "расход", "849.75", Date::fromYmd(2026, 3, 4));
    const ShiftFigures computed = *shiftFigures(db, ReportChoice::openShift());
    QString number;
    ASSERT_FALSE(closeShift(db, ReportChoice::openShift(), QStringLiteral("ПЕТРОВ П.П."), today, &number));
    EXPECT_EQ(number, QStringLiteral("ТО00001"));
    // The report row: opening '0,00', received 1000, with opening 1000, issued 1000, then
    // closings, surplus and shortage all 0, and the person.
    EXPECT_EQ(rows(db, QStringLiteral("tot")),
        QStringList { QStringLiteral("1|05.03.2026|ТО00001|0,00|1000|1000|1000|0|0|0|0|ПЕТРОВ П.П.") });
    // The archive under the report number holds the three entries as they were in the journal.
    EXPECT_EQ(rows(db, number),
        (QStringList { QStringLiteral("1|НАКЛАДНАЯ|01.03.2026|17|1000|приход"),
            QStringLiteral("2|ЗАБОРНЫЙ ЛИСТ|02.03.2026|17|150,25|расход"),
            QStringLiteral("3|АКТ ПЕРЕДАЧИ|04.03.2026|17|849,75|расход") }));
    // Only the carried act remains, now a receipt with a new id and its original date and number.
    EXPECT_EQ(rows(db, QStringLiteral("tekotchet")),
        QStringList { QStringLiteral("4|АКТ ПЕРЕДАЧИ|04.03.2026|17|849,75|приход") });

    // The stored report reads back as it was computed.
    const ShiftFigures stored = *shiftFigures(db, ReportChoice::stored(number));
    // Read back from the stored report, every figure equals what was computed before the close.
    EXPECT_EQ(stored.opening, computed.opening);
    EXPECT_EQ(stored.receipts, computed.receipts);
    EXPECT_EQ(stored.withOpening, computed.withOpening);
    EXPECT_EQ(stored.issues, computed.issues);
    EXPECT_EQ(stored.bookClosing, computed.bookClosing);
    EXPECT_EQ(stored.actualClosing, computed.actualClosing);
    EXPECT_EQ(stored.shortage, computed.shortage);
    EXPECT_EQ(stored.documents, 3);
    EXPECT_EQ(stored.person, QStringLiteral("ПЕТРОВ П.П."));
    EXPECT_EQ(stored.date, today);
    // A list entry is the date and the number joined by ' / '.
    EXPECT_EQ(storedReportEntries(db), QStringList { QStringLiteral("05.03.2026 / ТО00001") });

    // The next shift opens at zero with the act among its receipts, and carries nothing again.
    const ShiftFigures next = *shiftFigures(db, ReportChoice::openShift());
    EXPECT_EQ(next.openingText, QStringLiteral("0,00"));
    EXPECT_EQ(next.receipts, *Money::parse(QStringLiteral("849.75")));
    // The carried entry is a receipt, so this close carries nothing and leaves the journal empty.
    ASSERT_FALSE(closeShift(db, ReportChoice::openShift(), QStringLiteral("ПЕТРОВ П.П."), today, &number));
    EXPECT_EQ(number, QStringLiteral("ТО00002"));
    EXPECT_TRUE(rows(db, QStringLiteral("tekotchet")).isEmpty());
}

// The report keeps its opening balance as the text the window shows, with a decimal comma; its
// other figures are money, in whole ten-thousandths of a ruble.
TEST_F(ShiftStore, TheOpeningBalanceIsKeptAsItsTextTheOtherFiguresAsMoney)
{
    // The opening '1234.5' comes from the previous report's actual closing.
    storeReport(QStringLiteral("ТО00001"), "1234.5", false);
    book("НАКЛАДНАЯ", "приход", "10", today);
    QString number;
    ASSERT_FALSE(closeShift(db, ReportChoice::openShift(), QStringLiteral("ИВАНОВ"), today, &number));
    auto stored = db.openRecordset(
        QStringLiteral("SELECT typeof(nost) || ' ' || nost || ' ' || typeof(itogp) || ' ' || itogp FROM tot WHERE vnum = ?"),
        { number });
    ASSERT_FALSE(stored.eof());
    // nost keeps the text '1234,5'; itogp is 1244,50 × 10000 = 12445000 as an integer.
    EXPECT_EQ(stored.text(0), QStringLiteral("text 1234,5 integer 12445000"));
}

// Numbers follow the newest report, and a number whose archive table exists is skipped: after
// ТО00041 comes ТО00042, and with ТО00043's table present the next is ТО00044.
TEST_F(ShiftStore, CloseNumbersAfterTheNewestReportAndSkipsATakenNumber)
{
    storeReport(QStringLiteral("ТО00041"), "0", false);
    book("НАКЛАДНАЯ", "приход", "10", today);
    QString number;
    ASSERT_FALSE(closeShift(db, ReportChoice::openShift(), QStringLiteral("ИВАНОВ"), today, &number));
    EXPECT_EQ(number, QStringLiteral("ТО00042"));
    // An archive table with no report row is enough to take the number.
    db.createTable(shiftJournalArchiveTable(QStringLiteral("ТО00043")));
    book("НАКЛАДНАЯ", "приход", "10", today);
    ASSERT_FALSE(closeShift(db, ReportChoice::openShift(), QStringLiteral("ИВАНОВ"), today, &number));
    EXPECT_EQ(number, QStringLiteral("ТО00044"));
    // Reports of one day, newest first.
    EXPECT_EQ(storedReportEntries(db),
        (QStringList { QStringLiteral("05.03.2026 / ТО00044"), QStringLiteral("05.03.2026 / ТО00042"),
            QStringLiteral("26.02.2026 / ТО00041") }));
}

// After ТО99999 the number grows to six digits, and the list entry still leads back to that
// report.
TEST_F(ShiftStore, AReportPastFiveDigitsIsFoundThroughItsListEntry)
{
    storeReport(QStringLiteral("ТО99999"), "0", false);
    book("НАКЛАДНАЯ", "приход", "10", today);
    QString number;
    ASSERT_FALSE(closeShift(db, ReportChoice::openShift(), QStringLiteral("ИВАНОВ"), today, &number));
    EXPECT_EQ(number, QStringLiteral("ТО100000"));
    const QString entry = storedReportEntries(db).first();
    EXPECT_EQ(entry, QStringLiteral("05.03.2026 / ТО100000"));
    const std::optional<ShiftFigures> shown = shiftFigures(db, reportOfEntry(entry));
    ASSERT_TRUE(shown);
    // Only the entry booked after ТО99999 is in the new report: 10 received, one document.
    EXPECT_EQ(shown->receipts, Money::fromRubles(10));
    EXPECT_EQ(shown->documents, 1);
}

// What is set up before a close that must be refused, and its expected message.
struct CloseRefusalCase {
    const char* what;
    bool emptyJournal;
    bool storedShown;
    const char* person;
    const char* text;
};

class CloseRefusal : public ShiftStore, public ::testing::WithParamInterface<CloseRefusalCase> { };

// ТО00002 would be the next number; checking that its table is absent catches an empty archive the
// snapshot cannot show.
TEST_P(CloseRefusal, StoresNothing)
{
    const CloseRefusalCase& c = GetParam();
    storeReport(QStringLiteral("ТО00001"), "0", false);
    if (!c.emptyJournal)
        book("НАКЛАДНАЯ", "приход", "10", today);
    const QStringList before = everyTable(QStringLiteral("ТО00002"));
    const auto refusal = closeShift(db,
        c.storedShown ? ReportChoice::stored(QStringLiteral("ТО00001")) : ReportChoice::openShift(),
        QString::fromUtf8(c.person), today);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->text, QString::fromUtf8(c.text));
    EXPECT_EQ(everyTable(QStringLiteral("ТО00002")), before);
    EXPECT_FALSE(db.tableExists(QStringLiteral("ТО00002")));
}

// A stored report shown is refused even with a filled journal and a valid person.
INSTANTIATE_TEST_SUITE_P(Cases, CloseRefusal,
    ::testing::Values(CloseRefusalCase { "empty journal", true, false, "ИВАНОВ", "Нельзя проводить пустой отчет" },
        CloseRefusalCase { "no person", false, false, "", "Введите фамилию, и. о. мат. ответственного лица" },
        CloseRefusalCase { "a person too long", false, false, "ПЕТРОВ-ВОДКИН-ОРЛОВ-ДАВЫДОВ-ЛЕВ",
            "Поле \"Материально ответственное лицо\" не может быть длиннее 30 знаков !" },
        CloseRefusalCase { "a stored report shown", false, true, "ИВАНОВ",
            "Этот отчет уже проведен.\r\nДля закрытия смены выберите \"ТЕКУЩАЯ СМЕНА\"" }),
    [](const auto& info) { return std::to_string(info.index); });

struct CloseFailureCase {
    const char* trigger; // the write the database refuses
};

class FailingClose : public ShiftStore, public ::testing::WithParamInterface<CloseFailureCase> { };

// The journal holds a receipt and an issue-booked act, so the close makes all three writes;
// whichever fails, nothing is stored, the journal is intact and no archive table remains.
TEST_P(FailingClose, LeavesEveryTableAsItWas)
{
    book("НАКЛАДНАЯ", "приход", "1000", today);
    book("АКТ ПЕРЕДАЧИ", "расход", "1000", today);
    const QStringList before = everyTable();
    // The trigger aborts the chosen write with a database error.
    db.execute(QStringLiteral("CREATE TRIGGER fail %1 BEGIN SELECT RAISE(ABORT, 'сбой диска'); END")
                   .arg(QString::fromUtf8(GetParam().trigger)));
    EXPECT_THROW(closeShift(db, ReportChoice::openShift(), QStringLiteral("ИВАНОВ"), today), DbError);
    EXPECT_EQ(everyTable(), before);
    EXPECT_FALSE(db.tableExists(QStringLiteral("ТО00001")));
}

// The report row, emptying the journal, and the act carried into the new shift.
INSTANTIATE_TEST_SUITE_P(AtEachWrite, FailingClose,
    ::testing::Values(CloseFailureCase { "BEFORE INSERT ON tot" }, CloseFailureCase { "BEFORE DELETE ON tekotchet" },
        CloseFailureCase { "BEFORE INSERT ON tekotchet WHEN NEW.option='приход'" }));

// What a print request records for the shown report, and how a recorded value or list entry is
// read back.
TEST(ShiftReportChoice, ARequestRecordsTheReportShown)
{
    Database db = freshMainDatabase();
    // With no stored report the open shift records as kOpenShift.
    EXPECT_EQ(recordedReport(db, ReportChoice::openShift()), kOpenShift);
    EXPECT_EQ(recordedReport(db, ReportChoice::stored(QStringLiteral("ТО00003"))), QStringLiteral("ТО00003"));
    // Once a report is stored, the open shift's record names the newest report, so a request made
    // before a close differs from one made after it.
    db.execute(QStringLiteral("INSERT INTO tot (date, vnum, mol) VALUES ('2026-03-01', 'ТО00003', 'ИВАНОВ')"));
    const QString open = recordedReport(db, ReportChoice::openShift());
    EXPECT_EQ(open, QStringLiteral("ТЕКУЩАЯ СМЕНА / ТО00003"));
    EXPECT_TRUE(recordedReportChoice(open).isOpenShift());
    EXPECT_EQ(recordedReportChoice(QStringLiteral("ТО00003")).storedNumber, QStringLiteral("ТО00003"));
    // Entries parse with five- or six-digit numbers alike.
    EXPECT_EQ(reportOfEntry(QStringLiteral("01.03.2026 / ТО00003")).storedNumber, QStringLiteral("ТО00003"));
    EXPECT_EQ(reportOfEntry(QStringLiteral("01.03.2026 / ТО100000")).storedNumber, QStringLiteral("ТО100000"));
    EXPECT_TRUE(reportOfEntry(kOpenShift).isOpenShift());
    // The open shift's journal is the tekotchet table.
    EXPECT_EQ(journalTableOf(ReportChoice::openShift()), QStringLiteral("tekotchet"));
}

}
