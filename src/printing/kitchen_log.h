#pragma once
#include "platform/status.h"

#include <QDateTime>
#include <QString>

class Database;

// One announced ticket line in `kuebonlog`.
struct KitchenLogEntry {
    qint32 ticketNumber = 0;  // kuebonnr
    int destination = 0;      // drucker
    qint32 table = 0;
    QString artnr;
    QString artbez;
    qint32 quantity = 0;
    qint32 waiterNumber = 0;  // kanr
    QString waiterName;       // kaname
    QDateTime at;
};

Status WriteKitchenLog(Database& db, const KitchenLogEntry& entry);
