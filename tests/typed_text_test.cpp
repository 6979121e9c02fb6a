// Texts typed into the documents' boxes as the engine takes them: a box of blanks is an empty
// box, and a text its field cannot keep whole (longer than the field, or holding a control
// character that would cut it short on reading) is refused naming the box, with nothing written.

#include "invoice_testing.h"

#include "invoices/incoming_lines.h"
#include "invoices/incoming_posting.h"
#include "invoices/outgoing_lines.h"
#include "invoices/outgoing_posting.h"
#include "invoices/typed_text.h"
#include "kitchen/menu_plan.h"
#include "kitchen/tech_cards.h"
#include "kitchen/withdrawal_sheet.h"
#include "shift/shift_report.h"
#include "shift/transfer_act.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace invoice_testing;
using invoices::Outcome;

namespace {

// Every document in these tests is made on this one day.
const Date kToday = Date::fromYmd(2007, 12, 5);
const QString kVegetables = QStringLiteral("ОВОЩИ И ФРУКТЫ");

// Every row of every table, so that a refusal can be seen to have written nothing.
QStringList everything(Database& db)
{
    // The table names are sorted and each table's rows are taken in rowid order, so two snapshots
    // compare equal only when nothing was written.
    QStringList tables = db.tableNames();
    std::sort(tables.begin(), tables.end());
    QStringList all;
    for (const QString& table : tables)
        all << table << rows(db, table, QStringLiteral("rowid"));
    return all;
}

// Turns a result that is either a value or a refusal into an Outcome: the refusal if there is one,
// otherwise empty, so any success counts as no refusal.
template <class T> Outcome refusalOf(const std::variant<T, invoices::Refusal>& result)
{
    if (const auto* refusal = std::get_if<invoices::Refusal>(&result))
        return *refusal;
    return std::nullopt;
}

// ---- the documents, made ready but for the box under test -----------------------------------

QString transferActWithALine(Database& db)
{
    QString number;
    // An empty Outcome means the step was taken, so each preparing step is expected to return
    // nothing.
    EXPECT_FALSE(shift::beginTransferAct(db, kToday, number));
    EXPECT_FALSE(shift::addTransferActLine(db, number,
        { QStringLiteral("ЛУК"), kVegetables, QStringLiteral("кг"), {}, QStringLiteral("30"), QStringLiteral("2") }));
    return number;
}

QString emptyTransferAct(Database& db)
{
    QString number;
    EXPECT_FALSE(shift::beginTransferAct(db, kToday, number));
    return number;
}

QString menuPlanWithADish(Database& db)
{
    const QString number = kitchen::beginMenuPlan(db, kToday);
    EXPECT_FALSE(kitchen::addMenuDish(db, number,
        { QStringLiteral("КОТЛЕТА"), QStringLiteral("12/2005"), QStringLiteral("250"), QStringLiteral("КК00001"),
            QStringLiteral("ВТОРЫЕ БЛЮДА"), Money::fromRubles(100) },
        QStringLiteral("2")));
    return number;
}

QString withdrawalSheetWithADish(Database& db)
{
    // std::get throws if the sheet was refused, which fails the test during preparation.
    const QString number = std::get<QString>(kitchen::beginWithdrawalSheet(db, kToday));
    EXPECT_FALSE(kitchen::addSheetDish(db, number,
        { QStringLiteral("КК00001"), QStringLiteral("КОТЛЕТА"), Money::fromRubles(60), Money::fromRubles(100) },
        QStringLiteral("2")));
    return number;
}

QString techCard(Database& db) { return kitchen::beginTechCard(db, kToday); }

// Writes one entry of the open shift straight into its table. closeShift takes no document number,
// so the returned number is empty.
QString openShiftWithAnEntry(Database& db)
{
    db.execute(QStringLiteral("INSERT INTO tekotchet (name, date, vnum, summa, option) VALUES (?, ?, ?, ?, ?)"),
        { QStringLiteral("НАКЛАДНАЯ"), kToday, QStringLiteral("17"), Money::fromRubles(10), QStringLiteral("приход") });
    return {};
}

// Invoices need no preparing step; only a number is given for them.
QString nothing(Database&) { return QStringLiteral("ПН00001"); }

// Every box is filled, so only the box a case overwrites can cause a refusal.
kitchen::TechCardHeader cardHeader(const QString& number)
{
    return { number, QStringLiteral("12/2005"), QStringLiteral("КОТЛЕТА"), QStringLiteral("250"),
        QStringLiteral("-"), QStringLiteral("ВТОРЫЕ БЛЮДА") };
}

shift::TransferActLineEntry actLine()
{
    return { QStringLiteral("СОЛЬ"), kVegetables, QStringLiteral("кг"), {}, QStringLiteral("12"), QStringLiteral("1") };
}

invoices::IncomingLineEntry incomingLine()
{
    return { QStringLiteral("СОЛЬ"), kVegetables, QStringLiteral("кг"), {}, QStringLiteral("12"), QStringLiteral("1") };
}

// ---- the boxes -------------------------------------------------------------------------------

struct Box {
    const char* name; // of the test case
    const char* caption; // as the refusals name the box
    int size; // characters its field keeps
    const char* empty; // the document's words for the box left empty
    QString (*prepare)(Database&); // the document's number
    // Runs the document's step with the typed text in the box under test and returns that step's
    // refusal, if any.
    Outcome (*attempt)(Database&, const QString& number, const QString& typed);
};

const char* const kFillAll = "Заполните все поля";

// Later instantiations pick entries by index, so the order of this table matters: the one-line
// tests take entries 0, 4 and 5, and the emoji tests leave out entries 11 and 13.
const Box kBoxes[] = {
    { "ActHandedOver", "Сдал", 30, kFillAll, transferActWithALine,
        [](Database& db, const QString& number, const QString& typed) {
            return shift::applyTransferAct(db, { number, typed, QStringLiteral("ПЕТРОВ П.П.") });
        } },
    { "ActTakenOver", "Принял", 30, kFillAll, transferActWithALine,
        [](Database& db, const QString& number, const QString& typed) {
            return shift::applyTransferAct(db, { number, QStringLiteral("ИВАНОВ И.И."), typed });
        } },
    { "ActLineName", "Наименование", 30, "Заполните Все поля !", emptyTransferAct,
        [](Database& db, const QString& number, const QString& typed) {
            auto line = actLine();
            line.name = typed;
            return shift::addTransferActLine(db, number, line);
        } },
    { "ActLineGroup", "Группа", 30, "Заполните Все поля !", emptyTransferAct,
        [](Database& db, const QString& number, const QString& typed) {
            auto line = actLine();
            line.group = typed;
            return shift::addTransferActLine(db, number, line);
        } },
    { "MenuPlanAuthor", "Составил", 30, "Заполните все поля !", menuPlanWithADish,
        [](Database& db, const QString& number, const QString& typed) {
            return kitchen::applyMenuPlan(db, number, QStringLiteral("25.12.2007"), typed);
        } },
    { "SheetPerson", "Мат. ответственное лицо", 50, kFillAll, withdrawalSheetWithADish,
        [](Database& db, const QString& number, const QString& typed) {
            return refusalOf(kitchen::planWithdrawal(db, { number, QStringLiteral("КУХНЯ"), typed }));
        } },
    { "SheetDepartment", "Подразделение-получатель", 50, kFillAll, withdrawalSheetWithADish,
        [](Database& db, const QString& number, const QString& typed) {
            return refusalOf(kitchen::planWithdrawal(db, { number, typed, QStringLiteral("ИВАНОВА А.А.") }));
        } },
    { "TechCardDish", "Наименование блюда", 30, kFillAll, techCard,
        [](Database& db, const QString& number, const QString& typed) {
            auto header = cardHeader(number);
            header.name = typed;
            return kitchen::applyTechCard(db, header);
        } },
    { "TechCardRecipe", "Рецептура номер (№ и год)", 10, kFillAll, techCard,
        [](Database& db, const QString& number, const QString& typed) {
            auto header = cardHeader(number);
            header.recipe = typed;
            return kitchen::applyTechCard(db, header);
        } },
    { "TechCardTechnology", "Краткая технология", 1200, "Опишите технологию или поствьте '-'", techCard,
        [](Database& db, const QString& number, const QString& typed) {
            auto header = cardHeader(number);
            header.technology = typed;
            return kitchen::applyTechCard(db, header);
        } },
    { "ShiftReportPerson", "Материально ответственное лицо", 30, "Введите фамилию, и. о. мат. ответственного лица",
        openShiftWithAnEntry,
        [](Database& db, const QString&, const QString& typed) {
            // The number is ignored because the shift is closed through the report choice and the
            // day.
            return shift::closeShift(db, shift::ReportChoice::openShift(), typed, kToday);
        } },
    { "IncomingSupplier", "Отправитель", 50, "Введите название организации-поставщика\r\nили знак 'тире'", nothing,
        [](Database& db, const QString& number, const QString& typed) {
            return invoices::postIncomingInvoice(db,
                { number, QStringLiteral("17"), typed, QStringLiteral("СТОЛОВАЯ"), QStringLiteral("-") }, kToday);
        } },
    { "IncomingLineGroup", "Группа", 30, "Заполните Все поля !", nothing,
        [](Database&, const QString&, const QString& typed) {
            // The line check works without the database, so nothing is written whatever it
            // returns.
            auto line = incomingLine();
            line.group = typed;
            return invoices::checkIncomingLine(line);
        } },
    { "OutgoingThrough", "Через", 50, kFillAll, nothing,
        [](Database& db, const QString& number, const QString& typed) {
            return invoices::postOutgoingInvoice(db, { number, QStringLiteral("КУХНЯ"), typed });
        } },
};

// What is typed into the box, and the refusal it meets.
enum class Typed { Blanks, NoBreakBlanks, Invisible, TenKilobytes, Nul, LineBreak };

QString textOf(Typed typed)
{
    switch (typed) {
    case Typed::Blanks:
        return QStringLiteral("   ");
    case Typed::NoBreakBlanks:
        return QStringLiteral("\u00A0 \u00A0");
    case Typed::Invisible: // a zero-width space, a soft hyphen, a word joiner, a byte-order mark
        return QStringLiteral("\u200B\u00AD\u2060\uFEFF");
    case Typed::TenKilobytes:
        // 10240 letters are more than any field in kBoxes keeps, 1200 at most.
        return QString(10240, u'Ж');
    case Typed::Nul:
        return QStringLiteral("А") + QChar(u'\0') + QStringLiteral("Б");
    case Typed::LineBreak:
        return QStringLiteral("ИВАНОВ\r\n");
    }
    return {};
}

std::string typedName(Typed typed)
{
    // The names are indexed by the enum's value, so they must stay in the enum's order.
    const char* const names[] = { "Blanks", "NoBreakBlanks", "Invisible", "TenKilobytes", "Nul", "LineBreak" };
    return names[int(typed)];
}

QString refusalFor(const Box& box, Typed typed)
{
    // The three blank kinds meet the box's words for an empty box. A too-long text names the
    // caption and the size, so "Сдал" gives 'Поле "Сдал" не может быть длиннее 30 знаков !'. A
    // control character names only the caption.
    switch (typed) {
    case Typed::Blanks:
    case Typed::NoBreakBlanks:
    case Typed::Invisible:
        return QString::fromUtf8(box.empty);
    case Typed::TenKilobytes:
        return QStringLiteral("Поле \"%1\" не может быть длиннее %2 знаков !")
            .arg(QString::fromUtf8(box.caption))
            .arg(box.size);
    case Typed::Nul:
    case Typed::LineBreak:
        return QStringLiteral("Поле \"%1\" содержит недопустимый знак (перевод строки, табуляцию или другой "
                              "управляющий символ) !\r\nУдалите его и повторите ввод.")
            .arg(QString::fromUtf8(box.caption));
    }
    return {};
}

class TypedText : public ::testing::TestWithParam<std::tuple<Box, Typed>> {
protected:
    // Each test gets a new main database, so preparing steps never see the rows of another case.
    Database db = freshMainDatabase();
};

TEST_P(TypedText, IsRefusedNamingItsBoxAndNothingIsWritten)
{
    const auto& [box, typed] = GetParam();
    const QString number = box.prepare(db);
    const QStringList before = everything(db);
    // The box is checked only after the snapshot is taken, so the comparison covers everything the
    // attempt could write.
    const Outcome refusal = box.attempt(db, number, textOf(typed));
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->text, refusalFor(box, typed));
    EXPECT_EQ(everything(db), before);
}

