/*
 * Appends a movement of one customer's account to `kdkto`: reads that customer's newest balance
 * and adds `betrag`. A read or overflow failure returns before anything is written.
 */
#include "booking/customer_account_ledger.h"

#include "booking/booking_context.h"
#include "booking/running_balance.h"
#include "booking/sql_values.h"
#include "platform/clock.h"
#include "platform/database.h"

Status KdktoBuchen(const BookingContext& ctx, qint32 kdnr, qint32 betrag, const QString& txt, qint32 bunr)
{
    // Unlike the cash ledger, no number is drawn first, and newest-first order goes only by second
    // and id.
    const Balance last = LastBalance(
        ctx.db, QStringLiteral("saldo FROM kdkto WHERE kdnr = ? ORDER BY kdnr, datumzeit DESC, id DESC"), {kdnr});
    if (!last.result.ok())
        return last.result;
    const Balance next = AddToBalance(last.saldo, betrag);
    if (!next.result.ok())
        return next.result;
    return ctx.db.exec(QStringLiteral("INSERT INTO kdkto (datumzeit, kdnr, bunr, txt, betrag, saldo ) VALUES ( ")
                           + StampLiteral(ctx.clock.now(), ctx.db.dialect()) + QStringLiteral(" , ? , ? , ? , ? , ? ) "),
                       {kdnr, bunr, NonNullText(txt.left(40)), betrag, next.saldo});
}
