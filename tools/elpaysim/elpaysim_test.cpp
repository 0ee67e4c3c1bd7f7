/*
 * Tests the simulator's parts without the folder loop. It covers the rule that picks a simulated
 * answer from an amount and the request check, both on the gateway's own request bytes and on
 * malformed forms. It also parses response files back through the gateway's response parser,
 * result mapping and receipt lines. request() builds each request with ElPayRequestBytes, so the
 * checks follow the gateway's real encoding.
 */
#include "payment/elpay_request.h"
#include "payment/elpay_response.h"
#include "payment/terminal_receipt.h"
#include "request_check.h"
#include "response_file.h"
#include "simulated_answer.h"

#include <gtest/gtest.h>

namespace {

using Kind = SimulatedAnswer::Kind;

QByteArray request(ElPayRequest::Kind kind, qint32 amount)
{
    // The same card data for every request. value() relies on ElPayRequestBytes accepting it.
    const ElPayRequest r{kind, amount, "4111111111111111=2512101", "59123456780=1234567890", "5500000000000004", "2612"};
    return ElPayRequestBytes(r).value();
}

TEST(ElpaysimRules, TheAmountsCentsPickTheCase)
{
    // The amounts also differ in euros, for example 1092 Late and 93 Slow, so only the cent part
    // is expected to select the answer kind.
    const std::pair<qint64, Kind> cases[] = {{1250, Kind::Approve}, {1213, Kind::Decline}, {985, Kind::IssuerText},
                                             {91, Kind::NoAnswer},  {1092, Kind::Late},    {93, Kind::Slow},
                                             {94, Kind::Garbage},   {2095, Kind::HalfWritten}};
    for (const auto& [amount, kind] : cases)
        EXPECT_EQ(DefaultAnswerFor(amount).kind, kind) << amount;
}

TEST(ElpaysimRequestCheck, TheGatewaysRequestsPassAndKeepOnlyMaskedNumbers)
{
    // Every request kind the gateway produces must pass the check without any problem.
    for (const auto kind : {ElPayRequest::Kind::CreditTrack, ElPayRequest::Kind::CreditTyped, ElPayRequest::Kind::Debit}) {
        const CheckedRequest r = CheckRequest(request(kind, 1250));
        EXPECT_TRUE(r.complete);
        EXPECT_TRUE(r.problems.isEmpty()) << r.problems.join(u'|').toStdString();
        EXPECT_EQ(r.amount, 1250);
        EXPECT_TRUE(r.maskedCard.contains(u'*'));
        // The full card number must never appear in the masked form.
        EXPECT_FALSE(r.maskedCard.contains(QStringLiteral("4111111111111111")));
    }
}

TEST(ElpaysimRequestCheck, DeparturesFromTheFormAreReported)
{
    // Each malformed request is paired with a word that its problem list must contain. The cases
    // are bare LF, a zero amount, fields out of order, a stray character in Spur2 and an unknown
    // function code.
    const std::pair<const char*, const char*> cases[] = {
        {"Funktion:00\nBetrag:100\nValuta:2\nSpur2:4111=25\n", "CR LF"},
        {"Funktion:00\r\nBetrag:0\r\nValuta:2\r\nSpur2:4111=25\r\n", "Betrag"},
        {"Funktion:00\r\nBetrag:100\r\nSpur2:4111=25\r\nValuta:2\r\n", "Felder"},
        {"Funktion:00\r\nBetrag:100\r\nValuta:2\r\nSpur2:4111=25?\r\n", "Spur2"},
        {"Funktion:07\r\nBetrag:100\r\nValuta:2\r\nSpur2:4111=25\r\n", "Funktion"},
    };
    for (const auto& [bytes, problem] : cases) {
        const CheckedRequest r = CheckRequest(bytes);
        EXPECT_TRUE(r.problems.join(u'|').contains(QLatin1String(problem))) << bytes;
    }
    // A request cut off without a trailing CR LF counts as incomplete.
    EXPECT_FALSE(CheckRequest("Funktion:00\r\nBetrag:10").complete);
}

TEST(ElpaysimResponse, ReadsBackAsTheGatewayReadsIt)
{
    const CheckedRequest credit = CheckRequest(request(ElPayRequest::Kind::CreditTrack, 1250));
    // Trace 42 and receipt number 7 go into the file and must come back as the result's trace and
    // receiptNumber.
    const ElPayResponse approved = ElPayResponse::parse(ResponseFile(credit, {Kind::Approve}, 42, 7));
    ASSERT_TRUE(approved.complete());
    const ElPayResult result = CreditResult(approved);
    EXPECT_TRUE(result.approved());
    EXPECT_EQ(result.trace, u"42");
    EXPECT_EQ(result.receiptNumber, u"7");
    // The cut marker passed in must appear as a line of its own in the receipt.
    const QStringList receipt = TerminalReceiptLines(approved, QStringLiteral("<CUT>"));
    EXPECT_TRUE(receipt.contains(QStringLiteral("<CUT>")));
    // The card appears as its first six digits, stars, then its last four digits.
    EXPECT_TRUE(receipt.contains(QStringLiteral("Karte 411111******1111")));
    EXPECT_FALSE(receipt.join(u'\n').contains(QStringLiteral("4111111111111111")));

    // IssuerText with text "X" must become the result text "Autorisierung abgelehnt: X".
    EXPECT_EQ(CreditResult(ElPayResponse::parse(ResponseFile(credit, {Kind::IssuerText, 0, {}, "X"}, 1, 1))).text,
              u"Autorisierung abgelehnt: X");
    EXPECT_FALSE(CreditResult(ElPayResponse::parse(ResponseFile(credit, {Kind::Decline}, 1, 1))).approved());
    // Garbage and WithoutCode must never parse as a complete response.
    for (const Kind neverComplete : {Kind::Garbage, Kind::WithoutCode})
        EXPECT_FALSE(ElPayResponse::parse(ResponseFile(credit, {neverComplete}, 1, 1)).complete())
            << AnswerKindName(neverComplete).toStdString();
}

}  // namespace
