#include "store/schema.h"

#include "store/recordset.h"

#include <QFile>
#include <cstdio>

namespace Schema {

namespace {

FieldDef id() { return {QStringLiteral("id"), FieldType::Long, 0, true}; }
FieldDef text(const char* name, int size) { return {QString::fromLatin1(name), FieldType::Text, size}; }
FieldDef money(const char* name) { return {QString::fromLatin1(name), FieldType::Currency}; }
FieldDef date(const char* name) { return {QString::fromLatin1(name), FieldType::Date}; }
FieldDef integer(const char* name) { return {QString::fromLatin1(name), FieldType::Long}; }
FieldDef memo(const char* name) { return {QString::fromLatin1(name), FieldType::Memo}; }

TableDef movements(const char* name)
{
    return {QString::fromLatin1(name),
            {id(), date("date"), text("doc", 30), text("num", 10), text("name", 30), text("kol", 15), text("vnum", 10)}};
}

}

void createFile(const QString& path, void (*build)(Database&))
{
    const QString partial = path + QStringLiteral(".part");
    QFile::remove(partial);
    {
        Database database = Database::open(partial);
        Transaction transaction = database.transaction();
        build(database);
        transaction.commit();
    }
    // Replaces an empty file of the same name in one step.
    if (std::rename(QFile::encodeName(partial).constData(), QFile::encodeName(path).constData()) != 0) {
        QFile::remove(partial);
        throw DbError(DbError::Kind::CannotOpen, QStringLiteral("Не удается создать файл %1").arg(path));
    }
}

bool holdsNoTables(Database& database)
{
    return database.openRecordset(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' LIMIT 1")).eof();
}

QString problemWith(Database& database, const std::vector<TableDef>& required)
{
    const QString path = database.path();
    // Each table is looked up in the schema the connection read when it opened, however many
    // document tables the file holds.
    QStringList missing;
    for (const TableDef& table : required)
        if (!database.tableExists(table.name))
            missing << table.name;
    // Tables of some other program, or a file damaged by hand: nothing is added or changed in it.
    if (!missing.isEmpty())
        return QStringLiteral("Файл\n%1\nне является базой данных программы: в нем нет таблиц %2.\n\n"
                              "Файл оставлен без изменений. Уберите его из папки, и при следующем запуске "
                              "программа создаст новую базу данных.")
            .arg(path, missing.join(QStringLiteral(", ")));
    return {};
}

const std::vector<TableDef>& mainTables()
{
    static const std::vector<TableDef> tables = {
        {QStringLiteral("sklad"),
         {id(), text("name", 30), text("ei", 3), {QStringLiteral("em"), FieldType::Text, 10, false, true}, money("ec"),
          money("kc"), text("kk", 10), text("kat", 30)}},
        {QStringLiteral("personal"), {text("name", 30), text("dol", 30), text("tn", 10)}},
        {QStringLiteral("tekotchet"), {id(), text("name", 20), date("date"), text("vnum", 10), money("summa"), text("option", 15)}},
        movements("prihod"),
        movements("rashod"),
        {QStringLiteral("izmen"), {id(), text("name", 30), text("vnum", 10), text("vihod", 15), text("nac", 5)}},
        {QStringLiteral("tkarta"),
         {id(), date("date"), text("vnum", 10), text("numttk", 10), text("name", 50), text("vihod", 10), memo("tech"),
          text("kat", 50)}},
        {QStringLiteral("kkarta"),
         {id(), date("date"), text("vnum", 10), text("numttk", 10), text("name", 50), text("vihod", 10), text("nac", 10),
          text("snac", 10), money("ssn"), text("kat", 50), integer("round"), money("cenap")}},
        {QStringLiteral("smena"), {id(), date("date"), text("vnum", 10), money("summa"), text("sdal", 30), text("prin", 30)}},
        {QStringLiteral("tot"),
         {id(), date("date"), text("vnum", 10), text("nost", 15), money("prihod"), money("itogp"), money("rashod"),
          money("kost"), money("fost"), money("izl"), money("nedost"), text("mol", 30)}},
        {QStringLiteral("rnakl"), {id(), date("date"), text("vnum", 10), text("poluchat", 50), text("cherez", 50), money("summa")}},
        {QStringLiteral("pnakl"),
         {id(), date("date"), text("vnum", 10), text("poluchat", 50), text("cherez", 50), money("summa"), text("num", 10),
          text("otpr", 50)}},
        {QStringLiteral("zabor"),
         {id(), date("date"), text("vnum", 10), text("poluchat", 50), text("mol", 50), money("summa"), money("summap")}},
        {QStringLiteral("menu"), {id(), date("date"), text("vnum", 10), text("mol", 30), date("date1")}},
    };
    return tables;
}

const TableDef& settingsTable()
{
    static const TableDef table = {QStringLiteral("r1"), {id(), text("org", 50), text("podr", 50)}};
    return table;
}

bool holdsDecimalText(const QString& field)
{
    // Stock on hand (kk), quantities of receipts, issues and document lines (kol, kolk, col),
    // a package's grams (em), a recipe's gross and net masses and a costing's norm.
    static const QStringList fields = { QStringLiteral("kk"), QStringLiteral("kol"), QStringLiteral("kolk"),
        QStringLiteral("col"), QStringLiteral("em"), QStringLiteral("brutto"), QStringLiteral("netto"),
        QStringLiteral("norm") };
    return fields.contains(field, Qt::CaseInsensitive);
}

bool holdsPrice(const QString& field)
{
    static const QStringList fields = { QStringLiteral("ec"), QStringLiteral("kc"), QStringLiteral("cena"),
        QStringLiteral("cenak"), QStringLiteral("cena1"), QStringLiteral("cenap"), QStringLiteral("ssn") };
    return fields.contains(field, Qt::CaseInsensitive);
}

void createMainTables(Database& database)
{
    for (const TableDef& table : mainTables())
        database.createTable(table);
    createMainIndexes(database);
}

void createMainIndexes(Database& database)
{
    for (const char* table : {"sklad", "prihod", "rashod"})
        database.execute(QStringLiteral("CREATE INDEX IF NOT EXISTS %1_name ON %1 (name)").arg(QLatin1String(table)));
    // The headers of invoices, withdrawal sheets, transfer acts and shift reports, found by their
    // number at every posting, apply and close however many documents came before.
    for (const char* table : {"pnakl", "rnakl", "zabor", "smena", "tot"})
        database.execute(QStringLiteral("CREATE INDEX IF NOT EXISTS %1_vnum ON %1 (vnum)").arg(QLatin1String(table)));
}

void dropFinishedNumbering(Database& database)
{
    // A header is read only when a counter of its kind is left (each list of numbers is made once,
    // at its first use): on a tidy file only the few documents being formed lead to one. The
    // numbers begin ПН and РН (invoices), ЗЛ (withdrawal sheets), АП (transfer acts), ТО (shift
    // reports, whose archives are made at the close and never written again).
    database.execute(QStringLiteral(
        "DELETE FROM sqlite_sequence WHERE NOT EXISTS (SELECT 1 FROM pragma_table_info(sqlite_sequence.name)) "
        "OR CASE substr(name, 1, 2) "
        "WHEN 'ПН' THEN name IN (SELECT vnum FROM pnakl WHERE summa IS NOT NULL) "
        "WHEN 'РН' THEN name IN (SELECT vnum FROM rnakl WHERE summa IS NOT NULL) "
        "WHEN 'ЗЛ' THEN name IN (SELECT vnum FROM zabor WHERE summa IS NOT NULL) "
        "WHEN 'АП' THEN name IN (SELECT vnum FROM smena WHERE summa IS NOT NULL OR sdal IS NOT NULL OR prin IS NOT NULL) "
        "WHEN 'ТО' THEN name IN (SELECT vnum FROM tot) "
        "ELSE 0 END"));
}

void createSettingsTables(Database& database)
{
    database.createTable(settingsTable());
    // The settings row exists from the first start on: the organisation window only edits it.
    database.execute(QStringLiteral("INSERT INTO r1 (org, podr) VALUES (NULL, NULL)"));
}

}
