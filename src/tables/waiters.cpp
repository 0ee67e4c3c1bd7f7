#include "tables/waiters.h"

namespace Waiters {

namespace {

Waiter waiterOf(const Rows& rows) { return {rows.integer(Column::kanr), rows.text(Column::name)}; }

}  // namespace

const QStringList& Columns()
{
    static const QStringList all{Column::kanr, Column::name};
    return all;
}

WaiterRead Read(Database& db, qint32 kanr)
{
    WaiterRead out;
    Rows rows = db.query(QStringLiteral("SELECT kanr, name FROM kassi WHERE kanr = ?"), {kanr});
    if (rows.next())
        out.waiter = waiterOf(rows);
    out.result = rows.status();  // after the reads: a column the result lacks fails it
    if (!out.result.ok())
        out.waiter.reset();
    return out;
}

WaiterList ReadAll(Database& db)
{
    WaiterList out;
    Rows rows = db.query(QStringLiteral("SELECT kanr, name FROM kassi ORDER BY kanr"));
    while (rows.next())
        out.waiters.append(waiterOf(rows));
    out.result = rows.status();
    if (!out.result.ok())
        out.waiters.clear();
    return out;
}

}  // namespace Waiters
