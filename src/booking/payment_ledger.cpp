/*
 * Writes one payment row to `buch2` under a fresh number from range BUNR2. For cash, it passes the
 * same receipt, amount and text on to the cash drawer ledger.
 */
#include "booking/payment_ledger.h"

#include "booking/booking_context.h"
#include "booking/cash_ledger.h"
#include "booking/sql_values.h"
#include "common/check_codes.h"
#include "common/number_ranges.h"
#include "platform/clock.h"
#include "platform/database.h"

Status Buch2Buchen(const BookingContext& ctx, qint32 typ, qint32 bunr, qint32 seqnr, const QString& zahlart,
                   qint32 betrag, const QString& txt, qint32 kdnr)
{
    const NumberDraw bunr2 = NextNumber(ctx.db, QStringLiteral("BUNR2"));
    if (!bunr2.ok())
        return bunr2.result;
    const QDateTime now = ctx.clock.now();
    // The check code takes the booking's date and the drawn number and amount, both converted to
    // float.
    const Status inserted = ctx.db.exec(
        QStringLiteral("INSERT INTO buch2 (bunr2, bunr, seqnr, typ, datumzeit, zahlart, betrag, kasse, kanr, kaname, "
                       "crc, kdnr, txt ) VALUES ( ? , ? , ? , ? , ")
            + StampLiteral(now, ctx.db.dialect()) + QStringLiteral(" , ? , ? , ? , ? , ? , ? , ? , ? ) "),
        {bunr2.value, bunr, seqnr, typ, NonNullText(zahlart.left(6)), betrag, ctx.till, ctx.waiter.kanr,
         NonNullText(ctx.waiter.name.left(30)), CheckCode(now.date(), float(bunr2.value), float(betrag)), kdnr,
         NonNullText(txt.left(30))});
    // A failed insert or a non-cash type ends here. The match on "BAR" is exact, so "bar" does not
    // move the drawer.
    if (!inserted.ok() || zahlart != u"BAR")
        return inserted;
    return BarsaldoBuchen(ctx, bunr, betrag, txt);
}
