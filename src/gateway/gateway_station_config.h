#pragma once
#include "gateway/station_link.h"

class IniFile;

// Where the station link goes, from [ORDERMAN] of WIRTEX.INI, read without write-back: LANHOST
// and LANPORT for the LAN station (default 127.0.0.1:7400), COM1..COM9 for the serial device of
// each port (default /dev/ttyS<n-1>). An unusable port number keeps the default.
StationLinkSettings ReadStationLinkSettings(const IniFile& ini);
