#pragma once
#include "receipt/receipt_layout.h"
#include "receipt/receipt_lines.h"
#include "receipt/receipt_shape.h"

// The pieces of a receipt, each appending its lines in the order the receipt prints them.
struct ReceiptLayout {
    const ReceiptRecord& receipt;
    const ReceiptShape& shape;
    const ReceiptCodes& codes;
    const ReceiptPrintOptions& options;
    ReceiptLines& lines;

    // `label` with an amount in euros ("Gegeben:       50,00").
    void addAmount(const QString& label, qint64 cents) const;
    void addSeparator() const;
};

void AddTitleBlock(const ReceiptLayout& layout);
// "Tisch 12 Stammtisch", "Ausser-Haus-Verkauf" for take-away, "Zimmer 5" for a hotel room (a
// negative table number). `tischLabel` and `roomLabel` differ between the layouts.
QString TableLine(const ReceiptRecord& r, const QString& tischLabel, const QString& roomLabel);
void AddPositions(const ReceiptLayout& layout);
void AddTotal(const ReceiptLayout& layout);          // total, foreign currency
// The rows of the VAT table, when more than key 1 has turnover.
using VatTable = void (*)(const ReceiptLayout& layout);
void AddTillVatTable(const ReceiptLayout& layout);
// VAT: the short form when only key 1 has turnover, else `table`; then the total discount.
void AddVatSummary(const ReceiptLayout& layout, VatTable table = AddTillVatTable);
QString RateText(float rate);                        // "19,0"
void AddVouchersAndOutlays(const ReceiptLayout& layout);
void AddPayments(const ReceiptLayout& layout);       // payment lines, bonus
void AddHospitalityForm(const ReceiptLayout& layout);
