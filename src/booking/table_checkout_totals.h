#pragma once
#include <QString>
#include <QtGlobal>
#include <array>
#include <bitset>

struct CheckoutPosition;

// VAT percentages by key 0..3, as the start-up configuration holds them.
using VatRates = std::array<float, 4>;

// How a position is booked, by its article number.
enum class ArticleClass {
    Voucher,               // "$$$GS": sold (positive) or redeemed as payment (negative)
    SinglePurposeVoucher,  // "$$$EZGS": sold like an article, VAT charged at sale
    ForeignVoucher,        // "$$$FGS": another's voucher taken as payment
    CashPart,              // "$$BAR": cash part of a mixed payment
    BonusRedemption,       // "$$$BONUS"
    Outlay,                // "$$$AUSLAGE": paid out for the guest
    Sale,                  // anything else
};

ArticleClass ClassOf(const QString& artnr);

// The VAT held in a gross amount at `rate` percent, to the cent, a half cent to the even neighbour.
qint64 VatOfGross(qint64 gross, float rate);

// The sums of one receipt, in 64 bits until they are checked to fit the 32-bit columns.
struct CheckoutTotals {
    qint64 betrag = 0;  // sold articles, less the bonus redemption
    std::array<qint64, 4> sum{};
    std::array<qint64, 4> mwst{};  // key 0 carries none
    qint64 rabatt = 0;
    qint64 sumgsin = 0, sumgsout = 0, sumgsfremd = 0, sumauslagen = 0;
    qint64 cashPart = 0;
    qint64 bonusRedemption = 0;
    std::array<qint64, 3> bonusSlot{};  // the redemption taken from keys 0, 1, 2
    std::bitset<100> guests;            // guest numbers of sold positions
    bool mixed = false;                 // a cash part makes the receipt's payment type "MIX"

    // What the receipt's own payment type pays.
    qint64 mainPayment() const { return betrag + sumgsout - sumgsin + sumauslagen - cashPart + sumgsfremd; }
};

// Adds one position. `vatKey` (0..3) and `gast` (0..99) of a sale must have been checked.
void AddToTotals(CheckoutTotals& totals, const CheckoutPosition& position, ArticleClass articleClass, int vatKey);

// The VAT of keys 1..3 on their totals (not summed per position), then the bonus redemption taken
// from key 1, then key 2, then key 0, with the VAT it held.
void FinishTotals(CheckoutTotals& totals, const VatRates& rates);

// The guests of the table, else the distinct guest numbers of the receipt, at least 1.
int GuestCount(int tableGuests, const std::bitset<100>& guests);
