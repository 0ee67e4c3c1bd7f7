#pragma once
#include "common/sys_log.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QtGlobal>

// Positions this gateway read for a ticket whose printer then failed, by table: the retry timer and
// the next good ticket at the same destination try them again, so a dish is cooked once the printer
// is back even when the table orders nothing more. Only ids a run read itself are kept, so a
// position another till wrote meanwhile (and may announce itself) is never taken over.
class KitchenRetryList {
public:
    struct Table {
        Cashier waiter;                    // printed in the header again, as on the first try
        QHash<qint64, int> destinations;   // position id -> kueprt
    };

    // After a run of `table` that tried the positions `tried`: each leaves the list unless it is
    // in `unprinted` (id -> kueprt), which joins it.
    void settle(qint32 table, const Cashier& waiter, const QList<qint64>& tried, const QHash<qint64, int>& unprinted);

    // The tables waiting; with a destination, only those waiting for it.
    QList<qint32> tables(int destination = 0) const;
    // The table's waiting ids (for one destination, or all).
    QList<qint64> ids(qint32 table, int destination = 0) const;
    Cashier waiter(qint32 table) const { return tables_.value(table).waiter; }
    bool isEmpty() const { return tables_.isEmpty(); }

private:
    QMap<qint32, Table> tables_;
};
