// The connection keeps its prepared statements for reuse. What that must never change: a result
// still being read, a statement that failed inside a savepoint (PostgreSQL's plans), and a
// connection that was lost and opened again.
#include "platform/transaction.h"
#include "testsupport/engine_test_target.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

class PreparedStatements : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        if (IsSkipped())
            return;
        ASSERT_TRUE(db.open(spec_).ok());
        ASSERT_TRUE(db.exec(QStringLiteral("CREATE TABLE probe (id INTEGER PRIMARY KEY, n INTEGER)")).ok());
        for (int id : {1, 2, 3})
            ASSERT_TRUE(db.exec(kInsert, {id, id * 10}).ok());
    }

    QList<qint64> column(const QString& sql, const QVariantList& binds = {})
    {
        QList<qint64> out;
        Rows rows = db.query(sql, binds);
        while (rows.next())
            out << rows.integer(QStringLiteral("n"));
        EXPECT_TRUE(rows.ok()) << qPrintable(rows.status().text());
        return out;
    }

    const QString kInsert = QStringLiteral("INSERT INTO probe (id, n) VALUES (?, ?)");
    const QString kAbove = QStringLiteral("SELECT n FROM probe WHERE n > ? ORDER BY id");
    Database db;
};

TEST_P(PreparedStatements, TheSameStatementReadInsideItsOwnResultGivesBothResults)
{
    Rows outer = db.query(kAbove, {0});
    QList<qint64> seen;
    while (outer.next()) {
        seen << outer.integer(QStringLiteral("n"));
        EXPECT_EQ(column(kAbove, {outer.integer(QStringLiteral("n"))}).size(), 3 - seen.size());
    }
    EXPECT_EQ(seen, (QList<qint64>{10, 20, 30}));
    EXPECT_EQ(column(kAbove, {15}), (QList<qint64>{20, 30}));  // the kept one, free again
}

TEST_P(PreparedStatements, AStatementThatFailedInASavepointRunsAgainInTheSameTransaction)
{
    Transaction all(db, QStringLiteral("gw_probe"));
    ASSERT_TRUE(all.begun().ok());
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        // The duplicate key fails and is undone alone; the same statement then writes a new row.
        const Status duplicate = Undoable(db, QStringLiteral("gw_row"), [&] { return db.exec(kInsert, {1, 99}); });
        EXPECT_FALSE(duplicate.ok());
        EXPECT_TRUE(Undoable(db, QStringLiteral("gw_row"), [&] { return db.exec(kInsert, {10 + round, 1}); }).ok());
        EXPECT_EQ(column(kAbove, {25}), (QList<qint64>{30}));
    }
    ASSERT_TRUE(all.commit().ok());
    EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) AS n FROM probe")), (QList<qint64>{6}));
}

// On PostgreSQL a savepoint travels with the statement after it; one that no statement followed is
// never sent. Whichever way, each scope undoes exactly its own work.
TEST_P(PreparedStatements, NestedSavepointsUndoExactlyTheirOwnWork)
{
    Transaction all(db, QStringLiteral("gw_probe"));
    ASSERT_TRUE(all.begun().ok());
    {
        Transaction outer(db, QStringLiteral("gw_outer"));
        {
            Transaction empty(db, QStringLiteral("gw_inner"));
            empty.rollback();  // nothing ran in it
        }
        ASSERT_TRUE(db.exec(kInsert, {4, 40}).ok());
        ASSERT_TRUE(outer.commit().ok());
    }
    {
        Transaction outer(db, QStringLiteral("gw_outer"));
        Transaction inner(db, QStringLiteral("gw_inner"));
        EXPECT_FALSE(db.exec(kInsert, {4, 99}).ok());  // a duplicate, undone with its scope alone
        inner.rollback();
        ASSERT_TRUE(db.exec(kInsert, {5, 50}).ok());
        ASSERT_TRUE(outer.commit().ok());
    }
    {
        Transaction outer(db, QStringLiteral("gw_outer"));
        ASSERT_TRUE(db.exec(kInsert, {6, 60}).ok());
        {
            Transaction inner(db, QStringLiteral("gw_inner"));  // nothing ran in it
            ASSERT_TRUE(inner.commit().ok());
        }
        outer.rollback();
    }
    {
        Transaction last(db, QStringLiteral("gw_last"));  // nothing ran in it either, right before the commit
        ASSERT_TRUE(last.commit().ok());
    }
    ASSERT_TRUE(all.commit().ok());
    EXPECT_EQ(column(QStringLiteral("SELECT n FROM probe ORDER BY id")), (QList<qint64>{10, 20, 30, 40, 50}));
}

