/*
 * Each delayed call goes to a single-shot Qt timer owned by this object.
 */
#include "gateway/gateway_timer.h"

#include <QTimer>

void QtGatewayTimer::callAfter(int ms, std::function<void()> call)
{
    QTimer::singleShot(ms, this, std::move(call));
}
