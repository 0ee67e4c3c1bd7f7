#pragma once
#include "booking/table_checkout_plan.h"

#include <QStringList>
#include <vector>

struct BookingContext;
class SystemLog;

struct CheckoutOutcome {
    qint32 bunr = -1;              // the receipt booked; -1: nothing of it is in the database
    QString zahlart;               // the payment type as booked ("PCA" for a PCA list)
    QString errorText;             // the failure as written to the error log
    QStringList operatorMessages;  // to show now: the transaction has ended
    bool tableChanged = false;     // a paid row was changed or removed meanwhile: nothing booked
    bool ok() const { return bunr >= 0; }
};

// The plan TischAbrechnen would book, and its refusal where it would refuse (waiter 0 blocked, an
// unknown article, an amount out of range), without writing anything: a card is charged only for
// what will be booked.
CheckoutPlan PlanBookableCheckout(Database& db, const VatRates& rates, const std::vector<CheckoutPosition>& positions,
                                  const CheckoutRequest& request);

// TischAbrechnen: books `positions` of one table as one receipt, all in one transaction on the
// shared connection, or nothing at all. Failures go to the error log quietly once the transaction
// has been rolled back (the waiter-0 block too: it answers a handheld, so nobody is there to click
// a message away); the outcome carries the text. Nothing is shown while the transaction is open:
// stock messages come back in the outcome. The request's paid rows leave the table's open
// positions in the same transaction.
CheckoutOutcome TischAbrechnen(const BookingContext& ctx, SystemLog& log, const VatRates& rates,
                               const std::vector<CheckoutPosition>& positions, const CheckoutRequest& request);
