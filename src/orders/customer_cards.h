#pragma once
#include "platform/status.h"

#include <QString>
#include <optional>

class Clock;
class Database;

// Customers known by a card (`kunden.cardno`): customer identification cards and Ordercards.
struct CardCustomer {
    qint32 kdnr = 0;
    QString name;
};

Result<std::optional<CardCustomer>> FindCustomerByCard(Database& db, const QString& cardNumber);
