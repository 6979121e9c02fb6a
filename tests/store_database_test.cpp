/*
 * Exercises the Database and Recordset wrappers against a fresh file in a temporary folder. The
 * fixture creates one eight-field table t. Each test writes through Database::execute or a
 * Recordset, then reads back through openRecordset. The tests pin down the following: Money stored
 * as integers, dates that sort by calendar, text limits reported as DbError kinds, Russian
 * case-insensitive ordering and LIKE, insertion-order stability, cursor moves and edits,
 * transaction rollback, checked document table names, and refusal of a foreign file. errorKind
 * turns a thrown DbError into its kind, so each check is a single comparison.
 */
#include "store/database.h"
#include "store/recordset.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class DatabaseTest : public ::testing::Test {
protected:
    // Each field is given as name, type, size, then two flags. Judging by the tests below, the
    // flag set on id makes the table number rows itself and never reuse a number. The flag set on
    // em lets that field take an empty text, which name and memo refuse.
    void SetUp() override
    {
        db.createTable({QStringLiteral("t"),
                        {{QStringLiteral("id"), FieldType::Long, 0, true},
                         {QStringLiteral("name"), FieldType::Text, 5},
                         {QStringLiteral("em"), FieldType::Text, 3, false, true},
                         {QStringLiteral("summa"), FieldType::Currency},
                         {QStringLiteral("date"), FieldType::Date},
                         {QStringLiteral("memo"), FieldType::Memo},
                         {QStringLiteral("n"), FieldType::Long},
                         {QStringLiteral("x"), FieldType::Double}}});
    }
    // Only name, summa and date are written, as bound parameters, so the other fields keep their
    // defaults. TypedValuesRoundTrip shows memo then reads as null.
    void insert(const QString& name, Value summa = {}, Value date = {})
    {
        db.execute(QStringLiteral("INSERT INTO t (name, summa, date) VALUES (?, ?, ?)"), {name, summa, date});
    }
    // Collects the name column in cursor order, so the query must select a column called name.
    QStringList names(const QString& sql)
    {
        QStringList result;
        for (Recordset rs = db.openRecordset(sql); !rs.eof(); rs.MoveNext())
            result << rs.text(QStringLiteral("name"));
        return result;
    }
    // dir is declared before db because members are built in declaration order: the folder must
    // exist when db's initializer asks for a path inside it, and db is destroyed before the folder
    // is removed.
    QTemporaryDir dir;
    Database db = Database::open(dir.filePath(QStringLiteral("test.mdb")));
};

// Any exception other than DbError propagates out, and gtest reports it. If nothing is thrown,
// ADD_FAILURE marks the test failed, and Sql is returned only so the function has a value to
// return.
DbError::Kind errorKind(const std::function<void()>& action)
{
    try {
        action();
    } catch (const DbError& error) {
        return error.kind();
    }
    ADD_FAILURE() << "no DbError";
    return DbError::Kind::Sql;
}

TEST_F(DatabaseTest, TypedValuesRoundTrip)
{
    // fromRaw(123456) displays as "12,3456" below, so the raw integer counts ten-thousandths of a
    // rouble.
    insert(QStringLiteral("САХАР"), Money::fromRaw(123456), Date::fromYmd(2026, 3, 5));
    Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM t"));
    ASSERT_EQ(rs.RecordCount(), 1);
    // insert never writes id, so the 1 comes from the table's own numbering.
    EXPECT_EQ(rs.longValue(QStringLiteral("id")), 1);
    EXPECT_EQ(rs.text(QStringLiteral("name")), u"САХАР");
    EXPECT_EQ(rs.money(QStringLiteral("summa")), Money::fromRaw(123456));
    EXPECT_EQ(rs.date(QStringLiteral("date")), Date::fromYmd(2026, 3, 5));
    EXPECT_TRUE(rs.isNull(QStringLiteral("memo")));
    // displayText takes a column index in table order: 3 is summa and 4 is date. Money shows all
    // four decimals with a comma, and dates show as dd.MM.yyyy.
    EXPECT_EQ(rs.displayText(3), u"12,3456");
    EXPECT_EQ(rs.displayText(4), u"05.03.2026");
    EXPECT_EQ(rs.fieldCount(), 8);
    EXPECT_EQ(rs.fieldName(1), u"name");
}

TEST_F(DatabaseTest, MoneyIsStoredAndSummedAsIntegers)
{
    for (int i = 0; i < 10; ++i)
        insert(QStringLiteral("А"), *Money::parse(QStringLiteral("0,1")));
    // Ten amounts of 0,1 must sum in SQL to exactly one rouble, and typeof reports integer, so the
    // column holds scaled integers rather than floats.
    Recordset rs = db.openRecordset(QStringLiteral("SELECT SUM(summa), typeof(summa) FROM t"));
    EXPECT_EQ(rs.money(0), Money::fromRubles(1));
    EXPECT_EQ(rs.text(1), u"integer");
    // A floating-point amount never reaches a Currency field.
    EXPECT_EQ(errorKind([&] { db.execute(QStringLiteral("UPDATE t SET summa = 0.5")); }), DbError::Kind::Sql);
}

