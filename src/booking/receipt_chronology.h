#pragma once
#include <QDateTime>
#include <QTimeZone>

// Receipt times are local wall-clock times. When the clocks fall back in autumn, the repeated
// hour makes a receipt look earlier than the one before it although it was booked later. A
// receipt is in order when some reading of both wall times in `zone` (either side of a fall-back)
// puts it at or after the previous one; a clock that runs behind stays out of order.
bool InChronologicalOrder(const QDateTime& previous, const QDateTime& receipt, const QTimeZone& zone);
