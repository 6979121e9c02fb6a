// While a transfer act is being formed the stock it counts stands still: no invoice and no
// withdrawal sheet is begun or posted until the act is applied or cancelled, whether the act is
// formed in its window or was left unfinished when a run ended abruptly.

#include "kitchen_testing.h"

#include "invoices/incoming_lines.h"
#include "invoices/incoming_posting.h"
#include "invoices/invoice_document.h"
#include "invoices/outgoing_lines.h"
#include "invoices/outgoing_posting.h"
#include "invoices/shift_lock.h"
#include "kitchen/withdrawal_sheet.h"
#include "shift/transfer_act.h"

#include <gtest/gtest.h>

using namespace invoice_testing;
using namespace kitchen_testing;
using invoices::Outcome;
using invoices::Refusal;

namespace {

const Date kToday = Date::fromYmd(2026, 3, 5);
const QString kVegetables = QStringLiteral("ОВОЩИ И ФРУКТЫ");
const QString kSalad = QStringLiteral("КК00001");

void receive(Database& db, const QString& number, const char* name, const char* price, const char* quantity)
{
    const invoices::IncomingLineEntry entry { QString::fromUtf8(name), kVegetables, QStringLiteral("кг"), {},
        QString::fromUtf8(price), QString::fromUtf8(quantity) };
    ASSERT_FALSE(invoices::checkIncomingLine(entry));
    invoices::appendIncomingLine(db, number, invoices::convertIncomingLine(entry));
}

Outcome postIncoming(Database& db, const QString& number)
{
    return invoices::postIncomingInvoice(db,
        { number, QStringLiteral("17"), QStringLiteral("ОВОЩБАЗА"), QStringLiteral("СТОЛОВАЯ"),
            QStringLiteral("ИВАНОВ") },
        kToday);
}

Outcome postIssue(Database& db, const QString& number)
{
    return invoices::postOutgoingInvoice(db, { number, QStringLiteral("КУХНЯ"), QStringLiteral("ПЕТРОВ") });
}

Outcome postSheet(Database& db, const QString& number)
{
    auto planned = kitchen::planWithdrawal(db, { number, QStringLiteral("КУХНЯ"), QStringLiteral("ИВАНОВА А.А.") });
    if (auto* refusal = std::get_if<Refusal>(&planned))
        return *refusal;
    return kitchen::postWithdrawal(db, std::get<kitchen::WithdrawalPlan>(planned));
}

// A document that moves goods: how it is begun, given its one line, and posted.
struct GoodsDocument {
    const char* name;
    Outcome (*begin)(Database& db, QString& number);
    void (*addLine)(Database& db, const QString& number);
    Outcome (*post)(Database& db, const QString& number);
    const char* stockAfter; // the stock once the document has been posted, lots joined with ";"
};

const GoodsDocument kDocuments[] = {
    { "IncomingInvoice",
        [](Database& db, QString& number) {
            return invoices::beginGoodsDocument(db, invoices::incomingInvoice(), kToday, number);
        },
        [](Database& db, const QString& number) { receive(db, number, "КАПУСТА", "20", "8"); }, postIncoming,
        "МОРКОВЬ|кг||40|40|12|ОВОЩИ И ФРУКТЫ;СВЕКЛА|кг||30|30|5|ОВОЩИ И ФРУКТЫ;КАПУСТА|кг||20|20|8|ОВОЩИ И ФРУКТЫ" },
    { "IssueInvoice",
        [](Database& db, QString& number) {
            return invoices::beginGoodsDocument(db, invoices::outgoingInvoice(), kToday, number);
        },
        [](Database& db, const QString& number) {
            ASSERT_FALSE(invoices::storeOutgoingLine(db, number,
                { QStringLiteral("СВЕКЛА"), QStringLiteral("кг"), {}, Money::fromRubles(30) }, QStringLiteral("2")));
        },
        postIssue, "МОРКОВЬ|кг||40|40|12|ОВОЩИ И ФРУКТЫ;СВЕКЛА|кг||30|30|3|ОВОЩИ И ФРУКТЫ" },
    { "WithdrawalSheet",
        [](Database& db, QString& number) -> Outcome {
            auto begun = kitchen::beginWithdrawalSheet(db, kToday);
            if (auto* refusal = std::get_if<Refusal>(&begun))
                return *refusal;
            number = std::get<QString>(begun);
            return std::nullopt;
        },
        [](Database& db, const QString& number) {
            ASSERT_FALSE(kitchen::addSheetDish(db, number,
                { kSalad, QStringLiteral("САЛАТ"), Money::fromRubles(4), Money::fromRubles(9) }, QStringLiteral("10")));
        },
        postSheet, "МОРКОВЬ|кг||40|40|11|ОВОЩИ И ФРУКТЫ;СВЕКЛА|кг||30|30|5|ОВОЩИ И ФРУКТЫ" },
};

void PrintTo(const GoodsDocument& document, std::ostream* out)
{
    *out << document.name;
}

// How the act stands while the goods are to move.
enum class ActState {
    Formed, // begun and filled from the stock in its window
    LeftUnfinished, // begun days before by a run that ended abruptly: its header and a line
};

void PrintTo(ActState state, std::ostream* out)
{
    *out << (state == ActState::Formed ? "Formed" : "LeftUnfinished");
}

class ActLock : public ::testing::Test {
protected:
    Database db = freshMainDatabase();

