/*
 * Checks ElPayRequestBytes with parameterised cases: one exact byte string for each request kind,
 * and a set of requests that must be refused with Status::Kind::Refused. Each test's name comes
 * from its case's name field. A last test checks the character rules of IsCleanTrack for tracks 1
 * and 2.
 */
#include "payment/elpay_request.h"

#include <gtest/gtest.h>

namespace {

using Kind = ElPayRequest::Kind;

// A request together with the exact file bytes it must produce.
struct RequestCase {
    const char* name;
    ElPayRequest request;
    const char* bytes;
};

class ElPayRequestBytesTest : public ::testing::TestWithParam<RequestCase> {};

TEST_P(ElPayRequestBytesTest, WritesTheFieldsInOrderWithCrLf)
{
    const Result<QByteArray> bytes = ElPayRequestBytes(GetParam().request);
    ASSERT_TRUE(bytes.ok()) << bytes.status().text().toStdString();
    EXPECT_EQ(*bytes, QByteArray(GetParam().bytes));
}

// The initialisers follow the field order of ElPayRequest: kind, amount, track2, track3,
// cardNumber, expiry. In the Debit case, the largest qint32 amount is still written as plain
// digits, and Spur3 follows Spur2.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ElPayRequestBytesTest,
    ::testing::Values(
        RequestCase{"CreditTrack", {Kind::CreditTrack, 1250, "4111111111111111=2512101", {}, {}, {}},
                    "Funktion:00\r\nBetrag:1250\r\nValuta:2\r\nSpur2:4111111111111111=2512101\r\n"},
        RequestCase{"CreditTyped", {Kind::CreditTyped, 1, {}, {}, "5500000000000004", "2612"},
                    "Funktion:10\r\nBetrag:1\r\nValuta:2\r\nPAN:5500000000000004\r\nVerfalldatum:2612\r\n"},
        RequestCase{"Debit", {Kind::Debit, 2147483647, "6725000000000000001=2812", "59123456780=1234567890", {}, {}},
                    "Funktion:00\r\nBetrag:2147483647\r\nValuta:2\r\nSpur2:6725000000000000001=2812\r\n"
                    "Spur3:59123456780=1234567890\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

struct RefusalCase {
    const char* name;
    ElPayRequest request;
};

class ElPayRequestRefusalTest : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(ElPayRequestRefusalTest, WritesNothing)
{
    const Result<QByteArray> bytes = ElPayRequestBytes(GetParam().request);
    EXPECT_FALSE(bytes.ok());
    EXPECT_EQ(bytes.status().kind(), Status::Kind::Refused);
}

// Each case fails exactly one check: the amount, the track characters, a missing track 3, the card
// number length, or the expiry digits.
INSTANTIATE_TEST_SUITE_P(
    Refusals, ElPayRequestRefusalTest,
    ::testing::Values(RefusalCase{"ZeroAmount", {Kind::CreditTrack, 0, "4111111111111111=2512", {}, {}, {}}},
                      RefusalCase{"NegativeAmount", {Kind::Debit, -5, "1=2", "3=4", {}, {}}},
                      // A line end inside a track would add a field of its own to the file.
                      RefusalCase{"CrLfInTrack", {Kind::CreditTrack, 100, "4111=25\r\nBetrag:1", {}, {}, {}}},
                      RefusalCase{"LetterInTrack3", {Kind::Debit, 100, "1=2", "59A=1", {}, {}}},
                      RefusalCase{"DebitWithoutTrack3", {Kind::Debit, 100, "1=2", {}, {}, {}}},
                      RefusalCase{"TypedShortNumber", {Kind::CreditTyped, 100, {}, {}, "41111", "2512"}},
                      RefusalCase{"TypedExpiryNotDigits", {Kind::CreditTyped, 100, {}, {}, "4111111111111111", "12/5"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Track 1 may hold "^" and "/" but not a line feed. Track 2 refuses "?", since only digits and "="
// pass.
TEST(IsCleanTrack, Track1TakesPrintableCharactersTracks2And3DigitsAndSeparator)
{
    EXPECT_TRUE(IsCleanTrack("B4111111111111111^MUSTER/MAX^2512", 1));
    EXPECT_FALSE(IsCleanTrack("B4111^MAX\n", 1));
    EXPECT_TRUE(IsCleanTrack("4111111111111111=2512", 2));
    EXPECT_FALSE(IsCleanTrack("4111111111111111=2512?", 2));
}

}  // namespace
