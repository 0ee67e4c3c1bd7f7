/*
 * Keeps each customer's bonus points in bkto as a running ledger in which every row carries the
 * balance after it. A booking reads the newest balance, adds the points and inserts the new row,
 * while a balance query reads the newest row, optionally only up to a given time.
 */
#include "booking/bonus_ledger.h"

#include "booking/booking_context.h"
#include "booking/running_balance.h"
#include "booking/sql_values.h"
#include "platform/clock.h"
#include "platform/database.h"

namespace {

// Rows of the same second follow their insertion order (id).
const QString kNewestFirst = QStringLiteral(" ORDER BY kdnr, datumzeit DESC, id DESC");

}  // namespace

Status BktoBuchen(const BookingContext& ctx, qint32 kdnr, qint32 punkte, const QString& txt)
{
    // The newest row of this customer gives the balance to build on, and a failed read is returned
    // unchanged.
    const Balance last = LastBalance(ctx.db, QStringLiteral("saldo FROM bkto WHERE kdnr = ?") + kNewestFirst, {kdnr});
    if (!last.result.ok())
        return last.result;
    // A failed addition returns before anything is written. Worked example: a balance of 120 and
    // punkte of -20 give a new saldo of 100.
    const Balance next = AddToBalance(last.saldo, punkte);
    if (!next.result.ok())
        return next.result;
    // The time is written as a literal in the database's dialect, while the other values are
    // bound. txt is cut to 40 characters.
    return ctx.db.exec(QStringLiteral("INSERT INTO bkto (datumzeit, kdnr, txt, punkte, saldo ) VALUES ( ")
                           + StampLiteral(ctx.clock.now(), ctx.db.dialect()) + QStringLiteral(" , ? , ? , ? , ? ) "),
                       {kdnr, NonNullText(txt.left(40)), punkte, next.saldo});
}

// With no time given, this is the current balance. With a time, it is the newest row at or before
// that time, and rows of the same second are decided by id.
BonusBalance BonusSaldoAm(Database& db, qint32 kdnr, const std::optional<QDateTime>& at)
{
    QString body = QStringLiteral("saldo FROM bkto WHERE kdnr = ?");
    if (at)
        body += QStringLiteral(" AND datumzeit <= ") + StampLiteral(*at, db.dialect());
    const Balance last = LastBalance(db, body + kNewestFirst, {kdnr});
    return {last.result, last.saldo};
}
