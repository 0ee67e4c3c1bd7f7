/*
 * Rebuilds a pad line's side-dish list from `belaege`. It parses the stored list, looks each dish
 * up one at a time, and from the dishes found builds the readable names, a new machine list and
 * the surcharge per unit.
 */
#include "orders/send_order_side_dishes.h"

#include "booking/side_dish_list.h"
#include "platform/database.h"

namespace {

// The price column that `artikel.belpreis` names, or empty when it names none.
QString priceColumn(qint64 belpreis)
{
    // For example belpreis 2 selects preis2; 0 or 4 gives an empty column and so no charge.
    return belpreis >= 1 && belpreis <= 3 ? QStringLiteral("preis%1").arg(belpreis) : QString();
}

}  // namespace

OrderSideDishes RebuildSideDishes(Database& db, const QString& belnrinfo, qint64 belpreis)
{
    OrderSideDishes out;
    const auto parsed = ParseSideDishList(belnrinfo);
    if (!parsed) {
        // Guessing at a damaged list could send the kitchen the wrong side dishes.
        out.result = Status::outOfRange(QStringLiteral("Beilagenliste nicht lesbar: ") + belnrinfo);
        return out;
    }
    const QString column = priceColumn(belpreis);
    std::vector<SideDish> kept;
    for (const SideDish& dish : *parsed) {
        // break, not continue: entries after the first non-positive number are ignored even when
        // valid.
        if (dish.belnr <= 0)
            break;
        Rows rows = db.lookup({QStringLiteral("belaege")},
                              QStringLiteral("SELECT belbez, preis1, preis2, preis3 FROM belaege WHERE belnr = ?"),
                              {dish.belnr});
        const bool found = rows.next();
        const QString name = found ? rows.text(QStringLiteral("belbez")) : QString();
        const qint64 price = found && !column.isEmpty() ? rows.integer(column) : 0;
        // A failed lookup fails the whole list, so the line is never sent with only part of its
        // side dishes.
        if (!rows.ok()) {
            out.result = rows.status();
            return out;
        }
        if (!found)
            continue;
        out.readable += (dish.count < 2 ? name : QStringLiteral("%1x%2").arg(dish.count).arg(name))
                        + QStringLiteral(", ");
        kept.push_back(dish);
        out.surcharge += qint64(dish.count) * price;
    }
    out.machine = BuildSideDishList(kept);
    return out;
}
