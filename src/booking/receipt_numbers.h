#pragma once
#include "platform/status.h"

#include <QDate>
#include <QString>

class Clock;
class Database;

// The numbers and the moment of one receipt.
struct ReceiptNumbers {
    Status result;
    qint32 bunr = 0;
    qint32 seqnr = 0;
    QDate date;        // the booking's date: header, positions, check codes
    QString timeText;  // "HH:MM:SS"
};

// Draws "BUNR" and "SEQNR" inside the caller's open transaction and only then reads the clock.
// The draw holds the counter until commit, so a till that draws after another also stamps after
// it, and receipt times follow receipt numbers (the chronology check of InsKass).
ReceiptNumbers DrawReceiptNumbers(Database& db, const Clock& clock);
