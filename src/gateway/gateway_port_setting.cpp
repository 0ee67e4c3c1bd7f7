/*
 * Reads and writes the comoman column of the system table, the setting for where the base station
 * is attached.
 */
#include "gateway/gateway_port_setting.h"

#include "platform/database.h"

StationPortSetting ReadStationPort(Database& db)
{
    Rows rows = db.query(QStringLiteral("SELECT comoman FROM system"));
    const QString port = rows.next() ? rows.text(QStringLiteral("comoman")).trimmed() : QString();
    // A failed query gives empty text, so callers get the status and never partial data.
    return {rows.status(), rows.ok() ? port : QString()};
}

Status StoreStationPort(Database& db, int port)
{
    return db.exec(QStringLiteral("UPDATE system SET comoman = ?"), {QString::number(port)});
}
