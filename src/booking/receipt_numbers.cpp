/*
 * Draws a receipt's two numbers and then stamps its date and time from the clock. Outside a
 * transaction it refuses before drawing, and a failed draw returns before the clock is read.
 */
#include "booking/receipt_numbers.h"

#include "booking/sql_values.h"
#include "common/number_ranges.h"
#include "platform/clock.h"
#include "platform/database.h"

ReceiptNumbers DrawReceiptNumbers(Database& db, const Clock& clock)
{
    ReceiptNumbers out;
    // Checked first, so nothing is drawn outside a transaction.
    if (!db.inTransaction()) {
        out.result = Status::refused(QStringLiteral("Belegnummern nur innerhalb einer Transaktion."));
        return out;
    }
    const NumberDraw bunr = NextNumber(db, QStringLiteral("BUNR"));
    if (!bunr.ok()) {
        out.result = bunr.result;
        return out;
    }
    const NumberDraw seqnr = NextNumber(db, QStringLiteral("SEQNR"));
    if (!seqnr.ok()) {
        out.result = seqnr.result;
        return out;
    }
    const QDateTime now = clock.now();
    out.bunr = bunr.value;
    out.seqnr = seqnr.value;
    out.date = now.date();
    out.timeText = TimeText(now.time());
    return out;
}
