// Values on the embedded file go in and come back as Qt's driver bound and gave them: callers
// above Rows were written against that, money and receipts included.
#include "platform/database.h"
#include "testsupport/temp_sqlite.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace {

// One case: the value bound and the value expected back from Rows::value. The test checks the type
// apart from the value, so an int that reads back as qint64 is caught.
struct RoundTrip {
    const char* what;
    QVariant bound;
    QVariant read;  // raw, as Rows::value gives it
};

TEST(SqliteValues, ComeBackAsTheDriverGaveThem)
{
    // Column x has no declared type, so SQLite keeps each value in the storage class it was bound
    // with. What comes back reflects the driver, not a column affinity.
    TempSqlite file({"CREATE TABLE v ( id INTEGER PRIMARY KEY, x )"});
    ASSERT_TRUE(file.ok());
    // A value above 2^53 would come back altered if it passed through a double. int and bool both
    // read back as qint64. The time loses its 250 milliseconds and reads back as text.
    const RoundTrip cases[] = {
        {"whole number", QVariant(qint64(9007199254740993)), QVariant(qint64(9007199254740993))},
        {"int", QVariant(int(-7)), QVariant(qint64(-7))},
        {"flag", QVariant(true), QVariant(qint64(1))},
        {"real", QVariant(12.35), QVariant(12.35)},
        {"text beyond ASCII", QVariant(QStringLiteral("Käse € 1/2")), QVariant(QStringLiteral("Käse € 1/2"))},
        {"empty text", QVariant(QStringLiteral("")), QVariant(QStringLiteral(""))},
        {"bytes with a zero", QVariant(QByteArray("a\0b\xff", 4)), QVariant(QByteArray("a\0b\xff", 4))},
        {"time", QVariant(QDateTime(QDate(2024, 3, 5), QTime(19, 30, 1, 250))),
         QVariant(QStringLiteral("2024-03-05 19:30:01"))},  // the dialect's sortable form
    };
    Database& db = file.db();
    for (const RoundTrip& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptied for every case so that id 1 is free again; otherwise the second case would hit
        // the primary key.
        ASSERT_TRUE(db.exec(QStringLiteral("DELETE FROM v")).ok());
        ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO v ( id, x ) VALUES ( 1, ? )"), {c.bound}).ok());
        Rows rows = db.query(QStringLiteral("SELECT x FROM v WHERE id = ?"), {1});
        ASSERT_TRUE(rows.next());
        const QVariant read = rows.value(QStringLiteral("x"));
        EXPECT_EQ(read.typeId(), c.read.typeId());
        EXPECT_EQ(read, c.read);
        // Exactly one row, and the cursor ends without an error.
        EXPECT_FALSE(rows.next());
        EXPECT_TRUE(rows.ok());
    }
}

// A null text binds as Null (the driver's rule), and a Null reads by the column's declared kind.
TEST(SqliteValues, NullsBindAndReadByTheDeclaredKind)
{
    TempSqlite file({"CREATE TABLE n ( t VARCHAR(10), d DATE, m DECIMAL(10,2), f BOOLEAN )"});
    ASSERT_TRUE(file.ok());
    Database& db = file.db();
    // A null QString binds as NULL, the same as the invalid QVariants beside it.
    ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO n ( t, d, m, f ) VALUES ( ?, ?, ?, ? )"),
                        {QString(), QVariant(), QVariant(), QVariant()})
                    .ok());
    Rows rows = db.query(QStringLiteral("SELECT t, d, m, f FROM n"));
    ASSERT_TRUE(rows.next());
    EXPECT_TRUE(rows.isNull(QStringLiteral("t")));
    // isNull holds while value still yields a typed null QString, not an invalid QVariant.
    EXPECT_EQ(rows.value(QStringLiteral("t")), QVariant(QString()));
    // Each NULL reads as its kind's default: 1900-01-01 for DATE, 0 for DECIMAL, false for
    // BOOLEAN.
    EXPECT_EQ(rows.value(QStringLiteral("d")), QVariant(QDate(1900, 1, 1)));
    EXPECT_EQ(rows.value(QStringLiteral("m")), QVariant(0));
    EXPECT_EQ(rows.value(QStringLiteral("f")), QVariant(false));
    EXPECT_FALSE(rows.next());
    EXPECT_TRUE(rows.ok());
}

TEST(SqliteValues, AStatementTextThatIsNotOneStatementFails)
{
    TempSqlite file({"CREATE TABLE s ( id INTEGER )"});
    ASSERT_TRUE(file.ok());
    // Each exec must fail: two statements in one text, a text with no statement, and more bound
    // values than placeholders.
    EXPECT_FALSE(file.db().exec(QStringLiteral("INSERT INTO s VALUES ( 1 ); DELETE FROM s")).ok());
    EXPECT_FALSE(file.db().exec(QStringLiteral("   ")).ok());
    EXPECT_FALSE(file.db().exec(QStringLiteral("INSERT INTO s VALUES ( ? )"), {1, 2}).ok()) << "one value too many";
    // A count of 0 shows that no failing exec left a row behind, not even the INSERT in front of
    // the DELETE.
    Rows rows = file.db().query(QStringLiteral("SELECT COUNT(*) AS c FROM s"));
    ASSERT_TRUE(rows.next());
    EXPECT_EQ(rows.integer(QStringLiteral("c")), 0);
}

}  // namespace
