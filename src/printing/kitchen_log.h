#pragma once
#include "platform/insert_rows.h"

#include <QDateTime>
#include <QString>

class SqlDialect;

// One announced ticket line in `kuebonlog`.
struct KitchenLogEntry {
    qint32 ticketNumber = 0;  // kuebonnr
    int destination = 0;      // drucker
    qint32 table = 0;
    QString artnr;
    QString artbez;
    qint32 quantity = 0;
    qint32 waiterNumber = 0;  // kanr
    QString waiterName;       // kaname
    QDateTime at;
};

// Rows go in with InsertRows: KitchenLogInsertHead() and one KitchenLogRow an entry.
const QString& KitchenLogInsertHead();
InsertRow KitchenLogRow(const KitchenLogEntry& entry, const SqlDialect& dialect);
