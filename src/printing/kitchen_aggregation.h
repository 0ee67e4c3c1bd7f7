#pragma once
#include "printing/kitchen_positions.h"

#include <QList>
#include <QString>

// What makes two positions one ticket line: the same article, texts, course, price and (when
// guests are kept apart) guest. The columns of a scratch row.
struct KitchenLineKey {
    QString artnr;
    QString artbez;
    qint32 artgrp = 0;
    qint32 gang = 0;
    qint32 gast = 0;
    QString kueinfo;
    QString belaginfo;
    qint32 epreis = 0;

    bool operator==(const KitchenLineKey&) const = default;
};

// Positions of one destination summed up, with the ids they came from.
struct KitchenAggregate {
    KitchenLineKey key;
    qint32 quantity = 0;   // SUM(menge)
    QList<qint64> ids;
    // The scratch rows it stands for: `quantity` portions of 1 when split, else one row.
    QList<qint32> lineQuantities(bool split) const;
};

// In the order the first position of each line was written. `withGuests` keeps guests apart;
// without it every line has guest 0.
QList<KitchenAggregate> AggregatePositions(const QList<KitchenPosition>& positions, int destination,
                                           bool withGuests);

// A scratch row read back, matched to the aggregate it was written for.
struct KitchenLine {
    KitchenLineKey key;
    qint32 quantity = 0;
    int aggregate = -1;  // index into the aggregates
};

// The scratch rows this run wrote for one aggregate.
struct KitchenScratchWritten {
    QList<qint32> quantities;
    bool complete = true;  // false when one of its rows could not be written
};

// Pairs the rows read back with the rows this run wrote (`written[i]` for aggregate i). Rows nobody
// wrote in this run (left over when clearing failed) are dropped, and so are the rows of aggregates
// not written whole, so that each aggregate is either on the ticket whole or not at all.
QList<KitchenLine> MatchScratchRows(const QList<KitchenLine>& readBack, const QList<KitchenAggregate>& aggregates,
                                    const QList<KitchenScratchWritten>& written);
