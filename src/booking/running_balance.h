#pragma once
#include "platform/status.h"

#include <QString>
#include <QVariantList>

class Database;

struct Balance {
    Status result;
    qint32 saldo = 0;
};

// The `saldo` of the first row of "SELECT <body>" (the body orders newest first), 0 when there is
// none. `body` is a constant of the calling ledger; values go in as `binds`.
Balance LastBalance(Database& db, const QString& body, const QVariantList& binds);

// last + amount, or a failure when the new balance does not fit 32 bits.
Balance AddToBalance(qint32 last, qint64 amount);
