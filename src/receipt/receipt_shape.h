#pragma once
#include "receipt/receipt_record.h"

#include <QString>

// The form a receipt type gives the printout: which title block and column layout, how wide the
// lines are, and whether it is printed on pages of an office printer.
struct ReceiptShape {
    enum class Columns { Roll, Narrow, Invoice, ShortInvoice };

    Columns columns = Columns::Roll;
    bool headerTexts = false;   // the header texts and stored logo (roll receipts)
    bool customerLine = false;  // types 1 and 3 with a customer
    bool paged = false;         // pages of `a4lpp` lines with a page header
    int width = 38;             // characters of a position line without the margin

    bool invoiceTitle() const { return columns == Columns::Invoice || columns == Columns::ShortInvoice; }
    // Where amounts end: position lines close with a blank and the VAT letter.
    int amountEnd() const { return width - 2; }
};

// `bontyp` 5 prints as 0, 1 and 3 without a customer as 2 and 4, an unknown type as 0.
ReceiptShape ShapeOf(const ReceiptRecord& receipt);

// The letter of a VAT key on position lines and in the VAT table: 1 a, 2 b, 3 d, other c.
QChar VatLetter(int key);

// `label` left and `amount` right-aligned ending at the shape's amount column (one blank at least).
QString AmountLine(const ReceiptShape& shape, const QString& label, const QString& amount);
