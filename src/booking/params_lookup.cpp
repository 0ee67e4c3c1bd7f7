/*
 * Reads the first `wert` row for a setting code; a missing code gives an empty value with the
 * query's status.
 */
#include "booking/params_lookup.h"

#include "platform/database.h"

ParamValue GetParam(Database& db, const QString& code)
{
    ParamValue out;
    Rows rows = db.query(db.dialect().selectFirst(1, QStringLiteral("wert FROM params WHERE code = ?")), {code});
    if (rows.next())
        out.wert = rows.text("wert");
    out.result = rows.status();
    return out;
}
