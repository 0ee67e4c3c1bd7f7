/*
 * Formats a position's text for a kitchen monitor and inserts it into kuemon as a new entry.
 */
#include "printing/kitchen_monitor.h"

#include "common/sql_literals.h"
#include "platform/database.h"
#include "printing/kitchen_bound_text.h"

QString KitchenMonitorText(const QString& articleText, const QString& note, const QString& sideDishes)
{
    QString text = articleText;
    // For article Schnitzel, an empty note and side dishes Pommes, the text is Schnitzel, a CRLF,
    // then Pommes.
    for (const QString& more : {note, sideDishes}) {
        if (!more.isEmpty())
            text += QStringLiteral("\r\n") + more;
    }
    return text;
}

Status WriteKitchenMonitorEntry(Database& db, const KitchenMonitorEntry& e)
{
    // status is written as 0 and insdate as a literal to the second inside the statement; the
    // other six values are bound.
    return db.exec(QStringLiteral("INSERT INTO kuemon ( monitornr, status, tisch, gang, gast, menge, txt, insdate ) "
                                  "VALUES ( ?, 0, ?, ?, ?, ?, ?, ")
                       + SqlDateTime(e.at.date(), e.at.time().toString(QStringLiteral("HH:mm:ss")), db.dialect())
                       + QStringLiteral(" )"),
                   {e.monitor, e.table, e.course, e.guest, e.quantity, KitchenBoundText(e.text)});
}
