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

// The customer of an Ordercard, created ("Ordercard <number>", number from range "KDNR") the first
// time the card is read. No number when the customer could not be found or created.
Result<qint32> CreateOrdercardCustomer(Database& db, const Clock& clock, const QString& cardNumber);
