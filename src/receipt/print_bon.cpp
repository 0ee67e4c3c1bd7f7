/*
 * Prints one receipt by number: reads it, picks its printer, lays it out with the size and logo
 * codes from the code table, and hands the job to the print engine. Every failure returns false
 * with a reason that is also passed to the optional status callback for the handheld. A
 * room-printer problem is only reported, and the receipt still prints on the chosen target.
 */
#include "receipt/print_bon.h"

#include "common/sql_error_line.h"
#include "common/sys_log.h"
#include "platform/clock.h"
#include "printing/print_engine.h"
#include "printing/print_line_buffer.h"
#include "printing/printer_code_table.h"
#include "receipt/receipt_layout.h"
#include "receipt/receipt_printer_choice.h"
#include "receipt/receipt_reading.h"

namespace {

ReceiptCodes codesOf(const PrinterCodeTable& table)
{
    return {table.PrinterCode(QStringLiteral("DOPPELT_HOCH")), table.PrinterCode(QStringLiteral("DOPPELT_BREIT")),
            table.PrinterCode(QStringLiteral("DOPPELT_HOCH_BREIT")),
            table.PrinterCode(QStringLiteral("DOPPELT_HOCH_BREIT_AUS")), table.PrinterCode(QStringLiteral("LOGO")),
            table.PrinterCode(QStringLiteral("LOGO2"))};
}

BonOutcome notPrinted(const ReceiptPrinting& parts, qint32 handheld, const QString& reason)
{
    // status may be empty; the reason is returned either way.
    if (parts.status)
        parts.status(reason, handheld);
    return {false, reason};
}

}  // namespace

BonOutcome PrintBon(const ReceiptPrinting& parts, qint32 bunr, ReceiptPrint kind, bool withHospitalityForm,
                    qint32 handheld)
{
    const Result<ReceiptRecord> read = ReadReceipt(parts.db, {bunr, parts.branch, parts.till, parts.rates});
    if (!read.ok()) {
        // A missing receipt is reported without a log entry; any other read error is also written
        // to the SQL error log.
        if (read.status().kind() == Status::Kind::NotFound)
            return notPrinted(parts, handheld, QStringLiteral("Beleg %1 nicht gedruckt: kein Beleg mit dieser Nummer").arg(bunr));
        const QString purpose = QStringLiteral("Beleg %1 lesen").arg(bunr);
        (void)parts.sysLog.WriteSqlErrorLog(SqlErrorLine(read.status(), purpose), Cashier{}, true);
        return notPrinted(parts, handheld, SqlErrorLine(read.status(), purpose));
    }
    const ReceiptRecord& receipt = read.value();

    const ReceiptPrinterChoice printer = ChooseReceiptPrinter(parts.db, receipt);
    if (!printer.problem.isEmpty() && parts.status)
        parts.status(QStringLiteral("Raumdrucker: ") + QString(printer.problem).replace(QStringLiteral("\r\n"), QStringLiteral(" ")),
                     handheld);

    const ReceiptPrintOptions options{parts.clock.now(), kind == ReceiptPrint::Reprint, withHospitalityForm,
                                      parts.showCustomerBalance};
    // The job always asks for a cut; slow printing follows the receipt's own setting.
    PrintJob job{printer.target, LayOutReceipt(receipt, codesOf(parts.codes), options), true,
                 receipt.settings.slowPrinting};
    // Checked before printing, so an over-long receipt sends nothing to the printer.
    if (job.lines.size() > PrintLineBuffer::kMaxLines)
        return notPrinted(parts, handheld,
                          QStringLiteral("Beleg %1 nicht gedruckt: mehr als %2 Zeilen").arg(bunr).arg(PrintLineBuffer::kMaxLines));
    const PrintResult printed = parts.engine.MyPrint(job);
    if (!printed.ok)
        return notPrinted(parts, handheld, QStringLiteral("Beleg %1 nicht gedruckt: ").arg(bunr) + printed.error);
    return {true, {}};
}
