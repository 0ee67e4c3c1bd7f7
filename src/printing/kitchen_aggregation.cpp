/*
 * Groups the kitchen positions for one destination into aggregates, one per distinct key of
 * article, group, course, guest, info texts and price. Each aggregate sums the quantities and
 * collects the position ids. lineQuantities gives the quantities its lines are printed with.
 * MatchScratchRows pairs rows read back with the aggregates they were written for. It requires
 * written to be index-aligned with aggregates.
 */
#include "printing/kitchen_aggregation.h"

#include <algorithm>

QList<qint32> KitchenAggregate::lineQuantities(bool split) const
{
    // A sum of 0 or less (a cancelled portion) stays one line, as without split.
    if (!split || quantity <= 1)
        return {quantity};
    // A quantity of 3, split, gives three lines of 1.
    return QList<qint32>(quantity, 1);
}

QList<KitchenAggregate> AggregatePositions(const QList<KitchenPosition>& positions, int destination,
                                           bool withGuests)
{
    QList<KitchenAggregate> out;
    for (const KitchenPosition& p : positions) {
        if (p.destination != destination)
            continue;
        // Without guests the guest is always 0, so the same article for different guests merges
        // into one aggregate.
        const KitchenLineKey key{p.artnr, p.artbez, p.artgrp, p.gang, withGuests ? p.gast : 0,
                                 p.kueinfo, p.belaginfo, p.epreis};
        // A linear search keeps the aggregates in the order their first position appears.
        auto it = std::find_if(out.begin(), out.end(), [&](const KitchenAggregate& a) { return a.key == key; });
        if (it == out.end()) {
            out.append({key, 0, {}});
            it = out.end() - 1;
        }
        it->quantity += p.menge;
        it->ids.append(p.id);
    }
    return out;
}

QList<KitchenLine> MatchScratchRows(const QList<KitchenLine>& readBack, const QList<KitchenAggregate>& aggregates,
                                    const QList<KitchenScratchWritten>& written)
{
    // Each aggregate's written quantities, consumed one by one as rows claim them.
    QList<QList<qint32>> unclaimed;
    for (const KitchenScratchWritten& w : written)
        unclaimed.append(w.quantities);
    QList<KitchenLine> out;
    for (KitchenLine line : readBack) {
        for (qsizetype i = 0; i < aggregates.size(); ++i) {
            // A row must match both the key and one still unclaimed quantity, so two identical
            // rows of 1 claim two separate entries.
            if (!(aggregates[i].key == line.key) || !unclaimed[i].removeOne(line.quantity))
                continue;
            // Rows for incomplete aggregates still use up their quantity but are left out of the
            // result.
            if (written[i].complete) {
                line.aggregate = int(i);
                out.append(line);
            }
            // A row claims at most one aggregate; rows that match none are dropped.
            break;
        }
    }
    return out;
}
