#pragma once
#include "common/status_line.h"

#include <QString>
#include <array>

class Clock;
class Database;
class StationControl;
class SystemLog;

// What printing on a handheld's belt printer needs: the shared connection, the clock, the station
// the handhelds hang on, the logs and this till.
struct BeltPrinting {
    Database& db;
    const Clock& clock;
    StationControl& station;
    SystemLog& sysLog;
    StatusLine status;
    qint32 branch = 1;                  // filnr
    qint32 till = 0;                    // kasse
    std::array<float, 4> rates{};       // the rate table (keys no position carries)
    bool showCustomerBalance = false;   // the balance under a payment on account
};

// PrintBeltReceipt: receipt `bunr` read back as booked and printed on `handheld`'s belt printer.
// True when it was sent; the printer acknowledges nothing on the way, so its result comes later as
// a device event. A receipt that cannot be read prints nothing: the status log says why (a failed
// read goes to the SQL error log as well).
bool PrintBeltReceipt(const BeltPrinting& parts, qint32 handheld, qint32 bunr);
