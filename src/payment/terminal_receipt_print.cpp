/*
 * Prints the terminal receipt of a response on the printer named in system.blgdruckport. The cut
 * code is the CUTTER code from the printer table, and TerminalReceiptLines places it inside the
 * receipt.
 */
#include "payment/terminal_receipt_print.h"

#include "payment/terminal_receipt.h"
#include "printing/printer_code_table.h"
#include "tables/system_row.h"

PrintResult PrintTerminalReceipt(Database& db, PrintEngine& engine, const PrinterCodeTable& codes,
                                 const ElPayResponse& response)
{
    Rows system = SystemRow::Read(db, {SystemRow::Column::blgdruckport});
    const QString target = system.next() ? system.text(SystemRow::Column::blgdruckport).trimmed() : QString();
    // The status is checked after the read, so a failed read reports its own error rather than "no
    // printer".
    if (!system.ok())
        return PrintResult::failure(system.status().text());
    if (target.isEmpty())
        return PrintResult::failure(QStringLiteral("kein Drucker für Terminalbelege (system.blgdruckport)"));
    const PrintJob job{target, TerminalReceiptLines(response, codes.PrinterCode(QStringLiteral("CUTTER"))), false, false};
    return engine.MyPrint(job);
}
