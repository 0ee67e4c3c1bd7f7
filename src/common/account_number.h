#pragma once
#include "platform/status.h"

#include <QString>
#include <QtGlobal>

class Database;

// The number of a named ledger account (table kontenrahmen), or 0 when the name is not there.
// A database failure also gives 0 and is told in `result`, so a booking can stop instead of
// booking to account 0.
struct AccountNumberResult {
    qint32 konto = 0;
    Status result;
};

AccountNumberResult AccountNumber(Database& db, const QString& accountName);
