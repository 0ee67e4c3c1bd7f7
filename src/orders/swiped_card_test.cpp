/*
 * Tests ReadSwipedCard and CustomerCardNumber. A parameterized suite runs each SwipeCase through
 * ReadSwipedCard, compares kind, payment kind and masked number, and is named after each case's
 * name field; two further tests check the EC bank fields and the customer number.
 */
#include "orders/swiped_card.h"

#include <gtest/gtest.h>

namespace {

using Kind = SwipedCard::Kind;

struct SwipeCase {
    const char* name;
    CardTracks tracks;
    Kind kind;
    const char* paymentKind;
    const char* maskedCard;
};

class SwipedCardTest : public ::testing::TestWithParam<SwipeCase> {};

TEST_P(SwipedCardTest, KindAndPaymentKindFollowTheTracks)
{
    const SwipedCard card = ReadSwipedCard(GetParam().tracks);
    EXPECT_EQ(card.kind, GetParam().kind);
    EXPECT_EQ(card.paymentKind, QString::fromUtf8(GetParam().paymentKind));
    EXPECT_EQ(card.maskedCard, QString::fromUtf8(GetParam().maskedCard));
}

// The masked numbers keep the first six and last four digits and star the rest at any length; an
// unreadable card expects an empty payment kind and masked number, since the reader returns a
// default value.
INSTANTIATE_TEST_SUITE_P(
    Cards, SwipedCardTest,
    ::testing::Values(
        SwipeCase{"Visa", {"%B4111111111111111^A/B^2512?", ";4111111111111111=2512101?", {}}, Kind::Credit, "VISA",
                  "411111******1111"},
        SwipeCase{"Master", {"%B5500000000000004^A/B^2512?", ";5500000000000004=2512?", {}}, Kind::Credit, "MASTER",
                  "550000******0004"},
        // Schemes the 16-digit rule does not know are still credit cards: the kind they start from.
        SwipeCase{"Amex15", {"%B378282246310005^A/B^2512?", ";378282246310005=2512?", {}}, Kind::Credit, "CC",
                  "378282*****0005"},
        SwipeCase{"Diners14", {"%B30569309025904^A/B^2512?", ";30569309025904=2512?", {}}, Kind::Credit, "CC",
                  "305693****5904"},
        SwipeCase{"AllThreeTracksIsEc", {"%BX?", ";6725000000000000001=2812?", ";59123456=1234567890?"}, Kind::Ec, "EC",
                  "672500*********0001"},
        // A line end inside a track would add a line to the request file.
        SwipeCase{"CrInTrack2", {"%BX?", ";4111111111111111=25\r\n12?", {}}, Kind::Unreadable, "", ""},
        SwipeCase{"LetterInTrack3", {{}, ";4111=25?", ";5912A456=1?"}, Kind::Unreadable, "", ""},
        SwipeCase{"Track1Only", {"%B4111^A/B^2512?", {}, {}}, Kind::Unreadable, "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Track 1 is empty here, so these cases also show that EC needs only tracks 2 and 3.
TEST(SwipedCard, EcFieldsComeFromTrack3AroundItsSeparator)
{
    const SwipedCard ec = ReadSwipedCard({{}, ";6725000000000000001=2812?", ";59123456=1234567890?"});
    EXPECT_EQ(ec.bankCode, u"59123456");
    EXPECT_EQ(ec.account, u"1234567890");
    EXPECT_EQ(ec.expiry, u"2812");
    // A separator before position 9 leaves the bank data empty; the tracks still go to the terminal.
    const SwipedCard early = ReadSwipedCard({{}, ";6725000000000000001=2812?", ";5912=1234567890?"});
    // The kind stays EC, and track 3 keeps its bytes with only the sentinels removed, when the
    // bank fields cannot be cut out.
    EXPECT_EQ(early.kind, Kind::Ec);
    EXPECT_EQ(early.bankCode, u"");
    EXPECT_EQ(early.track3, "5912=1234567890");
}

TEST(CustomerCardNumber, DigitsAfterTheStartCharacter)
{
    EXPECT_EQ(CustomerCardNumber(";12345?"), u"12345");
    // A track with no digits after its start character gives an empty number.
    EXPECT_EQ(CustomerCardNumber(";?"), u"");
}

}  // namespace
