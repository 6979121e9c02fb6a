/*
 * Opens SQLite files behind Database and Transaction, and registers on each connection a Russian
 * collation "RU", Unicode upper()/lower() and a case-folding LIKE, all built on one letter-weight
 * function that Collation::key also uses, so keys made in memory agree with the file. Connection
 * caches compiled statements by their text, binds Value alternatives by type and turns engine
 * codes into DbError kinds, reading the rule and field back from the CHECK constraint names that
 * createTable writes. Transactions are nested savepoints all named "tarvela" and counted on the
 * shared Connection; the outermost one ends with RELEASE or a plain ROLLBACK.
 */
#include "store/database.h"

#include "store/collation.h"
#include "store/connection.h"
#include "store/recordset.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace StoreDetail {

namespace {

// When the cache holds this many statements and a new text must be compiled, every cached
// statement is finalized and the cache starts empty; no single entry is evicted.
constexpr int StatementCacheLimit = 200;

// Decodes one UTF-8 code point and advances `p` (malformed bytes count as themselves).
char32_t nextCodePoint(const unsigned char*& p, const unsigned char* end)
{
    // Example: bytes D0 B5 give c = 0xD0, so extra = 1 and cp = 0xD0 & 0x1F = 0x10, then (0x10 <<
    // 6) | 0x35 = 0x435 ('е'). A sequence cut short stops at `end` or at a byte that is not a
    // continuation byte, without consuming that byte.
    const unsigned char c = *p++;
    if (c < 0x80)
        return c;
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    char32_t cp = c & (0x3F >> extra);
    while (extra-- > 0 && p < end && (*p & 0xC0) == 0x80)
        cp = (cp << 6) | (*p++ & 0x3F);
    return cp;
}

// Sort weight of a letter in the Russian order, capitals folded onto small letters:
// ... е, ё, ж ... ; Latin and everything else keep their code order.
std::uint32_t russianWeight(char32_t cp)
{
    // Folding maps A–Z onto a–z, А–Я (0x410–0x42F) onto а–я, and 0x400–0x40F (holding Ё at 0x401)
    // onto 0x450–0x45F. Doubling leaves odd slots free: е weighs 0x86A, ё and Ё weigh 0x86B, ж
    // weighs 0x86C.
    if (cp >= U'A' && cp <= U'Z')
        cp += 0x20;
    else if (cp >= 0x0410 && cp <= 0x042F)
        cp += 0x20;
    else if (cp >= 0x0400 && cp <= 0x040F)
        cp += 0x50;
    if (cp == 0x0451)  // ё between е and ж
        return 0x0435 * 2 + 1;
    return std::uint32_t(cp) * 2;
}

// Compares code point by code point on folded weights, so "Абв" and "абв" compare equal (0); the
// first argument is the unused collation context.
int russianCollation(void*, int lengthA, const void* a, int lengthB, const void* b)
{
    auto pa = static_cast<const unsigned char*>(a);
    auto pb = static_cast<const unsigned char*>(b);
    const auto endA = pa + lengthA;
    const auto endB = pb + lengthB;
    while (pa < endA && pb < endB) {
        const std::uint32_t wa = russianWeight(nextCodePoint(pa, endA));
        const std::uint32_t wb = russianWeight(nextCodePoint(pb, endB));
        if (wa != wb)
            return wa < wb ? -1 : 1;
    }
    // Both texts agreed up to the shorter one's end. Example: "аб" against "абв" gives 0 − 1 = −1,
    // so the shorter text sorts first; equal lengths give 0.
    return (pa < endA) - (pb < endB);
}

// upper() and lower() for every alphabet, not only ASCII.
void changeCase(sqlite3_context* context, int, sqlite3_value** args, bool upper)
{
    // A NULL argument gives NULL, as the engine's own upper() and lower() do.
    if (sqlite3_value_type(args[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(args[0])),
                                           sqlite3_value_bytes(args[0]));
    // QString's case mapping covers Cyrillic and every other script; SQLITE_TRANSIENT makes the
    // engine copy the bytes before `result` goes away.
    const QByteArray result = (upper ? text.toUpper() : text.toLower()).toUtf8();
    sqlite3_result_text(context, result.constData(), int(result.size()), SQLITE_TRANSIENT);
}

// Case folding for LIKE: the letters that russianWeight() treats as equal fold together.
std::u32string foldedCodePoints(sqlite3_value* value)
{
    // Each code point becomes its weight, so two folded texts are equal exactly where
    // russianCollation sees equal letters. '%' and '_' are turned into weights as well, which is
    // why likeMatch compares against their weights.
    const auto begin = static_cast<const unsigned char*>(static_cast<const void*>(sqlite3_value_text(value)));
    const unsigned char* p = begin;
    const unsigned char* end = begin + sqlite3_value_bytes(value);
    std::u32string folded;
    while (p < end)
        folded.push_back(char32_t(russianWeight(nextCodePoint(p, end))));
    return folded;
}

// "%" any run, "_" one character, `escape` makes the next character literal.
bool likeMatch(const char32_t* pattern, const char32_t* patternEnd, const char32_t* text, const char32_t* textEnd,
               char32_t escape)
{
    // Walks the folded pattern. A '%' is matched by trying each remaining suffix of the text
    // recursively. An escape as the last pattern character has no next character and is compared
    // as an ordinary one.
    while (pattern < patternEnd) {
        const char32_t c = *pattern++;
        if (c == escape && pattern < patternEnd) {
            if (text == textEnd || *text++ != *pattern++)
                return false;
        } else if (c == russianWeight(U'%')) {
            // A run of '%' acts as one, and a '%' that ends the pattern matches whatever text is
            // left.
            while (pattern < patternEnd && *pattern == russianWeight(U'%'))
                ++pattern;
            if (pattern == patternEnd)
                return true;
            // `from` reaches `textEnd` too, so '%' may match nothing. Example: "%б" against "аб"
            // fails at from = 0 and matches at from = 1.
            for (const char32_t* from = text; from <= textEnd; ++from)
                if (likeMatch(pattern, patternEnd, from, textEnd, escape))
                    return true;
            return false;
        } else if (c == russianWeight(U'_')) {
            if (text == textEnd)
                return false;
            ++text;
        } else if (text == textEnd || *text++ != c) {
            return false;
        }
    }
    // The pattern is used up, so the match holds only if the text is used up too.
    return text == textEnd;
}

// LIKE that ignores case in Cyrillic as well as in Latin letters.
void like(sqlite3_context* context, int argc, sqlite3_value** args)
{
    // A NULL pattern, text or escape makes the whole LIKE NULL.
    for (int i = 0; i < argc; ++i) {
        if (sqlite3_value_type(args[i]) == SQLITE_NULL) {
            sqlite3_result_null(context);
            return;
        }
    }
    const std::u32string pattern = foldedCodePoints(args[0]);
    const std::u32string text = foldedCodePoints(args[1]);
    char32_t escape = 0;
    // Three arguments come from LIKE … ESCAPE. The escape is folded as well, so it compares
    // against the folded pattern.
    if (argc == 3) {
        const std::u32string escapeText = foldedCodePoints(args[2]);
        if (escapeText.size() != 1) {
            sqlite3_result_error(context, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = escapeText[0];
    }
    sqlite3_result_int(context, likeMatch(pattern.data(), pattern.data() + pattern.size(), text.data(),
                                          text.data() + text.size(), escape));
}

QString lastMessage(sqlite3* db) { return QString::fromUtf8(sqlite3_errmsg(db)); }

// What stood in the way of the file, as the user can mend it: another program holding it,
// no right to write, the file gone, the disk full, or anything else.
DbError::Kind failureKind(int rc, const QString& path)
{
    // The low byte is the primary code of an extended one. Extended codes are switched on in
    // openFile, which lets the READONLY case test SQLITE_READONLY_DBMOVED in full.
    switch (rc & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return DbError::Kind::Busy;
    case SQLITE_READONLY:
        // The file was deleted or replaced under the open connection.
        return rc == SQLITE_READONLY_DBMOVED ? DbError::Kind::FileGone : DbError::Kind::ReadOnly;
    case SQLITE_FULL:
        return DbError::Kind::DiskFull;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        return DbError::Kind::NotADatabase;
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR: {
        // The engine could not reach the file or its journal beside it: gone, or a folder
        // that may not be written.
        const QFileInfo file(path);
        if (!file.exists())
            return DbError::Kind::FileGone;
        // A folder or file that cannot be written is ReadOnly. A file that exists and can be
        // written leaves the cause unknown, so it is reported as Sql.
        if (!QFileInfo(file.absolutePath()).isWritable() || !file.isWritable())
            return DbError::Kind::ReadOnly;
        return DbError::Kind::Sql;
    }
    default:
        return DbError::Kind::Sql;
    }
}

}

Connection::~Connection()
{
    // Statements are finalized before the handle is closed, so the close does not wait on them.
    for (sqlite3_stmt* statement : std::as_const(statements))
        sqlite3_finalize(statement);
    sqlite3_close_v2(db);
}

sqlite3_stmt* Connection::tryPrepare(const QString& sql)
{
    // Hits are keyed by the exact text; texts differing only in spacing are separate entries. A
    // reused statement is reset and its old bindings cleared before it is handed out.
    if (sqlite3_stmt* cached = statements.value(sql)) {
        sqlite3_reset(cached);
        sqlite3_clear_bindings(cached);
        return cached;
    }
    if (statements.size() >= StatementCacheLimit) {
        for (sqlite3_stmt* statement : std::as_const(statements))
            sqlite3_finalize(statement);
        statements.clear();
    }
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt* statement = nullptr;
    // SQLITE_PREPARE_PERSISTENT tells the engine the statement will be kept long. On failure the
    // error stays recorded on the handle, and prepare() reads it there.
    if (sqlite3_prepare_v3(db, utf8.constData(), int(utf8.size()), SQLITE_PREPARE_PERSISTENT, &statement, nullptr)
        != SQLITE_OK) {
        sqlite3_finalize(statement);
        return nullptr;
    }
    // An empty or comment-only text compiles to no statement; that null is returned and not
    // cached.
    if (statement)
        statements.insert(sql, statement);
    return statement;
}

sqlite3_stmt* Connection::prepare(const QString& sql)
{
    sqlite3_stmt* statement = tryPrepare(sql);
    // A null with SQLITE_OK still on the handle means an empty text and is returned as is; any
    // other null throws through fail().
    if (!statement && sqlite3_errcode(db) != SQLITE_OK)
        fail(sqlite3_extended_errcode(db));
    return statement;
}

void Connection::bind(sqlite3_stmt* statement, const std::vector<Value>& params)
{
    // The parameters must match the placeholders one for one; a surplus or shortage throws before
    // anything is bound.
    if (int(params.size()) != sqlite3_bind_parameter_count(statement))
        throw DbError(DbError::Kind::Sql, QStringLiteral("Число параметров запроса не совпадает: ожидалось %1, передано %2")
                                              .arg(sqlite3_bind_parameter_count(statement))
                                              .arg(params.size()));
    for (int i = 0; i < int(params.size()); ++i) {
        const int slot = i + 1;
        int rc = SQLITE_OK;
        const Value& value = params[std::size_t(i)];
        if (std::holds_alternative<std::monostate>(value)) {
            rc = sqlite3_bind_null(statement, slot);
        } else if (auto integer = std::get_if<std::int64_t>(&value)) {
            rc = sqlite3_bind_int64(statement, slot, *integer);
        } else if (auto real = std::get_if<double>(&value)) {
            rc = sqlite3_bind_double(statement, slot, *real);
        } else if (auto money = std::get_if<Money>(&value)) {
            // Money is bound as its raw integer, which satisfies the Currency column's
            // integer-only CHECK.
            rc = sqlite3_bind_int64(statement, slot, money->raw());
        } else if (auto date = std::get_if<Date>(&value)) {
            // A valid date is bound as its 10-character ISO text, matching the Date column's GLOB
            // check; an invalid date is bound as NULL.
            rc = date->isValid() ? sqlite3_bind_text(statement, slot, date->isoText().toLatin1().constData(), 10,
                                                     SQLITE_TRANSIENT)
                                 : sqlite3_bind_null(statement, slot);
        } else {
            const QByteArray utf8 = std::get<QString>(value).toUtf8();
            rc = sqlite3_bind_text(statement, slot, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        }
        if (rc != SQLITE_OK)
            fail(rc);
    }
}

void Connection::run(sqlite3_stmt* statement)
{
    // Any rows the statement yields are discarded. The guard resets the statement on every exit,
    // including the throw from fail().
    StatementReset reset{statement};
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE)
        fail(sqlite3_extended_errcode(db));
}

void Connection::fail(int rc) const
{
    // The message is read before anything else can replace it on the handle.
    const QString message = lastMessage(db);
    if (rc == SQLITE_CONSTRAINT_CHECK) {
        // Field rules are CHECK constraints named "<rule>:<field>" (see Database::createTable).
        static const QRegularExpression named(QStringLiteral("CHECK constraint failed: (\\w+):(.+)$"));
        // Example: constraint "size:name" fails with "CHECK constraint failed: size:name", so rule
        // is "size", field is "name" and the throw is FieldTooSmall. Since \w excludes ':', the
        // rule stops at the first colon. Unknown rules and unmatched messages fall through to the
        // file-level error.
        const auto match = named.match(message);
        if (match.hasMatch()) {
            const QString rule = match.captured(1);
            const QString field = match.captured(2);
            if (rule == u"size")
                throw DbError(DbError::Kind::FieldTooSmall,
                              QStringLiteral("Размер поля «%1» слишком мал для вводимых данных").arg(field), field);
            if (rule == u"empty")
                throw DbError(DbError::Kind::ZeroLength,
                              QStringLiteral("Поле «%1» не может содержать пустую строку").arg(field), field);
            if (rule == u"type")
                throw DbError(DbError::Kind::Sql,
                              QStringLiteral("Недопустимый тип значения для поля «%1»").arg(field), field);
        }
    }
    throw DbError::onFile(failureKind(rc, path), path, message);
}

StatementReset::~StatementReset()
{
    // A null statement is skipped.
    if (statement)
        sqlite3_reset(statement);
}

}

using StoreDetail::Connection;

// The message is kept as UTF-8 in std::runtime_error; message() decodes it back.
DbError::DbError(Kind kind, const QString& message, const QString& field)
    : std::runtime_error(message.toStdString()), m_kind(kind), m_field(field)
{
}

DbError DbError::onFile(Kind kind, const QString& path, const QString& engineText, const QString& message)
{
    // The caller's own words win; without them the engine's text is also the message.
    DbError error(kind, message.isEmpty() ? engineText : message);
    error.m_path = path;
    error.m_engineText = engineText;
    return error;
}

QString displayText(const Value& value)
{
    if (auto integer = std::get_if<std::int64_t>(&value))
        return QString::number(*integer);
    // A double is written with a decimal comma instead of a point; a null value falls through to
    // an empty text.
    if (auto real = std::get_if<double>(&value))
        return DecimalText::write(*real).replace(u'.', u',');
    if (auto money = std::get_if<Money>(&value))
        return money->plainText();
    if (auto date = std::get_if<Date>(&value))
        return date->text();
    if (auto text = std::get_if<QString>(&value))
        return *text;
    return {};
}

Database::Database(std::shared_ptr<Connection> connection) : m_connection(std::move(connection)) {}

Database Database::open(const QString& path)
{
    return openFile(path, true);
}

Database Database::openExisting(const QString& path)
{
    return openFile(path, false);
}

// Checks run in this order: missing file (only when it must exist), folder in its place, then the
// file header, all before the engine touches the file.
Database Database::openFile(const QString& path, bool create)
{
    const QFileInfo info(path);
    if (!create && !info.exists())
        throw DbError::onFile(DbError::Kind::FileGone, path, {},
                              QStringLiteral("Файл базы данных %1 не найден").arg(path));
    if (info.isDir())
        throw DbError::onFile(DbError::Kind::NotAFile, path, {},
                              QStringLiteral("На месте файла базы данных %1 стоит папка").arg(path));
    if (info.exists()) {
        // Look at the header ourselves first, so that a foreign file is never written to.
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw DbError::onFile(DbError::Kind::CannotOpen, path, {}, QStringLiteral("Нет доступа к файлу %1").arg(path));
        // A file of zero bytes passes and becomes a new database; a non-empty file must start with
        // the 16-byte SQLite header.
        const QByteArray header = file.read(16);
        if (header.size() != 0 && header != QByteArray("SQLite format 3\0", 16))
            throw DbError::onFile(DbError::Kind::NotADatabase, path, {},
                                  QStringLiteral("Файл не является базой данных: %1").arg(path));
        // A file with content from which nothing could be read counts as inaccessible.
        if (header.isEmpty() && info.size() != 0)
            throw DbError::onFile(DbError::Kind::CannotOpen, path, {}, QStringLiteral("Нет доступа к файлу %1").arg(path));
    }
    auto connection = std::make_shared<Connection>();
    connection->path = path;
    // Read-write always, creation only from open(). NOMUTEX drops SQLite's per-connection mutex,
    // so the connection must be used by one thread at a time.
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &connection->db,
                                   SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0) | SQLITE_OPEN_NOMUTEX,
                                   nullptr);
    if (rc != SQLITE_OK)
        throw DbError::onFile(DbError::Kind::CannotOpen, path, StoreDetail::lastMessage(connection->db),
                              QStringLiteral("Не удается открыть базу данных %1: %2")
                                  .arg(path, StoreDetail::lastMessage(connection->db)));
    // Extended codes are what let fail() recognise SQLITE_CONSTRAINT_CHECK and failureKind()
    // recognise SQLITE_READONLY_DBMOVED.
    sqlite3_extended_result_codes(connection->db, 1);
    // A locked file is waited on for up to 5000 ms before the operation fails as Busy.
    sqlite3_busy_timeout(connection->db, 5000);
    // The connection lives as long as the program: a page cache of 32 MB keeps the stock and the
    // movements a user keeps returning to in memory (the default holds 2 MB). Nothing is written.
    sqlite3_exec(connection->db, "PRAGMA cache_size = -32768", nullptr, nullptr, nullptr);
    // The names "upper", "lower" and "like" replace the engine's built-ins on this connection;
    // registering like with 2 and 3 arguments covers LIKE with and without ESCAPE.
    sqlite3_create_collation(connection->db, "RU", SQLITE_UTF8, nullptr, StoreDetail::russianCollation);
    constexpr int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function(connection->db, "upper", 1, flags, nullptr,
                            [](sqlite3_context* c, int n, sqlite3_value** v) { StoreDetail::changeCase(c, n, v, true); },
                            nullptr, nullptr);
    sqlite3_create_function(connection->db, "lower", 1, flags, nullptr,
                            [](sqlite3_context* c, int n, sqlite3_value** v) { StoreDetail::changeCase(c, n, v, false); },
                            nullptr, nullptr);
    sqlite3_create_function(connection->db, "like", 2, flags, nullptr, StoreDetail::like, nullptr, nullptr);
    sqlite3_create_function(connection->db, "like", 3, flags, nullptr, StoreDetail::like, nullptr, nullptr);
    Database database(std::move(connection));
    // Reading the schema proves the file is a database we can use.
    database.tableExists(QStringLiteral("sqlite_sequence"));
    return database;
}

