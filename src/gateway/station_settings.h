#pragma once
#include "platform/status.h"

#include <QList>
#include <QString>
#include <QStringList>

class Clock;
class Database;

// What the station settings dialog shows and changes, without widgets: the port of the base
// station (system.comoman, read at the next start) and the learned menu-card keys (omancodetab).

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

struct LearnedKey {
    qint64 id = 0;
    QString scancode;
    QString artnr;
    QString artbez;
    bool operator==(const LearnedKey&) const = default;
};

struct LearnedKeys {
    Status read;
    QList<LearnedKey> keys;  // by id
};

LearnedKeys ReadLearnedKeys(Database& db);
// The key becomes unassigned: its next press starts learning again.
Status DeleteLearnedKey(Database& db, qint64 id);
