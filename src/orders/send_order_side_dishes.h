#pragma once
#include "platform/status.h"

#include <QString>
#include <QtGlobal>

class Database;

// The side dishes of a pad line as the order row gets them, rebuilt from `belaege`: the names
// and numbers as they are now, and what they add to the article's unit price.
struct OrderSideDishes {
    Status result;       // a damaged list or a failed read: the line is not sent
    QString readable;    // "2xPommes frites, Preiselbeeren, "
    QString machine;     // "2x1;1x5;"
    qint64 surcharge = 0;  // cents per unit of the article
};

// `belnrinfo` of the pad line. The list ends at the first entry whose side dish number is not
// above 0; numbers missing from `belaege` are dropped. `belpreis` 1, 2 or 3 charges each side dish
// count × its preis1, preis2 or preis3; any other value charges nothing.
OrderSideDishes RebuildSideDishes(Database& db, const QString& belnrinfo, qint64 belpreis);
