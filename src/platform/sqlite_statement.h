#pragma once
#include "platform/kept_statement.h"

#include <QString>
#include <QVariant>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;
class SqliteStatement;

// The embedded file's connection as its statements see it.
class SqliteConnection : public StatementConnection<sqlite3*, SqliteStatement> {
public:
    using StatementConnection::StatementConnection;
};

// One prepared statement on the embedded file, bound, stepped and read through the engine's own
// interface: Qt's driver rebuilt its columns and renamed every bound value on each run, which was
// most of a short statement's cost. Values come as that driver gives them (whole numbers as qint64,
// reals as double, bytes as bytes, a Null as a null text, the rest as text) and are bound as it
// binds them, so a result reads the same either way.
class SqliteStatement final : public KeptStatement {
public:
    // Null, with the engine's error in *failure, when the text does not prepare.
    static std::shared_ptr<SqliteStatement> prepare(const std::shared_ptr<SqliteConnection>& connection,
                                                    const QString& text, Status* failure);
    ~SqliteStatement() override;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    bool alive() const override { return handle_ != nullptr; }
    bool busy() const override { return state_ != State::Idle; }
    Status start(const QVariantList& binds) override;  // binds and takes the first step
    bool next(Status* failure) override;
    void finish() override;  // resets the statement for its next run
    int changes() const override;
    const ResultColumns& columns() const override { return columns_; }
    QVariant value(int column) const override;

private:
    enum class State { Idle, FirstRowWaiting, Running, Done };
    SqliteStatement(std::shared_ptr<SqliteConnection> connection, sqlite3_stmt* handle);
    void release();  // finalizes the statement
    Status failed(int code);
    Status bind(const QVariantList& binds);

    std::shared_ptr<SqliteConnection> connection_;
    sqlite3_stmt* handle_;
    ResultColumns columns_;
    QList<int> expressionColumns_;  // no declared type: their kind follows the first row
    State state_ = State::Idle;
    friend class StatementConnection<sqlite3*, SqliteStatement>;
};
