#pragma once
#include "receipt/receipt_record.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

// The printer codes a receipt puts into its lines (printer code table).
struct ReceiptCodes {
    QString doubleHigh;       // DOPPELT_HOCH
    QString doubleWide;       // DOPPELT_BREIT
    QString doubleHighWide;   // DOPPELT_HOCH_BREIT
    QString normalSize;       // DOPPELT_HOCH_BREIT_AUS
    QString logo;             // LOGO
    QString logo2;            // LOGO2
};

// How this printout of the receipt is made.
struct ReceiptPrintOptions {
    QDateTime printedAt;
    bool reprint = false;               // marked "Nachdruck": the caller knows whether it printed before
    bool hospitalityForm = false;       // system.bewdruck at the checkout
    bool showCustomerBalance = false;   // the balance under a payment on account
};

// The receipt's lines for the print engine: a pure function of what was booked, the layout
// settings within the record and this printout's options.
QStringList LayOutReceipt(const ReceiptRecord& receipt, const ReceiptCodes& codes, const ReceiptPrintOptions& options);
