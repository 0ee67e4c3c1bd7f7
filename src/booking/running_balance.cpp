/*
 * Reads a ledger's newest balance and adds an amount to it. Each step reports a failure instead of
 * a value that does not fit 32 bits.
 */
#include "booking/running_balance.h"

#include "booking/cents.h"
#include "platform/database.h"

Balance LastBalance(Database& db, const QString& body, const QVariantList& binds)
{
    Balance out;
    Rows rows = db.query(db.dialect().selectFirst(1, body), binds);
    if (!rows.ok()) {
        out.result = rows.status();
        return out;
    }
    if (rows.next()) {
        const qint64 stored = rows.integer("saldo");
        const auto saldo = FitCents(stored);
        if (!saldo)
            out.result = AmountOutOfRange(stored);
        else
            out.saldo = *saldo;
    }
    if (out.result.ok())
        out.result = rows.status();
    return out;
}

Balance AddToBalance(qint32 last, qint64 amount)
{
    Balance out;
    // The sum is taken in 64 bits first: 2147483000 + 1000 = 2147484000 exceeds qint32 and fails
    // instead of wrapping.
    const qint64 sum = qint64(last) + amount;
    const auto saldo = FitCents(sum);
    if (!saldo)
        out.result = AmountOutOfRange(sum);
    else
        out.saldo = *saldo;
    return out;
}
