// A kitchen printer that fails and comes back, end to end on every engine: both kinds of handheld
// are told which ticket did not print, and the dishes print once the printer is back although
// their tables order nothing more, each once.
#include "road_fixture.h"

namespace {

class TicketRetryRoad : public RoadFixture {
protected:
    TicketRetryRoad() : RoadFixture(27300) {}

    // A soup (article 101, the kitchen's) for a table from the touch handheld; its main menu after.
    QJsonObject soupFromTouch(SimulatedWaiter& max, const QString& table)
    {
        EXPECT_FALSE(max.act({{"cmd", "touch"}, {"button", "Bestellen"}}, "numpad").isEmpty()) << qPrintable(log());
        EXPECT_FALSE(max.act({{"cmd", "numpad"}, {"text", table}}).isEmpty());
        EXPECT_FALSE(max.act({{"cmd", "touch"}, {"button", "Nr"}}, "numpad").isEmpty());
        EXPECT_FALSE(max.act({{"cmd", "numpad"}, {"text", "101"}}).isEmpty());
        return max.act({{"cmd", "touch"}, {"button", " Bestellen "}});
    }

    qint64 soupsOnTickets(const QString& condition = QStringLiteral("1 = 1"))
    {
        return countOf(install->database(),
                       QStringLiteral("SELECT COUNT(*) AS n FROM kuebonlog WHERE artnr = '101' AND ") + condition);
    }
};

TEST_P(TicketRetryRoad, TheWaiterHearsOfTheFailedTicketAndTheDishPrintsWhenThePrinterIsBack)
{
    // The kitchen's archive cannot be written while a folder of its name is in the way.
    QDir program(install->files().programDir());
    ASSERT_TRUE(program.mkdir("KUECHE.TXT"));
    SimulatedWaiter max(*station, kMax);
    SimulatedWaiter leo(*station, kLeo);
    ASSERT_FALSE(max.logOn("MAX", {{"firmware", 201}}).isEmpty()) << qPrintable(log());
    ASSERT_FALSE(leo.logOn("LEO", {{"firmware", 12}}).isEmpty()) << qPrintable(log());

    const QJsonObject touchSent = soupFromTouch(max, "12");
    EXPECT_TRUE(ScreenRows(touchSent).contains("Bon nicht gedruckt: KÜCHE")) << qPrintable(rowsOf(touchSent));
    EXPECT_FALSE(ScreenRows(touchSent).contains("Bestellung gesendet"));
    EXPECT_TRUE(ButtonCaptions(touchSent).contains("Bestellen")) << "the order is at the table: main menu";

    ASSERT_FALSE(leo.act({{"cmd", "keypad"}, {"text", ""}, {"terminator", "OK"}}).isEmpty());
    ASSERT_FALSE(leo.act({{"cmd", "keypad"}, {"text", "7"}, {"terminator", "ENTER"}}).isEmpty());
    ASSERT_FALSE(leo.act({{"cmd", "keypad"}, {"text", "101"}, {"terminator", "ENTER"}}).isEmpty());
    const QJsonObject keypadSent = leo.act({{"cmd", "keypad"}, {"text", ""}, {"terminator", "OK"}});
    EXPECT_TRUE(ScreenRows(keypadSent).contains("Bon nicht gedruckt: KÜCHE")) << qPrintable(rowsOf(keypadSent));
    EXPECT_TRUE(ScreenRows(keypadSent).contains("Hauptmenü")) << qPrintable(rowsOf(keypadSent));
    EXPECT_EQ(soupsOnTickets(), 0);

    // The printer is back. Tables 12 and 7 order nothing more; table 14's soup prints, and the
    // two that waited follow it.
    ASSERT_TRUE(program.rmdir("KUECHE.TXT"));
    const QJsonObject sent = soupFromTouch(max, "14");
    EXPECT_TRUE(ScreenRows(sent).contains("Bestellung gesendet")) << qPrintable(rowsOf(sent));
    for (const char* table : {"12", "7", "14"})
        EXPECT_EQ(soupsOnTickets(QStringLiteral("tisch = ") + table), 1) << "table " << table;
    EXPECT_TRUE(log().contains("Küchenbon für Tisch 12 nachgedruckt")) << qPrintable(log());
    EXPECT_TRUE(log().contains("Küchenbon für Tisch 7 nachgedruckt")) << qPrintable(log());
    EXPECT_TRUE(program.exists("KUECHE.TXT"));
}

GW_INSTANTIATE_FOR_ENGINES(TicketRetryRoad);

}  // namespace
