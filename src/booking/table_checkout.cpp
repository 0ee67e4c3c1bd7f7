/*
 * Books a table's checkout. PlanBookableCheckout adds a waiter-0 check before planning;
 * TischAbrechnen plans inside one ReadOnce scope, then books the receipt and deletes the paid
 * order rows in one transaction, committing only when both succeed and logging any failure after
 * the rollback.
 */
#include "booking/table_checkout.h"

#include "booking/booking_context.h"
#include "booking/table_checkout_booking.h"
#include "common/sys_log.h"
#include "platform/database.h"
#include "platform/read_once.h"
#include "platform/transaction.h"
#include "tables/order_rows.h"

namespace {

const QString kWaiterZeroBlocked = QStringLiteral("Abrechnung auf Kellner 0 gesperrt.");

CheckoutOutcome failed(SystemLog& log, const Cashier& cashier, const Status& r)
{
    CheckoutOutcome out;
    // The error text is the status number and its text joined by ": ".
    out.errorText = QString::number(r.number()) + QStringLiteral(": ") + r.text();
    log.WriteSqlErrorLog(out.errorText, cashier, true);
    return out;
}

Status removePaidRows(Database& db, const CheckoutRequest& request)
{
    return OrderRows::DeleteAllBooked(db, request.tisch, request.paidRows);
}

}  // namespace

CheckoutPlan PlanBookableCheckout(Database& db, const VatRates& rates, const std::vector<CheckoutPosition>& positions,
                                  const CheckoutRequest& request)
{
    // Only waiter 0 reads the checkout system settings; other waiters go straight to planning.
    if (request.kanr == 0) {
        CheckoutSystem system;
        CheckoutPlan refused;
        refused.result = ReadCheckoutSystem(db, &system);
        if (!refused.result.ok())
            return refused;
        if (system.waiterZeroBlocked) {
            refused.result = Status::refused(kWaiterZeroBlocked);
            return refused;
        }
    }
    return PlanCheckout(db, rates, positions, request);
}

CheckoutOutcome TischAbrechnen(const BookingContext& ctx, SystemLog& log, const VatRates& rates,
                               const std::vector<CheckoutPosition>& positions, const CheckoutRequest& request)
{
    Database& db = ctx.db;
    // Lives until return, so the planning reads and the booking's reads share one ReadOnce scope.
    const ReadOnce lookups(db);
    const CheckoutPlan plan = PlanBookableCheckout(db, rates, positions, request);
    // The waiter-0 refusal is recognised by its text and logged bare, without the number failed()
    // puts before it.
    if (plan.result.text() == kWaiterZeroBlocked) {
        CheckoutOutcome out;
        out.errorText = kWaiterZeroBlocked;
        log.WriteSqlErrorLog(out.errorText, ctx.waiter, true);
        return out;
    }
    if (!plan.result.ok())
        return failed(log, ctx.waiter, plan.result);

    Transaction booking(db);
    if (!booking.begun().ok())
        return failed(log, ctx.waiter, booking.begun());
    BookedReceipt booked = BookPlannedReceipt(ctx, plan);
    Status end = booked.result;
    bool tableChanged = false;
    if (end.ok()) {
        end = removePaidRows(db, request);
        // NotFound from deleting the paid rows sets tableChanged while end stays a failure, so the
        // whole booking rolls back.
        tableChanged = end.kind() == Status::Kind::NotFound;
    }
    if (end.ok())
        end = booking.commit();
    if (!end.ok()) {
        booking.rollback();  // before the error log writes its row
        CheckoutOutcome out = failed(log, ctx.waiter, end);
        out.tableChanged = tableChanged;
        return out;
    }

    // Notes from the booking reach the log only after the commit.
    for (const QString& note : booked.logNotes)
        log.WriteSqlErrorLog(note, ctx.waiter, true);
    CheckoutOutcome out;
    out.bunr = booked.numbers.bunr;
    out.zahlart = plan.zahlart;
    out.operatorMessages = booked.operatorMessages;
    return out;
}
