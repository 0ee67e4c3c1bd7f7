#include "printing/kitchen_positions.h"

#include "platform/database.h"
#include "tables/order_rows.h"

KitchenPositionsRead ReadUnannouncedPositions(Database& db, qint32 table)
{
    using namespace OrderRows::Column;
    KitchenPositionsRead out;
    Rows rows = OrderRows::ReadUnannounced(db, table);
    while (rows.next()) {
        KitchenPosition p;
        p.id = rows.integer(id);
        p.destination = int(rows.integer(kueprt));
        p.artnr = rows.text(artnr);
        p.artbez = rows.text(artbez);
        p.artgrp = qint32(rows.integer(artgrp));
        p.gang = qint32(rows.integer(gang));
        p.gast = qint32(rows.integer(gast));
        p.kueinfo = rows.text(kueinfo);
        p.belaginfo = rows.text(belaginfo);
        p.epreis = qint32(rows.integer(epreis));
        p.menge = qint32(rows.integer(menge));
        p.kdnr = qint32(rows.integer(kdnr));
        out.positions.append(p);
    }
    out.result = rows.status();
    if (!out.result.ok())
        out.positions.clear();
    return out;
}
