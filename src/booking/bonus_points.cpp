/*
 * Turns a receipt amount in cents into bonus points by the scheme in the one row of table
 * `system`. No row or an unknown scheme gives zero points; a failed read or an oversized product
 * gives the returned status.
 */
#include "booking/bonus_points.h"

#include "booking/cents.h"
#include "platform/database.h"

BonusPoints GetBonusPunkte(Database& db, qint32 betrag)
{
    BonusPoints out;
    Rows rows = db.query(QStringLiteral("SELECT bonussystem, bonusminums, bonusprodm, bonuspunkte FROM system"));
    if (!rows.ok()) {
        out.result = rows.status();
        return out;
    }
    if (!rows.next())
        return out;
    switch (rows.integer("bonussystem")) {
    case 1:
        out.points = betrag >= rows.integer("bonusminums") ? 1 : 0;
        break;
    case 2: {
        const qint64 stepEuros = rows.integer("bonusprodm");
        if (stepEuros <= 0)
            break;
        // Integer division drops partial euros: 1999 cents with a step of 5 is 19 euros, which
        // makes 3 steps.
        const qint64 steps = qint64(betrag) / 100 / stepEuros;
        const qint64 points = steps * rows.integer("bonuspunkte");
        const auto fitting = FitCents(points);
        if (!fitting)
            out.result = AmountOutOfRange(points);
        else
            out.points = *fitting;
        break;
    }
    default: break;
    }
    if (out.result.ok())
        out.result = rows.status();
    return out;
}
