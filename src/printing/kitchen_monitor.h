#pragma once
#include "platform/status.h"

#include <QDateTime>
#include <QString>

class Database;

// One position shown on a kitchen monitor: a row of `kuemon` in status 0 (new).
struct KitchenMonitorEntry {
    int monitor = 0;  // monitornr: destination 6 is monitor 1, 7 is monitor 2
    qint32 table = 0;
    qint32 course = 0;
    qint32 guest = 0;
    qint32 quantity = 0;
    QString text;     // KitchenMonitorText
    QDateTime at;
};

// The article text, then the note and the side dishes on lines of their own when there are any.
QString KitchenMonitorText(const QString& articleText, const QString& note, const QString& sideDishes);

Status WriteKitchenMonitorEntry(Database& db, const KitchenMonitorEntry& entry);
