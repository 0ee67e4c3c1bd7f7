#pragma once
#include "booking/receipt_numbers.h"
#include "platform/status.h"

#include <QStringList>

struct BookingContext;
struct CheckoutPlan;

struct BookedReceipt {
    Status result;                 // a failure's errorText carries the failing step's prefix
    ReceiptNumbers numbers;
    QStringList operatorMessages;  // for the operator once the transaction has ended
    QStringList logNotes;          // for the error log once the transaction has ended
};

// Writes a planned receipt inside the caller's open transaction: numbers, header, positions,
// vouchers, outlays, stock, bonus and customer accounts, payment bookings, the customer's visit.
// Stops at the first failure; the caller rolls back.
BookedReceipt BookPlannedReceipt(const BookingContext& ctx, const CheckoutPlan& plan);