// Every box meets every kind except the line break, which the technology box keeps by design, as
// TypedTechnology shows. Each test is named box_kind, such as ActHandedOver_Blanks.
INSTANTIATE_TEST_SUITE_P(Boxes, TypedText,
    ::testing::Combine(::testing::ValuesIn(kBoxes),
        ::testing::Values(Typed::Blanks, Typed::NoBreakBlanks, Typed::Invisible, Typed::TenKilobytes, Typed::Nul)),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + "_" + typedName(std::get<1>(info.param));
    });

// A line break pasted into a one-line box is refused like any control character.
INSTANTIATE_TEST_SUITE_P(OneLineBoxes, TypedText,
    ::testing::Combine(::testing::Values(kBoxes[0], kBoxes[4], kBoxes[5]), ::testing::Values(Typed::LineBreak)),
    [](const auto& info) { return std::string(std::get<0>(info.param).name); });

// A field counts an emoji as one character, though the text writes it with two UTF-16 units: a
// text of as many characters as the field keeps, an emoji last, is no text too long.
class FullFieldEndingInAnEmoji : public ::testing::TestWithParam<Box> {
protected:
    Database db = freshMainDatabase();
};

TEST_P(FullFieldEndingInAnEmoji, IsNotRefusedAsTooLong)
{
    const Box& box = GetParam();
    const QString number = box.prepare(db);
    // The text is the field's size in characters but one UTF-16 unit longer, for example 29
    // letters and the emoji in 31 units for a 30-character field. Other refusals are allowed; only
    // the too-long one is not.
    const QString typed = QString(box.size - 1, u'Ж') + QString::fromUcs4(U"\U0001F345");
    const Outcome refusal = box.attempt(db, number, typed);
    if (refusal)
        EXPECT_NE(refusal->text, refusalFor(box, Typed::TenKilobytes));
}

