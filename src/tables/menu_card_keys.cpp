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
    Rows rows = db.query(QStringLiteral("SELECT * FROM omancodetab ORDER BY id"));
    result.read = rows.result();
    while (rows.next()) {
        result.keys.append({rows.integer(Column::id), rows.text(Column::scancode), rows.text(Column::artnr),
                            rows.text(Column::artbez)});
    }
    return result;
}

Rows ReadArticles(Database& db, const QString& scancode)
{
    return db.query(QStringLiteral("SELECT artnr FROM omancodetab WHERE scancode = ? ORDER BY id"), {scancode});
}

SqlResult InsertPlaceholder(Database& db, const QString& scancode)
{
    return db.exec(QStringLiteral("INSERT INTO omancodetab ( scancode, artnr ) VALUES ( ? , '") + kPlaceholder
                       + QStringLiteral("' )"),
                   {scancode});
}

SqlResult AssignArticle(Database& db, const QString& scancode, const QString& artnr, const QString& artbez)
{
    return db.exec(QStringLiteral("UPDATE omancodetab SET artnr = ? , artbez = ? WHERE scancode = ? AND ") + isPlaceholder(),
                   {artnr, artbez, scancode});
}

SqlResult DropPlaceholder(Database& db, const QString& scancode)
{
    return db.exec(QStringLiteral("DELETE FROM omancodetab WHERE scancode = ? AND ") + isPlaceholder(), {scancode});
}

SqlResult DropAllPlaceholders(Database& db)
{
    return db.exec(QStringLiteral("DELETE FROM omancodetab WHERE ") + isPlaceholder());
}

SqlResult Delete(Database& db, qint64 id) { return db.exec(QStringLiteral("DELETE FROM omancodetab WHERE id = ?"), {id}); }

}  // namespace MenuCardKeys
