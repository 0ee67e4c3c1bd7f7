#pragma once
#include "printing/kitchen_aggregation.h"
#include "platform/insert_rows.h"
#include "platform/status.h"

#include <QList>
#include <QString>

class Database;

// The scratch rows of this till in `tmpkuebon`: the lines of one destination, written and read
// back in ticket order.

Status ClearKitchenScratch(Database& db, qint32 till);
// Rows go in with InsertRows: KitchenScratchInsertHead() and one KitchenScratchRow a line.
const QString& KitchenScratchInsertHead();
InsertRow KitchenScratchRow(qint32 till, const KitchenLineKey& key, qint32 quantity);

// The ORDER BY columns for a destination's `sort` and `grupp`; rows that tie keep the order in
// which they were written.
QString KitchenScratchOrder(int sort, int grouping);

struct KitchenScratchRead {
    Status result;
    QList<KitchenLine> rows;  // `aggregate` not yet set
};
KitchenScratchRead ReadKitchenScratch(Database& db, qint32 till, int sort, int grouping);
// Clearing, writing `rows` and reading them back at once (one round trip where the engine takes
// statements together). The first failure fails the read; the caller's savepoint undoes the rest.
KitchenScratchRead RewriteKitchenScratch(Database& db, qint32 till, const QList<InsertRow>& rows, int sort,
                                         int grouping);
