/*
 * Turns a handheld checkout's outcome into the message screen's German title and text; only a
 * booked outcome gets the success title.
 */
#include "orders/checkout_outcome.h"

QString CheckoutAtHandheld::title() const
{
    return kind == Kind::Booked ? QStringLiteral("Buchung OK") : QStringLiteral("Achtung");
}

QString CheckoutAtHandheld::text(const QString& paidWith) const
{
    switch (kind) {
    case Kind::Booked:
        return printed ? paidWith : paidWith + QStringLiteral("\rBeleg nicht gedruckt");
    case Kind::NothingMarked: return QStringLiteral("Keine Position markiert");
    case Kind::TableChanged: return QStringLiteral("Tisch wurde geändert");
    case Kind::Failed: break;
    }
    // Reached for Failed and for any value outside the enum.
    return QStringLiteral("Buchung fehlgeschlagen");
}
