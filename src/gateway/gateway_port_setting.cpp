#include "gateway/gateway_port_setting.h"

#include "platform/database.h"
#include "tables/system_row.h"

StationPortSetting ReadStationPort(Database& db)
{
    Rows rows = SystemRow::Read(db, {SystemRow::Column::comoman});
    const QString port = rows.next() ? rows.text(SystemRow::Column::comoman).trimmed() : QString();
    return {rows.status(), rows.ok() ? port : QString()};
}

Status StoreStationPort(Database& db, int port)
{
    return SystemRow::SetStationPort(db, QString::number(port));
}
