#pragma once
#include "printing/kitchen_aggregation.h"

#include <QList>

// The lines of one destination, in ticket order, cut into tickets by its grouping: 0 one ticket,
// 1 a new ticket where the article group changes, 2 one ticket per line, 3 a new ticket where the
// course changes.
QList<QList<KitchenLine>> SplitIntoTickets(const QList<KitchenLine>& lines, int grouping);
