/*
 * Reads waiters from the kassi table, one by number or all in order of number. The Result carries
 * the row reader's error when the query fails.
 */
#include "tables/waiters.h"

namespace Waiters {

namespace {

// Reads the row Rows is positioned on; callers call it only after next() has returned true.
Waiter waiterOf(const Rows& rows) { return {rows.integer(Column::kanr), rows.text(Column::name)}; }

}  // namespace

const QStringList& Columns()
{
    static const QStringList all{Column::kanr, Column::name};
    return all;
}

Result<std::optional<Waiter>> Read(Database& db, qint32 kanr)
{
    std::optional<Waiter> waiter;
    Rows rows = db.query(QStringLiteral("SELECT kanr, name FROM kassi WHERE kanr = ?"), {kanr});
    if (rows.next())
        waiter = waiterOf(rows);
    if (!rows.ok())  // after the reads: a column the result lacks fails it
        return rows.status();
    return waiter;
}

Result<QList<Waiter>> ReadAll(Database& db)
{
    QList<Waiter> waiters;
    Rows rows = db.query(QStringLiteral("SELECT kanr, name FROM kassi ORDER BY kanr"));
    // If the query fails, next() yields no row, and the ok() check below returns the error instead
    // of an empty list.
    while (rows.next())
        waiters.append(waiterOf(rows));
    if (!rows.ok())
        return rows.status();
    return waiters;
}

}  // namespace Waiters
