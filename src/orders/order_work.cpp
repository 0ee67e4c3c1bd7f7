#include "orders/order_work.h"

#include "orders/handheld_messages.h"

void OrderWork::MessageReceived(HandheldSession& session, const Note& note, qint32 pointCount)
{
    p_.messages.MessageReceived(session, note, pointCount);
}

void OrderWork::ControlError(qint32 errorNumber)
{
    p_.messages.ControlError(errorNumber);
}
