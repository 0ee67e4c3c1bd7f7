/*
 * Reads a table's positions that the kitchen has not yet been told of, and later marks them as
 * announced. ReadUnannouncedPositions returns them in id order together with the read's status.
 * MarkPositionsAnnounced sets haskuebon on a list of ids, a bounded number of ids at a time.
 */
#include "printing/kitchen_positions.h"

#include "common/sql_literals.h"
#include "platform/database.h"

namespace {

// Bound ids per statement: well below every engine's limit on parameters.
constexpr qsizetype kIdsPerStatement = 200;

}  // namespace

KitchenPositionsRead ReadUnannouncedPositions(Database& db, qint32 table)
{
    KitchenPositionsRead out;
    Rows rows = db.query(QStringLiteral("SELECT id, kueprt, artnr, artbez, artgrp, gang, gast, kueinfo, belaginfo, "
                                        "epreis, menge, kdnr FROM bestellung WHERE tisch = ? AND haskuebon = ")
                             + SqlBool(false, db.dialect()) + QStringLiteral("ORDER BY id"),
                         {table});
    while (rows.next()) {
        KitchenPosition p;
        p.id = rows.integer(QStringLiteral("id"));
        p.destination = int(rows.integer(QStringLiteral("kueprt")));
        p.artnr = rows.text(QStringLiteral("artnr"));
        p.artbez = rows.text(QStringLiteral("artbez"));
        p.artgrp = qint32(rows.integer(QStringLiteral("artgrp")));
        p.gang = qint32(rows.integer(QStringLiteral("gang")));
        p.gast = qint32(rows.integer(QStringLiteral("gast")));
        p.kueinfo = rows.text(QStringLiteral("kueinfo"));
        p.belaginfo = rows.text(QStringLiteral("belaginfo"));
        p.epreis = qint32(rows.integer(QStringLiteral("epreis")));
        p.menge = qint32(rows.integer(QStringLiteral("menge")));
        p.kdnr = qint32(rows.integer(QStringLiteral("kdnr")));
        out.positions.append(p);
    }
    // On a failed read the list is emptied, so a failure never hands over a partial set of
    // positions.
    out.result = rows.status();
    if (!out.result.ok())
        out.positions.clear();
    return out;
}

Status MarkPositionsAnnounced(Database& db, const QList<qint64>& ids)
{
    // 450 ids go out as three statements of 200, 200 and 50; an empty list runs none and returns
    // success.
    for (qsizetype from = 0; from < ids.size(); from += kIdsPerStatement) {
        const QList<qint64> chunk = ids.mid(from, kIdsPerStatement);
        QStringList marks;
        QVariantList binds;
        for (qint64 id : chunk) {
            marks << QStringLiteral("?");
            binds << id;
        }
        const Status r = db.exec(QStringLiteral("UPDATE bestellung SET haskuebon = ") + SqlBool(true, db.dialect())
                                        + QStringLiteral("WHERE id IN ( ") + marks.join(QStringLiteral(", "))
                                        + QStringLiteral(" )"),
                                    binds);
        // The first failing chunk ends the loop; chunks before it are already updated and stay so
        // unless the caller rolls them back.
        if (!r.ok())
            return r;
    }
    return Status::success();
}
