#pragma once
#include "platform/status.h"

#include <QList>
#include <QString>
#include <QtGlobal>

class Database;

// The room (`rauminfo`) whose table range holds a table, with its printer.
struct TableRoom {
    QString name;
    QString port;
    QString printer;
    QString problem;  // not empty: no usable room printer (no room, several rooms, no port, no read)
};

TableRoom FindTableRoom(Database& db, qint32 table);

// Every room that has a printer port, by name.
struct RoomPrinters {
    Status result;
    QList<TableRoom> rooms;
};
RoomPrinters ReadRoomPrinters(Database& db);
