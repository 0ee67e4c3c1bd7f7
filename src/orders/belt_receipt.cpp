/*
 * Reads receipt `bunr` back with this till's branch, till and rates, lays it out for belt paper
 * and sends it to the handheld as one print job. A receipt number with no receipt is only reported
 * on the status line. Any other read failure is also written to the SQL error log. True means the
 * job was sent.
 */
#include "orders/belt_receipt.h"

#include "common/sql_error_line.h"
#include "common/sys_log.h"
#include "orders/belt_printer.h"
#include "platform/clock.h"
#include "receipt/belt_receipt_layout.h"
#include "receipt/receipt_reading.h"

bool PrintBeltReceipt(const BeltPrinting& belt, qint32 handheld, qint32 bunr)
{
    const ReceiptPrinting& parts = belt.receipt;
    const Result<ReceiptRecord> read = ReadReceipt(parts.db, {bunr, parts.branch, parts.till, parts.rates});
    if (!read.ok()) {
        QString reason = QStringLiteral("Beleg %1 nicht gedruckt: kein Beleg mit dieser Nummer").arg(bunr);
        // Only a failure other than NotFound replaces the plain "no such receipt" text with the
        // SQL error line.
        if (read.status().kind() != Status::Kind::NotFound) {
            reason = SqlErrorLine(read.status(), QStringLiteral("Beleg %1 lesen").arg(bunr));
            (void)parts.sysLog.WriteSqlErrorLog(reason, Cashier{}, true);
        }
        if (parts.status)
            parts.status(reason, handheld);
        return false;
    }
    const ReceiptPrintOptions options{parts.clock.now(), false, false, parts.showCustomerBalance};
    BeltPrinter::PrintJob(belt.station, handheld, LayOutBeltReceipt(read.value(), options));
    return true;
}