void Database::execute(const QString& sql, const std::vector<Value>& params)
{
    // "DELETE * FROM t" is the habit of the storeroom's SQL; SQLite spells it without "*".
    static const QRegularExpression deleteStar(QStringLiteral("^\\s*DELETE\\s+\\*\\s+FROM\\b"),
                                               QRegularExpression::CaseInsensitiveOption);
    QString text = sql;
    // Only a statement that begins with the phrase is rewritten, e.g. "delete * from t where x =
    // 1" becomes "DELETE FROM t where x = 1".
    text.replace(deleteStar, QStringLiteral("DELETE FROM"));
    sqlite3_stmt* statement = m_connection->prepare(text);
    // An empty text does nothing.
    if (!statement)
        return;
    m_connection->bind(statement, params);
    m_connection->run(statement);
}

// The rowid of the latest successful INSERT on this connection, from whichever statement made it.
std::int64_t Database::lastInsertId() const { return sqlite3_last_insert_rowid(m_connection->db); }

Transaction Database::transaction() { return Transaction(m_connection); }

namespace {
// Example: Text "name" of size 40 without allowZeroLength gives "name" TEXT(40) COLLATE RU
// CONSTRAINT "size:name" CHECK (length("name") <= 40) CONSTRAINT "empty:name" CHECK
// (length("name") > 0). A NULL passes these length checks, since a CHECK whose result is NULL does
// not fail.
QString columnDefinition(const FieldDef& field)
{
    const QString name = Database::quoteName(field.name);
    // Constraint names carry the rule and the field; Connection::fail turns them into typed errors.
    const auto rule = [&](const char* kind, const QString& condition) {
        return QStringLiteral(" CONSTRAINT %1 CHECK (%2)")
            .arg(Database::quoteName(QString::fromLatin1(kind) + u':' + field.name), condition);
    };
    QString definition = name + u' ';
    switch (field.type) {
    case FieldType::Long:
        // With autoIncrement the column becomes the rowid alias with AUTOINCREMENT, so numbers of
        // deleted rows are not handed out again.
        definition += field.autoIncrement ? QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT") : QStringLiteral("INTEGER");
        definition += rule("type", QStringLiteral("typeof(%1) IN ('integer','null')").arg(name));
        break;
    case FieldType::Currency:
        definition += QStringLiteral("CURRENCY");
        definition += rule("type", QStringLiteral("typeof(%1) IN ('integer','null')").arg(name));
        break;
    case FieldType::Double:
        // Double gets no CHECK, so its column accepts any value the engine stores.
        definition += QStringLiteral("DOUBLE");
        break;
    case FieldType::Date:
        definition += QStringLiteral("DATE");
        // The GLOB checks only the shape yyyy-mm-dd of the text, not that the day exists.
        definition += rule("type", QStringLiteral("%1 IS NULL OR (typeof(%1) = 'text' AND %1 GLOB "
                                                  "'[0-9][0-9][0-9][0-9]-[01][0-9]-[0-3][0-9]')").arg(name));
        break;
    case FieldType::Text:
    case FieldType::Memo:
        definition += field.type == FieldType::Text ? QStringLiteral("TEXT(%1)").arg(field.size) : QStringLiteral("TEXT");
        definition += QStringLiteral(" COLLATE RU");
        if (field.type == FieldType::Text && field.size > 0)
            definition += rule("size", QStringLiteral("length(%1) <= %2").arg(name).arg(field.size));
        if (!field.allowZeroLength)
            definition += rule("empty", QStringLiteral("length(%1) > 0").arg(name));
        break;
    }
    return definition;
}
}

