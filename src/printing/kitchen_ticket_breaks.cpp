/*
 * Cuts one destination's lines, in ticket order, into tickets: a new ticket starts at the first
 * line and wherever the grouping says two neighbouring lines must not share one.
 */
#include "printing/kitchen_ticket_breaks.h"

namespace {

bool breaksBetween(const KitchenLine& before, const KitchenLine& after, int grouping)
{
    switch (grouping) {
    case 1: return before.key.artgrp != after.key.artgrp;
    case 2: return true;
    case 3: return before.key.gang != after.key.gang;
    // Grouping 0 and unknown values never break.
    default: return false;
    }
}

}  // namespace

QList<QList<KitchenLine>> SplitIntoTickets(const QList<KitchenLine>& lines, int grouping)
{
    QList<QList<KitchenLine>> tickets;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i == 0 || breaksBetween(lines[i - 1], lines[i], grouping))
            tickets.append(QList<KitchenLine>());
        tickets.back().append(lines[i]);
    }
    return tickets;
}
