#pragma once
#include "platform/status.h"

#include <QString>

class Database;

// system.comoman: where the base station is attached. "L" = LAN station, "1".."9" = serial port
// COM1..COM9, "0" or empty = none configured.
struct StationPortSetting {
    Status read;     // failure: the database's error
    QString text;    // trimmed; "" when there is no system row
};

StationPortSetting ReadStationPort(Database& db);
// Stores a port the operator entered (1..4).
Status StoreStationPort(Database& db, int port);