// The boxes whose document is made ready here (an invoice's supplier and "Через" are checked
// as the invoice is posted, which needs the invoice's lines).
INSTANTIATE_TEST_SUITE_P(Boxes, FullFieldEndingInAnEmoji,
    ::testing::Values(kBoxes[0], kBoxes[1], kBoxes[2], kBoxes[3], kBoxes[4], kBoxes[5], kBoxes[6], kBoxes[7],
        kBoxes[8], kBoxes[9], kBoxes[10], kBoxes[12]),
    [](const auto& info) { return std::string(info.param.name); });

// The number boxes that a line dialog refuses empty: blanks in them are no number typed.
struct NumberBoxOfBlanks {
    const char* name;
    const char* empty; // the dialog's words for the box left empty
    Outcome (*check)(const QString& blanks);
};

const NumberBoxOfBlanks kNumberBoxes[] = {
    { "IncomingLinePrice", "Заполните Все поля !",
        [](const QString& blanks) {
            auto line = incomingLine();
            line.price = blanks;
            return invoices::checkIncomingLine(line);
        } },
    { "IncomingLineQuantity", "Заполните Все поля !",
        [](const QString& blanks) {
            auto line = incomingLine();
            line.quantity = blanks;
            return invoices::checkIncomingLine(line);
        } },
    { "IncomingLinePackageMass", "Заполните Все поля !",
        [](const QString& blanks) {
            auto line = incomingLine();
            line.unit = QStringLiteral("бан");
            line.grams = blanks;
            return invoices::checkIncomingLine(line);
        } },
    { "ActLinePrice", "Заполните Все поля !",
        [](const QString& blanks) {
            auto line = actLine();
            line.price = blanks;
            return shift::checkTransferActLine(line);
        } },
    { "ActLineQuantity", "Заполните Все поля !",
        [](const QString& blanks) {
            auto line = actLine();
            line.quantity = blanks;
            return shift::checkTransferActLine(line);
        } },
    { "ActLinePackageMass", "Заполните Все поля !",
        [](const QString& blanks) {
            auto line = actLine();
            line.unit = QStringLiteral("уп");
            line.grams = blanks;
            return shift::checkTransferActLine(line);
        } },
    { "IssuedQuantity", "Введите количество ", [](const QString& blanks) { return invoices::checkIssueQuantity(blanks); } },
};