// Writes that go together (one round trip on PostgreSQL) answer with the failing one's error,
// wherever it stands, also behind a write that changed no row; their savepoint undoes them all and
// the transaction goes on.
TEST_P(PreparedStatements, WritesThatGoTogetherFailWithTheFailingOneAndUndoTogether)
{
    const SqlWrite fresh{kInsert, {7, 70}};
    const SqlWrite duplicate{kInsert, {1, 99}};
    const SqlWrite removeTwo{QStringLiteral("DELETE FROM probe WHERE id = ?"), {2}};
    const SqlWrite removeNone{QStringLiteral("DELETE FROM probe WHERE id = ?"), {99}};
    struct Case {
        const char* name;
        QList<SqlWrite> writes;
        bool ok;
        QList<qint64> after;
    };
    const QList<Case> cases{
        {"all go in", {fresh, removeTwo}, true, {10, 30, 70}},
        {"a write that changes no row is no failure", {removeNone, fresh}, true, {10, 20, 30, 70}},
        {"the first fails", {duplicate, removeTwo}, false, {10, 20, 30}},
        {"the last fails", {fresh, removeTwo, duplicate}, false, {10, 20, 30}},
        {"a failure behind a write that changed no row", {removeNone, duplicate}, false, {10, 20, 30}},
    };
    const QRegularExpression duplicateKey(QStringLiteral("duplicate|unique"), QRegularExpression::CaseInsensitiveOption);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transaction all(db, QStringLiteral("gw_probe"));
        ASSERT_TRUE(all.begun().ok());
        {
            Transaction together(db, QStringLiteral("gw_together"));
            int sent = 0;
            db.setStatementTrace([&](const QString& sql) {
                if (!sql.startsWith(QStringLiteral("SAVEPOINT")))
                    ++sent;
            });
            const Status r = db.execTogether(c.writes);
            db.setStatementTrace({});
            if (r.ok())  // one text on PostgreSQL, one statement after the other elsewhere
                EXPECT_EQ(sent, GetParam().engine == DbEngine::PostgreSql ? 1 : c.writes.size());
            EXPECT_EQ(r.ok(), c.ok) << qPrintable(r.text());
            if (!c.ok)
                EXPECT_TRUE(r.text().contains(duplicateKey)) << qPrintable(r.text());
            if (r.ok())
                ASSERT_TRUE(together.commit().ok());
        }
        EXPECT_EQ(column(QStringLiteral("SELECT n FROM probe ORDER BY id")), c.after);
        EXPECT_TRUE(db.exec(kInsert, {8, 80}).ok());  // the transaction goes on
        all.rollback();
    }
}

TEST_P(PreparedStatements, AReopenedConnectionPreparesAfresh)
{
    EXPECT_EQ(column(kAbove, {15}), (QList<qint64>{20, 30}));
    db.close();
    EXPECT_FALSE(db.query(kAbove, {15}).ok());  // no connection: no statement kept from before
    ASSERT_TRUE(db.open(spec_).ok());
    ASSERT_TRUE(db.exec(QStringLiteral("UPDATE probe SET n = n + 1")).ok());
    EXPECT_EQ(column(kAbove, {15}), (QList<qint64>{21, 31}));
    EXPECT_TRUE(db.exec(kInsert, {4, 40}).ok());
}

TEST_P(PreparedStatements, AResultThatOutlivesItsConnectionFailsInsteadOfTouchingIt)
{
    Rows rows = db.query(kAbove, {5});
    ASSERT_TRUE(rows.next());
    db.close();
    // A cut-off read must not pass for the end of the rows; the statement handle left with the
    // connection and is not touched again, not even when the result goes.
    EXPECT_FALSE(rows.next());
    EXPECT_FALSE(rows.ok());
}

// A row that fails to compute (the absolute value of the smallest whole number overflows) ends the
// read with the engine's error, never like the last row: a receipt summed from it would be short.
TEST_P(PreparedStatements, AReadThatFailsHalfWayIsNotTakenForTheEnd)
{
    Rows rows = db.query(QStringLiteral("SELECT CASE WHEN id = 2 THEN abs(-9223372036854775807 - 1) ELSE n END AS n "
                                        "FROM probe ORDER BY id"));
    int read = 0;
    while (rows.next())
        ++read;
    EXPECT_LT(read, 2);
    EXPECT_FALSE(rows.ok());
}

