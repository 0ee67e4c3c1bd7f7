#pragma once
#include "booking/receipt_numbers.h"
#include "platform/insert_rows.h"
#include "platform/status.h"

#include <QList>
#include <QString>

struct BookingContext;
struct CheckoutPlan;
struct PlannedPosition;

// The statements of one checkout that belong to this module: receipt positions, vouchers, outlays,
// open invoices and the customer's last visit. Each runs inside the booking's transaction and
// returns the database's answer; the caller adds the failure's prefix.
class CheckoutWriter {
public:
    CheckoutWriter(const BookingContext& ctx, const CheckoutPlan& plan, const ReceiptNumbers& numbers);

    // The receipt row of a sold position (or a single-purpose voucher), numbered `pos`: queued, and
    // written with the others queued in as few statements as the engine takes, one round trip
    // rather than one a position. The first failing row's error is the answer.
    void queuePosition(const PlannedPosition& position, int pos);
    Status writeQueuedPositions();
    // A bonus row: the part of the redemption taken from VAT key `slot`, as a negative position.
    Status insertBonusPosition(int slot, qint32 amount, const QString& info, int pos);

    Status insertVoucher(const PlannedPosition& position, const QString& gsnr);
    // Marks voucher `gsnr` (this exact number) as redeemed; `changed` tells how many rows it hit.
    Status redeemVoucher(const QString& gsnr, int* changed);

    Status insertOutlay(const PlannedPosition& position);
    Status insertOpenInvoice();
    Status markCustomerVisit();

private:
    QString stamp() const;

    const BookingContext& ctx_;
    const CheckoutPlan& plan_;
    const ReceiptNumbers& numbers_;
    QList<InsertRow> queued_;
};