// No IF NOT EXISTS: creating a table that exists fails through execute().
void Database::createTable(const TableDef& table)
{
    QStringList columns;
    for (const FieldDef& field : table.fields)
        columns << columnDefinition(field);
    execute(QStringLiteral("CREATE TABLE %1 (%2)").arg(quoteName(table.name), columns.join(QStringLiteral(", "))));
}

void Database::dropTable(const QString& name) { execute(QStringLiteral("DROP TABLE ") + quoteName(name)); }

QStringList Database::tableNames() const
{
    sqlite3_stmt* statement = m_connection->prepare(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND substr(name, 1, 7) <> 'sqlite_' ORDER BY rowid"));
    StoreDetail::StatementReset reset{statement};
    QStringList names;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW)
        names << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    if (rc != SQLITE_DONE)
        m_connection->fail(sqlite3_extended_errcode(m_connection->db));
    return names;
}

bool Database::tableExists(const QString& name) const
{
    // A statement naming the table compiles exactly when the table exists: the connection finds
    // it in its own schema at once, however many document tables the file holds (the catalogue
    // table would be read row by row). Names compare as the engine compares them, capitals and
    // small Latin letters alike.
    const QByteArray sql = (QStringLiteral("SELECT 1 FROM main.") + quoteName(name)).toUtf8();
    sqlite3_stmt* statement = nullptr;
    // The statement is compiled and finalized at once and never enters the cache.
    const int rc = sqlite3_prepare_v2(m_connection->db, sql.constData(), int(sql.size()), &statement, nullptr);
    sqlite3_finalize(statement);
    if (rc == SQLITE_OK)
        return true;
    const QString message = StoreDetail::lastMessage(m_connection->db);
    // Only the engine's "no such table" message means absence; any other compile error throws
    // through fail().
    if (message.startsWith(QStringLiteral("no such table")))
        return false;
    m_connection->fail(rc);
}

