/*
 * Builds the generated storeroom database and checks its row counts, the price arithmetic on each
 * sklad row, and that the same Options give the same data. By the counts checked, the first three
 * options set the sklad rows, the prihod plus rashod rows together, and the personal rows.
 */
#include "store/fixtures.h"
#include "store/recordset.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(Fixtures, StoreroomDataIsConsistent)
{
    QTemporaryDir dir;
    Database db = Fixtures::createMainDatabase(dir.filePath(QStringLiteral("BG.mdb")), Fixtures::Options{120, 90, 10, 3});
    EXPECT_EQ(db.openRecordset(QStringLiteral("SELECT COUNT(*) FROM sklad")).longValue(0), 120);
    EXPECT_EQ(db.openRecordset(QStringLiteral("SELECT COUNT(*) FROM prihod")).longValue(0)
                  + db.openRecordset(QStringLiteral("SELECT COUNT(*) FROM rashod")).longValue(0),
              90);
    EXPECT_EQ(db.openRecordset(QStringLiteral("SELECT COUNT(*) FROM personal")).longValue(0), 10);
    // Six distinct categories and five distinct units are expected for these options.
    EXPECT_EQ(db.openRecordset(QStringLiteral("SELECT COUNT(DISTINCT kat) FROM sklad")).longValue(0), 6);
    EXPECT_EQ(db.openRecordset(QStringLiteral("SELECT COUNT(DISTINCT ei) FROM sklad")).longValue(0), 5);

    for (Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM sklad")); !rs.eof(); rs.MoveNext()) {
        const QString unit = rs.text(QStringLiteral("ei"));
        const Money ec = rs.money(QStringLiteral("ec"));
        const Money kc = rs.money(QStringLiteral("kc"));
        EXPECT_GT(rs.quantity(QStringLiteral("kk")), Quantity());
        // Items sold by кг or шт have an empty em and a kc equal to ec.
        if (unit == u"кг" || unit == u"шт") {
            EXPECT_EQ(rs.text(QStringLiteral("em")), QString());
            EXPECT_EQ(kc, ec);
        } else {
            // For any other unit, em divided by 1000 gives kilograms, and kc must be ec per
            // kilogram. For example, em 500 and ec 60 give 0.5 kg, so kc is 120.
            const Quantity kilograms = rs.quantity(QStringLiteral("em")).dividedBy(Quantity::fromInt(1000));
            EXPECT_EQ(kc, ec.dividedBy(kilograms)) << rs.text(QStringLiteral("name")).toStdString();
        }
    }
    // The same seed gives the same data.
    Database again = Fixtures::createMainDatabase(dir.filePath(QStringLiteral("again.mdb")), Fixtures::Options{120, 90, 10, 3});
    // group_concat compares every kk text, not only a total.
    const QString sum = QStringLiteral("SELECT SUM(kc), group_concat(kk) FROM sklad");
    EXPECT_EQ(db.openRecordset(sum).money(0), again.openRecordset(sum).money(0));
    EXPECT_EQ(db.openRecordset(sum).text(1), again.openRecordset(sum).text(1));
}

}
