/*
 * Handles what a handheld's card reader reports after it was armed for an Ordercard. A timeout or
 * a cancel is logged and returns to the main menu. A read card gets its customer from
 * CreateOrdercardCustomer. That customer number becomes both the session's customer and its table,
 * and then the order or checkout screen opens. If the customer cannot be created, the operator
 * sees a warning screen and the main menu.
 */
#include "orders/ordercard.h"

#include "common/card_mask.h"
#include "gateway/handheld_screens.h"
#include "gateway/handheld_session.h"
#include "orders/customer_cards.h"

namespace {

// Result codes the reader reports: 0 is a timeout, 1 is a cancel, 128 is a card read. Any other
// code returns without changing the screen.
constexpr qint32 kTimedOut = 0;
constexpr qint32 kCancelled = 1;
constexpr qint32 kCardRead = 128;

}  // namespace

void OrdercardReading::Read(HandheldSession& session, qint32 resultCode, const QString& cardNumber) const
{
    const qint32 h = session.handheld;
    switch (resultCode) {
    case kTimedOut:
        logStatus(QStringLiteral("Timeout bei Warten auf Ordercard"), h);
        screens.ShowMainMenu(session, {});
        return;
    case kCancelled:
        logStatus(QStringLiteral("Warten auf Ordercard abgebrochen"), h);
        screens.ShowMainMenu(session, {});
        return;
    case kCardRead:
        break;
    default:
        return;
    }
    // The masked number goes only into the log line. The session keeps the full number.
    const QString shown = MaskCardNumber(cardNumber);
    const Result<qint32> customer = CreateOrdercardCustomer(db, clock, cardNumber);
    if (!customer.ok()) {
        logStatus(QStringLiteral("FEHLER: Kundensatz für Ordercard nicht angelegt: ") + customer.status().text(), h);
        screens.ShowMessageScreen(h, QStringLiteral("ACHTUNG"), QStringLiteral("Ordercard: Kunde nicht angelegt"));
        screens.ShowMainMenu(session, {});
        return;
    }
    logStatus(QStringLiteral("Ordercard gelesen %1 / KdNr%2").arg(shown).arg(*customer), h);
    session.customerCard = cardNumber;
    // An Ordercard customer's orders are held under a table numbered like the customer.
    session.customerNumber = *customer;
    session.table = *customer;
    if (session.numpadPurpose == NumpadPurpose::Table)
        screens.ShowOrderScreen(session);
    else
        screens.ShowCheckoutScreen(session);
}
