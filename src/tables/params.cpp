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
    out.result = rows.status();
    if (rows.ok() && rows.next())
        out.wert = rows.text(Column::wert);
    return out;
}

}  // namespace Params
