/*
 * Drives NextNumber against a temporary SQLite file with the uniquenr and kassea tables. The tests
 * cover creation on first draw, wrapping past the maximum, continuing receipt numbers, drawing
 * inside a caller's transaction and database errors.
 */
#include "common/number_ranges.h"

#include "testsupport/temp_sqlite.h"

#include <gtest/gtest.h>

namespace {

class NumberRangesTest : public ::testing::Test {
protected:
    TempSqlite file{{"CREATE TABLE uniquenr (name VARCHAR(20) NOT NULL PRIMARY KEY, wert INTEGER, startwert INTEGER, "
                     "maxwert INTEGER)",
                     "CREATE TABLE kassea (bunr INTEGER)"}};
    Database& db = file.db();

    // Gives -999 when the counter row is missing, so a missing row fails the comparison visibly.
    qint64 stored(const QString& name, const QString& column)
    {
        Rows rows = db.query("SELECT " + column + " FROM uniquenr WHERE name = ?", {name});
        return rows.next() ? rows.integer(column) : -999;
    }
};

TEST_F(NumberRangesTest, FirstDrawCreatesTheCounter)
{
    const NumberDraw d = NextNumber(db, "BUNR");
    ASSERT_TRUE(d.ok()) << qPrintable(d.result.text());
    EXPECT_EQ(d.value, 1);
    // wert holds the next number, one past the value handed out; the zero arguments became start 1
    // and maximum 999999999.
    EXPECT_EQ(stored("BUNR", "wert"), 2);
    EXPECT_EQ(stored("BUNR", "startwert"), 1);
    EXPECT_EQ(stored("BUNR", "maxwert"), 999999999);
    EXPECT_EQ(NextNumber(db, "BUNR").value, 2);
    EXPECT_EQ(NextNumber(db, "SEQNR", 100, 200).value, 100);
    EXPECT_FALSE(db.inTransaction());
}

TEST_F(NumberRangesTest, MaximumIsHandedOutThenTheStoredStartWins)
{
    ASSERT_TRUE(db.exec("INSERT INTO uniquenr VALUES ('KUEBONNR', 10, 5, 10)").ok());
    // wert 10 equals maxwert and is not above it, so 10 is handed out and wert becomes 11; the
    // next draw sees 11 > 10, sets startwert 5 + 1 and hands out 5.
    EXPECT_EQ(NextNumber(db, "KUEBONNR", 1, 99).value, 10);  // stored start and maximum beat the arguments
    EXPECT_EQ(NextNumber(db, "KUEBONNR", 1, 99).value, 5);
    EXPECT_EQ(stored("KUEBONNR", "wert"), 6);
    ASSERT_TRUE(db.exec("UPDATE uniquenr SET wert = 11 WHERE name = 'KUEBONNR'").ok());
    EXPECT_EQ(NextNumber(db, "KUEBONNR").value, 5);
}

TEST_F(NumberRangesTest, TillBookingCounterContinuesTheReceipts)
{
    EXPECT_EQ(NextNumber(db, "KABUBUNR").value, 1);  // no receipts: Null maximum counts as 0
    ASSERT_TRUE(db.exec("DELETE FROM uniquenr").ok());
    ASSERT_TRUE(db.exec("INSERT INTO kassea VALUES (12), (57), (3)").ok());
    // MAX(bunr) is 57, so the counter is created handing out 58 and storing 59 for the next draw.
    EXPECT_EQ(NextNumber(db, "KABUBUNR").value, 58);
    EXPECT_EQ(NextNumber(db, "KABUBUNR").value, 59);
}

TEST_F(NumberRangesTest, DrawsInsideTheCallersTransactionAndGoesWithItsRollback)
{
    ASSERT_TRUE(db.begin().ok());
    EXPECT_EQ(NextNumber(db, "BUNR").value, 1);
    EXPECT_EQ(NextNumber(db, "BUNR").value, 2);
    EXPECT_TRUE(db.inTransaction());
    ASSERT_TRUE(db.rollback().ok());
    // The rollback also removed the counter created inside it, so the next draw starts again at 1.
    EXPECT_EQ(NextNumber(db, "BUNR").value, 1);
}

TEST_F(NumberRangesTest, DatabaseErrorsReachTheCallerAsAResult)
{
    ASSERT_TRUE(db.exec("DROP TABLE uniquenr").ok());
    const NumberDraw d = NextNumber(db, "BUNR");
    EXPECT_FALSE(d.ok());
    EXPECT_EQ(d.value, 0);
    EXPECT_TRUE(d.result.text().contains("uniquenr")) << qPrintable(d.result.text());
    EXPECT_FALSE(db.inTransaction());
}

}  // namespace
