#include "gateway/gateway_port_setting.h"

#include "platform/database.h"
#include "tables/system_row.h"

StationPortSetting ReadStationPort(Database& db)
{
    Rows rows = SystemRow::Read(db, {SystemRow::Column::comoman});
    if (!rows.ok())
        return {rows.status(), {}};
    return {Status::success(), rows.next() ? rows.text(SystemRow::Column::comoman).trimmed() : QString()};
}

Status StoreStationPort(Database& db, int port)
{
    return SystemRow::SetStationPort(db, QString::number(port));
}
