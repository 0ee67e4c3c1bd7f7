#include "platform/statement_timeout.h"

#include <QSqlDriver>
#include <QSqlQuery>

#include <sql.h>
#include <sqlext.h>

namespace {

using std::chrono::milliseconds;

// Whole seconds for the settings that take no fraction, never 0 (which means "no limit").
qint64 wholeSeconds(milliseconds timeout) { return std::max<qint64>(1, (timeout.count() + 999) / 1000); }

QSqlError run(const QSqlDatabase& db, const QString& statement)
{
    QSqlQuery q(db);
    return q.exec(statement) ? QSqlError() : q.lastError();
}

// PostgreSQL cancels the statement itself after statement_timeout.
QSqlError onPostgreSql(const QSqlDatabase& db, milliseconds timeout)
{
    return run(db, QStringLiteral("SET statement_timeout = %1").arg(timeout.count()));
}

// MariaDB interrupts any statement after max_statement_time; MySQL, which the same data source
// type reaches, lacks it and bounds at least the wait for a row lock.
QSqlError onMariaDb(const QSqlDatabase& db, milliseconds timeout)
{
    const QString seconds = QString::number(double(timeout.count()) / 1000.0, 'f', 3);
    if (!run(db, QStringLiteral("SET SESSION max_statement_time = ") + seconds).isValid())
        return {};
    return run(db, QStringLiteral("SET SESSION innodb_lock_wait_timeout = %1").arg(wholeSeconds(timeout)));
}

// The ODBC query time-out as the connection's default for its statements. A driver that keeps no
// such default (or has no time-out at all) answers with an error, which leaves its statements
// unbounded: nothing better can be done through ODBC, so that is not an error of the open.
void setOdbcQueryTimeout(const QSqlDatabase& db, milliseconds timeout)
{
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    if (!handle.isValid() || !handle.constData())
        return;
    SQLHANDLE connection = *static_cast<const SQLHANDLE*>(handle.constData());
    if (!connection)
        return;
    (void)SQLSetConnectAttr(connection, SQL_ATTR_QUERY_TIMEOUT,
                            reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(wholeSeconds(timeout))), SQL_IS_UINTEGER);
}

}  // namespace

QString SqliteBusyTimeoutOption(milliseconds timeout)
{
    return QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(timeout.count());
}

QSqlError ApplyStatementTimeout(const QSqlDatabase& db, DbEngine engine, milliseconds timeout)
{
    switch (engine) {
    case DbEngine::Sqlite: return {};  // opened with its busy time-out
    case DbEngine::PostgreSql: return onPostgreSql(db, timeout);
    case DbEngine::MariaDb: return onMariaDb(db, timeout);
    case DbEngine::MsSql:
        // The server itself ends a wait for a lock after LOCK_TIMEOUT; the query time-out bounds
        // the rest where FreeTDS keeps it.
        setOdbcQueryTimeout(db, timeout);
        return run(db, QStringLiteral("SET LOCK_TIMEOUT %1").arg(timeout.count()));
    case DbEngine::Odbc: setOdbcQueryTimeout(db, timeout); return {};
    }
    return {};
}
