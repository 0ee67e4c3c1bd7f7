/*
 * Builds the station link settings from the ORDERMAN section and only reads the file.
 */
#include "gateway/gateway_station_config.h"

#include "platform/ini_file.h"

StationLinkSettings ReadStationLinkSettings(const IniFile& ini)
{
    const QString section = QStringLiteral("ORDERMAN");
    StationLinkSettings settings;
    if (const QString host = ini.read(section, QStringLiteral("LANHOST")).trimmed(); !host.isEmpty())
        settings.lanHost = host;
    bool ok = false;
    const uint port = ini.read(section, QStringLiteral("LANPORT")).trimmed().toUInt(&ok);
    // A value that does not parse, or falls outside 1..65535, leaves the default port. For
    // example, LANPORT=70000 keeps 7400.
    if (ok && port >= 1 && port <= 65535)
        settings.lanPort = quint16(port);
    // Unset keys add empty entries too, so entry n-1 always belongs to COMn.
    for (int n = 1; n <= 9; ++n)
        settings.comDevices << ini.read(section, QStringLiteral("COM%1").arg(n)).trimmed();
    return settings;
}
