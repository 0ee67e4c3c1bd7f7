/*
 * Pins the rounding, the 32-bit fit and the money text of cents. It covers halves on both sides of
 * zero, the exact limits and one past them, a NaN, and the sign and zero padding of formatted
 * cents.
 */
#include "common/cents.h"

#include <gtest/gtest.h>

namespace {

TEST(Cents, HalvesGoToTheEvenNeighbour)
{
    // The last case has a long fraction well below one half, so it must round down to 25 and not
    // be treated as a tie.
    const std::pair<double, qint64> cases[] = {{45.5, 46}, {44.5, 44}, {0.5, 0},   {1.5, 2},   {-0.5, 0},
                                               {-1.5, -2}, {-2.5, -2}, {2.4999, 2}, {2.5001, 3}, {-2.6, -3},
                                               {25.210084033613445, 25}};
    for (const auto& [x, rounded] : cases)
        EXPECT_EQ(RoundHalfEven(x), rounded) << x;
}

TEST(Cents, ThirtyTwoBitLimits)
{
    EXPECT_EQ(FitCents(qint64(2147483647)), 2147483647);
    EXPECT_EQ(FitCents(qint64(-2147483648LL)), std::numeric_limits<qint32>::min());
    EXPECT_FALSE(FitCents(qint64(2147483648LL)));
    EXPECT_FALSE(FitCents(qint64(-2147483649LL)));
    // 1e10 is finite but far above the qint32 maximum; the NaN must be refused even though no
    // comparison with it holds.
    EXPECT_FALSE(FitCents(1e10));
    EXPECT_FALSE(FitCents(std::nan("")));
}

TEST(Cents, MoneyReadsWithADecimalComma)
{
    const std::pair<qint64, const char*> cases[] = {{0, "0,00"},        {5, "0,05"},         {-5, "-0,05"},
                                                    {770, "7,70"},      {123450, "1234,50"}, {-4230, "-42,30"},
                                                    {2147483647, "21474836,47"}, {-2147483648LL, "-21474836,48"}};
    for (const auto& [cents, text] : cases)
        EXPECT_EQ(MoneyText(cents), QString::fromLatin1(text)) << cents;
}

}  // namespace
