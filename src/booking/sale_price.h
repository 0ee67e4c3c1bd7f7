#pragma once
#include "platform/status.h"

#include <QString>

class Clock;
class Database;

struct SalePrice {
    Status result;
    qint32 price = 0;  // cents
};

// GetVkPreis: the unit price of an article when it is ordered. Later rules win: normal price,
// second price level, a running offer, then the staff price, else the take-away price, else the
// happy hours by the clock. An unknown article or a price outside 32-bit cents fails.
SalePrice GetVkPreis(Database& db, const Clock& clock, const QString& artnr, int preisstufe = 1,
                     bool person = false, bool ausserhaus = false);
