/*
 * Builds the rows that record announced ticket lines in kuebonlog, for InsertRows to send
 * together.
 */
#include "printing/kitchen_log.h"

#include "common/sql_literals.h"
#include "printing/kitchen_bound_text.h"

namespace {

constexpr int kNameLength = 60;  // kaname, artbez

}  // namespace

const QString& KitchenLogInsertHead()
{
    static const QString head = QStringLiteral("INSERT INTO kuebonlog ( kuebonnr, drucker, tisch, artnr, artbez, menge, "
                                               "kanr, kaname, datumzeit ) VALUES ");
    return head;
}

InsertRow KitchenLogRow(const KitchenLogEntry& e, const SqlDialect& dialect)
{
    // Eight values are bound, and datumzeit goes in as a dialect literal to the second. artbez and
    // kaname are cut to 60 characters, so a 75-character name keeps its first 60.
    return {QStringLiteral("( ?, ?, ?, ?, ?, ?, ?, ?, ")
                + SqlDateTime(e.at.date(), e.at.time().toString(QStringLiteral("HH:mm:ss")), dialect)
                + QStringLiteral(" )"),
            {e.ticketNumber, e.destination, e.table, KitchenBoundText(e.artnr),
             KitchenBoundText(e.artbez.left(kNameLength)), e.quantity, e.waiterNumber,
             KitchenBoundText(e.waiterName.left(kNameLength))}};
}
