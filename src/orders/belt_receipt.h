#pragma once
#include "receipt/print_bon.h"

class StationControl;

// What printing on a handheld's belt printer needs: what the till's receipt printing reads with
// (connection, clock, logs, this till; its engine and codes are not used) and the station the
// handhelds hang on.
struct BeltPrinting {
    ReceiptPrinting receipt;
    StationControl& station;
};

// PrintBeltReceipt: receipt `bunr` read back as booked and printed on `handheld`'s belt printer.
// True when it was sent; the printer acknowledges nothing on the way, so its result comes later as
// a device event. A receipt that cannot be read prints nothing: the status log says why (a failed
// read goes to the SQL error log as well).
bool PrintBeltReceipt(const BeltPrinting& parts, qint32 handheld, qint32 bunr);
