#pragma once
#include "platform/status.h"

#include <QList>
#include <QString>
#include <QStringList>

class Clock;
class Database;

// What the station settings dialog shows and changes, without widgets: the port of the base
// station (system.comoman, read at the next start). The learned menu-card keys it lists and
// deletes are tables/menu_card_keys.h.

// The eleven port entries in list order; the first character of an entry is what comoman stores.
const QStringList& StationPortEntries();

struct StationPortChoice {
    int entryIndex = -1;  // into StationPortEntries(); -1 when the stored value means no entry
    QString problem;      // for the operator when the stored value is unknown; empty otherwise
};

// "L" is the LAN entry, "0".."9" the entry of that number, empty "0 - kein Orderman".
StationPortChoice PortEntryFor(const QString& comoman);

// Stores the first character of entry `entryIndex` and the time of the change. An index that is
// no entry and a database without its system row are failures, never "saved".
Status SaveStationPortEntry(Database& db, const Clock& clock, int entryIndex);
