#include "gateway/gateway_port_setting.h"

#include "platform/database.h"

StationPortSetting ReadStationPort(Database& db)
{
    Rows rows = db.query(QStringLiteral("SELECT comoman FROM system"));
    if (!rows.ok())
        return {rows.status(), {}};
    return {Status::success(), rows.next() ? rows.text(QStringLiteral("comoman")).trimmed() : QString()};
}

Status StoreStationPort(Database& db, int port)
{
    return db.exec(QStringLiteral("UPDATE system SET comoman = ?"), {QString::number(port)});
}
