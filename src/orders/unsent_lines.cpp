/*
 * Builds the SQL on `omanscr` that tells unsent order lines apart. An order line has no bestrecid
 * (null or 0), and it is unsent when its mark holds any true value. Marking, reading, discarding
 * and clearing all share these conditions, so a line a send marked outlives ClearAllButUnsent
 * until Discard removes it.
 */
#include "orders/unsent_lines.h"

#include "common/sql_literals.h"
#include "platform/database.h"

namespace {

// COALESCE counts a null bestrecid as 0, so a line with a `bestellung` row never matches, and its
// payment mark is never set or read here.
const QString kOrderLine = QStringLiteral("COALESCE(bestrecid, 0) = 0");

// Any true value counts, whichever form wrote it; a Null mark is no mark.
QString unsent(const Database& db)
{
    // The check is written as "<> false" so that any stored true form counts. COALESCE turns a
    // null mark into false, so a null mark is not unsent.
    const QString no = SqlBool(false, db.dialect());
    return QStringLiteral("( ") + kOrderLine + QStringLiteral(" AND COALESCE(mark, ") + no + QStringLiteral(") <> ")
           + no + QStringLiteral(" )");
}

}  // namespace

QString UnsentLine::text() const { return QString::number(menge) + QStringLiteral("x ") + artbez; }

namespace UnsentLines {

Status MarkSending(Database& db, qint32 handheld)
{
    // Marks every order line of the handheld, including lines already marked.
    return db.exec(QStringLiteral("UPDATE omanscr SET mark = ") + SqlBool(true, db.dialect())
                       + QStringLiteral(" WHERE oman = ? AND ") + kOrderLine,
                   {handheld});
}

Status MarkAllLeft(Database& db)
{
    return db.exec(QStringLiteral("UPDATE omanscr SET mark = ") + SqlBool(true, db.dialect()) + QStringLiteral(" WHERE ")
                   + kOrderLine);
}

Result<QList<UnsentLine>> Read(Database& db, qint32 handheld)
{
    // The handheld is bound twice. With 0, "? = 0" holds for every row, so all handhelds are read.
    Rows rows = db.query(QStringLiteral("SELECT oman, menge, artbez FROM omanscr WHERE ") + unsent(db)
                             + QStringLiteral(" AND ( oman = ? OR ? = 0 ) ORDER BY oman, pos, id"),
                         {handheld, handheld});
    QList<UnsentLine> lines;
    while (rows.next()) {
        lines.append({qint32(rows.integer(QStringLiteral("oman"))), rows.integer(QStringLiteral("menge")),
                      rows.text(QStringLiteral("artbez"))});
    }
    // The status is checked after the loop, so a failure partway through returns the error rather
    // than a partial list.
    if (!rows.ok())
        return rows.status();
    return lines;
}

Status Discard(Database& db, qint32 handheld)
{
    return db.exec(QStringLiteral("DELETE FROM omanscr WHERE oman = ? AND ") + unsent(db), {handheld});
}

Status ClearAllButUnsent(Database& db, qint32 handheld)
{
    // Both parts are coalesced, so the condition is never null. NOT therefore picks every other
    // line of the handheld, including lines that have a bestrecid.
    return db.exec(QStringLiteral("DELETE FROM omanscr WHERE oman = ? AND NOT ") + unsent(db), {handheld});
}

}  // namespace UnsentLines
