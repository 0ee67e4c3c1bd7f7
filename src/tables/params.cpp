#include "tables/params.h"

namespace Params {

const QStringList& Columns()
{
    static const QStringList all{Column::code, Column::wert};
    return all;
}

ParamValue Read(Database& db, const QString& code)
{
    ParamValue out;
    Rows rows = db.query(db.dialect().selectFirst(1, QStringLiteral("wert FROM params WHERE code = ?")), {code});
    if (rows.next())
        out.wert = rows.text(Column::wert);
    out.result = rows.status();  // after the read: a column the result lacks fails it
    return out;
}

}  // namespace Params
