/*
 * Prefixes the failure's text with "SQL-FEHLER", adding the purpose in parentheses only when one
 * is given.
 */
#include "common/sql_error_line.h"

QString SqlErrorLine(const Status& failure, const QString& purpose)
{
    if (purpose.isEmpty())
        return QStringLiteral("SQL-FEHLER: ") + failure.text();
    return QStringLiteral("SQL-FEHLER (%1): %2").arg(purpose, failure.text());
}
