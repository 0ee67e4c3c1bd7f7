#pragma once
// The receipt the layout tests start from, each case changing what it is about.
#include "receipt/receipt_record.h"

inline const QDateTime kBooked(QDate(2024, 3, 5), QTime(18, 15, 0));

// Table 12, paid in cash: 2 schnitzel and a water at 19 %, 3 beers at 7 %; 42,30 in all.
inline ReceiptRecord cashReceipt()
{
    ReceiptRecord r;
    r.bunr = 17;
    r.bookedAt = kBooked;
    r.tisch = 12;
    r.kanr = 7;
    r.waiterName = "Anna";
    r.zahlart = "BAR";
    r.betrag = 4230;
    r.sums = {0, 2880, 1350, 0};
    r.vat = {0, 460, 88, 0};
    r.rates = {0.0f, 19.0f, 7.0f, 0.0f};
    r.bargegeben = 5000;
    r.barzurueck = 770;
    r.positions = {{"S1", "Schnitzel", 10, 2, 1290, 2580, 0, 1, ""},
                   {"W1", "Wasser", 10, 1, 300, 300, 0, 1, ""},
                   {"B1", "Bier", 20, 3, 450, 1350, 0, 2, ""}};
    r.payments = {{"BAR", 4230}};
    return r;
}
