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
    out.result = rows.status();
    if (rows.ok() && rows.next())
        out.waiter = waiterOf(rows);
    return out;
}

WaiterList ReadAll(Database& db)
{
    WaiterList out;
    Rows rows = db.query(QStringLiteral("SELECT kanr, name FROM kassi ORDER BY kanr"));
    out.result = rows.status();
    while (rows.ok() && rows.next())
        out.waiters.append(waiterOf(rows));
    return out;
}

}  // namespace Waiters
