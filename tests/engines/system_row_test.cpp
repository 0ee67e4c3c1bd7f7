// The system row within one operation, on every engine: its readers share one read, and a table
// that lacks a column the gateway relies on still answers each reader with its own columns.
#include "booking_fixture.h"
#include "platform/read_once.h"
#include "platform/transaction.h"
#include "tables/system_row.h"

#include <gtest/gtest.h>

namespace {

using namespace SystemRow::Column;

class SystemRowOnEngine : public BookingEngineTest {
protected:
    void SetUp() override
    {
        BookingEngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        run("UPDATE system SET happy1start = 17, kuebonpreis = ?, bonussystem = 2", {true});
        db.setStatementTrace([this](const QString& sql) { reads += sql.startsWith("SELECT") ? 1 : 0; });
    }

    // What three readers of one operation see, inside its transaction.
    QList<qint64> readThree()
    {
        const ReadOnce operation(db);
        Transaction all(db);
        EXPECT_TRUE(all.begun().ok());
        QList<qint64> seen;
        for (const QString& column : {happy1start, kuebonpreis, bonussystem}) {
            Rows row = SystemRow::Read(db, {column});
            seen << (row.next() ? row.integer(column) : -1);
            EXPECT_TRUE(row.ok()) << row.status().text().toStdString();
        }
        EXPECT_TRUE(db.exec("UPDATE system SET bonuspunkte = 1").ok()) << "the transaction goes on";
        EXPECT_TRUE(all.commit().ok());
        return seen;
    }

    int reads = 0;
};

TEST_P(SystemRowOnEngine, ReadersOfOneOperationShareOneReadAndAMissingColumnFailsNoOne)
{
    const QList<qint64> expected{17, 1, 2};
    EXPECT_EQ(readThree(), expected);
    EXPECT_EQ(reads, 1);

    run("ALTER TABLE system DROP COLUMN blgdruckport");
    reads = 0;
    EXPECT_EQ(readThree(), expected);
    EXPECT_GE(reads, 3) << "each reader reads its own columns";
}

GW_INSTANTIATE_FOR_ENGINES(SystemRowOnEngine);

}  // namespace