class NumberBlanks : public ::testing::TestWithParam<NumberBoxOfBlanks> { };

TEST_P(NumberBlanks, AreRefusedAsAnEmptyBox)
{
    const NumberBoxOfBlanks& box = GetParam();
    // Plain blanks, no-break blanks and invisible characters must all read as an empty number box.
    for (const QString& blanks : { textOf(Typed::Blanks), textOf(Typed::NoBreakBlanks), textOf(Typed::Invisible) }) {
        const Outcome refusal = box.check(blanks);
        ASSERT_TRUE(refusal);
        EXPECT_EQ(refusal->text, QString::fromUtf8(box.empty));
    }
}

INSTANTIATE_TEST_SUITE_P(Boxes, NumberBlanks, ::testing::ValuesIn(kNumberBoxes),
    [](const auto& info) { return std::string(info.param.name); });

// A name as it is kept: what shows nothing around it goes, whatever stands inside it stays, and
// a pasted line break stays for the check to refuse.
TEST(TypedName, LosesOnlyWhatShowsNothingAroundIt)
{
    const struct {
        QString typed;
        QString kept;
    } cases[] = {
        { QStringLiteral("  ИВАНОВ И.И.  "), QStringLiteral("ИВАНОВ И.И.") },
        { QStringLiteral("\u00A0\u2009\u3000ИВАНОВ\u202F"), QStringLiteral("ИВАНОВ") },
        { QStringLiteral("\uFEFF\u200BИВАНОВ\u200E\u00AD\u2060"), QStringLiteral("ИВАНОВ") },
        { QString::fromUcs4(U"\U000E0001ИВАНОВ\U000E007F"), QStringLiteral("ИВАНОВ") }, // tags beyond 16 bits
        { QString::fromUcs4(U"\U0001F600 ЛУК"), QString::fromUcs4(U"\U0001F600 ЛУК") },
        { QStringLiteral("ИВАНОВ\u200B И.И."), QStringLiteral("ИВАНОВ\u200B И.И.") },
        { QStringLiteral(" ИВАНОВ\r\n"), QStringLiteral("ИВАНОВ\r\n") },
        { QStringLiteral("\u200B \uFEFF"), QString() },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(invoices::typedName(c.typed), c.kept) << c.typed.toStdString();
        // isBlank must agree with typedName, so a name that keeps nothing is blank.
        EXPECT_EQ(invoices::isBlank(c.typed), c.kept.isEmpty()) << c.typed.toStdString();
    }
}

