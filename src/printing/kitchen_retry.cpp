/*
 * Keeps, per table, the ids of positions whose tickets failed and the waiter to print them with.
 * settle updates that after each run, and tables and ids answer the retry's questions.
 */
#include "printing/kitchen_retry.h"

#include <algorithm>

void KitchenRetryList::settle(qint32 table, const Cashier& waiter, const QList<qint64>& tried,
                              const QHash<qint64, int>& unprinted)
{
    Table& t = tables_[table];
    for (qint64 id : tried)
        t.destinations.remove(id);
    for (auto it = unprinted.cbegin(); it != unprinted.cend(); ++it)
        t.destinations.insert(it.key(), it.value());
    if (!unprinted.isEmpty())
        t.waiter = waiter;
    // tables_[table] above created the entry if it was missing; a table with nothing left waiting
    // is taken out, so isEmpty and tables never see it.
    if (t.destinations.isEmpty())
        tables_.remove(table);
}

QList<qint32> KitchenRetryList::tables(int destination) const
{
    QList<qint32> out;
    for (auto it = tables_.cbegin(); it != tables_.cend(); ++it) {
        const QList<int> waitingFor = it->destinations.values();
        if (destination == 0 || waitingFor.contains(destination))
            out << it.key();
    }
    return out;
}

QList<qint64> KitchenRetryList::ids(qint32 table, int destination) const
{
    QList<qint64> out;
    const Table t = tables_.value(table);
    for (auto it = t.destinations.cbegin(); it != t.destinations.cend(); ++it) {
        if (destination == 0 || it.value() == destination)
            out << it.key();
    }
    // Sorted ascending, which is the order the positions were written, because QHash iteration has
    // no order.
    std::sort(out.begin(), out.end());
    return out;
}
