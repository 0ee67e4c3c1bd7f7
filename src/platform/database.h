#pragma once
#include "platform/result_columns.h"
#include "platform/sql_dialect.h"
#include "platform/status.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QSqlDatabase>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <chrono>
#include <functional>
#include <memory>

class KeptStatement;
class OdbcConnection;
class SqliteConnection;

// The shared connection's statement time-out.
inline constexpr std::chrono::milliseconds kStatementTimeout{30000};

// How to reach the engine: an SQLite file, or an ODBC connection text (a DSN name or
// "DRIVER=...;..."). Secrets stay in here; nothing prints this struct.
struct ConnectionSpec {
    DbEngine engine = DbEngine::Sqlite;
    QString target;       // file path, or ODBC DSN / connection text
    QString user;
    QString password;
    int loginTimeoutSeconds = 0;  // 0: the driver's default
    // How long one statement may wait (for another session's lock, above all) before it fails
    // with the engine's error, so a lock held elsewhere cannot stop the gateway's only thread.
    std::chrono::milliseconds statementTimeout = kStatementTimeout;
};

// A read-only, forward-only result. Field reads never return a database Null: the replacement
// follows the column's declared kind (text "", flag false, date 01.01.1900, number 0), and texts
// lose leading and trailing blanks (tabs and line breaks stay). Reading a column the result does
// not have fails it: status() names the column, next() stops and the read gives "" or 0. So
// callers look at ok() after their reads too.
class Rows {
public:
    Rows() = default;
    Rows(std::shared_ptr<KeptStatement> statement, Status status);
    // Rows read before and kept (Database::lookup): the same reads, served from memory.
    Rows(ResultColumns columns, QList<QVariantList> kept);
    // One reader per result: the connection runs a finished statement again, so a copy must not
    // finish it under another reader.
    Rows(const Rows&) = delete;
    Rows& operator=(const Rows&) = delete;
    Rows(Rows&& other) noexcept;
    Rows& operator=(Rows&& other) noexcept;
    ~Rows();  // finishes the statement: the connection may then run it again

    const Status& status() const { return status_; }
    bool ok() const { return status_.ok(); }
    bool next();

    QVariant value(const QString& field) const;  // FieldValue
    QString text(const QString& field) const;
    qint64 integer(const QString& field) const;
    double number(const QString& field) const;
    bool flag(const QString& field) const;
    QDate date(const QString& field) const;
    QDateTime dateTime(const QString& field) const;
    bool isNull(const QString& field) const;

    // Reads every remaining row into `kept` and the columns (with their declared kinds) into
    // `columns`, for a Rows of the third kind. False, with the status, when a read failed.
    bool keepAll(ResultColumns* columns, QList<QVariantList>* kept);

private:
    QVariant raw(const QString& field) const;
    int columnOf(const QString& field) const;  // -1, and the result failed, when there is none
    QVariant at(int column) const;
    void finish();
    std::shared_ptr<KeptStatement> statement_;
    ResultColumns columns_;
    QList<QVariantList> kept_;
    qsizetype keptAt_ = -1;
    bool fromKept_ = false;
    mutable Status status_;  // a read of an unknown column turns it into a failure
};

// What a read or write without an open connection fails with.
Status NotConnected();

// One write and its bound values, for writes that go together (Database::execTogether).
struct SqlWrite {
    QString sql;
    QVariantList binds;
};

// The shared connection: one per process, used by every module through this small API.
// Values from outside go in as bound parameters ("?"); the statement text itself comes from code.
class Database {
public:
    Database();
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    Status open(const ConnectionSpec& connectionSpec);
    bool isOpen() const;
    void close();

    const SqlDialect& dialect() const { return dialect_; }
    // Set once by the start sequence after its probes; kept when the connection is reopened.
    void setLiteralForms(DbLiteralForms literalForms) { dialect_ = SqlDialect(dialect_.engine(), std::move(literalForms)); }

    // ExecSql: one statement, no rows returned.
    Status exec(const QString& sql, const QVariantList& binds = {});
    // As exec, and tells how many rows the statement changed (-1 when the driver cannot say).
    Status exec(const QString& sql, const QVariantList& binds, int* rowsAffected);
    Rows query(const QString& sql, const QVariantList& binds = {});
    // As exec, for a write to a column that no lookup reads (a stock count): the lookups of its
    // table stay kept.
    Status execBesideLookups(const QString& sql, const QVariantList& binds);
    // Writes that stand or fall together, each as exec; the answer is the first failure's. On
    // PostgreSQL inside a transaction they reach the server as one text, one round trip; elsewhere
    // they run one after the other. Run them in a savepoint: a failure may leave the earlier ones
    // done.
    Status execTogether(const QList<SqlWrite>& writes);
    // Whether execTogether reaches the server as one text (PostgreSQL inside a transaction).
    bool sendsStatementsTogether() const;
    // Writes and then a read that go together, as execTogether: one text where the engine takes
    // them so, else one after the other. The rows are the read's; a failed write fails them with
    // its error. Run them in a savepoint, as execTogether's.
    Rows queryAfter(const QList<SqlWrite>& writes, const QString& sql, const QVariantList& binds);
    // A lookup of master data that one operation may ask for again and again (an article, a group,
    // an ingredient list, the system row). Inside a ReadOnce scope (read_once.h) each distinct
    // lookup runs once and is then served from memory until a write to one of its `tables`; outside,
    // as query.
    Rows lookup(const QStringList& tables, const QString& sql, const QVariantList& binds = {});
    // Inside a ReadOnce scope, the lookups `head + " = ?" + tail` of each of `keys` (values of the
    // column `keyColumn` that `head` ends with and selects, each of the type its own lookup binds)
    // read with one statement, `head + " IN (...)" + tail` (an ORDER BY keeps each key's rows in
    // order), instead of one each; the lookups then come from memory. A text key without a row of
    // exactly its text is left to its own lookup: the engine may compare otherwise (case, trailing
    // blanks); an integer key without one has none. A failure is the caller's to ignore: the
    // lookups run alone then, and a transaction goes on.
    Status lookupTogether(const QStringList& tables, const QString& head, const QString& keyColumn,
                          const QVariantList& keys, const QString& tail = {});
    // As lookup, for a read that may fail (a column an installation may lack): inside a ReadOnce
    // scope its failure leaves a transaction going, where the engine would refuse all after it.
    Rows tryLookup(const QStringList& tables, const QString& sql, const QVariantList& binds = {});
    bool readsOnce() const { return readOnceDepth_ > 0; }
    // Whether that lookup would now come from memory.
    bool keeps(const QString& sql, const QVariantList& binds) const;