TEST(TypedTechnology, KeepsItsLineBreaksAndTabs)
{
    Database db = freshMainDatabase();
    const QString number = kitchen::beginTechCard(db, kToday);
    kitchen::TechCardHeader header = cardHeader(number);
    // The technology is the one box that keeps CR LF and tabs, and it must read back exactly as
    // applied.
    header.technology = QStringLiteral("Мясо нарезать.\r\nОбжарить\tс луком.");
    ASSERT_FALSE(kitchen::applyTechCard(db, header));
    EXPECT_EQ(kitchen::readTechCard(db, number)->technology, header.technology);
}

TEST(TypedTextWhole, AFullFieldIsTakenWhole)
{
    Database db = freshMainDatabase();
    const QString number = transferActWithALine(db);
    // Exactly as many letters as the field keeps are stored whole, without being cut.
    const QString thirty(30, u'Ж');
    ASSERT_FALSE(shift::applyTransferAct(db, { number, thirty, QStringLiteral("ПЕТРОВ П.П.") }));
    // The handed-over name is the fifth field of the act's row in the shift table.
    EXPECT_EQ(rows(db, QStringLiteral("smena")).value(0).section(u'|', 4, 4), thirty);
}

TEST(TypedTextWhole, AFullFieldEndingInAnEmojiIsKeptWhole)
{
    Database db = freshMainDatabase();
    const QString number = transferActWithALine(db);
    // 29 letters and an emoji make 30 characters in 31 UTF-16 units; the field must store them
    // whole, emoji included.
    const QString thirty = QString(29, u'Ж') + QString::fromUcs4(U"\U0001F345");
    ASSERT_FALSE(shift::applyTransferAct(db, { number, thirty, QStringLiteral("ПЕТРОВ П.П.") }));
    EXPECT_EQ(rows(db, QStringLiteral("smena")).value(0).section(u'|', 4, 4), thirty);
}

}
