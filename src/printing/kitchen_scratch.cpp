/*
 * Works the scratch table tmpkuebon, where a till's ticket lines for one destination are written
 * and then read back in ticket order. Every statement is keyed by kasse, so clearing and reading
 * touch only this till's rows. RewriteKitchenScratch sends the clear, the inserts and the read as
 * one batch, while ReadKitchenScratch reads what is already there. Both decode the result with
 * readLines.
 */
#include "printing/kitchen_scratch.h"

#include "platform/database.h"
#include "printing/kitchen_bound_text.h"

namespace {

const QString kClear = QStringLiteral("DELETE FROM tmpkuebon WHERE kasse = ?");

QString readStatement(int sort, int grouping)
{
    return QStringLiteral("SELECT artnr, artbez, artgrp, gang, gast, kueinfo, belaginfo, menge, epreis "
                          "FROM tmpkuebon WHERE kasse = ? ORDER BY ")
           + KitchenScratchOrder(sort, grouping);
}

KitchenScratchRead readLines(Rows& rows)
{
    KitchenScratchRead out;
    while (rows.next()) {
        KitchenLine line;
        // The braces follow KitchenLineKey's field order, so epreis comes last even though the
        // statement selects it after menge.
        line.key = {rows.text(QStringLiteral("artnr")),
                    rows.text(QStringLiteral("artbez")),
                    qint32(rows.integer(QStringLiteral("artgrp"))),
                    qint32(rows.integer(QStringLiteral("gang"))),
                    qint32(rows.integer(QStringLiteral("gast"))),
                    rows.text(QStringLiteral("kueinfo")),
                    rows.text(QStringLiteral("belaginfo")),
                    qint32(rows.integer(QStringLiteral("epreis")))};
        line.quantity = qint32(rows.integer(QStringLiteral("menge")));
        out.rows.append(line);
    }
    out.result = rows.status();
    // A failed read empties the list, so a partial set of lines is never returned.
    if (!out.result.ok())
        out.rows.clear();
    return out;
}

}  // namespace

Status ClearKitchenScratch(Database& db, qint32 till) { return db.exec(kClear, {till}); }

const QString& KitchenScratchInsertHead()
{
    static const QString head = QStringLiteral("INSERT INTO tmpkuebon ( kasse, artnr, artbez, artgrp, gang, gast, "
                                               "kueinfo, belaginfo, menge, epreis ) VALUES ");
    return head;
}

InsertRow KitchenScratchRow(qint32 till, const KitchenLineKey& key, qint32 quantity)
{
    // Ten placeholders in the head's column order, with menge bound before epreis to match it.
    return {QStringLiteral("( ?, ?, ?, ?, ?, ?, ?, ?, ?, ? )"),
            {till, KitchenBoundText(key.artnr), KitchenBoundText(key.artbez), key.artgrp, key.gang, key.gast,
             KitchenBoundText(key.kueinfo), KitchenBoundText(key.belaginfo), quantity, key.epreis}};
}

QString KitchenScratchOrder(int sort, int grouping)
{
    QString order;
    // Examples: sort 1 with grupp 3 gives gang, artgrp, id; sort 2 with grupp 2 gives artgrp,
    // artnr, id; sort 3 with grupp 1 gives gang, id; sort 0 or 4 gives id alone.
    switch (sort) {
    case 1: order = grouping == 3 ? QStringLiteral("gang, artgrp") : QStringLiteral("artgrp"); break;
    case 2:
        order = grouping == 2   ? QStringLiteral("artgrp, artnr")
                : grouping == 3 ? QStringLiteral("gang, artnr")
                                : QStringLiteral("artnr");
        break;
    case 3: order = grouping == 2 ? QStringLiteral("artgrp, gang") : QStringLiteral("gang"); break;
    default: break;
    }
    return order.isEmpty() ? QStringLiteral("id") : order + QStringLiteral(", id");
}

KitchenScratchRead ReadKitchenScratch(Database& db, qint32 till, int sort, int grouping)
{
    Rows rows = db.query(readStatement(sort, grouping), {till});
    return readLines(rows);
}

KitchenScratchRead RewriteKitchenScratch(Database& db, qint32 till, const QList<InsertRow>& rows, int sort,
                                         int grouping)
{
    // The clear comes first, so rows left from an earlier run of this till are gone before the new
    // ones are read back.
    QList<SqlWrite> writes{{kClear, {till}}};
    writes << InsertWrites(KitchenScratchInsertHead(), rows);
    Rows read = db.queryAfter(writes, readStatement(sort, grouping), {till});
    return readLines(read);
}
