#pragma once
#include "platform/status.h"

#include <QList>
#include <QString>

class Database;

// One unannounced row of `bestellung`, as read when the kitchen run starts.
struct KitchenPosition {
    qint64 id = 0;
    int destination = 0;  // kueprt
    QString artnr;
    QString artbez;
    qint32 artgrp = 0;
    qint32 gang = 0;
    qint32 gast = 0;
    QString kueinfo;
    QString belaginfo;
    qint32 epreis = 0;
    qint32 menge = 0;
    qint32 kdnr = 0;
};

struct KitchenPositionsRead {
    Status result;
    QList<KitchenPosition> positions;  // in the order they were written (id)
};

// The table's positions not yet announced to the kitchen.
KitchenPositionsRead ReadUnannouncedPositions(Database& db, qint32 table);
