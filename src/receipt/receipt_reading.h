#pragma once
#include "platform/status.h"
#include "receipt/receipt_record.h"

#include <array>

class Database;

// Which receipt to read, and for whom.
struct ReceiptSource {
    qint32 bunr = 0;
    qint32 branch = 1;             // filnr of this till (systemhw)
    qint32 till = 0;               // kasse of this till (systemhw)
    std::array<float, 4> rates{};  // the rate table, for keys that no position of the receipt carries
};

// Everything a printed receipt shows, read once. NotFound when there is no `kass` row of that
// number; a failed read fails the whole record, so nothing is printed from half a receipt.
Result<ReceiptRecord> ReadReceipt(Database& db, const ReceiptSource& source);
