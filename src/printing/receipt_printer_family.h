#pragma once
#include <QString>

// Whether an OS print queue drives a receipt printer (which then gets raw ESC/POS instead of
// rendered pages): by the names the suite knows, upper-cased: "EPSON" with "TM" or "ADVANCED", or
// any of "EPSON BA-T", "RECEIPT", "METAPACE T-", "CITIZEN CT-", "CMP-30", "PRT100", "BIXOLON".
// `forceEpson` is the FORCE_EPSON code set to "JA".
bool IsReceiptPrinter(const QString& deviceName, bool forceEpson);
