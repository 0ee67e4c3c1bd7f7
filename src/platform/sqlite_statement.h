#pragma once
#include "platform/result_columns.h"
#include "platform/status.h"

#include <QSet>
#include <QString>
#include <QVariant>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;
class SqliteStatement;

// The embedded file's connection as its statements see it: the handle while it is open, and the
// statements alive on it. A result may outlive its connection; closing finalizes its statement
// first, so the file closes cleanly and the result reads as disconnected instead of touching freed
// memory.
class SqliteConnection {
public:
    explicit SqliteConnection(sqlite3* handle) : handle_(handle) {}
    sqlite3* handle() const { return handle_; }
    void close();  // finalizes every statement still alive and lets go of the handle

private:
    friend class SqliteStatement;
    sqlite3* handle_;
    QSet<SqliteStatement*> statements_;
};

// One prepared statement on the embedded file, bound, stepped and read through the engine's own
// interface: Qt's driver rebuilt its columns and renamed every bound value on each run, which was
// most of a short statement's cost. Values come as that driver gives them (whole numbers as qint64,
// reals as double, bytes as bytes, a Null as a null text, the rest as text) and are bound as it
// binds them, so a result reads the same either way.
class SqliteStatement {
public:
    // Null, with the engine's error in *failure, when the text does not prepare.
    static std::shared_ptr<SqliteStatement> prepare(const std::shared_ptr<SqliteConnection>& connection,
                                                    const QString& text, Status* failure);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    bool alive() const { return handle_ != nullptr; }
    // Started and not yet finished: a reader holds it, so a second run of the text needs a statement
    // of its own.
    bool busy() const { return state_ != State::Idle; }

    // Binds the values and takes the first step. On a failure the statement is reset and idle.
    Status start(const QVariantList& binds);
    // The next row: true when there is one; false at the end, or on a failure left in *failure.
    bool next(Status* failure);
    void finish();  // resets the statement for its next run

    int changes() const;  // rows the last run changed
    const ResultColumns& columns() const { return columns_; }
    QVariant value(int column) const;  // of the current row

private:
    enum class State { Idle, FirstRowWaiting, Running, Done };
    SqliteStatement(std::shared_ptr<SqliteConnection> connection, sqlite3_stmt* handle);
    void finalize();
    Status failed(int code);
    Status bind(const QVariantList& binds);

    std::shared_ptr<SqliteConnection> connection_;
    sqlite3_stmt* handle_;
    ResultColumns columns_;
    QList<int> expressionColumns_;  // no declared type: their kind follows the first row
    State state_ = State::Idle;
    friend class SqliteConnection;
};
