/*
 * Splits rows into chunks that stay under the bind and row caps below, joins each chunk's VALUES
 * groups behind the head with ", " into one statement, and runs it through UndoableStatement under
 * the caller's savepoint name. InsertRows hands a failed chunk's range to the caller's fallback
 * and goes on. InsertAllRows retries a failed chunk row by row and stops at the first row that
 * fails. InsertWrites returns the same chunks without running them.
 */
#include "platform/insert_rows.h"

#include "platform/database.h"
#include "platform/transaction.h"

namespace {

// Older embedded engines take at most 999 bound values a statement, MS-SQL 2100 and at most 1000
// rows of VALUES.
constexpr qsizetype kMaxBinds = 999;
constexpr qsizetype kMaxRows = 500;

// Always takes at least one row when any remain, since the bind limit is checked only once a row
// is already counted; a single row with more binds than the limit still goes alone. Example: rows
// of 400 binds give running totals of 400, 800, then 1200, which is over 999, so two rows fit.
qsizetype rowsFitting(const QList<InsertRow>& rows, qsizetype first)
{
    qsizetype binds = 0;
    qsizetype count = 0;
    while (first + count < rows.size() && count < kMaxRows) {
        binds += rows[first + count].binds.size();
        if (count > 0 && binds > kMaxBinds)
            break;
        ++count;
    }
    return count;
}

// Rows first .. first + count - 1 as one statement.
SqlWrite chunkWrite(const QString& head, const QList<InsertRow>& rows, qsizetype first, qsizetype count)
{
    SqlWrite write{head, {}};
    for (qsizetype i = first; i < first + count; ++i) {
        if (i > first)
            write.sql += QStringLiteral(", ");
        write.sql += rows[i].values;
        write.binds += rows[i].binds;
    }
    return write;
}

// Rows first .. first + count - 1 in one statement, undoable alone.
Status insertChunk(Database& db, const QString& savepointName, const QString& head, const QList<InsertRow>& rows,
                   qsizetype first, qsizetype count)
{
    const SqlWrite write = chunkWrite(head, rows, first, count);
    return UndoableStatement(db, savepointName, [&] { return db.exec(write.sql, write.binds); });
}

}  // namespace

QList<SqlWrite> InsertWrites(const QString& head, const QList<InsertRow>& rows)
{
    QList<SqlWrite> writes;
    // Because rowsFitting returns at least one here, first always advances and the loop ends; an
    // empty list yields no statements.
    for (qsizetype first = 0, count = 0; first < rows.size(); first += count) {
        count = rowsFitting(rows, first);
        writes << chunkWrite(head, rows, first, count);
    }
    return writes;
}

void InsertRows(Database& db, const QString& savepointName, const QString& head, const QList<InsertRow>& rows,
                const std::function<void(qsizetype first, qsizetype count)>& oneByOne)
{
    for (qsizetype first = 0, count = 0; first < rows.size(); first += count) {
        count = rowsFitting(rows, first);
        if (!insertChunk(db, savepointName, head, rows, first, count).ok())
            oneByOne(first, count);
    }
}

Status InsertAllRows(Database& db, const QString& savepointName, const QString& head, const QList<InsertRow>& rows,
                     qsizetype* failedRow)
{
    if (failedRow)
        *failedRow = -1;
    for (qsizetype first = 0, count = 0; first < rows.size(); first += count) {
        count = rowsFitting(rows, first);
        if (insertChunk(db, savepointName, head, rows, first, count).ok())
            continue;
        // Rows of this chunk that go in alone before the failing one stay written, as do earlier
        // chunks; nothing here undoes them.
        for (qsizetype i = first; i < first + count; ++i) {
            if (const Status r = InsertSingleRow(db, savepointName, head, rows[i]); !r.ok()) {
                if (failedRow)
                    *failedRow = i;
                return r;
            }
        }
    }
    return Status::success();
}

Status InsertSingleRow(Database& db, const QString& savepointName, const QString& head, const InsertRow& row)
{
    return UndoableStatement(db, savepointName, [&] { return db.exec(head + row.values, row.binds); });
}
