// The transaction scope: commits only when told, rolls back when the scope ends, and inside an open
// transaction undoes just its own statements, so the outer one goes on (PostgreSQL refuses every
// further statement of a transaction whose failed statement was not rolled back).
#include "platform/transaction.h"

#include "platform/database.h"
#include "testsupport/engine_test_target.h"
#include "testsupport/temp_sqlite.h"

#include <gtest/gtest.h>

namespace {

class TransactionScope : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        OpenWith(db, {"CREATE TABLE scoped ( n INTEGER NOT NULL PRIMARY KEY )"});
    }

    void insert(int n) { ASSERT_TRUE(db.exec("INSERT INTO scoped ( n ) VALUES ( ? )", {n}).ok()) << n; }
    QList<qint64> stored()
    {
        QList<qint64> out;
        Rows rows = db.query("SELECT n FROM scoped ORDER BY n");
        while (rows.next())
            out << rows.integer("n");
        EXPECT_TRUE(rows.ok()) << rows.status().text().toStdString();
        return out;
    }

    Database db;
};

TEST_P(TransactionScope, KeepsOnlyWhatWasCommitted)
{
    {
        Transaction kept(db);
        ASSERT_TRUE(kept.begun().ok());
        insert(1);
        ASSERT_TRUE(kept.commit().ok());
        EXPECT_FALSE(db.inTransaction());
        EXPECT_FALSE(kept.commit().ok()) << "a second commit is refused";
    }
    {
        Transaction dropped(db);
        ASSERT_TRUE(dropped.begun().ok());
        insert(2);
    }
    EXPECT_FALSE(db.inTransaction());
    EXPECT_EQ(stored(), QList<qint64>({1}));
}

TEST_P(TransactionScope, InsideATransactionUndoesOnlyItsOwnFailedStatement)
{
    Transaction outer(db);
    ASSERT_TRUE(outer.begun().ok());
    insert(1);
    {
        Transaction inner(db, QStringLiteral("gw_test_inner"));
        ASSERT_TRUE(inner.begun().ok());
        insert(2);
        EXPECT_FALSE(db.exec("INSERT INTO scoped ( n ) VALUES ( 1 )").ok()) << "the key refuses a second 1";
    }
    EXPECT_TRUE(db.inTransaction());
    insert(3);  // the outer transaction goes on
    {
        Transaction inner(db, QStringLiteral("gw_test_inner"));
        insert(4);
        ASSERT_TRUE(inner.commit().ok());
    }
    ASSERT_TRUE(outer.commit().ok());
    EXPECT_EQ(stored(), QList<qint64>({1, 3, 4}));
}

TEST_P(TransactionScope, ThatDidNotBeginCommitsNothingAndAnswersWhy)
{
    db.close();
    Transaction none(db);
    EXPECT_FALSE(none.begun().ok());
    const Status committed = none.commit();
    EXPECT_FALSE(committed.ok());
    EXPECT_EQ(committed.text(), none.begun().text());
}

// One failing statement of many, with or without a savepoint of its own (the embedded file needs
// none): the others are committed together.
TEST_P(TransactionScope, AFailedSingleStatementLeavesTheOthersToCommit)
{
    Transaction outer(db);
    ASSERT_TRUE(outer.begun().ok());
    const struct {
        int n;
        bool stored;
    } rows[] = {{1, true}, {1, false}, {2, true}};  // the key refuses a second 1
    for (const auto& row : rows) {
        const Status r = UndoableStatement(db, QStringLiteral("gw_test_row"),
                                           [&] { return db.exec("INSERT INTO scoped ( n ) VALUES ( ? )", {row.n}); });
        EXPECT_EQ(r.ok(), row.stored) << row.n;
    }
    ASSERT_TRUE(outer.commit().ok());
    EXPECT_EQ(stored(), QList<qint64>({1, 2}));
}