    void SetUp() override
    {
        // МОРКОВЬ 12 кг and СВЕКЛА 5 кг received with ПН00001; a salad of 100 г of МОРКОВЬ a portion.
        const QString number = beginDocument(db, invoices::incomingInvoice(), kToday);
        receive(db, number, "МОРКОВЬ", "40", "12");
        receive(db, number, "СВЕКЛА", "30", "5");
        ASSERT_FALSE(postIncoming(db, number));
        addCard(db, kSalad, QStringLiteral("САЛАТ"), { { "МОРКОВЬ", "100", "кг" } });
    }

    QString actIn(ActState state)
    {
        if (state == ActState::LeftUnfinished) {
            const QString number = beginDocument(db, shift::transferAct(), kToday.addDays(-3));
            db.execute(QStringLiteral("INSERT INTO %1 (name, ei, ec, kc, kk, kat, summa) VALUES "
                                      "('МОРКОВЬ', 'кг', ?, ?, '12', ?, ?)")
                           .arg(Database::docTable(number)),
                { Money::fromRubles(40), Money::fromRubles(40), kVegetables, Money::fromRubles(480) });
            return number;
        }
        QString number;
        EXPECT_FALSE(shift::beginTransferAct(db, kToday, number));
        EXPECT_FALSE(shift::fillTransferActFromStock(db, number));
        return number;
    }

    QStringList stockNow() { return stock(db); }
};

class GoodsUnderAnActState : public ActLock, public ::testing::WithParamInterface<ActState> { };

class GoodsUnderAnAct : public ActLock,
                        public ::testing::WithParamInterface<std::tuple<GoodsDocument, ActState>> { };

void expectActRefusal(const Outcome& refusal, const QString& act)
{
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->text, invoices::transferActFormingRefusal(act).text);
    EXPECT_EQ(refusal->title, QStringLiteral("НЕВЕРНЫЕ ДЕЙСТВИЯ ПОЛЬЗОВАТЕЛЯ"));
}