TEST_F(DatabaseTest, TextLimitsAreTypedErrorsAtEveryWrite)
{
    // Six letters exceed Text(5). The limit counts characters, not UTF-8 bytes, because the
    // five-letter word that passes below takes ten bytes.
    EXPECT_EQ(errorKind([&] { insert(QStringLiteral("ШЕСТЬБ")); }), DbError::Kind::FieldTooSmall);
    // The test expects a default QString to bind as empty text rather than NULL, so it fails with
    // ZeroLength. The SQL NULL in the next statement is accepted.
    EXPECT_EQ(errorKind([&] { insert(QString()); }), DbError::Kind::ZeroLength);
    EXPECT_NO_THROW(insert(QStringLiteral("ПЯТЬБ")));  // five Cyrillic letters fit Text(5)
    EXPECT_NO_THROW(db.execute(QStringLiteral("INSERT INTO t (name, em) VALUES (NULL, '')")));
    // memo lacks the zero-length flag, and the check runs on UPDATE as well as INSERT.
    EXPECT_EQ(errorKind([&] { db.execute(QStringLiteral("UPDATE t SET memo = ''")); }), DbError::Kind::ZeroLength);
    try {
        // em allows empty text but still has a limit of 3, and the error names the offending
        // field.
        db.execute(QStringLiteral("UPDATE t SET em = 'ABCD'"));
        FAIL();
    } catch (const DbError& error) {
        EXPECT_EQ(error.kind(), DbError::Kind::FieldTooSmall);
        EXPECT_EQ(error.field(), u"em");
    }
    Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM t"));
    // Writes through a Recordset are checked at Update. CancelUpdate then drops the pending
    // change, so the row keeps its old name.
    rs.Edit();
    rs.set(QStringLiteral("name"), QStringLiteral("ОЧЕНЬДЛИННОЕ"));
    EXPECT_EQ(errorKind([&] { rs.Update(); }), DbError::Kind::FieldTooSmall);
    rs.CancelUpdate();
    // Only the two accepted inserts remain, and the NULL name reads back as an empty QString. None
    // of the failed inserts or updates changed a row.
    EXPECT_EQ(names(QStringLiteral("SELECT name FROM t")), QStringList({QStringLiteral("ПЯТЬБ"), QString()}));
}

TEST_F(DatabaseTest, RussianCaseInsensitiveOrderAndComparison)
{
    for (const char* name : {"яблок", "Ёж", "ель", "ЖУК", "абв", "Берёз", "ЕЛЬ"})
        insert(QString::fromUtf8(name));
    // Case is ignored and Ё sorts between Е and Ж. The two spellings of "ель" compare equal, so
    // they keep the order in which they were inserted.
    EXPECT_EQ(names(QStringLiteral("SELECT name FROM t ORDER BY name")),
              QStringList({QStringLiteral("абв"), QStringLiteral("Берёз"), QStringLiteral("ель"), QStringLiteral("ЕЛЬ"),
                           QStringLiteral("Ёж"), QStringLiteral("ЖУК"), QStringLiteral("яблок")}));
    // Equality ignores case too: "жук" finds the row stored as ЖУК.
    Recordset rs = db.openRecordset(QStringLiteral("SELECT name FROM t WHERE name = ?"), {QStringLiteral("жук")});
    EXPECT_EQ(rs.RecordCount(), 1);
    // upper handles Cyrillic, including ё.
    EXPECT_EQ(db.openRecordset(QStringLiteral("SELECT upper('ёлка')")).text(0), u"ЁЛКА");
    EXPECT_EQ(names(QStringLiteral("SELECT name FROM t WHERE name LIKE 'е%'")),
              QStringList({QStringLiteral("ель"), QStringLiteral("ЕЛЬ")}));
    // The pattern uses '!' as its escape character, so "!%" stands for a literal percent sign.
    const auto likes = [&](const char* text, const char* pattern) {
        return db.openRecordset(QStringLiteral("SELECT ? LIKE ? ESCAPE '!'"),
                                {QString::fromUtf8(text), QString::fromUtf8(pattern)}).longValue(0) == 1;
    };
    EXPECT_TRUE(likes("МОЛОКО 3,2%", "%молоко%"));
    EXPECT_TRUE(likes("СЫР", "с_р"));
    EXPECT_TRUE(likes("50%", "50!%"));
    // "50!%" needs a real percent sign, so "500" does not match.
    EXPECT_FALSE(likes("500", "50!%"));
    // "_" matches exactly one character, so a four-letter word fails a three-character pattern.
    EXPECT_FALSE(likes("СЫРЫ", "с_р"));
    // LIKE keeps Ё and Е apart even while ignoring case.
    EXPECT_FALSE(likes("ЁЖ", "еж"));
}

