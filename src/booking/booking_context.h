#pragma once
#include "common/sys_log.h"

#include <QTimeZone>
#include <QtGlobal>

class CipherKey;
class Clock;
class Database;

// What the booking routines work with, handed in by whoever books: the shared connection, the
// clock and its time zone, the receipt key, this till and the waiter of the checkout.
struct BookingContext {
    Database& db;
    const Clock& clock;
    const CipherKey& receiptKey;
    qint32 branch = 1;  // filnr
    qint32 till = 0;    // kasse
    Cashier waiter;     // kanr / kaname of the checkout
    QTimeZone zone = QTimeZone::systemTimeZone();  // of the clock's wall times
};
