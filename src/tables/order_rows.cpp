#include "tables/order_rows.h"

#include "common/sql_literals.h"
#include "common/sql_values.h"

namespace OrderRows {

namespace {

// Bound ids per statement: well below every engine's limit on parameters.
constexpr qsizetype kIdsPerStatement = 200;

// Runs `head` + "( ?, ?, … )" for the ids in slices of kIdsPerStatement.
Status execForIds(Database& db, const QString& head, const QList<qint64>& ids)
{
    for (qsizetype from = 0; from < ids.size(); from += kIdsPerStatement) {
        const QList<qint64> chunk = ids.mid(from, kIdsPerStatement);
        QStringList marks;
        QVariantList binds;
        for (qint64 id : chunk) {
            marks << QStringLiteral("?");
            binds << id;
        }
        const Status r = db.exec(head + QStringLiteral("( ") + marks.join(QStringLiteral(", ")) + QStringLiteral(" )"),
                                    binds);
        if (!r.ok())
            return r;
    }
    return Status::success();
}

}  // namespace

const QStringList& Columns()
{
    using namespace Column;
    static const QStringList all{id,     tisch,   kompri, kanr,    kdnr,      konto, gast,    gang,     artnr,    artbez,
                                 artgrp, menge,   epreis, opreis,  rabatt,    rabgrund, mwst, volgew,   kueprt,   haskuebon,
                                 mark,   payoman, kueinfo, info,   belaginfo, belnrinfo, insdate, moddate};
    return all;
}

Status Insert(Database& db, const OrderRow& row)
{
    // kompri true; gast, rabatt 0 and rabgrund '': no guest, no discount yet; haskuebon false: the
    // kitchen has not been told; mark false.
    const QString sql = QStringLiteral("INSERT INTO bestellung ( tisch, kompri, kanr, kdnr, konto, gast, "
                                       "artnr, artbez, artgrp, menge, epreis, opreis, rabatt, rabgrund, kueprt, "
                                       "haskuebon, mark, kueinfo, belaginfo, belnrinfo ) VALUES ( "
                                       "?,%1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?,%2,%2, ?, ?, ? )")
                            .arg(SqlBool(true, db.dialect()), SqlBool(false, db.dialect()));
    return db.exec(sql, {row.tisch, row.kanr, row.kdnr, row.konto, 0, NonNullText(row.artnr), NonNullText(row.artbez),
                         row.artgrp, row.menge, row.epreis, row.epreis, 0, QStringLiteral(""), row.kueprt,
                         NonNullText(row.kueinfo), NonNullText(row.belaginfo), NonNullText(row.belnrinfo)});
}

Rows ReadMarkedForPayment(Database& db, qint32 tisch)
{
    return db.query(QStringLiteral("SELECT * FROM bestellung WHERE tisch = ? AND payoman <> ") + SqlBool(false, db.dialect())
                        + QStringLiteral(" ORDER BY id"),
                    {tisch});
}

Rows ReadOpenPositions(Database& db, qint32 tisch, qint32 gast)
{
    QString sql = QStringLiteral("SELECT id, artnr, opreis, rabatt, rabgrund FROM bestellung WHERE tisch = ?");
    QVariantList binds{tisch};
    if (gast != 0) {
        sql += QStringLiteral(" AND gast = ?");
        binds << gast;
    }
    return db.query(sql + QStringLiteral(" ORDER BY id"), binds);
}

Rows ReadUnannounced(Database& db, qint32 tisch)
{
    return db.query(QStringLiteral("SELECT id, kueprt, artnr, artbez, artgrp, gang, gast, kueinfo, belaginfo, "
                                   "epreis, menge, kdnr FROM bestellung WHERE tisch = ? AND haskuebon = ")
                        + SqlBool(false, db.dialect()) + QStringLiteral("ORDER BY id"),
                    {tisch});
}

Status MarkAnnounced(Database& db, const QList<qint64>& ids)
{
    return execForIds(db, QStringLiteral("UPDATE bestellung SET haskuebon = ") + SqlBool(true, db.dialect())
                              + QStringLiteral("WHERE id IN "),
                      ids);
}

Status SetPayMark(Database& db, qint64 id, bool marked)
{
    return db.exec(QStringLiteral("UPDATE bestellung SET payoman = ") + SqlBool(marked, db.dialect())
                       + QStringLiteral(" WHERE id = ?"),
                   {id});
}

Status SetDiscount(Database& db, qint64 id, qint32 epreis, qint32 rabatt, const QString& rabgrund, qint32 kdnr)
{
    return db.exec(QStringLiteral("UPDATE bestellung SET  epreis = ? ,  rabatt = ? ,  rabgrund = ? ,  kdnr = ? "
                                  "WHERE id = ?"),
                   {epreis, rabatt, NonNullText(rabgrund), kdnr, id});
}

Status DeletePaid(Database& db, const QList<qint64>& ids)
{
    return execForIds(db, QStringLiteral("DELETE FROM bestellung WHERE id IN "), ids);
}

}  // namespace OrderRows