TEST_F(DatabaseTest, OrderByTiesKeepInsertionOrder)
{
    for (int i = 0; i < 300; ++i)
        insert(QString(QChar(i % 2 ? u'а' : u'А')) + QChar(i % 3 ? u'б' : u'Б'));
    Recordset rs = db.openRecordset(QStringLiteral("SELECT id, name FROM t ORDER BY name"));
    // Starting from 0 works because ids begin at 1.
    std::int64_t previous = 0;
    for (; !rs.eof(); rs.MoveNext()) {
        EXPECT_GT(rs.longValue(0), previous);
        previous = rs.longValue(0);
    }
}

TEST_F(DatabaseTest, UnorderedSelectKeepsInsertionOrderAndIdsAreNeverReused)
{
    for (const char* name : {"В", "Б", "А"})
        insert(QString::fromUtf8(name));
    // The Access-style "DELETE *" form is accepted by execute.
    db.execute(QStringLiteral("DELETE * FROM t WHERE name = 'А'"));
    insert(QStringLiteral("Г"));
    // With no ORDER BY, the surviving rows come first in insertion order, then the newly added
    // row.
    EXPECT_EQ(names(QStringLiteral("SELECT * FROM t")),
              QStringList({QStringLiteral("В"), QStringLiteral("Б"), QStringLiteral("Г")}));
    Recordset rs = db.openRecordset(QStringLiteral("SELECT id FROM t WHERE name = 'Г'"));
    // Г gets 4, not 3, even though the row numbered 3 was deleted.
    EXPECT_EQ(rs.longValue(0), 4);
}

TEST_F(DatabaseTest, DatesSortInCalendarOrder)
{
    // A date typed as shown is not a stored day.
    EXPECT_EQ(errorKind([&] { insert(QStringLiteral("А"), {}, QStringLiteral("02.01.2026")); }), DbError::Kind::Sql);
    insert(QStringLiteral("А"), {}, Date::fromYmd(2026, 1, 2));
    insert(QStringLiteral("Б"), {}, Date::fromYmd(2025, 12, 31));
    insert(QStringLiteral("В"), {}, Date::fromYmd(2026, 10, 1));
    // Calendar order is Б (2025-12-31), А (2026-01-02), В (2026-10-01). Sorting the shown texts
    // would instead give 01.10.2026, 02.01.2026, 31.12.2025, which is В, А, Б.
    EXPECT_EQ(names(QStringLiteral("SELECT name FROM t ORDER BY date")),
              QStringList({QStringLiteral("Б"), QStringLiteral("А"), QStringLiteral("В")}));
    Recordset rs = db.openRecordset(QStringLiteral("SELECT MAX(date) FROM t"));
    EXPECT_EQ(rs.date(0), Date::fromYmd(2026, 10, 1));
    // A Date bound as a parameter compares with stored dates in the same way.
    EXPECT_EQ(db.openRecordset(QStringLiteral("SELECT name FROM t WHERE date < ?"), {Date::fromYmd(2026, 1, 2)}).text(0),
              u"Б");
}

TEST_F(DatabaseTest, RecordsetMovesLikeTheOldRecordsets)
{
    for (const char* name : {"А", "Б", "В"})
        insert(QString::fromUtf8(name));
    Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM t"));
    // A recordset with rows opens on its first row, so bof is false.
    EXPECT_FALSE(rs.bof());
    rs.MoveLast();
    EXPECT_EQ(rs.text(1), u"В");
    rs.MoveNext();
    EXPECT_TRUE(rs.eof());
    // Reading a field past the last row throws DbError rather than returning a value.
    EXPECT_THROW(rs.field(1), DbError);
    rs.MoveFirst();
    // Move is relative to the current row: from the first row, one step lands on Б.
    rs.Move(1);
    EXPECT_EQ(rs.text(1), u"Б");
    rs.MovePrevious();
    // Two steps back from the second row go before the first, which sets bof.
    rs.MovePrevious();
    EXPECT_TRUE(rs.bof());
    // An empty result is at both eof and bof at once.
    Recordset empty = db.openRecordset(QStringLiteral("SELECT * FROM t WHERE id > 10"));
    EXPECT_TRUE(empty.eof());
    EXPECT_TRUE(empty.bof());
    EXPECT_EQ(empty.RecordCount(), 0);
}

