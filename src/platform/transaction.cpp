/*
 * Opens a transaction, or a savepoint when one is already open, in the constructor, and undoes it
 * in the destructor unless commit succeeded. state_ records whether an undo is still owed.
 * FailedStatementUndoesItself combines the open-transaction check with the engine's own undo of a
 * failed statement.
 */
#include "platform/transaction.h"

#include "platform/database.h"

Transaction::Transaction(Database& db, QString savepointName)
    : db_(db), savepointName_(std::move(savepointName)), savepoint_(db.inTransaction())
{
    begun_ = savepoint_ ? db_.savepoint(savepointName_) : db_.begin();
    if (begun_.ok())
        state_ = State::Open;
}

Transaction::~Transaction() { rollback(); }

Status Transaction::commit()
{
    if (!begun_.ok())
        return begun_;
    if (state_ != State::Open)
        return Status::refused(QStringLiteral("Transaktion bereits beendet."), QStringLiteral("gwoman"));
    const Status r = savepoint_ ? db_.releaseSavepoint(savepointName_) : db_.commit();
    if (r.ok())
        state_ = State::Closed;
    return r;
}

void Transaction::rollback()
{
    if (state_ != State::Open)
        return;
    // Marked closed before the undo runs, so a failed rollback is never attempted again by the
    // destructor.
    state_ = State::Closed;
    (void)(savepoint_ ? db_.rollbackToSavepoint(savepointName_) : db_.rollback());
}

bool FailedStatementUndoesItself(const Database& db) { return db.inTransaction() && db.undoesFailedStatementsAlone(); }
