#pragma once
#include "platform/result_columns.h"
#include "platform/status.h"

#include <QSet>
#include <QVariant>
#include <QVariantList>

// A prepared statement the connection keeps for its text and runs again: on the embedded file
// through the engine's own calls (sqlite_statement.h), on an ODBC connection through ODBC's
// (odbc_statement.h). A result reads it row by row until it is finished.
class KeptStatement {
public:
    virtual ~KeptStatement() = default;

    // False once its connection closed: a result still held then reads as disconnected.
    virtual bool alive() const = 0;
    // Started and not yet finished: a reader holds it, so a second run of the text needs a
    // statement of its own.
    virtual bool busy() const = 0;

    // Binds the values and runs it. On a failure the statement is idle again.
    virtual Status start(const QVariantList& binds) = 0;
    // The next row: true when there is one; false at the end, or on a failure left in *failure.
    virtual bool next(Status* failure) = 0;
    virtual void finish() = 0;  // lets go of the result, for the next run

    virtual int changes() const = 0;  // rows the last run changed
    virtual const ResultColumns& columns() const = 0;
    virtual QVariant value(int column) const = 0;  // of the current row
};

// A null text, a null byte array or an invalid date or time binds as Null, as Qt's drivers bind
// them.
bool BindsAsNull(const QVariant& value);

// A connection as its kept statements see it: its handle while it is open, and the statements
// alive on it. Closing lets go of every statement's handle first, so the connection closes
// cleanly and a result that outlives it reads as disconnected instead of touching freed memory.
template <typename Handle, typename Statement>
class StatementConnection {
public:
    explicit StatementConnection(Handle handle) : handle_(handle) {}
    Handle handle() const { return handle_; }
    void close()
    {
        for (Statement* statement : std::as_const(statements_))
            statement->release();
        statements_.clear();
        handle_ = nullptr;
    }
    void add(Statement* statement) { statements_.insert(statement); }
    void remove(Statement* statement) { statements_.remove(statement); }

private:
    Handle handle_;
    QSet<Statement*> statements_;
};