// Statements that differ only in a literal (a time stamp written into the text) must not grow the
// connection's memory for its whole life.
TEST_P(PreparedStatements, KeepsABoundedNumberOfStatements)
{
    for (int stamp = 0; stamp < 2 * Database::kMaxKeptStatements; ++stamp)
        ASSERT_TRUE(db.exec(QStringLiteral("UPDATE probe SET n = %1 WHERE id = 1").arg(stamp)).ok());
    EXPECT_EQ(db.keptStatements(), Database::kMaxKeptStatements);
    EXPECT_EQ(column(kAbove, {15}), (QList<qint64>{2 * Database::kMaxKeptStatements - 1, 20, 30}));
}

// Every kind of value a module binds comes back as it went in, through the kept statement's second
// run too: a text longer than one read of the driver (umlauts and a euro sign, so every piece is
// decoded whole), a date and a time stamp with its milliseconds, and a Null in each column,
// which reads as the column's kind ("" for a text, 0 for a number, 01.01.1900 for a date).
TEST_P(PreparedStatements, EveryKindOfValueComesBackAsItWentIn)
{
    const bool maria = GetParam().engine == DbEngine::MariaDb;
    ASSERT_TRUE(db.exec(QStringLiteral("CREATE TABLE kinds (id INTEGER PRIMARY KEY, i INTEGER, b BIGINT, "
                                       "r DOUBLE PRECISION, m DECIMAL(12,2), t VARCHAR(3000), d DATE, s %1)")
                            .arg(maria ? QStringLiteral("DATETIME(3)") : QStringLiteral("TIMESTAMP")))
                    .ok());
    const QString longText = QStringLiteral("Kräutersoße € ").repeated(150);  // 2,100 characters
    const QDateTime stamp(QDate(2026, 12, 13), QTime(19, 30, 5, 250));
    const QString insert = QStringLiteral("INSERT INTO kinds (id, i, b, r, m, t, d, s) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    for (int id : {1, 2})
        ASSERT_TRUE(db.exec(insert, {id, -7, qint64(9007199254740993), 0.1, 1234.56, longText, QDate(2026, 2, 28), stamp})
                        .ok());
    ASSERT_TRUE(db.exec(insert, {3, QVariant(), QVariant(), QVariant(), QVariant(), QString(), QVariant(), QVariant()})
                    .ok());

    for (int id : {1, 2}) {
        SCOPED_TRACE(id);
        Rows rows = db.query(QStringLiteral("SELECT i, b, r, m, t, d, s FROM kinds WHERE id = ?"), {id});
        ASSERT_TRUE(rows.next()) << qPrintable(rows.status().text());
        EXPECT_EQ(rows.integer(QStringLiteral("i")), -7);
        EXPECT_EQ(rows.integer(QStringLiteral("b")), qint64(9007199254740993));
        EXPECT_DOUBLE_EQ(rows.number(QStringLiteral("r")), 0.1);
        EXPECT_DOUBLE_EQ(rows.number(QStringLiteral("m")), 1234.56);
        EXPECT_EQ(rows.text(QStringLiteral("t")), longText.trimmed());
        EXPECT_EQ(rows.date(QStringLiteral("d")), QDate(2026, 2, 28));
        // The embedded file keeps time stamps as text to the second (SqlDialect::bindable).
        EXPECT_EQ(rows.dateTime(QStringLiteral("s")),
                  GetParam().engine == DbEngine::Sqlite ? stamp.addMSecs(-stamp.time().msec()) : stamp);
        EXPECT_FALSE(rows.next());
        EXPECT_TRUE(rows.ok()) << qPrintable(rows.status().text());
    }
    Rows nulls = db.query(QStringLiteral("SELECT i, b, r, m, t, d, s FROM kinds WHERE id = ?"), {3});
    ASSERT_TRUE(nulls.next()) << qPrintable(nulls.status().text());
    for (const char* column : {"i", "b", "r", "m", "t", "d", "s"})
        EXPECT_TRUE(nulls.isNull(QLatin1String(column))) << column;
    EXPECT_EQ(nulls.value(QStringLiteral("t")), QVariant(QString()));
    EXPECT_EQ(nulls.value(QStringLiteral("m")).toDouble(), 0.0);
    EXPECT_EQ(nulls.date(QStringLiteral("d")), QDate(1900, 1, 1));
    EXPECT_TRUE(nulls.ok());
}

GW_INSTANTIATE_FOR_ENGINES(PreparedStatements);

}  // namespace
