/*
 * Keeps the transfer act in the database: it begins an act, edits its lines (typed, re-counted,
 * deleted or filled from the stock) and applies it, replacing the stock table sklad with lots
 * merged from the lines and completing the act's smena header. Every change opens a transaction
 * and first asks transferActInProgress, so a window whose act was applied or cancelled meanwhile
 * gets actGoneRefusal. Sums go through lineSum, and totalWith checks that the act's total still
 * fits before anything is written. The apply reads the lines, checks each with checkActLine and
 * merges it through NewStock and mergeLine, then rewrites the stock and books the act.
 */
#include "shift/transfer_act.h"

#include "invoices/invoice_document.h"
#include "invoices/shift_lock.h"
#include "invoices/stock.h"
#include "invoices/typed_numbers.h"
#include "invoices/typed_text.h"
#include "invoices/units.h"
#include "shift/shift_report.h"
#include "store/decimal.h"
#include "store/recordset.h"

#include <QHash>
#include <utility>
#include <vector>

using invoices::Outcome;
using invoices::Refusal;
using invoices::RefusalIcon;

namespace shift {
namespace {

const QString kKilograms = QStringLiteral("кг");
const QString kPieces = QStringLiteral("шт");

// The units the line dialog offers; any other unit is refused both when typing a line and when
// applying an act.
bool isDialogUnit(const QString& unit)
{
    // Each literal is converted from UTF-8 before comparing, since the units are Cyrillic text.
    for (const char* known : { "шт", "бан", "бут", "уп", "кг" })
        if (unit == QString::fromUtf8(known))
            return true;
    return false;
}

Refusal inputError(const QString& text)
{
    return { text, QStringLiteral("ОШИБКА ВВОДА ДАННЫХ"), RefusalIcon::Stop };
}

// The shared too-long refusal with its icon set to Stop, like the act's other refusals.
Refusal fieldTooLong(const QString& caption, int maxLength)
{
    Refusal refusal = invoices::tooLongRefusal(caption, maxLength);
    refusal.icon = RefusalIcon::Stop;
    return refusal;
}

Refusal gramsTooLong()
{
    return fieldTooLong(QStringLiteral("Масса ед. измер.(гр.)"), kActGramsSize);
}

// A counted quantity as the act's line holds it: a number, zero or more.
std::optional<Quantity> countedQuantity(const QString& text)
{
    // A text that does not parse, or parses below zero, gives none; zero passes, so a product
    // counted as nothing can stay on the act.
    const auto quantity = Quantity::parseUser(text);
    if (!quantity || *quantity < Quantity())
        return std::nullopt;
    return quantity;
}

// Built once on first call; the check and the add both parse the price through it, so they read it
// the same way.
const invoices::NumberBox& priceBox()
{
    static const invoices::NumberBox box { QStringLiteral("Цена"),
        QStringLiteral("Цена должна быть положительным числом !"), RefusalIcon::Stop };
    return box;
}

const invoices::NumberBox& quantityBox()
{
    static const invoices::NumberBox box { QStringLiteral("Количество"),
        QStringLiteral("Количество должно быть числом не меньше нуля !"), RefusalIcon::Stop };
    return box;
}

// The refusals of a sum that a Currency field cannot hold: the line's own (price × quantity) and
// the act's total with it. Both name the quantity, the box the user changes to mend them.
Refusal lineSumTooLarge()
{
    return invoices::tooLargeRefusal(
        QStringLiteral("Поле \"Количество\": сумма строки (цена × количество) слишком велика !"), RefusalIcon::Stop);
}

Refusal actTotalTooLarge()
{
    return invoices::tooLargeRefusal(
        QStringLiteral("Поле \"Количество\": с этой строкой сумма акта не умещается в денежном поле !"),
        RefusalIcon::Stop);
}

// The act's total once the line `replaced` (0: none) holds `sum`; none when it does not fit.
std::optional<Money> totalWith(Database& db, const QString& number, Money sum, qint64 replaced = 0)
{
    // Money's += throws MoneyOverflow when the sum no longer fits, which is turned into none here.
    try {
        Money total = sum;
        for (auto lines = db.openRecordset(QStringLiteral("SELECT id, summa FROM %1").arg(Database::docTable(number)));
             !lines.eof(); lines.MoveNext())
            if (lines.longValue(0) != replaced)
                total += lines.money(1);
        return total;
    } catch (const MoneyOverflow&) {
        return std::nullopt;
    }
}

Value nullWhenEmpty(const QString& text)
{
    // Empty texts are stored as NULL, so em and kat stay NULL for lines without a package mass or
    // a group.
    return text.isEmpty() ? Value() : Value(text);
}

void insertLine(Database& db, const QString& table, const QString& name, const QString& unit, const QString& grams,
    Money unitPrice, Money price, const QString& quantity, const QString& group, Money sum)
{
    // id is left out, so the database numbers the line; the values follow the column list.
    db.execute(QStringLiteral("INSERT INTO %1 (name, ei, em, ec, kc, kk, kat, summa) VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
                   .arg(table),
        { name, unit, nullWhenEmpty(grams), unitPrice, price, quantity, nullWhenEmpty(group), sum });
}

// ---- the apply ------------------------------------------------------------------------------

struct ActLine {
    // One stored line as the apply reads it; summa is not read, since the apply takes the total
    // through totalWith.
    QString name;
    QString unit;
    QString grams;
    Money unitPrice; // ec
    Money price; // kc
    QString quantity; // kk
    QString group;
};

std::vector<ActLine> readActLines(Database& db, const QString& number)
{
    std::vector<ActLine> lines;
    // Read in id order, the order the lines were added, which decides which lot a merged line
    // finds first and whose group and unit price a converted lot takes.
    for (auto rows = db.openRecordset(QStringLiteral("SELECT * FROM %1 ORDER BY id").arg(Database::docTable(number)));
         !rows.eof(); rows.MoveNext())
        lines.push_back({ rows.text(QStringLiteral("name")), rows.text(QStringLiteral("ei")),
            rows.text(QStringLiteral("em")), rows.money(QStringLiteral("ec")), rows.money(QStringLiteral("kc")),
            rows.text(QStringLiteral("kk")), rows.text(QStringLiteral("kat")) });
    return lines;
}

Refusal badActLine(const ActLine& line, const QString& why)
{
    // The refusal names the line by its stored name and carries no icon of its own.
    return { QStringLiteral("Строка \"%1\" акта: %2").arg(line.name, why), QStringLiteral("ОШИБКА ВВОДА ДАННЫХ") };
}

// A lot of the new stock, made from the lines that merge into it.
struct NewLot {
    QString name;
    QString unit;
    QString grams; // packages only
    Money unitPrice;
    // For packages, derived from the package price and mass; for pieces and kilograms, the line's
    // kc. It is written to sklad.kc.
    Money perKilogram;
    // For packages, the kilograms of all merged packages; otherwise the counted quantity in the
    // lot's unit.
    Quantity onHand;
    QString group;
};

bool sameProduct(const NewLot& lot, const QString& name, Money perKilogram)
{
    // The exact price and a case-blind name: the bucket from ofProduct can hold lots of other
    // names, so each candidate is compared again.
    return lot.perKilogram == perKilogram && lot.name.compare(name, Qt::CaseInsensitive) == 0;
}

// The lots built so far, each product's (name and price per kilogram) in the order they were made,
// so that a line meets only the lots of its own product however long the act is.
class NewStock {
public:
    // Lots are only appended, so the indexes kept in m_products stay valid.
    std::vector<NewLot> lots;

    // The lots of the product of `name` at `perKilogram`, first made first.
    std::vector<std::size_t>& ofProduct(const QString& name, Money perKilogram)
    {
        // The hash's operator[] makes an empty bucket on the first lookup, so the caller can push
        // its new lot's index into it.
        return m_products[{ foldedName(name), perKilogram.raw() }];
    }

private:
    // Equal for two names that compare equal without regard to case: each letter folded as the
    // comparison folds it; a surrogate (letters beyond the common ones) stands as one mark, the
    // comparison of the lots' names deciding between them.
    static QString foldedName(const QString& name)
    {
        // Uninitialized is enough because the loop sets every position.
        QString folded(name.size(), Qt::Uninitialized);
        for (qsizetype i = 0; i < name.size(); ++i) {
            const char16_t unit = name[i].unicode();
            // Surrogate halves become one replacement mark, so folding never acts on half a pair.
            // Names that differ only there share a bucket.
            folded[i] = QChar::isSurrogate(unit) ? QChar(QChar::ReplacementCharacter)
                                                 : QChar(char16_t(QChar::toCaseFolded(char32_t(unit))));
        }
        return folded;
    }

    // Key: folded name and raw price per kilogram. Value: indexes into lots, in the order the lots
    // were made.
    QHash<std::pair<QString, qint64>, std::vector<std::size_t>> m_products;
};

// Merges one checked line into the lots built so far.
void mergeLine(NewStock& stock, const ActLine& line)
{
    std::vector<NewLot>& lots = stock.lots;
    const bool packaged = invoices::isPackagedUnit(line.unit);
    // Precondition: the line passed checkActLine, which ensures the quantity parses and, for
    // packages, that the mass is whole grams, so these dereferences hold values.
    const Quantity counted = *countedQuantity(line.quantity);
    if (packaged) {
        const qint64 grams = *invoices::wholeGrams(line.grams);
        const Money perKilogram = invoices::pricePerKilogram(line.unitPrice, grams);
        const QString gramsText = QString::number(grams);
        // The lot of a packaged product holds kilograms, so counted packages are turned into their
        // mass before merging.
        const Quantity kilograms = invoices::kilogramsOf(grams, counted);
        // Packages join the lot of their unit and mass; a lot counted so far in kilograms
        // becomes a lot of these packages.
        std::vector<std::size_t>& product = stock.ofProduct(line.name, perKilogram);
        NewLot* inKilograms = nullptr;
        for (const std::size_t index : product) {
            NewLot& lot = lots[index];
            if (!sameProduct(lot, line.name, perKilogram))
                continue;
            // grams is compared as QString::number of the parsed mass, so two spellings of one
            // mass match.
            if (lot.unit == line.unit && lot.grams == gramsText) {
                lot.onHand += kilograms;
                return;
            }
            // Only the first kilogram lot of the product is taken over; later kilogram lots stay
            // as they are.
            if (!inKilograms && lot.unit == kKilograms)
                inKilograms = &lot;
        }
        // The kilogram lot keeps its kilograms, adds the packages' kilograms and takes the
        // package's unit, mass, unit price and group.
        if (inKilograms) {
            inKilograms->unit = line.unit;
            inKilograms->grams = gramsText;
            inKilograms->unitPrice = line.unitPrice;
            inKilograms->group = line.group;
            inKilograms->onHand += kilograms;
            return;
        }
        // The index is pushed before the lot, so it equals the new lot's position.
        product.push_back(lots.size());
        lots.push_back({ line.name, line.unit, gramsText, line.unitPrice, perKilogram, kilograms, line.group });
        return;
    }
    // Pieces join pieces; kilograms join the lot of their name and price kept in kilograms or packages.
    const bool pieces = line.unit == kPieces;
    std::vector<std::size_t>& product = stock.ofProduct(line.name, line.price);
    for (const std::size_t index : product) {
        NewLot& lot = lots[index];
        if (!sameProduct(lot, line.name, line.price))
            continue;
        // Pieces join only a pieces lot. Kilograms join any non-pieces lot of the product, in
        // kilograms or packages, adding to its onHand as kilograms.
        if (pieces ? lot.unit == kPieces : lot.unit != kPieces) {
            lot.onHand += counted;
            return;
        }
    }
    product.push_back(lots.size());
    // A new lot has no mass, and its kc serves as the price per kilogram.
    lots.push_back({ line.name, line.unit, QString(), line.unitPrice, line.price, counted, line.group });
}

Outcome checkActLine(const ActLine& line)
{
    // Each stored line is checked again at apply time; only whether checkTypedText refuses is used
    // here, and the refusal names the line instead of a box.
    if (invoices::isBlank(line.name) || invoices::checkTypedText(QString(), line.name, kActNameSize))
        return badActLine(line,
            QStringLiteral("наименование пусто, длиннее %1 знаков или содержит управляющие символы !").arg(kActNameSize));
    if (!isDialogUnit(line.unit))
        return badActLine(line, QStringLiteral("неизвестная единица измерения \"%1\" !").arg(line.unit));
    if (invoices::checkTypedText(QString(), line.group, kActGroupSize))
        return badActLine(line,
            QStringLiteral("группа длиннее %1 знаков или содержит управляющие символы !").arg(kActGroupSize));
    const bool packaged = invoices::isPackagedUnit(line.unit);
    if (packaged && !invoices::wholeGrams(line.grams))
        return badActLine(line, QStringLiteral("масса единицы должна быть целым числом граммов, не меньше 1 !"));
    // Packages need a positive package price, since it is divided by the mass. Other units need a
    // positive kc.
    if ((packaged ? line.unitPrice : line.price) <= Money())
        return badActLine(line, QStringLiteral("цена должна быть положительным числом !"));
    const auto counted = countedQuantity(line.quantity);
    if (!counted)
        return badActLine(line, QStringLiteral("количество \"%1\" должно быть числом не меньше нуля !").arg(line.quantity));
    // The sum is discarded; only whether it overflows matters.
    try {
        (void)lineSum(line.price, *counted);
    } catch (const MoneyOverflow&) {
        return badActLine(line, QStringLiteral("сумма строки (цена × количество) не умещается в денежном поле !"));
    }
    return std::nullopt;
}

// The line with its product and group named as they are kept.
TransferActLineEntry keptNames(TransferActLineEntry entry)
{
    // keepTypedNames runs over the name and group, so the checks and the stored line see the same
    // text.
    invoices::keepTypedNames({ &entry.name, &entry.group });
    return entry;
}

Refusal incompletePersons()
{
    return { QStringLiteral("Заполните все поля"), QStringLiteral("НЕПОЛНЫЕ ДАННЫЕ") };
}

}

TableDef transferActLineTable(const QString& number)
{
    // ei's 4 characters hold each of the dialog's units.
    return { number,
        { { QStringLiteral("id"), FieldType::Long, 0, true }, { QStringLiteral("name"), FieldType::Text, kActNameSize },
            { QStringLiteral("ei"), FieldType::Text, 4 }, { QStringLiteral("em"), FieldType::Text, kActGramsSize },
            { QStringLiteral("ec"), FieldType::Currency }, { QStringLiteral("kc"), FieldType::Currency },
            { QStringLiteral("kk"), FieldType::Text, kActQuantitySize },
            { QStringLiteral("kat"), FieldType::Text, kActGroupSize }, { QStringLiteral("summa"), FieldType::Currency } } };
}

const DocumentKind& transferAct()
{
    static const DocumentKind kind { QStringLiteral("smena"), QStringLiteral("АП"), transferActLineTable,
        documentLineAmount };
    return kind;
}

Money lineSum(const Money& price, const Quantity& quantity)
{
    // Rounded to 2 places half to even: 0.25 × 0.5 = 0.125 gives 0.12, not 0.13.
    return price.times(quantity, 2, Rounding::HalfToEven);
}

Outcome beginTransferAct(Database& db, const Date& today, QString& number)
{
    auto transaction = db.transaction();
    // Both refusals return before commit, so nothing is written.
    if (invoices::transferActAwaitsReport(db))
        return invoices::transferActRefusal();
    // An act left unfinished counts too: begun beside it, the two counts could be applied in
    // either order and the older one put back over the newer.
    if (const auto unfinished = invoices::transferActInProgress(db)) {
        // `number` is set to the unfinished act so the window can offer it.
        number = *unfinished;
        return invoices::transferActUnfinishedRefusal(*unfinished);
    }
    number = beginDocument(db, transferAct(), today);
    transaction.commit();
    return std::nullopt;
}

bool transferActInProgress(Database& db, const QString& number)
{
    // An act is in progress while its header has none of prin, sdal and summa; the apply fills all
    // three.
    return !db.openRecordset(
                  QStringLiteral("SELECT id FROM smena WHERE vnum=? AND prin IS NULL AND sdal IS NULL AND summa IS NULL"),
                  { number })
                .eof();
}

std::optional<QString> actAppliedAfter(Database& db, const QString& number)
{
    // Compares smena row ids: an applied header with a larger id than the act's first row. An
    // unknown number makes the subquery NULL and yields no row.
    auto later = db.openRecordset(
        QStringLiteral("SELECT vnum FROM smena WHERE id > (SELECT MIN(id) FROM smena WHERE vnum=?) AND "
                       "(prin IS NOT NULL OR sdal IS NOT NULL OR summa IS NOT NULL) ORDER BY id LIMIT 1"),
        { number });
    if (later.eof())
        return std::nullopt;
    return later.text(0);
}

std::optional<QString> otherActInProgress(Database& db, const QString& number)
{
    // The oldest other header with none of the three columns filled.
    auto other = db.openRecordset(QStringLiteral("SELECT vnum FROM smena WHERE vnum<>? AND prin IS NULL AND sdal IS "
                                                 "NULL AND summa IS NULL ORDER BY id LIMIT 1"),
        { number });
    if (other.eof())
        return std::nullopt;
    return other.text(0);
}

void cancelTransferAct(Database& db, const QString& number)
{
    auto transaction = db.transaction();
    // Checked in the same transaction as the drop, so an act applied meanwhile is never dropped.
    if (!transferActInProgress(db, number))
        return;
    cancelDocument(db, transferAct(), number);
    transaction.commit();
}

Outcome checkTransferActLine(const TransferActLineEntry& typed)
{
    const TransferActLineEntry entry = keptNames(typed);
    const bool packaged = invoices::isPackagedUnit(entry.unit);
    using invoices::isBlank;
    // The package mass is demanded only for packaged units; the other boxes always are.
    if (isBlank(entry.name) || entry.unit.isEmpty() || isBlank(entry.group) || (packaged && isBlank(entry.grams))
        || isBlank(entry.price) || isBlank(entry.quantity))
        return Refusal { QStringLiteral("Заполните Все поля !"), QStringLiteral("НЕДОСТАТОЧНО ДАННЫХ"),
            RefusalIcon::Stop };
    // An unknown unit gets the same refusal as a blank box.
    if (!isDialogUnit(entry.unit))
        return Refusal { QStringLiteral("Заполните Все поля !"), QStringLiteral("НЕДОСТАТОЧНО ДАННЫХ"),
            RefusalIcon::Stop };
    // Kilograms and pieces have no package mass: whatever the disabled box holds is not read.
    if (packaged) {
        // For "бут", a mass read as a decimal below 1, with the comma read as a point, means it
        // was typed in another measure: "0,5" reads as 0.5 and is refused.
        if (entry.unit == QStringLiteral("бут") && DecimalText::read(QString(entry.grams).replace(u',', u'.')) < 1)
            return inputError(QStringLiteral("Масса нетто заполняется в граммах !"));
        // Any decimal separator is refused before wholeGrams reads the mass.
        if (entry.grams.contains(u'.') || entry.grams.contains(u','))
            return inputError(QStringLiteral("Масса нетто заполняется в граммах\r\n и должна быть целым числом !"));
        // The apply divides the package price by the mass: every package weighs at least a gram.
        if (!invoices::wholeGrams(entry.grams))
            return invoices::gramsLongerThanBox(entry.grams, kActGramsSize)
                ? gramsTooLong()
                : inputError(QStringLiteral("Масса нетто заполняется в граммах !"));
    }
    const auto typedPrice = invoices::typedPositiveMoney(entry.price, priceBox());
    if (auto* refusal = std::get_if<Refusal>(&typedPrice))
        return *refusal;
    const auto typedQuantity = invoices::typedCountedQuantity(entry.quantity, quantityBox());
    if (auto* refusal = std::get_if<Refusal>(&typedQuantity))
        return *refusal;
    const Quantity* quantity = std::get_if<Quantity>(&typedQuantity);
    // The text boxes checked in order, the first refusal winning; its icon is set to Stop.
    const struct {
        QString caption;
        const QString* text;
        int size;
    } texts[] = { { QStringLiteral("Наименование"), &entry.name, kActNameSize },
        { QStringLiteral("Группа"), &entry.group, kActGroupSize } };
    for (const auto& box : texts)
        if (auto refusal = invoices::checkTypedText(box.caption, *box.text, box.size)) {
            refusal->icon = RefusalIcon::Stop;
            return refusal;
        }
    // The parsed mass is stored as QString::number, so its digits, not the typed text, must fit
    // em.
    if (packaged && QString::number(*invoices::wholeGrams(entry.grams)).size() > kActGramsSize)
        return gramsTooLong();
    // kk stores the normalized quantity text, which must fit kActQuantitySize characters.
    if (quantity->toDecimalText().size() > kActQuantitySize)
        return fieldTooLong(QStringLiteral("Количество"), kActQuantitySize);
    try {
        (void)lineSum(std::get<Money>(typedPrice), *quantity);
    } catch (const MoneyOverflow&) {
        return lineSumTooLarge();
    }
    return std::nullopt;
}

Refusal actGoneRefusal()
{
    return { QStringLiteral("Акт, для которого открыто это окно, уже проведен или отменен !"),
        QStringLiteral("ОТМЕНА ОПЕРАЦИИ") };
}

Outcome addTransferActLine(Database& db, const QString& number, const TransferActLineEntry& typed)
{
    const TransferActLineEntry entry = keptNames(typed);
    // Checked before the transaction; the act itself is checked inside it.
    if (auto refusal = checkTransferActLine(entry))
        return refusal;
    auto transaction = db.transaction();
    if (!transferActInProgress(db, number))
        return actGoneRefusal();
    // std::get is safe: the same entry just passed checkTransferActLine, so both parse.
    const Money price = std::get<Money>(invoices::typedPositiveMoney(entry.price, priceBox()));
    const Quantity quantity = std::get<Quantity>(invoices::typedCountedQuantity(entry.quantity, quantityBox()));
    const Money sum = lineSum(price, quantity);
    if (!totalWith(db, number, sum))
        return actTotalTooLarge();
    const bool packaged = invoices::isPackagedUnit(entry.unit);
    // A typed line has one price, written both as ec and kc. The mass is stored as the parsed
    // number, and only for packages.
    insertLine(db, Database::docTable(number), entry.name, entry.unit,
        packaged ? QString::number(*invoices::wholeGrams(entry.grams)) : QString(), price, price,
        quantity.toDecimalText(), entry.group, sum);
    transaction.commit();
    return std::nullopt;
}

Outcome changeTransferActQuantity(Database& db, const QString& number, qint64 lineId, const QString& typed)
{
    // The quantity is checked before the transaction, so a bad value never touches the database.
    const auto typedQuantity = invoices::typedCountedQuantity(typed, quantityBox());
    if (auto* refusal = std::get_if<Refusal>(&typedQuantity))
        return *refusal;
    const Quantity* quantity = std::get_if<Quantity>(&typedQuantity);
    if (quantity->toDecimalText().size() > kActQuantitySize)
        return fieldTooLong(QStringLiteral("Количество"), kActQuantitySize);
    auto transaction = db.transaction();
    if (!transferActInProgress(db, number))
        return actGoneRefusal();
    const QString table = Database::docTable(number);
    // The new sum uses the line's stored kc. A line deleted meanwhile gets the same refusal as a
    // gone act.
    auto line = db.openRecordset(QStringLiteral("SELECT kc FROM %1 WHERE id=?").arg(table), { lineId });
    if (line.eof())
        return actGoneRefusal();
    Money sum;
    try {
        sum = lineSum(line.money(QStringLiteral("kc")), *quantity);
    } catch (const MoneyOverflow&) {
        return lineSumTooLarge();
    }
    // The line's id is passed so its old sum is left out of the total.
    if (!totalWith(db, number, sum, lineId))
        return actTotalTooLarge();
    db.execute(QStringLiteral("UPDATE %1 SET kk=?, summa=? WHERE id=?").arg(table),
        { quantity->toDecimalText(), sum, lineId });
    transaction.commit();
    return std::nullopt;
}

Outcome deleteTransferActLine(Database& db, const QString& number, qint64 lineId)
{
    auto transaction = db.transaction();
    if (!transferActInProgress(db, number))
        return actGoneRefusal();
    deleteDocumentLine(db, number, lineId);
    transaction.commit();
    return std::nullopt;
}

Money transferActTotal(Database& db, const QString& number)
{
    // A missing total shows as zero.
    return invoices::linesTotal(db, transferAct(), number).value_or(Money());
}

Outcome fillTransferActFromStock(Database& db, const QString& number)
{
    struct FilledLine {
        QString name;
        QString unit;
        QString grams;
        Money unitPrice;
        Money price;
        QString quantity;
        QString group;
        Money sum;
    };
    // Every line is built in memory and every check runs before the first insert, so a refusal
    // writes nothing.
    auto transaction = db.transaction();
    if (!transferActInProgress(db, number))
        return actGoneRefusal();
    std::vector<FilledLine> lines;
    // Declared outside the try so the overflow refusal can name the product being read.
    QString name;
    try {
        for (auto lots = db.openRecordset(QStringLiteral("SELECT * FROM sklad ORDER BY name, id")); !lots.eof();
             lots.MoveNext()) {
            name = lots.text(QStringLiteral("name"));
            const QString unit = lots.text(QStringLiteral("ei"));
            const QString group = lots.text(QStringLiteral("kat"));
            const Money unitPrice = lots.money(QStringLiteral("ec"));
            const Money price = lots.money(QStringLiteral("kc"));
            const QString onHandText = lots.text(QStringLiteral("kk"));
            const Quantity onHand = Quantity::fromDecimalText(onHandText);
            const auto grams = invoices::wholeGrams(lots.text(QStringLiteral("em")));
            if (!invoices::isPackagedUnit(unit)) {
                // A lot that is not packaged is copied as it stands, its quantity text unchanged.
                lines.push_back({ name, unit, {}, unitPrice, price, onHandText, group, lineSum(price, onHand) });
                continue;
            }
            if (!grams) {
                // Packages without a mass cannot be counted in packages: their kilograms are handed over as such.
                lines.push_back(
                    { name, kKilograms, {}, price, price, onHand.toDecimalText(), group, lineSum(price, onHand) });
                continue;
            }
            // Whole packages, a ten-thousandth of a package short counting as whole; then the rest in kilograms.
            const std::int64_t perPackage = *grams * 1000; // millionths of a kilogram in one package
            // whole = floor(onHand / package + 1/10000). With 500 g packages (500000) and 1.49995
            // kg (1499950): (14999500000 + 500000) / 5000000000 = 3 packages. __int128 keeps raw ×
            // 10000 from overflowing. A stock of zero or less gives none.
            const std::int64_t whole = onHand <= Quantity()
                ? 0
                : std::int64_t((__int128(onHand.raw()) * 10000 + perPackage) / (__int128(perPackage) * 10000));
            const Quantity count = Quantity::fromInt(whole);
            const Quantity rest = onHand - invoices::kilogramsOf(*grams, count);
            // The rest is rounded half to even to whole tens of raw units. A rest below zero, left
            // when a package just short was counted as whole, is not positive and gives no
            // kilogram line.
            const Quantity rest5 = Quantity::fromRaw(*Decimal::mulDivHalfEven(rest.raw(), 1, 10) * 10);
            // The package line is written even when the count is zero.
            lines.push_back({ name, unit, QString::number(*grams), unitPrice, unitPrice, count.toDecimalText(), group,
                lineSum(unitPrice, count) });
            if (rest5 > Quantity())
                lines.push_back(
                    { name, kKilograms, {}, price, price, rest5.toDecimalText(), group, lineSum(price, rest5) });
        }
    } catch (const MoneyOverflow&) {
        return Refusal {
            QStringLiteral("Сумма продукта \"%1\" (цена × количество) не умещается в строку акта !").arg(name),
            QStringLiteral("НЕДОПУСТИМАЯ ОПЕРАЦИЯ") };
    }
    if (lines.empty())
        return Refusal { QStringLiteral("В кладовой нет продуктов"), QStringLiteral("ОТМЕНА ОПЕРАЦИИ") };
    // Texts too long for the line table are refused before anything is written.
    for (const FilledLine& line : lines)
        if (line.quantity.size() > kActQuantitySize || line.grams.size() > kActGramsSize)
            return Refusal { QStringLiteral("Количество продукта \"%1\" (%2) не умещается в строку акта !")
                                 .arg(line.name, line.quantity),
                QStringLiteral("НЕДОПУСТИМАЯ ОПЕРАЦИЯ") };
    std::optional<Money> total;
    try {
        // The new lines' sums are added here and then to the stored lines through totalWith. An
        // overflow in either leaves total empty.
        Money added;
        for (const FilledLine& line : lines)
            added += line.sum;
        total = totalWith(db, number, added);
    } catch (const MoneyOverflow&) {
    }
    if (!total)
        return Refusal { QStringLiteral("Сумма акта с остатками кладовой не умещается в денежном поле !"),
            QStringLiteral("НЕДОПУСТИМАЯ ОПЕРАЦИЯ") };
    const QString table = Database::docTable(number);
    for (const FilledLine& line : lines)
        insertLine(db, table, line.name, line.unit, line.grams, line.unitPrice, line.price, line.quantity, line.group,
            line.sum);
    transaction.commit();
    return std::nullopt;
}

Outcome applyTransferAct(Database& db, const TransferActHandover& typed)
{
    TransferActHandover handover = typed;
    // The persons are normalized and checked before the transaction.
    invoices::keepTypedNames({ &handover.handedOver, &handover.takenOver });
    if (invoices::isBlank(handover.handedOver) || invoices::isBlank(handover.takenOver))
        return incompletePersons();
    if (auto refusal = invoices::checkTypedText(QStringLiteral("Сдал"), handover.handedOver, kActPersonSize))
        return refusal;
    if (auto refusal = invoices::checkTypedText(QStringLiteral("Принял"), handover.takenOver, kActPersonSize))
        return refusal;

    // The checks read in the transaction that writes, so they see exactly what it changes.
    auto transaction = db.transaction();
    // Finding the header with none of the three columns filled also confirms the act is still in
    // progress.
    auto header
        = db.openRecordset(QStringLiteral("SELECT date FROM smena WHERE vnum=? AND prin IS NULL AND sdal IS NULL "
                                          "AND summa IS NULL ORDER BY id LIMIT 1"),
            { handover.number });
    // An act whose line table is gone is refused like an applied one.
    if (header.eof() || !db.tableExists(handover.number))
        return actGoneRefusal();
    // Only the newest count may become the stock.
    if (const auto later = actAppliedAfter(db, handover.number))
        return invoices::transferActOutdatedRefusal(handover.number, *later);
    // Refused while another act is begun, even when this one is the newest.
    if (const auto other = otherActInProgress(db, handover.number))
        return invoices::transferActBesideAnotherRefusal(handover.number, *other);
    const Date actDay = header.date(QStringLiteral("date"));
    const std::vector<ActLine> lines = readActLines(db, handover.number);
    if (lines.empty())
        return Refusal { QStringLiteral("Нельзя провести пустой акт"), QStringLiteral("ОТМЕНА ОПЕРАЦИИ") };
    // The shift lock is checked last, after the act's own checks.
    if (invoices::transferActAwaitsReport(db))
        return invoices::transferActRefusal();

    NewStock stock;
    // The first bad line refuses before anything is written.
    for (const ActLine& line : lines) {
        if (auto refusal = checkActLine(line))
            return refusal;
        mergeLine(stock, line);
    }
    const std::vector<NewLot>& lots = stock.lots;
    // The merged quantity must fit the stock's kk text.
    for (const NewLot& lot : lots)
        if (lot.onHand.toDecimalText().size() > invoices::kStockQuantitySize)
            return invoices::stockQuantityTooLong(lot.name, lot.onHand);
    // With Money() added and no line replaced, this is the sum of the stored line sums.
    const std::optional<Money> total = totalWith(db, handover.number, Money());
    if (!total)
        return Refusal { QStringLiteral("Сумма акта не умещается в денежном поле !"), QStringLiteral("ОТМЕНА ОПЕРАЦИИ") };

    // The whole stock is removed and rebuilt inside this transaction.
    db.execute(QStringLiteral("DELETE FROM sklad"));
    for (const NewLot& lot : lots) {
        // A lot counted as zero is left out, so the product leaves the stock.
        if (lot.onHand.isZero())
            continue;
        db.execute(QStringLiteral("INSERT INTO sklad (name, ei, em, ec, kc, kk, kat) VALUES (?, ?, ?, ?, ?, ?, ?)"),
            { lot.name, lot.unit, nullWhenEmpty(lot.grams), lot.unitPrice, lot.perKilogram,
                lot.onHand.toDecimalText(), nullWhenEmpty(lot.group) });
    }
    // Filling sdal, prin and summa ends the act's in-progress state.
    db.execute(QStringLiteral("UPDATE smena SET summa=?, sdal=?, prin=? WHERE vnum=?"),
        { *total, handover.handedOver, handover.takenOver, handover.number });
    // The journal entry is dated with the act's day, not today, and its option follows
    // handover.booking.
    invoices::bookInJournal(db, kTransferActEntry,
        { actDay, handover.number, *total,
            handover.booking == ActBooking::Issue ? invoices::JournalOption::Issue : invoices::JournalOption::Receipt });
    closeLineNumbering(db, handover.number);
    transaction.commit();
    return std::nullopt;
}

}
