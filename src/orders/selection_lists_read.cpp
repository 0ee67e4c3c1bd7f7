/*
 * Returns one list's entry texts in index order, so position 0 holds index 1. A failed read
 * returns an empty list instead of a partial one.
 */
#include "orders/selection_lists.h"

#include "platform/database.h"

QStringList SelectionListEntryTexts(Database& db, const QString& listName)
{
    Rows rows = db.query(QStringLiteral("SELECT artbez FROM omanlisttab WHERE listname = ? ORDER BY listindex"),
                         {listName});
    QStringList texts;
    while (rows.next())
        texts << rows.text(QStringLiteral("artbez"));
    return rows.ok() ? texts : QStringList();
}
