#include "tables/params.h"

namespace Params {

const QStringList& Columns()
{
    static const QStringList all{Column::code, Column::wert};
    return all;
}

Result<QString> Read(Database& db, const QString& code)
{
    Rows rows = db.query(db.dialect().selectFirst(1, QStringLiteral("wert FROM params WHERE code = ?")), {code});
    const QString wert = rows.next() ? rows.text(Column::wert) : QString();
    if (!rows.ok())  // after the read: a column the result lacks fails it
        return rows.status();
    return wert;
}

}  // namespace Params
