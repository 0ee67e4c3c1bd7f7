/*
 * Holds every SQL statement on the bestellung order-position table. Callers get back a Rows result
 * or a Status, or an SqlWrite to run together with other writes. Statements on many ids go through
 * writesForIds, which cuts the ids into IN lists of at most kIdsPerStatement, and execEach, which
 * runs those one after another and stops at the first failure. Booking deletes match each row on
 * its quantity and unit price as well as its id, so a position changed since it was read is not
 * removed.
 */
#include "tables/order_rows.h"

#include "common/sql_literals.h"
#include "common/sql_values.h"
#include "platform/transaction.h"

namespace OrderRows {

namespace {

// Bound ids per statement: well below every engine's limit on parameters.
constexpr qsizetype kIdsPerStatement = 200;

// `head` + "( ?, ?, … )" for the ids in slices of kIdsPerStatement.
QList<SqlWrite> writesForIds(const QString& head, const QList<qint64>& ids)
{
    // Example: 450 ids give three statements binding 200, 200 and 50 ids. An empty list gives no
    // statement at all.
    QList<SqlWrite> writes;
    for (qsizetype from = 0; from < ids.size(); from += kIdsPerStatement) {
        QStringList marks;
        QVariantList binds;
        for (qint64 id : ids.mid(from, kIdsPerStatement)) {
            marks << QStringLiteral("?");
            binds << id;
        }
        writes << SqlWrite{head + QStringLiteral("( ") + marks.join(QStringLiteral(", ")) + QStringLiteral(" )"), binds};
    }
    return writes;
}

// One after the other, up to the first that fails.
Status execEach(Database& db, const QList<SqlWrite>& writes)
{
    // Each slice is its own statement. When one fails, the slices before it stay applied.
    for (const SqlWrite& w : writes) {
        if (const Status r = db.exec(w.sql, w.binds); !r.ok())
            return r;
    }
    return Status::success();
}

Status execForIds(Database& db, const QString& head, const QList<qint64>& ids)
{
    return execEach(db, writesForIds(head, ids));
}

}  // namespace

const QStringList& Columns()
{
    using namespace Column;
    // The order of this list also sets the column order of the copy statement in
    // InsertSingleCopies.
    static const QStringList all{id,     tisch,   kompri, kanr,    kdnr,      konto, gast,    gang,     artnr,    artbez,
                                 artgrp, menge,   epreis, opreis,  rabatt,    rabgrund, mwst, volgew,   kueprt,   haskuebon,
                                 mark,   payoman, kueinfo, info,   belaginfo, belnrinfo, insdate, moddate};
    return all;
}

SqlWrite InsertWrite(const SqlDialect& dialect, const OrderRow& row)
{
    // kompri true; gast, rabatt 0 and rabgrund '': no guest, no discount yet; haskuebon false: the
    // kitchen has not been told; mark false.
    const QString sql = QStringLiteral("INSERT INTO bestellung ( tisch, kompri, kanr, kdnr, konto, gast, "
                                       "artnr, artbez, artgrp, menge, epreis, opreis, rabatt, rabgrund, kueprt, "
                                       "haskuebon, mark, kueinfo, belaginfo, belnrinfo ) VALUES ( "
                                       "?,%1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?,%2,%2, ?, ?, ? )")
                            .arg(SqlBool(true, dialect), SqlBool(false, dialect));
    // The binds follow the placeholders in order. epreis is bound twice, once for epreis and once
    // for opreis, and the literal 0, 0 and "" fill gast, rabatt and rabgrund.
    return {sql,
            {row.tisch, row.kanr, row.kdnr, row.konto, 0, NonNullText(row.artnr), NonNullText(row.artbez), row.artgrp,
             row.menge, row.epreis, row.epreis, 0, QStringLiteral(""), row.kueprt, NonNullText(row.kueinfo),
             NonNullText(row.belaginfo), NonNullText(row.belnrinfo)}};
}

Rows ReadMarkedForPayment(Database& db, qint32 tisch)
{
    return db.query(QStringLiteral("SELECT * FROM bestellung WHERE tisch = ? AND payoman <> ") + SqlBool(false, db.dialect())
                        + QStringLiteral(" ORDER BY id"),
                    {tisch});
}

Rows ReadOpenPositions(Database& db, qint32 tisch, qint32 gast)
{
    // A gast of 0 adds no guest filter. For example, gast 2 appends "AND gast = ?" and the binds
    // become {tisch, 2}.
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

QList<SqlWrite> MarkAnnouncedWrites(const SqlDialect& dialect, const QList<qint64>& ids)
{
    return writesForIds(QStringLiteral("UPDATE bestellung SET haskuebon = ") + SqlBool(true, dialect)
                            + QStringLiteral("WHERE id IN "),
                        ids);
}

Status MarkAnnounced(Database& db, const QList<qint64>& ids)
{
    // The slices run one by one here, not inside a shared transaction; MarkAnnouncedWrites gives
    // callers the same statements to run together.
    return execEach(db, MarkAnnouncedWrites(db.dialect(), ids));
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

Status SetPayMarks(Database& db, const QList<qint64>& ids, bool marked)
{
    // Cut into slices as in MarkAnnounced; a failing slice stops the run, and the slices before it
    // keep their new mark.
    return execForIds(db, QStringLiteral("UPDATE bestellung SET payoman = ") + SqlBool(marked, db.dialect())
                              + QStringLiteral(" WHERE id IN "),
                      ids);
}

Rows ReadForCheckoutPad(Database& db, qint32 tisch)
{
    return db.query(QStringLiteral("SELECT id, artnr, artbez, menge, epreis FROM bestellung WHERE tisch = ? ORDER BY id"),
                    {tisch});
}

Rows ReadByIds(Database& db, qint32 tisch, const QList<qint64>& ids)
{
    // A checkout pays a few dozen positions at most; one statement binds them all.
    QStringList marks;
    QVariantList binds{tisch};
    for (qint64 id : ids) {
        marks << QStringLiteral("?");
        binds << id;
    }
    // An empty id list would give "IN ( )". "IN ( NULL )" is valid and matches no row, so the
    // query returns an empty result.
    if (ids.isEmpty())
        marks << QStringLiteral("NULL");
    return db.query(QStringLiteral("SELECT * FROM bestellung WHERE tisch = ? AND id IN ( ") + marks.join(QStringLiteral(", "))
                        + QStringLiteral(" ) ORDER BY id"),
                    binds);
}

Status DeleteBooked(Database& db, qint32 tisch, qint64 id, qint32 menge, qint32 epreis)
{
    int deleted = 0;
    // The quantity and unit price in the WHERE clause make the delete miss a row that changed
    // after it was read.
    const Status r = db.exec(QStringLiteral("DELETE FROM bestellung WHERE id = ? AND tisch = ? AND menge = ? AND epreis = ?"),
                             {id, tisch, menge, epreis}, &deleted);
    if (!r.ok())
        return r;
    // Zero means the row is gone or no longer matches the booked values.
    if (deleted != 1)
        return Status::notFound(QStringLiteral("Bestellposition %1 wurde inzwischen geändert.").arg(id));
    return Status::success();
}

Status DeleteAllBooked(Database& db, qint32 tisch, std::span<const BookedRow> rows)
{
    // Zero or one row skips the combined statement and goes straight to DeleteBooked.
    if (rows.size() > 1) {
        // The transaction lets the combined delete be undone when it removes fewer rows than were
        // booked.
        Transaction together(db, QStringLiteral("gw_bestellung"));
        if (!together.begun().ok())
            return together.begun();
        QStringList booked;
        QVariantList binds{tisch};
        for (const BookedRow& row : rows) {
            booked << QStringLiteral("( id = ? AND menge = ? AND epreis = ? )");
            binds << row.id << row.menge << row.epreis;
        }
        int deleted = 0;
        const Status r = db.exec(QStringLiteral("DELETE FROM bestellung WHERE tisch = ? AND ( ")
                                     + booked.join(QStringLiteral(" OR ")) + QStringLiteral(" )"),
                                 binds, &deleted);
        if (!r.ok())
            return r;
        // Example: three booked rows, one of them since changed, delete only 2. The statement is
        // rolled back and the loop below reports the changed row by its id.
        if (std::size_t(deleted) == rows.size())
            return together.commit();
        together.rollback();
    }
    for (const BookedRow& row : rows)
        if (Status r = DeleteBooked(db, tisch, row.id, row.menge, row.epreis); !r.ok())
            return r;
    return Status::success();
}

Status InsertSingleCopies(Database& db, qint64 id, qint32 copies)
{
    // id is left out so that each copy gets a new id from the database.
    QStringList columns = Columns();
    columns.removeAll(Column::id);
    // Each value is the column's own name, so SELECT copies every column of the source row
    // unchanged. Only menge is replaced by the literal 1.
    QStringList values = columns;
    values[columns.indexOf(Column::menge)] = QStringLiteral("1");
    const QString sql = QStringLiteral("INSERT INTO bestellung ( ") + columns.join(QStringLiteral(", "))
                        + QStringLiteral(" ) SELECT ") + values.join(QStringLiteral(", "))
                        + QStringLiteral(" FROM bestellung WHERE id = ?");
    // Example: copies 3 adds three rows with menge 1 and leaves the source row as it is. Zero or a
    // negative count adds nothing.
    for (qint32 i = 0; i < copies; ++i)
        if (Status r = db.exec(sql, {id}); !r.ok())
            return r;
    return Status::success();
}

Status Delete(Database& db, qint64 id) { return db.exec(QStringLiteral("DELETE FROM bestellung WHERE id = ?"), {id}); }

}  // namespace OrderRows
