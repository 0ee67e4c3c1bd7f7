// Many rows in few statements: what the batching must never change is which rows end up written
// and that one bad row still fails alone, inside the caller's transaction, on every engine.
#include "platform/insert_rows.h"
#include "platform/transaction.h"
#include "testsupport/engine_test_target.h"

#include <gtest/gtest.h>

namespace {

class InsertRowsOnEngine : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        if (IsSkipped())
            return;
        OpenWith(db, {QStringLiteral("CREATE TABLE probe (id INTEGER PRIMARY KEY, n INTEGER)")});
        db.setStatementTrace([this](const QString& sql) {
            if (sql.startsWith(QStringLiteral("INSERT")))
                ++inserts;
        });
    }

    static QList<InsertRow> rows(int first, int count)
    {
        QList<InsertRow> out;
        for (int id = first; id < first + count; ++id)
            out << InsertRow{QStringLiteral("( ?, ? )"), {id, id * 10}};
        return out;
    }

    qint64 scalar(const QString& sql)
    {
        Rows r = db.query(sql);
        EXPECT_TRUE(r.next()) << qPrintable(r.status().text());
        return r.integer(QStringLiteral("v"));
    }

    // Writes `batch` inside one transaction; the rows of a failing statement go one by one.
    QStringList write(const QList<InsertRow>& batch)
    {
        QStringList failed;
        Transaction all(db, QStringLiteral("gw_probe"));
        EXPECT_TRUE(all.begun().ok());
        InsertRows(db, QStringLiteral("gw_probe_rows"), kHead, batch, [&](qsizetype first, qsizetype count) {
            for (qsizetype i = first; i < first + count; ++i) {
                if (!InsertSingleRow(db, QStringLiteral("gw_probe_row"), kHead, batch[i]).ok())
                    failed << batch[i].binds[0].toString();
            }
        });
        EXPECT_TRUE(all.commit().ok());
        return failed;
    }

    const QString kHead = QStringLiteral("INSERT INTO probe ( id, n ) VALUES ");
    Database db;
    int inserts = 0;
};

TEST_P(InsertRowsOnEngine, RowsGoInAsFewStatementsAsTheBoundValueLimitAllows)
{
    // 2,400 bound values: 499 rows of two fit in the 999 every engine takes.
    EXPECT_TRUE(write(rows(1, 1200)).isEmpty());

    EXPECT_EQ(inserts, 3);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) AS v FROM probe")), 1200);
    EXPECT_EQ(scalar(QStringLiteral("SELECT SUM(n) AS v FROM probe")), 10 * 1200 * 1201 / 2);
}

TEST_P(InsertRowsOnEngine, ABadRowFailsAloneAndTheRestOfTheTransactionCommits)
{
    ASSERT_TRUE(db.exec(kHead + QStringLiteral("( 5, 0 )")).ok());
    inserts = 0;

    // Row 5 is there already: its statement fails, and its 499 rows go again one by one.
    EXPECT_EQ(write(rows(1, 600)), QStringList{QStringLiteral("5")});

    EXPECT_EQ(inserts, 2 + 499);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) AS v FROM probe")), 600);
    EXPECT_EQ(scalar(QStringLiteral("SELECT n AS v FROM probe WHERE id = 5")), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT n AS v FROM probe WHERE id = 600")), 6000);
}

GW_INSTANTIATE_FOR_ENGINES(InsertRowsOnEngine);

}  // namespace
