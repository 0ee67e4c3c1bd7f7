#include "common/card_mask.h"

#include <gtest/gtest.h>

namespace {

struct MaskCase {
    const char* track;
    const char* logged;
};

class MaskedTrackTest : public ::testing::TestWithParam<MaskCase> {};

TEST_P(MaskedTrackTest, ShowsOnlyTheEdgesOfTheCardNumber)
{
    EXPECT_EQ(MaskedTrack(QByteArray(GetParam().track)), QString::fromLatin1(GetParam().logged));
}

INSTANTIATE_TEST_SUITE_P(
    Tracks, MaskedTrackTest,
    ::testing::Values(
        // Track 2: number, separator, expiry and service code all hidden but the number's edges.
        MaskCase{";4111111111111111=25121010000012345678?", "*411111******1111**********************"},
        MaskCase{"4111111111111111=2512", "411111******1111*****"},
        // Track 1: the name stays out of the log.
        MaskCase{"%B5500000000000004^MUSTERMANN/MAX^2512101?", "**550000******0004************************"},
        // A customer card with a short number: nothing of it shows.
        MaskCase{"12345", "*****"}, MaskCase{"", ""}));

TEST(MaskCardNumber, KeepsSixAndFourAndHidesShortNumbers)
{
    EXPECT_EQ(MaskCardNumber(u"4111111111111111"), u"411111******1111");
    EXPECT_EQ(MaskCardNumber(u"1234567890"), u"**********");
}

}  // namespace