// A document begun before the act is refused at its posting, a new one at its beginning; nothing
// moves and nothing is booked. Once the act is cancelled both go through.
TEST_P(GoodsUnderAnAct, AreRefusedUntilTheActIsCancelled)
{
    const auto& [document, state] = GetParam();
    QString number;
    ASSERT_FALSE(document.begin(db, number));
    document.addLine(db, number);
    const QString act = actIn(state);
    const QStringList before = everything(db);

    expectActRefusal(document.post(db, number), act);
    QString another;
    expectActRefusal(document.begin(db, another), act);
    EXPECT_TRUE(another.isEmpty());
    EXPECT_EQ(everything(db), before);

    shift::cancelTransferAct(db, act);
    const Outcome posted = document.post(db, number);
    ASSERT_FALSE(posted) << posted->text.toStdString();
    EXPECT_EQ(stockNow().join(u';'), QString::fromUtf8(document.stockAfter));
    EXPECT_EQ(rows(db, QStringLiteral("tekotchet")).size(), 2);
    EXPECT_FALSE(document.begin(db, another));
    EXPECT_FALSE(another.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(EachDocument, GoodsUnderAnAct,
    ::testing::Combine(::testing::ValuesIn(kDocuments), ::testing::Values(ActState::Formed, ActState::LeftUnfinished)),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name)
            + (std::get<1>(info.param) == ActState::Formed ? "WhileFormed" : "WhileLeftUnfinished");
    });

// The storekeeper's steps: the act is filled, an invoice received and one issued before it is
// applied. Both are refused, and the applied act hands over exactly the stock the journal holds.
TEST_F(ActLock, TheActHandsOverTheStockTheJournalBooks)
{
    QString act;
    ASSERT_FALSE(shift::beginTransferAct(db, kToday, act));
    ASSERT_FALSE(shift::fillTransferActFromStock(db, act));
    for (const GoodsDocument* document : { &kDocuments[0], &kDocuments[1] }) {
        QString number;
        EXPECT_TRUE(document->begin(db, number));
        // A document the window began before would be refused at its posting as well.
        number = beginDocument(db,
            document == &kDocuments[0] ? invoices::incomingInvoice() : invoices::outgoingInvoice(), kToday);
        document->addLine(db, number);
        EXPECT_TRUE(document->post(db, number));
    }
    ASSERT_FALSE(shift::applyTransferAct(
        db, { act, QStringLiteral("ИВАНОВ И.И."), QStringLiteral("ПЕТРОВ П.П."), shift::ActBooking::Issue }));
    EXPECT_EQ(stockNow(),
        (QStringList { QStringLiteral("МОРКОВЬ|кг||40|40|12|ОВОЩИ И ФРУКТЫ"),
            QStringLiteral("СВЕКЛА|кг||30|30|5|ОВОЩИ И ФРУКТЫ") }));
    EXPECT_EQ(rows(db, QStringLiteral("tekotchet")),
        (QStringList { QStringLiteral("1|НАКЛАДНАЯ|05.03.2026|17|630|приход"),
            QStringLiteral("2|АКТ ПЕРЕДАЧИ|05.03.2026|АП00001|630|расход") }));
    EXPECT_TRUE(rows(db, QStringLiteral("rashod")).isEmpty());
}

// The very first act, booked as a receipt, puts no report lock on: once it is applied the goods
// move again.
TEST_F(ActLock, GoodsMoveAgainOnceTheFirstActIsAppliedAsAReceipt)
{
    const QString act = actIn(ActState::Formed);
    QString number;
    EXPECT_TRUE(kDocuments[1].begin(db, number));
    ASSERT_FALSE(shift::applyTransferAct(
        db, { act, QStringLiteral("ИВАНОВ И.И."), QStringLiteral("ПЕТРОВ П.П."), shift::ActBooking::Receipt }));
    ASSERT_FALSE(kDocuments[1].begin(db, number));
    kDocuments[1].addLine(db, number);
    EXPECT_FALSE(kDocuments[1].post(db, number));
}

// The sheet's write-off is worked out before the question about a shortage; an act begun
// meanwhile stops the write-off inside its own transaction.
TEST_F(ActLock, AWriteOffPlannedBeforeTheActIsRefusedAtItsWrite)
{
    QString number;
    ASSERT_FALSE(kDocuments[2].begin(db, number));
    kDocuments[2].addLine(db, number);
    auto planned = kitchen::planWithdrawal(db, { number, QStringLiteral("КУХНЯ"), QStringLiteral("ИВАНОВА А.А.") });
    ASSERT_TRUE(std::holds_alternative<kitchen::WithdrawalPlan>(planned));
    const QString act = actIn(ActState::Formed);
    const QStringList before = everything(db);
    expectActRefusal(kitchen::postWithdrawal(db, std::get<kitchen::WithdrawalPlan>(planned)), act);
    EXPECT_EQ(everything(db), before);
}

