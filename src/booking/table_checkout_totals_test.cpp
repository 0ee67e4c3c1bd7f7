// Receipt totals: VAT on the key totals, the bonus redemption spread over the keys, guests.
#include "booking/table_checkout_position.h"
#include "booking/table_checkout_totals.h"

#include <gtest/gtest.h>

namespace {

// Indexed by VAT key: key 1 carries 19 %, key 2 carries 7 %, and keys 0 and 3 carry no VAT. The
// expected key VAT below is worked out from these rates.
const VatRates kRates{0.0f, 19.0f, 7.0f, 0.0f};

// Builds a sold position of `menge` units at `epreis` cents. The line total is multiplied in 64
// bits, so a large quantity times a large price can't wrap in 32.
CheckoutPosition sale(qint32 menge, qint32 epreis, qint32 gast = 0)
{
    CheckoutPosition p;
    p.artnr = "A1";
    p.menge = menge;
    p.epreis = epreis;
    p.gpreis = qint64(menge) * epreis;
    p.gast = gast;
    return p;
}

// Three positions of 10 cents at 19 % go into key 1, and FinishTotals takes the VAT once from
// their sum of 30.
TEST(CheckoutTotals, VatIsTakenOnceFromTheKeyTotal)
{
    CheckoutTotals t;
    for (int i = 0; i < 3; ++i)
        AddToTotals(t, sale(1, 10), ArticleClass::Sale, 1);
    FinishTotals(t, kRates);
    EXPECT_EQ(t.sum[1], 30);
    EXPECT_EQ(t.mwst[1], 5);  // 30 − R(3000/119); per position it would be 3 × 2 = 6
}

TEST(CheckoutTotals, HalfCentsOfTheNetGoToTheEvenNeighbour)
{
    EXPECT_EQ(VatOfGross(107, 7.0f), 7);        // net 100 exactly
    // 2675 / 1.07 is exactly 2500 net, so the VAT is the remaining 175.
    EXPECT_EQ(VatOfGross(2675, 7.0f), 2675 - 2500);
    EXPECT_EQ(VatOfGross(10, 0.0f), 0);
    EXPECT_EQ(VatOfGross(1, 100.0f), 1);        // net 0.5 → 0
    EXPECT_EQ(VatOfGross(3, 100.0f), 1);        // net 1.5 → 2
}

TEST(CheckoutTotals, BonusRedemptionEmptiesKeyOneThenTwoThenZero)
{
    // Each case redeems a bonus against the same three keys and checks how FinishTotals spreads
    // it: key 1 is emptied first, then key 2, and only the rest is taken from key 0, whose rate is
    // 0 %.
    struct Case {
        const char* name;
        qint64 redemption;
        std::array<qint64, 3> slot;
        std::array<qint64, 3> sumAfter;  // keys 0, 1, 2
        std::array<qint64, 2> vatAfter;  // keys 1, 2
    };
    // Before: key 0 500, key 1 1190 (VAT 190), key 2 1070 (VAT 70).
    const Case cases[] = {
        {"within key 1", 119, {0, 119, 0}, {500, 1071, 1070}, {190 - 19, 70}},
        {"all of key 1", 1190, {0, 1190, 0}, {500, 0, 1070}, {0, 70}},
        {"into key 2", 1297, {0, 1190, 107}, {500, 0, 963}, {0, 70 - 7}},
        {"into key 0", 2460, {200, 1190, 1070}, {300, 0, 0}, {0, 0}},
    };
    // Worked case "into key 2": 1297 is key 1's full 1190 plus 107 from key 2, and 107 gross at 7
    // % holds 7 VAT, hence 70 − 7. In "within key 1", 1071 left at 19 % is 900 net, so the VAT is
    // 171.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CheckoutTotals t;
        AddToTotals(t, sale(1, 500), ArticleClass::Sale, 0);
        AddToTotals(t, sale(1, 1190), ArticleClass::Sale, 1);
        AddToTotals(t, sale(1, 1070), ArticleClass::Sale, 2);
        // The redemption is booked as one negative position under key 0, and the key sums show it
        // only after FinishTotals redistributes it.
        CheckoutPosition bonus = sale(1, qint32(-c.redemption));
        AddToTotals(t, bonus, ArticleClass::BonusRedemption, 0);
        FinishTotals(t, kRates);
        EXPECT_EQ(t.bonusSlot, c.slot);
        EXPECT_EQ(t.sum[0], c.sumAfter[0]);
        EXPECT_EQ(t.sum[1], c.sumAfter[1]);
        EXPECT_EQ(t.sum[2], c.sumAfter[2]);
        EXPECT_EQ(t.mwst[1], c.vatAfter[0]);
        EXPECT_EQ(t.mwst[2], c.vatAfter[1]);
        // The receipt amount drops by the whole redemption, whichever keys it came from; 2760 is
        // 500 + 1190 + 1070.
        EXPECT_EQ(t.betrag, 2760 - c.redemption);
    }
}

