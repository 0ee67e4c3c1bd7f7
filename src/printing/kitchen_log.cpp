#include "printing/kitchen_log.h"

#include "common/sql_literals.h"
#include "platform/database.h"
#include "printing/kitchen_bound_text.h"

namespace {

constexpr int kNameLength = 60;  // kaname, artbez

}  // namespace

Status WriteKitchenLog(Database& db, const KitchenLogEntry& e)
{
    return db.exec(QStringLiteral("INSERT INTO kuebonlog ( kuebonnr, drucker, tisch, artnr, artbez, menge, kanr, kaname, "
                                  "datumzeit ) VALUES ( ?, ?, ?, ?, ?, ?, ?, ?, ")
                       + SqlDateTime(e.at.date(), e.at.time().toString(QStringLiteral("HH:mm:ss")), db.dialect())
                       + QStringLiteral(" )"),
                   {e.ticketNumber, e.destination, e.table, KitchenBoundText(e.artnr),
                    KitchenBoundText(e.artbez.left(kNameLength)), e.quantity, e.waiterNumber,
                    KitchenBoundText(e.waiterName.left(kNameLength))});
}
