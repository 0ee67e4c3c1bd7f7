/*
 * Reads one handheld's order pad from `omanscr` into PadLine values, all or nothing, and builds
 * the delete that takes a single line off the pad.
 */
#include "orders/send_order_pad.h"

#include "platform/database.h"

PadLinesRead ReadPadLines(Database& db, qint32 handheld)
{
    PadLinesRead out;
    // Lines that share a pos keep their stored order, by id.
    Rows rows = db.query(QStringLiteral("SELECT id, pos, artnr, artbez, menge, kueinfo, belaginfo, belnrinfo "
                                        "FROM omanscr WHERE oman = ? ORDER BY pos, id"),
                         {handheld});
    while (rows.next()) {
        PadLine line;
        line.id = rows.integer(QStringLiteral("id"));
        line.pos = qint32(rows.integer(QStringLiteral("pos")));
        line.artnr = rows.text(QStringLiteral("artnr"));
        line.artbez = rows.text(QStringLiteral("artbez"));
        line.menge = rows.integer(QStringLiteral("menge"));
        line.kueinfo = rows.text(QStringLiteral("kueinfo"));
        line.belaginfo = rows.text(QStringLiteral("belaginfo"));
        line.belnrinfo = rows.text(QStringLiteral("belnrinfo"));
        out.lines.append(line);
    }
    // The status is taken after the loop, so a failure partway through the rows counts; the lines
    // read so far are then dropped and a caller never sends half a pad.
    out.result = rows.status();
    if (!out.result.ok())
        out.lines.clear();
    return out;
}

SqlWrite PadLineRemoval(qint64 id) { return {QStringLiteral("DELETE FROM omanscr WHERE id = ?"), {id}}; }
