/*
 * Reads and edits the omancodetab rows that map a handheld scancode to an article number. Learning
 * a key is a sequence: InsertPlaceholder adds a row whose artnr is kPlaceholder, then
 * AssignArticle fills that row in or DropPlaceholder removes it. Both add the placeholder clause
 * to their WHERE, so rows that already carry a real article are never changed or deleted by them.
 * DropAllPlaceholders clears every unfinished placeholder at once. ReadAll returns all rows
 * ordered by id together with the status of the read.
 */
#include "tables/menu_card_keys.h"

namespace MenuCardKeys {

namespace {

// The placeholder is a constant of the code, so it goes into the statement as a literal.
QString isPlaceholder() { return QStringLiteral("artnr = '") + kPlaceholder + u'\''; }

}  // namespace

const QStringList& Columns()
{
    static const QStringList all{Column::id, Column::scancode, Column::artnr, Column::artbez};
    return all;
}

LearnedKeys ReadAll(Database& db)
{
    LearnedKeys result;
    // Columns are taken by name, so their order in the table does not matter.
    Rows rows = db.query(QStringLiteral("SELECT * FROM omancodetab ORDER BY id"));
    while (rows.next()) {
        result.keys.append({rows.integer(Column::id), rows.text(Column::scancode), rows.text(Column::artnr),
                            rows.text(Column::artbez)});
    }
    result.read = rows.status();  // after the reads: a column the result lacks fails it
    return result;
}

Rows ReadArticles(Database& db, const QString& scancode)
{
    return db.query(QStringLiteral("SELECT artnr FROM omancodetab WHERE scancode = ? ORDER BY id"), {scancode});
}

Status InsertPlaceholder(Database& db, const QString& scancode)
{
    // Only the scancode is bound; the placeholder goes in as a literal.
    return db.exec(QStringLiteral("INSERT INTO omancodetab ( scancode, artnr ) VALUES ( ? , '") + kPlaceholder
                       + QStringLiteral("' )"),
                   {scancode});
}

Status AssignArticle(Database& db, const QString& scancode, const QString& artnr, const QString& artbez)
{
    // Receives the number of rows the UPDATE changed.
    int assigned = -1;
    const Status r = db.exec(
        QStringLiteral("UPDATE omancodetab SET artnr = ? , artbez = ? WHERE scancode = ? AND ") + isPlaceholder(),
        {artnr, artbez, scancode}, &assigned);
    // A successful UPDATE that changed no row means no placeholder was left for this scancode. For
    // example, if the key was deleted meanwhile, `assigned` is 0 and NotFound is returned. A
    // failed exec returns its own status unchanged.
    if (r.ok() && assigned == 0)
        return Status::notFound(QStringLiteral("Taste %1 hat keinen Platzhalter mehr").arg(scancode));
    return r;
}

Status DropPlaceholder(Database& db, const QString& scancode)
{
    return db.exec(QStringLiteral("DELETE FROM omancodetab WHERE scancode = ? AND ") + isPlaceholder(), {scancode});
}

Status DropAllPlaceholders(Database& db)
{
    return db.exec(QStringLiteral("DELETE FROM omancodetab WHERE ") + isPlaceholder());
}

Status Delete(Database& db, qint64 id) { return db.exec(QStringLiteral("DELETE FROM omancodetab WHERE id = ?"), {id}); }

}  // namespace MenuCardKeys
