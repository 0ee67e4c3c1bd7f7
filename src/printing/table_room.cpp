/*
 * Reads room printer settings from rauminfo. FindTableRoom looks up the room whose table range
 * covers a table and puts in problem why no room printer can be used; ReadRoomPrinters lists every
 * room with a non-blank port, ordered by room.
 */
#include "printing/table_room.h"

#include "platform/database.h"

TableRoom FindTableRoom(Database& db, qint32 table)
{
    TableRoom room;
    // A room holds tables starttisch through starttisch + tischzahl - 1. For starttisch 10 and
    // tischzahl 5, tables 10 to 14 match.
    Rows rows = db.query(QStringLiteral("SELECT raum, kuebonport, kuebonprt FROM rauminfo "
                                        "WHERE starttisch <= ? AND starttisch + tischzahl > ? ORDER BY raum"),
                         {table, table});
    int found = 0;
    while (rows.next()) {
        // A second matching row ends the read with the several-rooms problem, leaving the first
        // room's fields filled.
        if (++found > 1) {
            room.problem =
                QStringLiteral("Dieser Tisch existiert in mehreren Räumen. Korrigieren Sie den Raum/Tisch-Einstellungen.");
            return room;
        }
        room.name = rows.text(QStringLiteral("raum"));
        room.port = rows.text(QStringLiteral("kuebonport"));
        room.printer = rows.text(QStringLiteral("kuebonprt"));
    }
    // A failed read takes precedence over the no-room and no-port problems.
    if (!rows.ok())
        room.problem = rows.status().text();
    else if (found == 0)
        room.problem = QStringLiteral("Diesem Tisch kann kein Raum zugeordnet werden.");
    else if (room.port.trimmed().isEmpty())
        room.problem = QStringLiteral("Tisch %1 / Raum %2\r\nKein Port für den Raumdrucker erfasst.").arg(table).arg(room.name);
    return room;
}

RoomPrinters ReadRoomPrinters(Database& db)
{
    RoomPrinters out;
    Rows rows = db.query(QStringLiteral("SELECT raum, kuebonport, kuebonprt FROM rauminfo ORDER BY raum"));
    while (rows.next()) {
        TableRoom room{rows.text(QStringLiteral("raum")), rows.text(QStringLiteral("kuebonport")),
                       rows.text(QStringLiteral("kuebonprt")), {}};
        // Rooms with a blank port are skipped silently. A read error still shows in result,
        // together with the rooms read before it.
        if (!room.port.trimmed().isEmpty())
            out.rooms.append(room);
    }
    out.result = rows.status();
    return out;
}
