#pragma once
#include "platform/status.h"
#include "receipt/receipt_record.h"

class Database;

// The parts of a receipt that do not belong to its booking: the layout settings, this till's
// printer, the header and footer texts, the table's and the waiter's names, the customer's address.
Status ReadReceiptSettings(Database& db, qint32 branch, qint32 till, ReceiptSettings& settings);
Status ReadReceiptTexts(Database& db, ReceiptRecord& record);
Status ReadReceiptCustomer(Database& db, ReceiptRecord& record);
Status ReadReceiptNames(Database& db, ReceiptRecord& record);
