#pragma once
#include "base_station.h"

#include <QJsonObject>

struct StationEndpoints {
    quint16 port = 0;
    QString ptyPath;  // empty without --pty
    QString error;    // empty when all opened
};

// Opens what gateways connect to: a TCP listener on 127.0.0.1:port and, when asked, a
// pseudo-terminal. Both live as long as the station.
StationEndpoints OpenStationEndpoints(BaseStation& station, quint16 port, bool pty);

// The first line on standard output: {"event":"listening","port":...,"pty":...}.
QJsonObject ListeningLine(const StationEndpoints& endpoints);

// One JSON object as one line on standard output, flushed at once.
void WriteJsonLine(const QJsonObject& line);
