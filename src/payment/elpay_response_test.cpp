/*
 * Tests ElPayResponse parsing and both result mappings with kApproved. That file is built to trip
 * lookups: padded values, a lower-case copy of a key, a repeated key and a semicolon inside a
 * text. Further tests cover the issuer text for 3085 and, parameterised, which files count as
 * complete.
 */
#include "payment/elpay_response.h"

#include <gtest/gtest.h>

namespace {

// The lower-case "fehlercode:9999" must not be read for "Fehlercode", and the second "Beleg-Nr"
// must lose to the first.
const QByteArray kApproved = "Fehlercode: 0000 \r\n"
                             "Fehlertext:OK; mit Semikolon\r\n"
                             "fehlercode:9999\r\n"
                             "Terminal-ID:12345678\r\n"
                             "AID:A0000000031010\r\n"
                             "Trace-Nr:   000042   \r\n"
                             "Beleg-Nr:0815\r\n"
                             "Beleg-Nr:9999\r\n"
                             "VU-Nr:4711\r\n";

TEST(ElPayResponse, ReadsTheFirstLineWithExactlyTheKeyTrimmed)
{
    const ElPayResponse r = ElPayResponse::parse(kApproved);
    EXPECT_TRUE(r.complete());
    EXPECT_EQ(r.field(u"Fehlercode"), u"0000");
    EXPECT_EQ(r.field(u"Trace-Nr"), u"000042");
    EXPECT_EQ(r.field(u"Beleg-Nr"), u"0815");  // the first of two
    EXPECT_EQ(r.field(u"Fehler"), u"");         // a prefix of a key is no key
    EXPECT_EQ(r.field(u"KKOText"), u"");
}

TEST(ElPayResponse, CreditAndDebitResultsAreFieldsNotAJoinedLine)
{
    const ElPayResponse r = ElPayResponse::parse(kApproved);
    const ElPayResult credit = CreditResult(r);
    EXPECT_TRUE(credit.approved());
    // The semicolon stays inside the text, since results are kept as separate fields.
    EXPECT_EQ(credit.text, u"OK; mit Semikolon");
    EXPECT_EQ(credit.terminalId, u"12345678");
    EXPECT_EQ(credit.aid, u"A0000000031010");
    EXPECT_EQ(credit.receiptNumber, u"0815");
    EXPECT_EQ(credit.vuNumber, u"4711");
    const ElPayResult debit = DebitResult(r);
    EXPECT_EQ(debit.trace, u"000042");
    EXPECT_EQ(debit.aid, u"");
    EXPECT_EQ(debit.vuNumber, u"");
}

TEST(ElPayResponse, IssuerTextJoinsTheCreditErrorTextOnlyFor3085)
{
    // Only code 3085 adds ": " and KKOText to the credit text. The debit text never gets it, and
    // 3086 shows that the code must match exactly.
    const QByteArray issuer = "Fehlercode:3085\r\nFehlertext:Y\r\nKKOText:X\r\n";
    EXPECT_EQ(CreditResult(ElPayResponse::parse(issuer)).text, u"Y: X");
    EXPECT_FALSE(CreditResult(ElPayResponse::parse(issuer)).approved());
    EXPECT_EQ(DebitResult(ElPayResponse::parse(issuer)).text, u"Y");
    EXPECT_EQ(CreditResult(ElPayResponse::parse("Fehlercode:3086\r\nFehlertext:Y\r\nKKOText:X\r\n")).text, u"Y");
}

struct CompletenessCase {
    const char* name;
    const char* bytes;
    bool complete;
};

class ResponseCompletenessTest : public ::testing::TestWithParam<CompletenessCase> {};

TEST_P(ResponseCompletenessTest, CountsOnlyWhenWrittenToTheEndWithAnErrorCode)
{
    EXPECT_EQ(ElPayResponse::parse(GetParam().bytes).complete(), GetParam().complete);
}

// HalfWritten ends without a line end, EmptyErrorCode trims to empty, and Garbage and Empty have
// no Fehlercode. LfOnly shows that a bare LF counts as a line end.
INSTANTIATE_TEST_SUITE_P(
    Files, ResponseCompletenessTest,
    ::testing::Values(CompletenessCase{"Whole", "Fehlercode:0000\r\nTrace-Nr:1\r\n", true},
                      CompletenessCase{"LfOnly", "Fehlercode:0000\n", true},
                      CompletenessCase{"HalfWritten", "Fehlercode:0000\r\nTrace-N", false},
                      CompletenessCase{"NoErrorCode", "Fehlertext:abgelehnt\r\n", false},
                      CompletenessCase{"EmptyErrorCode", "Fehlercode:   \r\n", false},
                      CompletenessCase{"Garbage", "\x01\x02\xff\r\n", false}, CompletenessCase{"Empty", "", false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