// A scope committed inside a transaction stays part of it (on PostgreSQL its savepoint is kept, not
// released): a later scope of the same name undoes only itself, and the scope around both undoes both.
TEST_P(TransactionScope, ACommittedInnerScopeGoesWithTheScopeAroundIt)
{
    Transaction outer(db);
    ASSERT_TRUE(outer.begun().ok());
    insert(1);
    {
        Transaction lines(db, QStringLiteral("gw_test_lines"));
        ASSERT_TRUE(lines.begun().ok());
        for (int n : {2, 3}) {
            Transaction line(db, QStringLiteral("gw_test_line"));
            insert(n);
            ASSERT_TRUE(line.commit().ok());
        }
        {
            Transaction line(db, QStringLiteral("gw_test_line"));
            insert(4);
            EXPECT_FALSE(db.exec("INSERT INTO scoped ( n ) VALUES ( 2 )").ok());
        }
        EXPECT_EQ(stored(), QList<qint64>({1, 2, 3})) << "only the failed line is undone";
    }
    insert(5);
    ASSERT_TRUE(outer.commit().ok());
    EXPECT_EQ(stored(), QList<qint64>({1, 5})) << "the lines went with the scope around them";
}

GW_INSTANTIATE_FOR_ENGINES(TransactionScope);

// The statements are those the hand-written blocks it replaced sent.
TEST(TransactionScopeStatements, AreTransactionAndSavepointStatements)
{
    TempSqlite file({"CREATE TABLE scoped ( n INTEGER )"});
    ASSERT_TRUE(file.ok());
    Database& db = file.db();
    QStringList sent;
    db.setStatementTrace([&sent](const QString& statement) { sent << statement; });
    {
        Transaction outer(db);
        {
            Transaction kept(db, QStringLiteral("gw_inner"));
            ASSERT_TRUE(kept.commit().ok());
        }
        {
            Transaction dropped(db, QStringLiteral("gw_inner"));
        }
        ASSERT_TRUE(outer.commit().ok());
    }
    {
        Transaction dropped(db);
    }
    EXPECT_EQ(sent, QStringList({"BEGIN IMMEDIATE", "SAVEPOINT gw_inner", "RELEASE SAVEPOINT gw_inner",
                                 "SAVEPOINT gw_inner", "ROLLBACK TO SAVEPOINT gw_inner", "COMMIT", "BEGIN IMMEDIATE",
                                 "ROLLBACK"}));
}

// The embedded file may roll a whole transaction back on a failure (a full disk, an I/O error, a
// trigger's RAISE(ROLLBACK)). What follows must not commit statement by statement.
TEST(TransactionTheEngineEnded, RunsNothingMoreUntilRolledBack)
{
    TempSqlite file({"CREATE TABLE scoped ( n INTEGER )",
                     "CREATE TRIGGER refuse BEFORE INSERT ON scoped WHEN NEW.n < 0 "
                     "BEGIN SELECT RAISE(ROLLBACK, 'refused'); END"});
    ASSERT_TRUE(file.ok());
    Database& db = file.db();
    {
        Transaction scope(db);
        ASSERT_TRUE(scope.begun().ok());
        ASSERT_TRUE(db.exec("INSERT INTO scoped ( n ) VALUES ( 1 )").ok());
        const Status refused =
            UndoableStatement(db, QStringLiteral("gw_row"), [&] { return db.exec("INSERT INTO scoped ( n ) VALUES ( -1 )"); });
        EXPECT_FALSE(refused.ok());
        EXPECT_FALSE(db.exec("INSERT INTO scoped ( n ) VALUES ( 2 )").ok());
        EXPECT_FALSE(scope.commit().ok());
    }
    EXPECT_FALSE(db.inTransaction());
    Rows rows = db.query("SELECT COUNT(*) AS n FROM scoped");
    ASSERT_TRUE(rows.next());
    EXPECT_EQ(rows.integer("n"), 0);
    EXPECT_TRUE(db.exec("INSERT INTO scoped ( n ) VALUES ( 3 )").ok()) << "the connection works again";
}

}  // namespace
