/*
 * Checks that lines a send marked but never wrote survive the emptying of a pad and are offered
 * when a handheld opens a table. The touch handheld max is driven by calling Offer and Discard
 * directly and reading the screen ops the station recorded. The keypad handheld leo goes through
 * KeyInput, whose send and discard actions call the same UnsentChoice, so the tests see its mode
 * changes and how many orders were sent. Every text the choice writes to the status log is
 * collected in `lines`.
 */
#include "orders/unsent_choice.h"

#include "order_pad_fixture_test.h"
#include "orders/key_input.h"
#include "orders/unsent_lines.h"

#include <gmock/gmock.h>

using ::testing::Contains;
using ::testing::IsEmpty;

namespace {

// Lines left by a failed send, offered when the handheld opens a table; the keypad choice as the
// composition root wires it (OK sends through the send action, F2 discards).
class UnsentChoiceTest : public OrderPadTest {
protected:
    // Lines on the pad that a send marked and did not write.
    void leftBySend(HandheldSession& session, const QStringList& articles)
    {
        // The lines are added first and marked after, so only these are marked; lines added later
        // stay unmarked and are emptied like abandoned ones.
        add(session, articles);
        ASSERT_TRUE(UnsentLines::MarkSending(db(), session.handheld).ok());
    }
    QStringList allOpsOf(const HandheldSession& session) const
    {
        // Flattens every screen recorded for the handheld into one list, so a check finds an op
        // whichever screen drew it.
        QStringList ops;
        for (const QStringList& screen : station.screensOf(session.handheld))
            ops << screen;
        return ops;
    }
    static bool anyContains(const QStringList& texts, const QString& part)
    {
        return std::any_of(texts.begin(), texts.end(), [&](const QString& t) { return t.contains(part); });
    }
    // The scan code is appended as one char after the typed text, so type("5", 25) sends "5"
    // followed by char 25.
    void type(const QByteArray& typed, int scan) { keys.KeyString(leo, typed + char(scan), typed + char(scan)); }

    // The status log callback keeps only the text and ignores the handheld number.
    UnsentChoice choice{{db(), pad, screens, station, [this](const QString& text, qint32) { lines << text; }}};
    int ordersSent = 0;
    // sendOrder only counts calls and returns an empty SentOrder, so the keypad tests see that a
    // send happened without any order being written.
    KeyInput keys{{db(), station, screens, pad, {},
                   {.sendOrder =
                        [this](HandheldSession&) {
                            ++ordersSent;
                            return SentOrder{};
                        },
                    .offerUnsent = [this](HandheldSession& s) { return choice.Offer(s); },
                    .discardUnsent = [this](HandheldSession& s) { return choice.Discard(s); }}}};
};

TEST_F(UnsentChoiceTest, TouchHandheldSeesTheLinesWithTheChoiceAndADiscardIsLogged)
{
    leftBySend(max, {"101", "802"});
    add(max, {"502"});  // added afterwards and left: emptied as always

    ASSERT_TRUE(choice.Offer(max));

    EXPECT_EQ(padOf(max), (QStringList{"1 1x101", "2 1x802"}));
    const QStringList ops = allOpsOf(max);
    EXPECT_THAT(ops, Contains("SetTitle(\"Nicht gesendete Positionen\")"));
    EXPECT_TRUE(anyContains(ops, "\"Senden\""));
    EXPECT_TRUE(anyContains(ops, "\"Verwerfen\""));
    EXPECT_TRUE(anyStartsWith(lines, "Nicht gesendete Positionen angezeigt (Tisch 12): 1x ")) << lines.join('\n').toStdString();

    ASSERT_TRUE(choice.Discard(max));
    EXPECT_THAT(padOf(max), IsEmpty());
    EXPECT_TRUE(anyStartsWith(lines, "Nicht gesendete Positionen verworfen: 1x ")) << lines.join('\n').toStdString();
    EXPECT_FALSE(choice.Offer(max)) << "nothing left to offer";
}

TEST_F(UnsentChoiceTest, AnAbandonedPadIsEmptiedWithoutAChoice)
{
    add(max, {"101"});
    // Calls recorded so far are cleared, so the last check sees only what Offer itself drew.
    station.clearCalls();

    EXPECT_FALSE(choice.Offer(max));
    EXPECT_THAT(padOf(max), IsEmpty());
    EXPECT_THAT(station.screensOf(max.handheld), IsEmpty()) << "the screen asked for is the caller's";
}

// From NewOrder, opening table 5 switches to Unsent and leaves the line on the pad. Scan 6
// discards it and goes on to the order screen of table 5 without sending.
TEST_F(UnsentChoiceTest, KeypadHandheldDiscardsWithF2AndGoesOnToTheScreenItOpened)
{
    leftBySend(leo, {"502"});
    leo.keypad.mode = KeypadMode::NewOrder;

    type("5", 25);
    EXPECT_EQ(leo.keypad.mode, KeypadMode::Unsent);
    EXPECT_THAT(lastScreenOf(leo), Contains("AddText(\"Nicht gesendete Positionen\")"));
    EXPECT_EQ(padOf(leo).size(), 1);

    type("", 6);
    EXPECT_EQ(leo.keypad.mode, KeypadMode::Order);
    EXPECT_THAT(lastScreenOf(leo), Contains("AddText(\"T:5   BESTELLUNG\")"));
    EXPECT_THAT(padOf(leo), IsEmpty());
    EXPECT_EQ(ordersSent, 0);
}

// From Checkout, scan 27 sends the line once to table 5, and the handheld ends in MainMenu.
TEST_F(UnsentChoiceTest, KeypadHandheldSendsWithOkToTheTableItOpened)
{
    leftBySend(leo, {"502"});
    leo.keypad.mode = KeypadMode::Checkout;

    type("5", 25);
    ASSERT_EQ(leo.keypad.mode, KeypadMode::Unsent);
    type("", 27);
    EXPECT_EQ(ordersSent, 1);
    EXPECT_EQ(leo.table, 5);
    EXPECT_EQ(leo.keypad.mode, KeypadMode::MainMenu);
}

}  // namespace
