/*
 * Classifies positions by article number and gathers a receipt's sums in 64 bits. AddToTotals is
 * called once per position with a checked key and guest; FinishTotals is called once afterwards to
 * form VAT on each key's total and spread a bonus redemption over keys 1, 2 and then 0. GuestCount
 * picks the header's guest figure.
 */
#include "booking/table_checkout_totals.h"

#include "booking/table_checkout_position.h"
#include "common/cents.h"

ArticleClass ClassOf(const QString& artnr)
{
    if (artnr == u"$$$GS")
        return ArticleClass::Voucher;
    if (artnr == u"$$$EZGS")
        return ArticleClass::SinglePurposeVoucher;
    if (artnr == u"$$$FGS")
        return ArticleClass::ForeignVoucher;
    if (artnr == u"$$BAR")
        return ArticleClass::CashPart;
    if (artnr == u"$$$BONUS")
        return ArticleClass::BonusRedemption;
    if (artnr == u"$$$AUSLAGE")
        return ArticleClass::Outlay;
    return ArticleClass::Sale;
}

qint64 VatOfGross(qint64 gross, float rate)
{
    // Example: 1190 at 19 percent: 1190 × 100 / 119 = 1000, VAT 190. 1000 at 7 percent: 934.58
    // rounds to 935, VAT 65.
    return gross - RoundHalfEven(double(gross) * 100.0 / (double(rate) + 100.0));
}

void AddToTotals(CheckoutTotals& t, const CheckoutPosition& p, ArticleClass articleClass, int vatKey)
{
    switch (articleClass) {
    case ArticleClass::Voucher:
        // Zero or negative is a voucher taken as payment, counted as a positive amount in sumgsin;
        // a positive amount is a voucher sold.
        if (p.gpreis < 1)
            t.sumgsin += -p.gpreis;
        else
            t.sumgsout += p.gpreis;
        return;
    case ArticleClass::ForeignVoucher:
        t.sumgsfremd += p.gpreis;
        return;
    case ArticleClass::CashPart:
        // qAbs makes the sign of a cash or bonus line irrelevant.
        t.cashPart += qAbs(p.gpreis);
        t.mixed = true;
        return;
    case ArticleClass::BonusRedemption:
        t.bonusRedemption += qAbs(p.gpreis);
        return;
    case ArticleClass::Outlay:
        t.sumauslagen += p.gpreis;
        return;
    case ArticleClass::SinglePurposeVoucher:
    case ArticleClass::Sale:
        t.betrag += p.gpreis;
        // The discount is per unit, so it is multiplied by the quantity in 64 bits.
        t.rabatt += qint64(p.menge) * p.rabatt;
        t.guests.set(size_t(p.gast));
        t.sum[size_t(vatKey)] += p.gpreis;
        return;
    }
}

void FinishTotals(CheckoutTotals& t, const VatRates& rates)
{
    // Key 0 carries no VAT.
    for (size_t k = 1; k < 4; ++k)
        t.mwst[k] = VatOfGross(t.sum[k], rates[k]);

    const qint64 redemption = t.bonusRedemption;
    if (redemption == 0)
        return;
    t.betrag -= redemption;
    // Example: redemption 500, sum[1] 300, sum[2] 1000: slot 1 takes 300 and key 1 drops to zero,
    // the rest 200 goes to slot 2, sum[2] becomes 800 and mwst[2] loses the VAT of 200.
    if (redemption <= t.sum[1]) {
        t.bonusSlot[1] = redemption;
        t.sum[1] -= redemption;
        t.mwst[1] -= VatOfGross(redemption, rates[1]);
        return;
    }
    t.bonusSlot[1] = t.sum[1];
    const qint64 rest = redemption - t.sum[1];
    t.sum[1] = 0;
    t.mwst[1] = 0;
    if (rest <= t.sum[2]) {
        t.bonusSlot[2] = rest;
        t.sum[2] -= rest;
        t.mwst[2] -= VatOfGross(rest, rates[2]);
        return;
    }
    t.bonusSlot[2] = t.sum[2];
    // Whatever keys 1 and 2 cannot cover is taken from key 0, which holds no VAT to reduce.
    t.bonusSlot[0] = rest - t.sum[2];
    t.sum[2] = 0;
    t.mwst[2] = 0;
    t.sum[0] -= t.bonusSlot[0];
}

int GuestCount(int tableGuests, const std::bitset<100>& guests)
{
    // A nonzero guest count stored for the table wins over the receipt's guest numbers.
    if (tableGuests != 0)
        return tableGuests;
    const int marked = int(guests.count());
    return marked == 0 ? 1 : marked;
}
