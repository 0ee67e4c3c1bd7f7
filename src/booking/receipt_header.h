#pragma once
#include "booking/customer_snapshot.h"
#include "platform/status.h"

#include <QDate>
#include <QString>

struct BookingContext;

// The figures of one receipt header (table kass). Amounts in cents.
struct ReceiptHeader {
    qint32 bunr = 0;
    qint32 seqnr = 0;
    QDate date;        // the booking's date and time (DrawReceiptNumbers)
    QString timeText;  // "HH:MM:SS"
    qint32 tisch = 0;
    QString txt;       // "VERKAUF" for a sale
    CustomerSnapshot customer;  // the address is not stored in the header
    qint32 kanr = 0;
    QString kaname;
    qint32 betrag = 0;
    qint32 sum0 = 0, sum1 = 0, sum2 = 0, sum3 = 0;
    qint32 mwst1 = 0, mwst2 = 0, mwst3 = 0;
    qint32 rabatt = 0;
    QString zahlart;
    qint32 bargegeben = 0, barzurueck = 0;
    qint32 sumgsin = 0, sumgsout = 0, sumgsfremd = 0, sumauslagen = 0;
    qint32 bonus = 0;
    qint32 gaeste = 0;
    qint32 pcatransid = 0;
    QString info;
};

// InsKass: writes the header of receipt `bunr` with the turnover counter carried on from receipt
// `bunr` − 1, refuses a receipt dated before that one, and stores the check values `crc` (of the
// booking's date, not a new clock reading) and `signatur0`. Runs inside the caller's transaction,
// in which `bunr` must have been drawn (DrawReceiptNumbers); it neither begins nor ends one.
// On failure nothing is written and errorText carries the message for the error log.
Status InsKass(const BookingContext& ctx, const ReceiptHeader& header);

// Two-digit year × 1000 + day of the year: 5 March 2024 → 24065.
qint32 DayOfYearCode(const QDate& date);
