/*
 * Keeps withdrawal sheets as a header row in zabor plus a dish table named by the sheet's number,
 * and applies them to the stock. While the header's summa is empty the sheet counts as being
 * formed, and only then do the line operations accept changes. An apply takes two calls:
 * planWithdrawal reads everything and works out each lot's rest, the issues and the shortages
 * without writing, and postWithdrawal writes that plan in one transaction. Filling summa in that
 * write is what marks the sheet as applied. Each writing operation re-checks the sheet inside its
 * own transaction, so a window left open over a sheet that has since been applied gets a refusal.
 */
#include "kitchen/withdrawal_sheet.h"

#include "invoices/shift_lock.h"
#include "invoices/stock.h"
#include "invoices/typed_numbers.h"
#include "invoices/typed_text.h"
#include "kitchen/ingredients.h"
#include "kitchen/portions.h"
#include "store/collation.h"
#include "store/documents.h"
#include "store/recordset.h"

#include <QHash>

namespace kitchen {
namespace {

// Joins the day and the number in list entries; sheetNumberOfEntry takes the part after the last
// occurrence of it.
const QString kEntrySeparator = QStringLiteral(" / ");
// Characters of an issue's quantity (rashod.kol).
constexpr int kIssueQuantitySize = 15;
// At most this many products are named in the shortage question.
constexpr int kShortagesNamed = 15;

// The lots of one product counted one way, oldest first.
struct Lot {
    qint64 id;
    Quantity onHand;
};
using LotKey = QString;

// The same product counted in pieces and by weight gets two keys, for example the collated name
// plus "1" and the collated name plus "0", so its two kinds of lots never mix.
LotKey lotKey(const QString& name, bool pieces)
{
    return Collation::key(name) + (pieces ? QLatin1Char('1') : QLatin1Char('0'));
}

// The lots of the products needed, each product's oldest first, read once.
QHash<LotKey, std::vector<Lot>> readLots(Database& db, const std::vector<IngredientNeed>& needs)
{
    QHash<LotKey, std::vector<Lot>> lots;
    QStringList names;
    for (const IngredientNeed& need : needs) {
        // Only keys of needed products are present, so a stocked lot whose name matches but whose
        // kind of counting does not finds no key and is dropped below.
        lots.insert(lotKey(need.name(), need.pieces()), {});
        names << need.name();
    }
    // The units are compared through their collation keys rather than as raw text.
    const QString pieces = Collation::key(kPieces);
    for (const invoices::StockLot& stocked : invoices::readStockLotsNamed(db, names)) {
        const auto product = lots.find(lotKey(stocked.name, Collation::key(stocked.unit) == pieces));
        if (product != lots.end())
            product->push_back({ stocked.id, stocked.onHand() });
    }
    return lots;
}

}

const DocumentKind& withdrawalSheet()
{
    static const DocumentKind kind { QStringLiteral("zabor"), QStringLiteral("ЗЛ"), withdrawalSheetLinesTable };
    return kind;
}

TableDef withdrawalSheetLinesTable(const QString& number)
{
    // vnum holds the number of the dish's calculation card (addSheetDish writes dish.card into
    // it), kol holds the portions as decimal text, cena and summa hold the accounting price and
    // sum, and cena1 and summa1 hold the sale price and sum.
    return { number,
        { { QStringLiteral("id"), FieldType::Long, 0, true }, { QStringLiteral("vnum"), FieldType::Text, 10 },
            { QStringLiteral("name"), FieldType::Text, kSheetDishNameSize },
            { QStringLiteral("kol"), FieldType::Text, kSheetPortionsSize },
            { QStringLiteral("cena"), FieldType::Currency }, { QStringLiteral("summa"), FieldType::Currency },
            { QStringLiteral("cena1"), FieldType::Currency }, { QStringLiteral("summa1"), FieldType::Currency } } };
}

std::variant<QString, Refusal> beginWithdrawalSheet(Database& db, const Date& today)
{
    QString number;
    // beginGoodsDocument writes the new number through its last argument, and only when it returns
    // no refusal.
    if (auto refusal = invoices::beginGoodsDocument(db, withdrawalSheet(), today, number))
        return *refusal;
    return number;
}

// Also false when the sheet has no header row at all.
bool withdrawalSheetInProgress(Database& db, const QString& number)
{
    // The apply fills the totals: a sheet without them is still being formed.
    return !db.openRecordset(QStringLiteral("SELECT id FROM zabor WHERE vnum=? AND summa IS NULL"), { number }).eof();
}

// The check runs inside the transaction, so an apply cannot land between the check and the cancel.
// When the sheet is not in progress the function returns without committing, and nothing is
// written.
void discardWithdrawalSheet(Database& db, const QString& number)
{
    auto transaction = db.transaction();
    if (!withdrawalSheetInProgress(db, number))
        return;
    cancelDocument(db, withdrawalSheet(), number);
    transaction.commit();
}

QStringList withdrawalSheetList(Database& db)
{
    QStringList entries;
    for (auto rows = db.openRecordset(QStringLiteral("SELECT date, vnum FROM zabor ORDER BY date DESC, id DESC"));
         !rows.eof(); rows.MoveNext())
        entries << rows.date(0).text() + kEntrySeparator + rows.text(1);
    return entries;
}

QString sheetNumberOfEntry(const QString& entry)
{
    return entry.section(kEntrySeparator, -1);
}

std::optional<StoredSheetHeader> readWithdrawalSheetHeader(Database& db, const QString& number)
{
    auto row = db.openRecordset(
        QStringLiteral("SELECT date, poluchat, mol, summa, summap FROM zabor WHERE vnum=?"), { number });
    if (row.eof())
        return std::nullopt;
    // The totals stay empty when summa and summap are null, which is the case for a sheet still
    // being formed.
    StoredSheetHeader header { row.date(0), row.text(1), row.text(2), std::nullopt, std::nullopt };
    if (!row.isNull(3))
        header.costTotal = row.money(3);
    if (!row.isNull(4))
        header.saleTotal = row.money(4);
    return header;
}

Outcome addSheetDish(Database& db, const QString& number, const SheetDish& dish, const QString& portions)
{
    // Every input check and both sums come before the transaction opens, so a refusal touches no
    // table.
    const auto read = readPortions(portions, kSheetPortionsSize);
    if (auto* refusal = std::get_if<Refusal>(&read))
        return *refusal;
    const Quantity count = std::get<Quantity>(read);
    if (auto refusal = invoices::checkTypedText(QStringLiteral("Наименование блюда"), dish.name, kSheetDishNameSize))
        return refusal;
    const auto cost = lineSum(dish.cost, count);
    const auto sale = lineSum(dish.price, count);
    for (const auto* sum : { &cost, &sale })
        if (auto* refusal = std::get_if<Refusal>(sum))
            return *refusal;
    auto transaction = db.transaction();
    // Re-checked inside the transaction because the sheet may have been applied or cancelled since
    // the dialog opened.
    if (!db.tableExists(number) || !withdrawalSheetInProgress(db, number))
        return sheetGoneRefusal();
    // Adding is refused once the count reaches kMaxSheetLines: the 25th line is accepted and the
    // 26th is refused.
    if (lineCount(db, number) >= kMaxSheetLines)
        return sheetFullRefusal();
    db.execute(QStringLiteral("INSERT INTO %1 (vnum, name, kol, cena, summa, cena1, summa1) VALUES (?, ?, ?, ?, ?, ?, ?)")
                   .arg(Database::docTable(number)),
        { dish.card, dish.name, count.toDecimalText(), dish.cost, std::get<Money>(cost), dish.price,
            std::get<Money>(sale) });
    transaction.commit();
    return std::nullopt;
}

Outcome changeSheetDishPortions(Database& db, const QString& number, qint64 lineId, const QString& portions)
{
    const auto read = readPortions(portions, kSheetPortionsSize);
    if (auto* refusal = std::get_if<Refusal>(&read))
        return *refusal;
    const Quantity count = std::get<Quantity>(read);
    auto transaction = db.transaction();
    if (!db.tableExists(number) || !withdrawalSheetInProgress(db, number))
        return sheetGoneRefusal();
    const QString table = Database::docTable(number);
    // The prices stay as stored and only the sums are recomputed. For example, a cena of 12.50
    // with the portions changed to 1.5 gives a summa of 18.75.
    auto line = db.openRecordset(QStringLiteral("SELECT cena, cena1 FROM %1 WHERE id=?").arg(table), { lineId });
    // A line already removed gets the same refusal as a sheet that is gone.
    if (line.eof())
        return sheetGoneRefusal();
    const auto cost = lineSum(line.money(0), count);
    const auto sale = lineSum(line.money(1), count);
    for (const auto* sum : { &cost, &sale })
        if (auto* refusal = std::get_if<Refusal>(sum))
            return *refusal;
    db.execute(QStringLiteral("UPDATE %1 SET kol=?, summa=?, summa1=? WHERE id=?").arg(table),
        { count.toDecimalText(), std::get<Money>(cost), std::get<Money>(sale), lineId });
    transaction.commit();
    return std::nullopt;
}

Outcome deleteSheetDish(Database& db, const QString& number, qint64 lineId)
{
    auto transaction = db.transaction();
    if (!db.tableExists(number) || !withdrawalSheetInProgress(db, number))
        return sheetGoneRefusal();
    deleteDocumentLine(db, number, lineId);
    transaction.commit();
    return std::nullopt;
}

SheetTotals sheetTotals(Database& db, const QString& number)
{
    SheetTotals totals;
    // Each stored sum goes through documentLineAmount before it is added. A total too large for
    // Money is caught by planWithdrawal as MoneyOverflow and becomes a refusal there.
    for (auto lines = db.openRecordset(QStringLiteral("SELECT summa, summa1 FROM ") + Database::docTable(number));
         !lines.eof(); lines.MoveNext()) {
        totals.cost += documentLineAmount(lines.money(0));
        totals.sale += documentLineAmount(lines.money(1));
    }
    return totals;
}

std::variant<WithdrawalPlan, Refusal> planWithdrawal(Database& db, const SheetHeader& typed)
{
    // Works on a copy, so keepTypedNames can adjust the department and the person before they are
    // checked and stored.
    SheetHeader header = typed;
    invoices::keepTypedNames({ &header.department, &header.person });
    if (invoices::isBlank(header.department) || invoices::isBlank(header.person))
        return Refusal { QStringLiteral("Заполните все поля"), QStringLiteral("НЕПОЛНЫЕ ДАННЫЕ") };
    if (auto refusal = invoices::checkTypedText(
            QStringLiteral("Подразделение-получатель"), header.department, kSheetHeaderTextSize))
        return *refusal;
    if (auto refusal
        = invoices::checkTypedText(QStringLiteral("Мат. ответственное лицо"), header.person, kSheetHeaderTextSize))
        return *refusal;
    if (auto refusal = invoices::goodsMovementRefusal(db))
        return *refusal;
    // Refused when either the header date or the dish table is missing.
    const std::optional<Date> day = headerDate(db, withdrawalSheet(), header.number);
    if (!day || !db.tableExists(header.number))
        return Refusal { QStringLiteral("Заборный лист %1 не найден в базе данных !").arg(header.number),
            QStringLiteral("ОТМЕНА ОПЕРАЦИИ") };
    // The stock of an applied sheet has been written off once; it is not written off again.
    if (!withdrawalSheetInProgress(db, header.number))
        return Refusal { QStringLiteral("Заборный лист %1 уже проведен !").arg(header.number),
            QStringLiteral("ОТМЕНА ОПЕРАЦИИ") };

    std::vector<DishPortions> dishes;
    for (auto lines = db.openRecordset(
             QStringLiteral("SELECT name, vnum, kol FROM %1 ORDER BY id").arg(Database::docTable(header.number)));
         !lines.eof(); lines.MoveNext()) {
        // The portions are read back from the stored kol and checked again here; a line with zero
        // or fewer portions refuses the whole apply and names its dish.
        const Quantity portions = lines.quantity(2);
        if (portions <= Quantity())
            return Refusal { QStringLiteral("Количество порций блюда \"%1\" должно быть положительным числом !")
                                 .arg(lines.text(0)),
                QStringLiteral("ОШИБКА ВВОДА ДАННЫХ") };
        dishes.push_back({ lines.text(0), lines.text(1), portions });
    }
    if (dishes.empty())
        return Refusal { QStringLiteral("Не стоит проводить пустой заборный лист"), QStringLiteral("ОТМЕНА ОПЕРАЦИИ") };
    // Turns the dishes into product needs through their cards; a card that is gone comes back as a
    // refusal.
    auto exploded = explodeDishes(db, dishes);
    if (auto* refusal = std::get_if<Refusal>(&exploded))
        return *refusal;
    const auto& needs = std::get<std::vector<IngredientNeed>>(exploded);

    WithdrawalPlan plan { header, *day, {}, {}, {}, {} };
    try {
        plan.totals = sheetTotals(db, header.number);
    } catch (const MoneyOverflow&) {
        return invoices::tooLargeRefusal(
            QStringLiteral("Сумма заборного листа слишком велика: она не умещается в денежном поле !"));
    }
    QHash<LotKey, std::vector<Lot>> lots = readLots(db, needs);
    for (const IngredientNeed& need : needs) {
        // Each need is rounded once, and the rounded total is both the amount issued and the
        // amount taken off the lots.
        const Quantity total = need.roundedTo5();
        if (total.toDecimalText().size() > kIssueQuantitySize)
            return Refusal { QStringLiteral("Количество продукта \"%1\" (%2) не умещается в %3 знаков !")
                                 .arg(need.name(), total.toDecimalText())
                                 .arg(kIssueQuantitySize),
                QStringLiteral("НЕДОПУСТИМАЯ ОПЕРАЦИЯ") };
        plan.issues.push_back({ need.name(), total });
        // Oldest lot first; a lot is emptied before the next one is touched.
        Quantity remaining = total;
        // A product with no lots yields an empty list. For example, a need of 3 over lots holding
        // 2 and 5 gives rests of 0 and 4, and the walk stops before any later lot.
        for (const Lot& lot : lots.value(lotKey(need.name(), need.pieces()))) {
            if (remaining <= Quantity())
                break;
            // An empty lot is passed over and gets no entry in the plan.
            if (lot.onHand <= Quantity())
                continue;
            const Quantity taken = std::min(lot.onHand, remaining);
            const Quantity rest = lot.onHand - taken;
            if (rest.toDecimalText().size() > invoices::kStockQuantitySize)
                return invoices::stockQuantityTooLong(need.name(), rest);
            // The plan keeps the rest of each lot touched, not the amount taken; a rest of zero is
            // deleted later by postWithdrawal.
            plan.lots.push_back({ lot.id, rest });
            remaining -= taken;
        }
        // A shortage records the full need and what the lots held. For example, a need of 3
        // against 1 on hand gives (3, 1), while the issue still carries 3.
        if (remaining > Quantity())
            plan.shortages.push_back({ need.name(), total, total - remaining });
    }
    return plan;
}

Outcome postWithdrawal(Database& db, const WithdrawalPlan& plan)
{
    const QString& number = plan.header.number;
    auto transaction = db.transaction();
    // An act begun since the plan was made counts the stock as it stands: nothing is written off
    // under it.
    if (auto refusal = invoices::goodsMovementRefusal(db))
        return refusal;
    for (const WithdrawalPlan::LotAfter& lot : plan.lots)
        invoices::setOnHand(db, lot.id, lot.onHand);
    // Lots standing at nothing, whatever left them so, go with the write-off.
    db.execute(QStringLiteral("DELETE FROM sklad WHERE kk='0'"));
    // Both num and vnum receive the sheet number.
    for (const WithdrawalPlan::Issue& issue : plan.issues)
        db.execute(QStringLiteral("INSERT INTO rashod (date, doc, num, name, kol, vnum) VALUES (?, ?, ?, ?, ?, ?)"),
            { plan.day, kWithdrawalDocument, number, issue.name, issue.quantity.toDecimalText(), number });
    invoices::bookInJournal(
        db, kWithdrawalDocument, { plan.day, number, plan.totals.cost, invoices::JournalOption::Issue });
    // Filling summa ends the sheet's being formed, so later line operations and a second apply are
    // refused.
    db.execute(QStringLiteral("UPDATE zabor SET poluchat=?, mol=?, summa=?, summap=? WHERE vnum=?"),
        { plan.header.department, plan.header.person, plan.totals.cost, plan.totals.sale, number });
    closeLineNumbering(db, number);
    transaction.commit();
    return std::nullopt;
}

QString shortageQuestion(const std::vector<Shortage>& shortages)
{
    QString text = QStringLiteral("На складе не хватает продуктов (нужно / есть):");
    // At most kShortagesNamed products are listed, and the rest are counted: with 18 shortages
    // there are 15 lines followed by "и ещё 3".
    const int named = std::min<int>(int(shortages.size()), kShortagesNamed);
    for (int i = 0; i < named; ++i)
        text += QStringLiteral("\r\n%1: %2 / %3")
                    .arg(shortages[i].name, shortages[i].needed.displayText(), shortages[i].onHand.displayText());
    if (int(shortages.size()) > named)
        text += QStringLiteral("\r\nи ещё %1").arg(int(shortages.size()) - named);
    return text + QStringLiteral("\r\nСписать то, что есть ?");
}

Refusal sheetGoneRefusal()
{
    return { QStringLiteral("Заборный лист, для которого открыто это окно, уже проведен или отменен !"),
        QStringLiteral("ОТМЕНА ОПЕРАЦИИ") };
}

Refusal sheetFullRefusal()
{
    return { QStringLiteral("Заборный лист вмещает не более 25 записей. "), QStringLiteral("ОТМЕНА ОПЕРАЦИИ") };
}

}