QString Database::docTable(const QString& documentNumber)
{
    // Cyrillic А–Я and а–я are contiguous code ranges that leave out Ё and ё, hence both are
    // listed. "ПН00012" passes; "ПН123" has too few digits and throws.
    static const QRegularExpression pattern(QStringLiteral("^[А-ЯЁа-яё]{2}[0-9]{5,}$"));
    if (!pattern.match(documentNumber).hasMatch())
        throw DbError(DbError::Kind::BadTableName,
                      QStringLiteral("Недопустимый номер документа: «%1»").arg(documentNumber));
    return quoteName(documentNumber);
}

QString Database::quoteName(const QString& name)
{
    QString quoted = name;
    // Inner quotes are doubled, so a"b becomes "a""b" and any text is a single identifier.
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

QString Database::path() const { return m_connection->path; }

sqlite3* Database::handle() const { return m_connection->db; }

// SAVEPOINT outside a transaction starts one. The count rises only after it succeeded, so a failed
// begin leaves the count as it was.
Transaction::Transaction(std::shared_ptr<Connection> connection) : m_connection(std::move(connection))
{
    Database(m_connection).execute(QStringLiteral("SAVEPOINT tarvela"));
    ++m_connection->savepoints;
}

// The moved-from object holds no connection, so its destructor does nothing.
Transaction::Transaction(Transaction&& other) noexcept : m_connection(std::move(other.m_connection)) {}

// A transaction neither committed nor rolled back is undone here, and a failed undo does not
// escape the destructor.
Transaction::~Transaction()
{
    if (m_connection) {
        try {
            rollback();
        } catch (const DbError&) {
            // A failed rollback leaves nothing more to undo here.
        }
    }
}

namespace {

// Ends the innermost open transaction without keeping anything of it. The outermost one ends
// with a plain ROLLBACK: it needs no lock of the file, so it ends even while another program
// holds the file, and the connection is back in autocommit for the next operation.
void undo(Connection& connection)
{
    // The count drops before any SQL runs, so it stays right even when that SQL throws. With 2
    // open, ROLLBACK TO undoes the latest "tarvela" but keeps it open, so RELEASE follows to close
    // it, leaving 1; with 1 open, ROLLBACK ends all, leaving 0.
    const auto run = [&](const QString& sql) { connection.run(connection.prepare(sql)); };
    if (connection.savepoints-- == 1) {
        run(QStringLiteral("ROLLBACK"));
    } else {
        run(QStringLiteral("ROLLBACK TO tarvela"));
        run(QStringLiteral("RELEASE tarvela"));
    }
}

}

void Transaction::commit()
{
    if (!m_connection)
        throw DbError(DbError::Kind::Sql, QStringLiteral("Транзакция уже завершена"));
    // Taking the connection first makes a second commit throw and leaves the destructor nothing to
    // undo, whether or not the RELEASE succeeds.
    auto connection = std::move(m_connection);
    try {
        Database(connection).execute(QStringLiteral("RELEASE tarvela"));
    } catch (const DbError&) {
        // The outermost release writes the operation into the file. When it cannot (another
        // program reads the file past the wait), the operation is undone whole: left open, the
        // transaction would swallow every later save of the run.
        try {
            undo(*connection);
        } catch (const DbError&) {
        }
        // undo() has already lowered the count, so only the original error is passed on.
        throw;
    }
    --connection->savepoints;
}

void Transaction::rollback()
{
    // A second rollback, or one after commit, does nothing.
    if (!m_connection)
        return;
    auto connection = std::move(m_connection);
    undo(*connection);
}

namespace Collation {

// Example: "Ёж" and "ЁЖ" both give the pairs (0x0000, 0x086B) and (0x0000, 0x086C), so they are
// equal keys exactly where russianCollation returns 0. Each code point takes at most one UTF-16
// unit of `text`, so the reserve covers both units of every weight.
QString key(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    auto p = reinterpret_cast<const unsigned char*>(utf8.constData());
    const auto end = p + utf8.size();
    QString key;
    key.reserve(text.size() * 2);
    // Each sort weight as two 16-bit units: only equality and hashing are asked of the key.
    while (p < end) {
        const std::uint32_t weight = StoreDetail::russianWeight(StoreDetail::nextCodePoint(p, end));
        key.append(QChar(char16_t(weight >> 16)));
        key.append(QChar(char16_t(weight & 0xFFFF)));
    }
    return key;
}

}
