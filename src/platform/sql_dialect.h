#pragma once
#include "platform/db_literal_forms.h"

#include <QString>
#include <QVariant>

// The engine behind the shared connection. Chosen from the configured database type at start-up.
enum class DbEngine { Sqlite, PostgreSql, MariaDb, MsSql, Odbc };

QString engineName(DbEngine engine);

// The one place that knows how the engines differ. Modules write SQL once and let the dialect
// adapt it; they never test the engine themselves.
class SqlDialect {
public:
    explicit SqlDialect(DbEngine engine = DbEngine::Sqlite, DbLiteralForms literalForms = {})
        : engine_(engine), literalForms_(std::move(literalForms))
    {
    }

    DbEngine engine() const { return engine_; }
    // The configured type's literal forms, as the start probes found them; the SQL literal
    // routines (common/sql_literals.h) write dates and booleans by them.
    const DbLiteralForms& literalForms() const { return literalForms_; }

    // Statement text as the engine must receive it: on engines that do not take the suite's date
    // literal forms (#12/31/2024#, '31.12.2024', '20241231 14:05:09', '12/31/2000'), those literals
    // become the sortable ISO form '2024-12-31 14:05:09'.
    QString adapt(const QString& sql) const;

    // "SELECT <n first rows of> body": TOP n on MS-SQL, LIMIT n elsewhere.
    // `body` is everything after SELECT, e.g. "saldo FROM barsaldo ORDER BY datumzeit DESC".
    QString selectFirst(int n, const QString& body) const;

    // A read inside a write transaction that must see the latest committed rows and keep them
    // until commit: "... FOR UPDATE" on PostgreSQL and MariaDB (whose repeatable-read snapshot
    // would otherwise hide rows committed after it was taken). Unchanged on the embedded file,
    // whose write transactions already hold the lock, and on MS-SQL, whose reads see the latest
    // committed rows. No aggregates: PostgreSQL refuses FOR UPDATE on them.
    QString forUpdate(const QString& select) const;

    // A bound value as the engine's driver must receive it. Qt 6.4's ODBC layer counts the
    // terminating zero into a bound text and the MariaDB driver stores it ("abc\0"), so texts go
    // to MariaDB as UTF-8 bytes, which it takes as text in the column's character set.
    QVariant bindable(const QVariant& value) const;

    // Whether an UPDATE hands back what it wrote ("... RETURNING column"): on PostgreSQL that saves
    // the read after it, a round trip to the server.
    bool updateReturns() const { return engine_ == DbEngine::PostgreSql; }

    // Whether write transactions must take the write lock when they begin (embedded file).
    bool beginsImmediate() const { return engine_ == DbEngine::Sqlite; }

    // A boolean as it reads back from any engine: bool, 0/1/-1, "t"/"f", "1"/"0", "true"/"false".
    static bool toBool(const QVariant& value);

private:
    DbEngine engine_;
    DbLiteralForms literalForms_;
};