TEST_F(DatabaseTest, RecordsetWritesThrough)
{
    // A recordset opened on an empty table with ORDER BY still accepts AddNew.
    Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM t ORDER BY name"));
    rs.AddNew();
    rs.set(QStringLiteral("name"), QStringLiteral("МУКА"));
    rs.set(QStringLiteral("summa"), Money::fromRubles(46));
    rs.Update();
    rs.AddNew();
    rs.set(QStringLiteral("name"), QStringLiteral("СОЛЬ"));
    rs.Update();
    // Added rows count in RecordCount, and after an AddNew is saved the cursor stays at eof.
    EXPECT_EQ(rs.RecordCount(), 2);
    EXPECT_TRUE(rs.eof());
    rs.MoveLast();
    EXPECT_EQ(rs.longValue(QStringLiteral("id")), 2);  // the number given by the table
    // МУКА sorts first, so the Edit below changes that row.
    rs.MoveFirst();
    rs.Edit();
    rs.set(QStringLiteral("summa"), Money::fromRubles(50));
    rs.Update();
    // The cursor's row shows the saved value, and the next query shows it reached the table.
    EXPECT_EQ(rs.money(QStringLiteral("summa")), Money::fromRubles(50));
    EXPECT_EQ(db.openRecordset(QStringLiteral("SELECT summa FROM t WHERE name = 'МУКА'")).money(0), Money::fromRubles(50));

    // Deleting every row the usual way: delete, move next, until the end.
    rs.MoveFirst();
    // Each Delete must leave MoveNext to land on the next surviving row. The loop ends only at
    // eof, and the count of 0 below proves every row went.
    while (!rs.eof()) {
        rs.Delete();
        rs.MoveNext();
    }
    EXPECT_EQ(db.openRecordset(QStringLiteral("SELECT COUNT(*) FROM t")).longValue(0), 0);
    // An aggregate query gives a recordset that cannot be written through.
    EXPECT_FALSE(db.openRecordset(QStringLiteral("SELECT COUNT(*) FROM t")).updatable());
}

TEST_F(DatabaseTest, TransactionRollsBackUnlessCommitted)
{
    {
        // A Transaction left without commit rolls back on destruction, and the rollback undoes the
        // table creation as well as the insert.
        Transaction transaction = db.transaction();
        insert(QStringLiteral("А"));
        db.createTable({QStringLiteral("ПН00001"), {{QStringLiteral("name"), FieldType::Text, 30}}});
    }
    EXPECT_FALSE(db.tableExists(QStringLiteral("ПН00001")));
    EXPECT_EQ(db.openRecordset(QStringLiteral("SELECT * FROM t")).RecordCount(), 0);
    {
        Transaction transaction = db.transaction();
        insert(QStringLiteral("Б"));
        transaction.commit();
    }
    EXPECT_EQ(db.openRecordset(QStringLiteral("SELECT * FROM t")).RecordCount(), 1);
}

TEST_F(DatabaseTest, DocumentTablesAreCheckedAndQuoted)
{
    // docTable checks the name's shape and wraps it in double quotes for use in SQL. tableExists
    // and dropTable take the bare name.
    const QString table = Database::docTable(QStringLiteral("ПН00012"));
    EXPECT_EQ(table, u"\"ПН00012\"");
    db.execute(QStringLiteral("CREATE TABLE %1 (name TEXT)").arg(table));
    EXPECT_TRUE(db.tableExists(QStringLiteral("ПН00012")));
    db.dropTable(QStringLiteral("ПН00012"));
    EXPECT_FALSE(db.tableExists(QStringLiteral("ПН00012")));
    // Rejected forms include: too few digits, Latin letters, appended SQL, a single letter, a
    // letter among the digits, an empty name, and a name already quoted.
    for (const char* bad : {"ПН0001", "PN00012", "ПН00012; DROP TABLE t", "П00012", "ПН0001Х", "", "\"ПН00012\""})
        EXPECT_EQ(errorKind([&] { Database::docTable(QString::fromUtf8(bad)); }), DbError::Kind::BadTableName) << bad;
}

TEST(Database, ForeignFileIsRefusedAndLeftUntouched)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("BG.mdb"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The explicit length of 27 writes the embedded NUL bytes too. Without it, the QByteArray
    // would stop at the first NUL.
    const QByteArray content("Standard Jet DB\0\0\0 not ours", 27);
    file.write(content);
    file.close();
    EXPECT_EQ(errorKind([&] { Database::open(path); }), DbError::Kind::NotADatabase);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // A refused file must keep its bytes, and no side file may be left in the folder.
    EXPECT_EQ(file.readAll(), content);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({QStringLiteral("BG.mdb")}));
}

}
