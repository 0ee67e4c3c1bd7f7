// A statement that waits for another session's lock ends with the engine's error after the
// connection's statement time-out, instead of holding the gateway's only thread for ever.
#include "testsupport/engine_test_target.h"

#include <gtest/gtest.h>

namespace {

class StatementTimeout : public EngineTest {};

// What each engine says when it gives up the wait.
const char* timeoutWording(DbEngine engine)
{
    switch (engine) {
    case DbEngine::PostgreSql: return "statement timeout";
    case DbEngine::MariaDb: return "max_statement_time";
    default: return "database is locked";
    }
}

TEST_P(StatementTimeout, ALockedRowFailsTheWaitingStatementWithTheEnginesError)
{
    Database holder;
    ASSERT_TRUE(holder.open(spec_).ok());
    ASSERT_TRUE(holder.exec(QStringLiteral("CREATE TABLE lockprobe (id INTEGER PRIMARY KEY, n INTEGER)")).ok());
    ASSERT_TRUE(holder.exec(QStringLiteral("INSERT INTO lockprobe (id, n) VALUES (1, 0)")).ok());

    ConnectionSpec impatient = spec_;
    impatient.statementTimeout = std::chrono::seconds(1);
    Database waiter;
    ASSERT_TRUE(waiter.open(impatient).ok());

    ASSERT_TRUE(holder.begin().ok());
    ASSERT_TRUE(holder.exec(QStringLiteral("UPDATE lockprobe SET n = 1 WHERE id = 1")).ok());
    const Status waited = waiter.exec(QStringLiteral("UPDATE lockprobe SET n = 2 WHERE id = 1"));
    EXPECT_EQ(waited.kind(), Status::Kind::Sql);
    EXPECT_TRUE(waited.text().contains(QLatin1String(timeoutWording(GetParam().engine)), Qt::CaseInsensitive))
        << qPrintable(waited.text());
    ASSERT_TRUE(holder.rollback().ok());

    // The connection that timed out goes on working once the lock is gone.
    ASSERT_TRUE(waiter.exec(QStringLiteral("UPDATE lockprobe SET n = 2 WHERE id = 1")).ok());
    Rows n = holder.query(QStringLiteral("SELECT n FROM lockprobe WHERE id = 1"));
    ASSERT_TRUE(n.next());
    EXPECT_EQ(n.integer(QStringLiteral("n")), 2);
}

GW_INSTANTIATE_FOR_ENGINES(StatementTimeout);

}  // namespace
