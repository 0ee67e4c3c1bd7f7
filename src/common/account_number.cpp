/*
 * Reads the konto of the kontenrahmen row whose bez equals the name, passing the name as a bound
 * parameter.
 */
#include "common/account_number.h"

#include "common/field_value.h"
#include "platform/database.h"

AccountNumberResult AccountNumber(Database& db, const QString& accountName)
{
    Rows rows = db.query(QStringLiteral("SELECT konto FROM kontenrahmen WHERE bez = ?"), {accountName});
    if (!rows.ok())
        return {0, rows.status()};
    // No matching row gives account 0 with a default status.
    if (!rows.next())
        return {};
    const qint32 konto = qint32(FieldValue(rows, QStringLiteral("konto")).toLongLong());
    return {rows.ok() ? konto : 0, rows.status()};
}