    // Write transactions. On the embedded file the write lock is taken at once, so a transaction
    // that reads and then writes cannot fail half-way because another till wrote in between.
    Status begin();
    Status commit();
    Status rollback();
    bool inTransaction() const { return inTransaction_; }
    // Where the engine undoes a failed statement alone and the transaction goes on (the embedded
    // file), a write of one statement needs no savepoint around it. PostgreSQL refuses every later
    // statement instead; MariaDB ends the whole transaction on a deadlock without telling.
    bool undoesFailedStatementsAlone() const { return dialect_.engine() == DbEngine::Sqlite; }

    // Savepoints inside an open transaction: a statement that may fail without spoiling it.
    Status savepoint(const QString& name);
    Status releaseSavepoint(const QString& name);
    Status rollbackToSavepoint(const QString& name);

    // For benchmarks: sees every statement run through exec / query (savepoints and the embedded
    // file's BEGIN / COMMIT included) as the engine gets it, bound values written in as literals,
    // before it runs. The text carries those values, card data too, so it never goes to a log.
    // Unset, it costs one test per statement.
    using StatementTrace = std::function<void(const QString& statement)>;
    void setStatementTrace(StatementTrace trace) { statementTrace_ = std::move(trace); }

    // Prepared statements kept for reuse: at most kMaxKeptStatements.
    static constexpr qsizetype kMaxKeptStatements = 256;
    // Keys of one lookupTogether statement; more take several.
    static constexpr qsizetype kMaxKeysTogether = 64;
    qsizetype keptStatements() const { return kept_.size(); }

private:
    friend class ReadOnce;
    struct KeptLookup {
        QStringList tables;  // lower case
        ResultColumns columns;
        QList<QVariantList> rows;
    };
    void forgetLookupsOf(const QString& writeStatement);
    // Whether a failed read must run in a savepoint to leave the open transaction going.
    bool readsNeedSavepoint() const { return inTransaction() && !undoesFailedStatementsAlone(); }
    // The texts of `writes`, their values appended to `binds`; the lookups they change are forgotten.
    QStringList textsOfWrites(const QList<SqlWrite>& writes, QVariantList* binds);
    Status execute(const QString& sql, const QVariantList& binds, int* rowsAffected);

    QSqlDatabase connection() const;
    // Prepares (or takes the kept statement for) `sql`, binds and runs it into *statement.
    // `leadingWrites`: statements at the head of `sql` whose results are passed over (execTogether).
    Status run(const QString& sql, const QVariantList& binds, std::shared_ptr<KeptStatement>* statement,
               int leadingWrites = 0);
    Status runKept(std::shared_ptr<KeptStatement>& statement, const QString& sql, const QVariantList& binds,
                   int leadingWrites);
    std::shared_ptr<KeptStatement> prepare(const QString& text, Status* failure, int leadingResults);
    Status transactionStep(const QString& sqliteStatement, bool (QSqlDatabase::*driverCall)());
    bool engineEndedTheTransaction() const;

    QString connectionName_;
    SqlDialect dialect_;
    bool inTransaction_ = false;
    // The engine rolled the whole transaction back on a failure (the embedded file does so on a
    // full disk or an I/O error). Until the caller rolls back, nothing more runs: statements after
    // it would commit one by one, half an operation written.
    bool transactionLost_ = false;
    StatementTrace statementTrace_;
    // On PostgreSQL a savepoint is not sent alone but in front of the next statement, in the same
    // round trip: most guard one statement, each a round trip to the server. One that no statement
    // followed is never sent at all.
    QStringList pendingSavepoints_;
    // Statements prepared on this connection, run through the engine's or ODBC's own calls and
    // kept by the text as the caller wrote it: preparing is most of a short statement's cost, one
    // operation runs the same few dozen again and again, and a kept one is not adapted to the
    // dialect again either. They belong to the connection and go with it.
    std::shared_ptr<SqliteConnection> file_;  // on the embedded file
    std::shared_ptr<OdbcConnection> odbc_;    // through an ODBC driver
    struct Kept {
        std::shared_ptr<KeptStatement> statement;
        quint64 lastRun = 0;  // of keptRuns_
    };
    QHash<QString, Kept> kept_;
    quint64 keptRuns_ = 0;
    int readOnceDepth_ = 0;
    QHash<QString, KeptLookup> lookups_;  // by statement and bound values
};
