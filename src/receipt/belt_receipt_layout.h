#pragma once
#include "receipt/receipt_layout.h"

// The receipt as the handheld's belt printer prints it: lines of at most 29 characters, no printer
// codes, every figure as booked (positions, total, VAT, vouchers, outlays and payments as on the
// till's narrow receipt). A text that does not fit a line is wrapped at blanks; a blank line is
// one blank, so the printer feeds it.
QStringList LayOutBeltReceipt(const ReceiptRecord& receipt, const ReceiptPrintOptions& options);
