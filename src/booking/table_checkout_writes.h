#pragma once
#include "booking/receipt_numbers.h"
#include "platform/sql_result.h"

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

    // The receipt row of a sold position (or a single-purpose voucher), numbered `pos`.
    SqlResult insertPosition(const PlannedPosition& position, int pos);
    // A bonus row: the part of the redemption taken from VAT key `slot`, as a negative position.
    SqlResult insertBonusPosition(int slot, qint32 amount, const QString& info, int pos);

    SqlResult insertVoucher(const PlannedPosition& position, const QString& gsnr);
    // Marks voucher `gsnr` (this exact number) as redeemed; `changed` tells how many rows it hit.
    SqlResult redeemVoucher(const QString& gsnr, int* changed);

    SqlResult insertOutlay(const PlannedPosition& position);
    SqlResult insertOpenInvoice();
    SqlResult markCustomerVisit();

private:
    QString stamp() const;

    const BookingContext& ctx_;
    const CheckoutPlan& plan_;
    const ReceiptNumbers& numbers_;
};
