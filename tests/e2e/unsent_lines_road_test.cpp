// Lines on the pads when the gateway is killed, end to end on every engine: after the restart the
// status log lists them per handheld, and each handheld sees them when it next opens a table and
// sends them there or discards them. A pad the waiter simply left is still emptied.
#include "road_fixture.h"

#include <csignal>

namespace {

class UnsentLinesRoad : public RoadFixture {
protected:
    UnsentLinesRoad() : RoadFixture(27303) {}

    QJsonObject keypad(SimulatedWaiter& leo, const QString& text, const QString& terminator)
    {
        return leo.act({{"cmd", "keypad"}, {"text", text}, {"terminator", terminator}});
    }
    QJsonObject openTable(SimulatedWaiter& max, const QString& table)
    {
        EXPECT_FALSE(max.act({{"cmd", "touch"}, {"button", "Bestellen"}}, "numpad").isEmpty()) << qPrintable(log());
        return max.act({{"cmd", "numpad"}, {"text", table}});
    }
    QJsonObject article(SimulatedWaiter& max, const QString& artnr)
    {
        EXPECT_FALSE(max.act({{"cmd", "touch"}, {"button", "Nr"}}, "numpad").isEmpty()) << qPrintable(log());
        return max.act({{"cmd", "numpad"}, {"text", artnr}});
    }
    qint64 ordered(const QString& condition)
    {
        return countOf(install->database(), QStringLiteral("SELECT COUNT(*) AS n FROM bestellung WHERE ") + condition);
    }
};

TEST_P(UnsentLinesRoad, LinesOfAKilledRunAreShownOnTheNextTableAndSentOrDiscarded)
{
    SimulatedWaiter max(*station, kMax);
    SimulatedWaiter leo(*station, kLeo);
    ASSERT_FALSE(max.logOn("MAX", {{"firmware", 201}}).isEmpty()) << qPrintable(log());
    ASSERT_FALSE(leo.logOn("LEO", {{"firmware", 12}}).isEmpty()) << qPrintable(log());
    openTable(max, "12");
    article(max, "101");
    ASSERT_EQ(padLines(article(max, "802")).size(), 2) << qPrintable(log());
    keypad(leo, "", "OK");
    keypad(leo, "7", "ENTER");
    ASSERT_TRUE(ScreenRows(keypad(leo, "502", "ENTER")).contains(">1xApfelschorle 0,5")) << qPrintable(log());

    // The gateway dies in the middle of the work and is started again.
    ::kill(pid_t(gateway->pid()), SIGKILL);
    gateway.reset();
    ASSERT_NO_FATAL_FAILURE(startGateway(QStringLiteral("gwoman-restarted.log")));
    EXPECT_TRUE(gateway->waitForLog("Nicht gesendete Positionen: 1x Leberknödelsuppe, 1x Cappuccino"))
        << qPrintable(log());
    EXPECT_TRUE(log().contains("Nicht gesendete Positionen: 1x Apfelschorle 0,5l")) << qPrintable(log());

    // The touch handheld opens table 14: the lines come first, and go there.
    ASSERT_FALSE(max.logOn("MAX", {{"firmware", 201}}).isEmpty()) << qPrintable(log());
    const QJsonObject offered = openTable(max, "14");
    EXPECT_EQ(offered.value("title").toString(), "Nicht gesendete Positionen") << qPrintable(rowsOf(offered));
    EXPECT_EQ(padLines(offered).size(), 2) << qPrintable(rowsOf(offered));
    EXPECT_TRUE(ButtonCaptions(offered).contains("Verwerfen"));
    const QJsonObject sent = max.act({{"cmd", "touch"}, {"button", "Senden"}});
    EXPECT_TRUE(ScreenRows(sent).contains("Bestellung gesendet")) << qPrintable(rowsOf(sent));
    EXPECT_EQ(ordered("tisch = 14 AND artnr IN ( '101', '802' )"), 2);

    // The keypad handheld opens table 5 and discards its line: then its order screen.
    ASSERT_FALSE(leo.logOn("LEO", {{"firmware", 12}}).isEmpty()) << qPrintable(log());
    keypad(leo, "", "OK");
    const QJsonObject keypadOffered = keypad(leo, "5", "ENTER");
    EXPECT_TRUE(ScreenRows(keypadOffered).contains("Nicht gesendete Positionen")) << qPrintable(rowsOf(keypadOffered));
    EXPECT_TRUE(ScreenRows(keypadOffered).contains(">1xApfelschorle 0,5")) << qPrintable(rowsOf(keypadOffered));
    const QJsonObject discarded = keypad(leo, "", "F2");
    EXPECT_TRUE(ScreenRows(discarded).contains("T:5   BESTELLUNG")) << qPrintable(rowsOf(discarded));
    EXPECT_TRUE(log().contains("Nicht gesendete Positionen verworfen: 1x Apfelschorle 0,5l")) << qPrintable(log());
    EXPECT_EQ(ordered("artnr = '502'"), 0);

    // A pad the waiter leaves without sending is emptied by the next table, as always.
    openTable(max, "20");
    article(max, "101");
    ASSERT_FALSE(max.act({{"cmd", "touch"}, {"button", "X"}}).isEmpty());
    const QJsonObject next = openTable(max, "21");
    EXPECT_EQ(next.value("title").toString(), "T:21  ORDER") << qPrintable(rowsOf(next));
    EXPECT_EQ(countOf(install->database(), "SELECT COUNT(*) AS n FROM omanscr"), 0);
}

GW_INSTANTIATE_FOR_ENGINES(UnsentLinesRoad);

}  // namespace
