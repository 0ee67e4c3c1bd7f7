/*
 * Prints the total with any foreign-currency equivalent, then the VAT summary and the total
 * discount. Sums, VAT amounts and rates are all indexed by VAT key, and key 0 holds the VAT-free
 * turnover.
 */
#include "common/cents.h"
#include "common/fixed_text.h"
#include "receipt/receipt_layout_parts.h"

#include <algorithm>

namespace {

// Amount columns of the VAT table: as wide as the position amounts, narrower on narrow paper.
int vatColumn(const ReceiptShape& shape) { return std::clamp((shape.width - 19) / 2, 7, 9); }

QString vatRow(const ReceiptShape& shape, const QString& label, const QString& vat, qint64 net)
{
    // The column width is (width - 19) / 2, held between 7 and 9: a width of 36 gives 8, and 40
    // gives 9.
    const int w = vatColumn(shape);
    return PadRight(label, 13) + PadLeft(vat, w) + QStringLiteral(" Netto") + PadLeft(MoneyText(net), w);
}

}  // namespace

// Prints one decimal place with a comma: 19.0f becomes 19,0.
QString RateText(float rate) { return QString::number(double(rate), 'f', 1).replace(u'.', u','); }

void AddTotal(const ReceiptLayout& l)
{
    const ReceiptRecord& r = l.receipt;
    l.addSeparator();
    const QString total = AmountLine(l.shape, QStringLiteral("SUMME ") + r.settings.currency, MoneyText(r.betrag));
    // Invoice layouts never print the total in double height, even with bigTotal on.
    const bool big = r.settings.bigTotal && !l.shape.invoiceTitle();
    if (big)
        l.lines.add(l.codes.doubleHigh + total + l.codes.normalSize);
    else
        l.lines.add(total);

    const ReceiptSettings& s = r.settings;
    // The total is multiplied by the rate and rounded by RoundHalfEven: 4230 at 0.9512 is
    // 4023.576, which gives 4024. A rate of zero skips the line.
    if (!s.foreignCurrency.isEmpty() && s.exchangeRate != 0) {
        const qint64 converted = RoundHalfEven(double(r.betrag) * s.exchangeRate);
        l.lines.add(QStringLiteral("(entspricht ") + s.foreignCurrency + u' ' + MoneyText(converted) + u')');
    }
}

void AddTillVatTable(const ReceiptLayout& l)
{
    const ReceiptRecord& r = l.receipt;
    const auto& sum = r.sums;
    const auto& vat = r.vat;
    for (int key : {1, 2, 3}) {
        // Keys 1 and 2 always print, even with no turnover; key 3 prints only when its sum is
        // positive.
        if (key == 3 && sum[3] <= 0)
            continue;
        const QString label = PadLeft(RateText(r.rates[size_t(key)]), 4) + QStringLiteral("% MwSt(")
                              + VatLetter(key) + u')';
        // Net is the gross sum minus its VAT, computed in 64 bits: 2880 gross with 460 VAT gives
        // 2420 net.
        l.lines.add(vatRow(l.shape, label, MoneyText(vat[size_t(key)]), qint64(sum[size_t(key)]) - vat[size_t(key)]));
    }
    if (sum[0] > 0)
        l.lines.add(vatRow(l.shape, QStringLiteral(" 0,0% MwSt(c)"), QString(), sum[0]));
    const qint64 totalVat = qint64(vat[1]) + vat[2] + vat[3];
    const qint64 totalGross = qint64(sum[0]) + sum[1] + sum[2] + sum[3];
    l.lines.add(vatRow(l.shape, QStringLiteral("Summe MwSt"), MoneyText(totalVat), totalGross - totalVat));
}

void AddVatSummary(const ReceiptLayout& l, VatTable table)
{
    const ReceiptRecord& r = l.receipt;
    const auto& sum = r.sums;
    l.lines.addBlank();
    if (sum[0] == 0 && sum[2] == 0 && sum[3] == 0) {
        l.addAmount(QStringLiteral("MwSt ") + RateText(r.rates[1]) + QStringLiteral("% (a):"), r.vat[1]);
        l.addAmount(QStringLiteral("Nettobetrag:"), qint64(sum[1]) - r.vat[1]);
    } else {
        table(l);
    }
    if (r.settings.showDiscount && r.rabatt != 0)
        l.addAmount(QStringLiteral("Gesamtrabatt:"), r.rabatt);
}
