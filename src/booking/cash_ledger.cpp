/*
 * Appends one cash drawer movement of this till to `barsaldo`, with the till's last balance plus
 * `betrag`. Any failure in drawing, reading or adding returns before the insert, so no row is
 * written. Texts are cut to their column widths and never bound as null.
 */
#include "booking/cash_ledger.h"

#include "booking/booking_context.h"
#include "booking/running_balance.h"
#include "booking/sql_values.h"
#include "common/number_ranges.h"
#include "platform/clock.h"
#include "platform/database.h"

Status BarsaldoBuchen(const BookingContext& ctx, qint32 bunr, qint32 betrag, const QString& txt)
{
    const NumberDraw lfdnr = NextNumber(ctx.db, QStringLiteral("BARSNR"));
    if (!lfdnr.ok())
        return lfdnr.result;
    // The id breaks the tie between rows of the same hundredth.
    const Balance last = LastBalance(
        ctx.db, QStringLiteral("saldo FROM barsaldo WHERE kasse = ? ORDER BY kasse, datumzeit DESC, msecs DESC, id DESC"),
        {ctx.till});
    if (!last.result.ok())
        return last.result;
    const Balance next = AddToBalance(last.saldo, betrag);
    if (!next.result.ok())
        return next.result;
    const QDateTime now = ctx.clock.now();
    // Hundredths since midnight, not milliseconds: 14:05:09.237 gives 50709237 / 10 = 5070923.
    // Together with `datumzeit`, this orders rows within one second.
    const qint32 msecs = now.time().msecsSinceStartOfDay() / 10;
    return ctx.db.exec(QStringLiteral("INSERT INTO barsaldo (datumzeit, msecs, lfdnr, kasse, bunr, txt, kanr, kaname, "
                                      "betrag, saldo ) VALUES ( ")
                           + StampLiteral(now, ctx.db.dialect()) + QStringLiteral(" , ? , ? , ? , ? , ? , ? , ? , ? , ? ) "),
                       {msecs, lfdnr.value, ctx.till, bunr, NonNullText(txt.left(40)), ctx.waiter.kanr,
                        NonNullText(ctx.waiter.name.left(30)), betrag, next.saldo});
}