TEST(CheckoutTotals, PaymentClassesMoveTheirOwnSums)
{
    // Only the sale reaches betrag (2 × 450). Each voucher, cash-part and outlay position lands in
    // its own field instead.
    CheckoutTotals t;
    AddToTotals(t, sale(2, 450, 1), ArticleClass::Sale, 1);
    AddToTotals(t, sale(1, 2000), ArticleClass::Voucher, 0);   // sold
    AddToTotals(t, sale(1, -1500), ArticleClass::Voucher, 0);  // redeemed
    AddToTotals(t, sale(1, 300), ArticleClass::ForeignVoucher, 0);
    AddToTotals(t, sale(1, -400), ArticleClass::CashPart, 0);
    AddToTotals(t, sale(1, 250), ArticleClass::Outlay, 0);
    FinishTotals(t, kRates);
    EXPECT_EQ(t.betrag, 900);
    EXPECT_EQ(t.sumgsout, 2000);
    EXPECT_EQ(t.sumgsin, 1500);
    EXPECT_EQ(t.sumgsfremd, 300);
    // The cash part is booked as a negative position but kept as a positive 400, and its presence
    // marks the payment as mixed.
    EXPECT_EQ(t.cashPart, 400);
    EXPECT_TRUE(t.mixed);
    EXPECT_EQ(t.sumauslagen, 250);
    // Worked out, the main payment is 900 + 2000 − 1500 + 250 − 400 + 300 = 1550.
    EXPECT_EQ(t.mainPayment(), 900 + 2000 - 1500 + 250 - 400 + 300);
    EXPECT_EQ(t.sum[1], 900);  // vouchers and payments stay out of the key sums
}

TEST(CheckoutTotals, GuestsComeFromTheTableElseFromTheGuestNumbers)
{
    CheckoutTotals t;
    for (int gast : {1, 1, 3})
        AddToTotals(t, sale(1, 100, gast), ArticleClass::Sale, 1);
    // Guest numbers 1, 1 and 3 count as two distinct guests. A nonzero table count such as 5
    // overrides them, and with no guest numbers at all the count is still 1.
    EXPECT_EQ(GuestCount(0, t.guests), 2);
    EXPECT_EQ(GuestCount(5, t.guests), 5);
    EXPECT_EQ(GuestCount(0, CheckoutTotals{}.guests), 1);
}

TEST(CheckoutTotals, ArticleNumbersClassify)
{
    EXPECT_EQ(ClassOf("$$$GS"), ArticleClass::Voucher);
    EXPECT_EQ(ClassOf("$$$EZGS"), ArticleClass::SinglePurposeVoucher);
    EXPECT_EQ(ClassOf("$$$FGS"), ArticleClass::ForeignVoucher);
    EXPECT_EQ(ClassOf("$$BAR"), ArticleClass::CashPart);
    EXPECT_EQ(ClassOf("$$$BONUS"), ArticleClass::BonusRedemption);
    EXPECT_EQ(ClassOf("$$$AUSLAGE"), ArticleClass::Outlay);
    // Classification is case-sensitive, so the lower-case form falls back to a plain sale.
    EXPECT_EQ(ClassOf("$$$gs"), ArticleClass::Sale);
    // Only a leading underscore is dropped from the booked number; an underscore inside it stays.
    EXPECT_EQ(BookedArticleNumber("_ZEIT15"), "ZEIT15");
    EXPECT_EQ(BookedArticleNumber("A_ZEIT"), "A_ZEIT");
}

}  // namespace
