#pragma once
#include "receipt/receipt_record.h"

#include <QString>

class Database;

// Where a receipt prints: this till's receipt printer (`system`, replaced by its `systemhw` row),
// or the printer of the table's room when handheld receipts go there.
struct ReceiptPrinterChoice {
    QString target;   // a print engine target
    QString problem;  // why the room printer could not be taken; the till's printer is used
};

ReceiptPrinterChoice ChooseReceiptPrinter(Database& db, const ReceiptRecord& receipt);

// The engine target of a port and printer name: "WIN:" alone names an OS printer by `printer`,
// "NETZ" too; any other port is the target itself.
QString ReceiptPrinterTarget(const QString& port, const QString& printer);