// The act is found in the file, not in a window: the oldest act not applied is named, an applied
// one is not.
TEST_F(ActLock, TheActInProgressIsReadFromTheFile)
{
    EXPECT_EQ(invoices::transferActInProgress(db), std::nullopt);
    const QString first = actIn(ActState::Formed);
    ASSERT_FALSE(shift::applyTransferAct(
        db, { first, QStringLiteral("ИВАНОВ И.И."), QStringLiteral("ПЕТРОВ П.П."), shift::ActBooking::Receipt }));
    EXPECT_EQ(invoices::transferActInProgress(db), std::nullopt);
    const QString second = actIn(ActState::LeftUnfinished);
    // A file from before one act at a time was kept may hold a second act begun beside it.
    const QString third = beginDocument(db, shift::transferAct(), kToday);
    EXPECT_EQ(invoices::transferActInProgress(db), std::optional<QString>(second));
    shift::cancelTransferAct(db, second);
    EXPECT_EQ(invoices::transferActInProgress(db), std::optional<QString>(third));
}

// One act at a time: while an act is begun and not applied, formed in its window or left
// unfinished by a run that ended abruptly, no second act begins; the refusal names the act in
// the way. Once that act is cancelled a new one begins.
TEST_P(GoodsUnderAnActState, ASecondActIsRefusedNamingTheFirst)
{
    const QString act = actIn(GetParam());
    const QStringList before = everything(db);
    QString number;
    const Outcome refusal = shift::beginTransferAct(db, kToday, number);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->text, invoices::transferActUnfinishedRefusal(act).text);
    EXPECT_TRUE(refusal->text.contains(act));
    EXPECT_EQ(refusal->title, QStringLiteral("НЕВЕРНЫЕ ДЕЙСТВИЯ ПОЛЬЗОВАТЕЛЯ"));
    EXPECT_EQ(number, act); // for the window to show it
    EXPECT_EQ(everything(db), before);

    shift::cancelTransferAct(db, act);
    number.clear();
    ASSERT_FALSE(shift::beginTransferAct(db, kToday, number));
    EXPECT_EQ(number, QStringLiteral("АП00001"));
}

INSTANTIATE_TEST_SUITE_P(EachAct, GoodsUnderAnActState, ::testing::Values(ActState::Formed, ActState::LeftUnfinished),
    [](const auto& info) { return info.param == ActState::Formed ? "Formed" : "LeftUnfinished"; });

// Files written before one act at a time was kept: an act left unfinished beside another. Its
// count is not the newest, so its apply is refused, naming the other act, and changes nothing;
// it can still be cancelled, and then the other act stands alone.
struct OutdatedCase {
    const char* name;
    bool laterApplied; // the act begun after it has been applied; otherwise it is unfinished too
};

void PrintTo(const OutdatedCase& c, std::ostream* out)
{
    *out << c.name;
}

class OutdatedAct : public ActLock, public ::testing::WithParamInterface<OutdatedCase> { };

