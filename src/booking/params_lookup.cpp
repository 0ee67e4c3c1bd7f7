#include "booking/params_lookup.h"

#include "platform/database.h"

ParamValue GetParam(Database& db, const QString& code)
{
    ParamValue out;
    Rows rows = db.query(db.dialect().selectFirst(1, QStringLiteral("wert FROM params WHERE code = ?")), {code});
    out.result = rows.status();
    if (rows.ok() && rows.next())
        out.wert = rows.text("wert");
    return out;
}
