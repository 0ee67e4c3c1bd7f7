/*
 * Maps the bontyp setting to a column layout, a line width and two flags, and lays out
 * label-and-amount lines within that width. Invoice and short-invoice types are the paged ones.
 */
#include "receipt/receipt_shape.h"

#include "common/fixed_text.h"

#include <algorithm>

namespace {

constexpr int kRollWidth = 38;
constexpr int kNarrowWidth = 29;
constexpr int kInvoiceWidth = 61;
constexpr int kInvoiceWithNumbersWidth = 70;
constexpr int kShortInvoiceWidth = 51;

}  // namespace

ReceiptShape ShapeOf(const ReceiptRecord& receipt)
{
    const ReceiptSettings& s = receipt.settings;
    const bool customer = receipt.kdnr > 0;
    ReceiptShape shape;
    switch (s.receiptType) {
    case 1:
    case 2:
        shape.columns = ReceiptShape::Columns::Invoice;
        shape.width = s.showArticleNumbers ? kInvoiceWithNumbersWidth : kInvoiceWidth;
        break;
    case 3:
    case 4:
    case 7:
        shape.columns = ReceiptShape::Columns::ShortInvoice;
        shape.width = kShortInvoiceWidth;
        break;
    case 6:
        shape.columns = ReceiptShape::Columns::Narrow;
        shape.width = kNarrowWidth;
        break;
    default:  // 0, 5 and anything unknown
        shape.headerTexts = true;
        shape.width = kRollWidth;
        break;
    }
    // Only types 1 and 3 print the customer line, and only when the customer number is above 0.
    shape.customerLine = (s.receiptType == 1 || s.receiptType == 3) && customer;
    shape.paged = shape.invoiceTitle();
    return shape;
}

QChar VatLetter(int key)
{
    switch (key) {
    case 1: return u'a';
    case 2: return u'b';
    case 3: return u'd';
    default: return u'c';
    }
}

QString AmountLine(const ReceiptShape& shape, const QString& label, const QString& amount)
{
    // For example, width 38 ends amounts at column 36, so label "Summe" with "12,50" gives room
    // max(6, 31) = 31. A label too long for the column still gets one blank before the amount.
    const int room = std::max(int(amount.size()) + 1, shape.amountEnd() - int(label.size()));
    return label + PadLeft(amount, room);
}