TEST_P(OutdatedAct, IsRefusedAtItsApplyAndCanOnlyBeCancelled)
{
    // АП00001 counted МОРКОВЬ 12 and was left unfinished; АП00002 counted МОРКОВЬ 10, СВЕКЛА 6.
    const QString old = actIn(ActState::LeftUnfinished);
    const QString later = beginDocument(db, shift::transferAct(), kToday);
    for (const auto& [name, price, quantity] : { std::tuple { "МОРКОВЬ", 40, "10" }, std::tuple { "СВЕКЛА", 30, "6" } })
        db.execute(QStringLiteral("INSERT INTO %1 (name, ei, ec, kc, kk, kat, summa) VALUES (?, 'кг', ?, ?, ?, ?, ?)")
                       .arg(Database::docTable(later)),
            { QString::fromUtf8(name), Money::fromRubles(price), Money::fromRubles(price), QString::fromUtf8(quantity),
                kVegetables, Money::fromRubles(price * QString::fromUtf8(quantity).toInt()) });
    if (GetParam().laterApplied) {
        // As an apply left it: the new stock, the persons and the total, the journal's entry.
        db.execute(QStringLiteral("DELETE FROM sklad"));
        addBatch(db, QStringLiteral("МОРКОВЬ"), QStringLiteral("кг"), {}, QStringLiteral("40"), QStringLiteral("40"),
            QStringLiteral("10"));
        addBatch(db, QStringLiteral("СВЕКЛА"), QStringLiteral("кг"), {}, QStringLiteral("30"), QStringLiteral("30"),
            QStringLiteral("6"));
        db.execute(QStringLiteral("UPDATE smena SET summa=?, sdal='ИВАНОВ И.И.', prin='ПЕТРОВ П.П.' WHERE vnum=?"),
            { Money::fromRubles(580), later });
        db.execute(QStringLiteral("INSERT INTO tekotchet (name, date, vnum, summa, option) VALUES "
                                  "('АКТ ПЕРЕДАЧИ', ?, ?, ?, 'расход')"),
            { kToday, later, Money::fromRubles(580) });
    }
    const QStringList before = everything(db);

    const Outcome refusal = shift::applyTransferAct(
        db, { old, QStringLiteral("ИВАНОВ И.И."), QStringLiteral("ПЕТРОВ П.П."), shift::ActBooking::Issue });
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->text,
        GetParam().laterApplied ? invoices::transferActOutdatedRefusal(old, later).text
                                : invoices::transferActBesideAnotherRefusal(old, later).text);
    EXPECT_TRUE(refusal->text.contains(later));
    EXPECT_EQ(everything(db), before);

    shift::cancelTransferAct(db, old);
    EXPECT_FALSE(db.tableExists(old));
    EXPECT_EQ(rows(db, QStringLiteral("smena")).size(), 1);
    if (GetParam().laterApplied)
        return;
    // The other act, alone now, is applied.
    const Outcome applied = shift::applyTransferAct(
        db, { later, QStringLiteral("ИВАНОВ И.И."), QStringLiteral("ПЕТРОВ П.П."), shift::ActBooking::Issue });
    ASSERT_FALSE(applied) << applied->text.toStdString();
    EXPECT_EQ(stockNow(),
        (QStringList { QStringLiteral("МОРКОВЬ|кг||40|40|10|ОВОЩИ И ФРУКТЫ"),
            QStringLiteral("СВЕКЛА|кг||30|30|6|ОВОЩИ И ФРУКТЫ") }));
}

INSTANTIATE_TEST_SUITE_P(EachLaterAct, OutdatedAct,
    ::testing::Values(OutdatedCase { "LaterActApplied", true }, OutdatedCase { "LaterActUnfinished", false }),
    [](const auto& info) { return std::string(info.param.name); });

// Only the newest count becomes the stock: the act begun later is applied though an older one
// was left unfinished beside it once that one is cancelled, and an act that is alone applies as
// ever.
TEST_F(ActLock, TheNewestActLeftAloneAppliesAsEver)
{
    const QString act = actIn(ActState::Formed);
    EXPECT_EQ(shift::actAppliedAfter(db, act), std::nullopt);
    EXPECT_EQ(shift::otherActInProgress(db, act), std::nullopt);
    ASSERT_FALSE(shift::applyTransferAct(
        db, { act, QStringLiteral("ИВАНОВ И.И."), QStringLiteral("ПЕТРОВ П.П."), shift::ActBooking::Receipt }));
    EXPECT_EQ(stockNow(),
        (QStringList { QStringLiteral("МОРКОВЬ|кг||40|40|12|ОВОЩИ И ФРУКТЫ"),
            QStringLiteral("СВЕКЛА|кг||30|30|5|ОВОЩИ И ФРУКТЫ") }));
}

}
