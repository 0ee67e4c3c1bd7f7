#pragma once
#include "platform/status.h"

#include <QString>

#include <utility>

class Database;

// A write transaction for one scope: begins in its constructor and rolls back in its destructor
// unless committed. Inside a transaction already open it is a savepoint instead, so a failing
// statement can be undone without spoiling the outer transaction (PostgreSQL refuses every further
// statement of a transaction until the failure is rolled back).
//
//     Transaction move(db);
//     if (!move.begun().ok())
//         return move.begun();
//     ... statements ...
//     return move.commit();
class Transaction {
public:
    // `savepointName` names the savepoint when a transaction is already open.
    [[nodiscard]] explicit Transaction(Database& db, QString savepointName = QStringLiteral("gw_scope"));
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // How beginning went. A scope that did not begin commits and rolls back nothing.
    const Status& begun() const { return begun_; }

    // Commits, or releases the savepoint. On failure the scope stays open for the rollback.
    // A scope that did not begin answers with that failure.
    Status commit();
    // Rolls back now, before the scope ends (e.g. to log the failure outside the transaction).
    // A failed rollback has nothing left to undo for the caller, who reports the first failure.
    void rollback();

private:
    Database& db_;
    QString savepointName_;
    bool savepoint_ = false;
    Status begun_;
    enum class State { Open, Closed } state_ = State::Closed;
};

// Runs `write` (returning Status) so that its failure undoes only itself: inside an open
// transaction as a savepoint, else in a transaction of its own.
template <typename Write>
Status Undoable(Database& db, const QString& savepointName, Write&& write)
{
    Transaction scope(db, savepointName);
    if (!scope.begun().ok())
        return scope.begun();
    const Status r = write();
    return r.ok() ? scope.commit() : r;
}

// True inside an open transaction on an engine that undoes a failed statement by itself.
bool FailedStatementUndoesItself(const Database& db);

// As Undoable, for a write that is a single statement: where the engine undoes it by itself
// (FailedStatementUndoesItself), it runs without the two extra statements of a savepoint.
template <typename Write>
Status UndoableStatement(Database& db, const QString& savepointName, Write&& write)
{
    if (FailedStatementUndoesItself(db))
        return write();
    return Undoable(db, savepointName, std::forward<Write>(write));
}
