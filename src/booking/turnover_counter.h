#pragma once
#include "platform/status.h"

#include <QDateTime>

class Database;

// The turnover counter lives in the receipt headers: receipt `bunr` carries the counter of
// receipt `bunr` − 1 plus its own amount.
struct TurnoverStep {
    Status result;
    QDateTime previousTime;  // the predecessor's time; the earliest date when there is none
    qint64 counter = 0;      // the counter after receipt `bunr` (64 bits: it outgrows 32-bit cents)
};

// Reads the predecessor inside the caller's transaction with a locking read, so the latest
// committed header is seen. No predecessor: counter 0 (a gap restarts the chain). A predecessor
// with counter 0 takes the sum of all amounts since 1 January 2017 instead.
TurnoverStep NextTurnover(Database& db, qint32 bunr, qint32 betrag);
