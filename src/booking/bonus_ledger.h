#pragma once
#include "platform/status.h"

#include <QDateTime>
#include <QString>
#include <optional>

class Database;
struct BookingContext;

// BktoBuchen: bonus points of customer `kdnr` (earned positive, redeemed negative) with the
// running balance.
Status BktoBuchen(const BookingContext& ctx, qint32 kdnr, qint32 punkte, const QString& txt);

struct BonusBalance {
    Status result;
    qint32 saldo = 0;
};

// BonusSaldoAm: the customer's bonus balance, as it stood at `at` (to the second) when given.
BonusBalance BonusSaldoAm(Database& db, qint32 kdnr,
                          const std::optional<QDateTime>& at = std::nullopt);
