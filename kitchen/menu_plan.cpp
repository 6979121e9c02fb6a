/*
 * Keeps menu plans: a header row in the menu table and a dish table per plan, begun and discarded
 * through the shared document routines. Dishes are added, re-portioned and deleted by line id;
 * each routine refuses bad portions or sums first, then checks that the plan's table still exists
 * before it writes. Applying a plan writes its menu date and author into the header. Until then
 * date1 stays NULL, which is how menuPlanInProgress and the list tell an unapplied plan apart.
 */
#include "kitchen/menu_plan.h"

#include "invoices/typed_text.h"
#include "kitchen/portions.h"
#include "store/documents.h"
#include "store/recordset.h"

namespace kitchen {
namespace {

// menuPlanList joins entries with it and planNumberOfEntry splits on it, so the two must change
// together or a picked entry no longer yields its plan number.
const QString kEntrySeparator = QStringLiteral(" / ");

// An empty text is stored as no value: the text fields take no empty text.
Value textOrNull(const QString& text)
{
    return text.isEmpty() ? Value() : Value(text);
}

}

const DocumentKind& menuPlan()
{
    // A function-local static, built on the first call and shared by every later caller, so begin
    // and discard work on the same headers table, prefix and lines-table builder.
    static const DocumentKind kind { QStringLiteral("menu"), QStringLiteral("ПМ"), menuPlanLinesTable };
    return kind;
}

TableDef menuPlanLinesTable(const QString& number)
{
    // col is sized by kMenuPortionsSize, the size addMenuDish and changeMenuDishPortions pass to
    // readPortions, so any portions text they store fits the column.
    return { number,
        { { QStringLiteral("id"), FieldType::Long, 0, true }, { QStringLiteral("name"), FieldType::Text, 50 },
            { QStringLiteral("numttk"), FieldType::Text, 10 }, { QStringLiteral("vihod"), FieldType::Text, 10 },
            { QStringLiteral("col"), FieldType::Text, kMenuPortionsSize },
            { QStringLiteral("cena"), FieldType::Currency }, { QStringLiteral("summa"), FieldType::Currency },
            { QStringLiteral("numkk"), FieldType::Text, 10 }, { QStringLiteral("grup"), FieldType::Text, 50 } } };
}

QString beginMenuPlan(Database& db, const Date& today)
{
    return beginDocument(db, menuPlan(), today);
}

void discardMenuPlan(Database& db, const QString& number)
{
    cancelDocument(db, menuPlan(), number);
}

bool menuPlanInProgress(Database& db, const QString& number)
{
    // Only a header of this number with a NULL date1 gives true; both an unknown number and an
    // applied plan give false.
    return !db.openRecordset(QStringLiteral("SELECT id FROM menu WHERE vnum=? AND date1 IS NULL"), { number }).eof();
}

std::optional<MenuPlanHeader> readMenuPlanHeader(Database& db, const QString& number)
{
    auto row = db.openRecordset(QStringLiteral("SELECT date, mol, date1 FROM menu WHERE vnum=?"), { number });
    if (row.eof())
        return std::nullopt;
    // menuDate starts empty and is filled only when date1 is not NULL, so an unapplied plan reads
    // with no menu date while its made date and author are read as stored.
    MenuPlanHeader header { row.date(0), std::nullopt, row.text(1) };
    if (!row.isNull(2))
        header.menuDate = row.date(2);
    return header;
}

QStringList menuPlanList(Database& db)
{
    QStringList entries;
    // ORDER BY id DESC puts the most recently inserted headers first.
    for (auto rows = db.openRecordset(QStringLiteral("SELECT date1, vnum FROM menu ORDER BY id DESC")); !rows.eof();
         rows.MoveNext()) {
        // A plan not yet applied has no menu date: it goes by its number alone.
        const QString menuDate = rows.date(0).text();
        const QString number = rows.text(1);
        // For an applied plan the first argument is the date, separator and number, e.g.
        // "25.12.2007 / ПМ00007"; for an unapplied one it is empty.
        entries << listedText(menuDate.isEmpty() ? QString() : menuDate + kEntrySeparator + number, number);
    }
    return entries;
}

QString planNumberOfEntry(const QString& entry)
{
    // section with -1 takes the text after the last separator, so "25.12.2007 / ПМ00007" gives
    // "ПМ00007", and an entry without a separator comes back whole.
    return entry.section(kEntrySeparator, -1);
}

Outcome applyMenuPlan(Database& db, const QString& number, const QString& menuDate, const QString& typedAuthor)
{
    const QString author = invoices::typedName(typedAuthor);
    // The date-missing, author-missing and author-length checks need no database, so they run
    // before any transaction is opened.
    if (invoices::isBlank(menuDate))
        return Refusal { QStringLiteral("Введите дату в формате'дд.мм.гггг'"), QStringLiteral("ОТСУТСТВУЕТ ДАТА") };
    if (invoices::isBlank(author))
        return Refusal { QStringLiteral("Заполните все поля !"), QStringLiteral("НЕПОЛНЫЕ ДАННЫЕ") };
    if (auto refusal = invoices::checkTypedText(QStringLiteral("Составил"), author, kMenuAuthorSize))
        return refusal;
    // The existence checks, the dish count and the update share one transaction; every refusal
    // returns before commit, so nothing is committed for a refused plan.
    auto transaction = db.transaction();
    // Both the lines table and the header row must be present; if either is missing, the refusal
    // names the plan number.
    if (!db.tableExists(number) || !readMenuPlanHeader(db, number))
        return menuPlanMissingRefusal(number);
    if (menuDishCount(db, number) == 0)
        return Refusal { QStringLiteral("Не стоит проводить пустой документ !"), QStringLiteral("ОТМЕНА ОПЕРАЦИИ") };
    // The date is parsed only after the dish count, so an empty plan is refused as empty even when
    // its date is also malformed.
    const std::optional<Date> day = Date::parse(menuDate.trimmed());
    if (!day)
        return Refusal { QStringLiteral("Неверный формат даты !"), QStringLiteral("ОШИБКА ВВОДА ДАННЫХ") };
    // Setting date1 is what takes the plan out of progress and gives it a dated entry in the list.
    db.execute(QStringLiteral("UPDATE menu SET date1=?, mol=? WHERE vnum=?"), { *day, author, number });
    transaction.commit();
    return std::nullopt;
}

Outcome addMenuDish(Database& db, const QString& number, const MenuDish& dish, const QString& portions)
{
    // Portions, then the dish name's length, then the sum are checked; each refusal returns before
    // any database call.
    const auto read = readPortions(portions, kMenuPortionsSize);
    if (auto* refusal = std::get_if<Refusal>(&read))
        return *refusal;
    const Quantity count = std::get<Quantity>(read);
    if (auto refusal = invoices::checkTypedText(QStringLiteral("Наименование блюда"), dish.name, 50))
        return refusal;
    // The sum is taken from the parsed Quantity, not from the typed text, so "2,50" and "2.5" give
    // the same sum.
    const auto sum = lineSum(dish.price, count);
    if (auto* refusal = std::get_if<Refusal>(&sum))
        return *refusal;
    if (!db.tableExists(number))
        return menuPlanGoneRefusal();
    // The columns are named explicitly, so id is left for the database to fill; col receives the
    // same DecimalText form that readPortions measured against the field size.
    db.execute(QStringLiteral("INSERT INTO %1 (name, numttk, vihod, col, cena, summa, numkk, grup) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
                   .arg(Database::docTable(number)),
        { textOrNull(dish.name), textOrNull(dish.recipe), textOrNull(dish.yield), count.toDecimalText(), dish.price,
            std::get<Money>(sum), textOrNull(dish.card), textOrNull(dish.group) });
    return std::nullopt;
}

Outcome changeMenuDishPortions(Database& db, const QString& number, qint64 lineId, const QString& portions)
{
    const auto read = readPortions(portions, kMenuPortionsSize);
    if (auto* refusal = std::get_if<Refusal>(&read))
        return *refusal;
    const Quantity count = std::get<Quantity>(read);
    if (!db.tableExists(number))
        return menuPlanGoneRefusal();
    const QString table = Database::docTable(number);
    auto transaction = db.transaction();
    // The price is read back from the stored line, so a change of portions keeps that price and
    // only recomputes the sum.
    auto line = db.openRecordset(QStringLiteral("SELECT cena FROM %1 WHERE id=?").arg(table), { lineId });
    // A line id that is no longer in the table gets the same refusal as a gone plan.
    if (line.eof())
        return menuPlanGoneRefusal();
    const auto sum = lineSum(line.money(0), count);
    if (auto* refusal = std::get_if<Refusal>(&sum))
        return *refusal;
    db.execute(QStringLiteral("UPDATE %1 SET col=?, summa=? WHERE id=?").arg(table),
        { count.toDecimalText(), std::get<Money>(sum), lineId });
    transaction.commit();
    return std::nullopt;
}

Outcome deleteMenuDish(Database& db, const QString& number, qint64 lineId)
{
    if (!db.tableExists(number))
        return menuPlanGoneRefusal();
    // Deleting an id that is not there changes no row and still returns no refusal.
    db.execute(QStringLiteral("DELETE FROM %1 WHERE id=?").arg(Database::docTable(number)), { lineId });
    return std::nullopt;
}

int menuDishCount(Database& db, const QString& number)
{
    // applyMenuPlan relies on this count to refuse applying a plan with no dishes.
    return lineCount(db, number);
}

Refusal menuPlanMissingRefusal(const QString& number)
{
    return { QStringLiteral("План-меню %1 не найден в базе данных !").arg(number), QStringLiteral("ОТМЕНА ОПЕРАЦИИ") };
}

Refusal menuPlanGoneRefusal()
{
    return { QStringLiteral("План-меню, для которого открыто это окно, удален или изменен !"),
        QStringLiteral("ОТМЕНА ОПЕРАЦИИ") };
}

}
