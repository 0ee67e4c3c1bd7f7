// Settling tables end to end on every engine: a real gwoman --headless with omsim. A touch
// handheld orders and settles the whole table in cash; a keypad handheld pays one line of its
// table. Checked: what the handhelds were told, the receipts in kass and what is left open.
#include "road_fixture.h"

#include "preview/escpos_reader.h"
#include "testsupport/golden_file.h"

#include <QFile>
#include <QRegularExpression>

namespace {

class CheckoutRoad : public RoadFixture {
protected:
    CheckoutRoad() : RoadFixture(27500) {}

    // An article number on the touch order screen.
    void addByNumber(SimulatedWaiter& waiter, const QString& artnr)
    {
        // A failed ASSERT here returns from this helper only, and the calling test goes on with
        // its next step; the gateway log goes with the failure message.
        ASSERT_FALSE(waiter.act({{"cmd", "touch"}, {"button", "Nr"}}, "numpad").isEmpty()) << qPrintable(log());
        ASSERT_FALSE(waiter.act({{"cmd", "numpad"}, {"text", artnr}}).isEmpty()) << qPrintable(log());
    }

    // Sends the typed text together with the key that ends it. For example, "7" with ENTER enters
    // table 7, and an empty text with OK, F2 or F4 presses only that key.
    QJsonObject keypad(SimulatedWaiter& waiter, const QString& typed, const QString& terminator)
    {
        return waiter.act({{"cmd", "keypad"}, {"text", typed}, {"terminator", terminator}});
    }
};

// A MAX with firmware 201 orders articles 101 and 802 on table 12, then settles the whole table in
// cash. The test checks the screen, the database, the gateway log and the printed receipt.
TEST_P(CheckoutRoad, TouchHandheldSettlesItsTableInCash)
{
    SimulatedWaiter max(*station, kMax);
    ASSERT_FALSE(max.logOn("MAX", {{"firmware", 201}}).isEmpty()) << qPrintable(log());
    // Bestellen asks for the table, which is then typed on the numpad as 12.
    ASSERT_FALSE(max.act({{"cmd", "touch"}, {"button", "Bestellen"}}, "numpad").isEmpty());
    ASSERT_FALSE(max.act({{"cmd", "numpad"}, {"text", "12"}}).isEmpty());
    addByNumber(max, "101");
    addByNumber(max, "802");
    // The caption with blanks around it is the button that sends the order; after it, bestellung
    // must hold one row per article for table 12.
    ASSERT_FALSE(max.act({{"cmd", "touch"}, {"button", " Bestellen "}}).isEmpty());
    ASSERT_EQ(countOf(install->database(), "SELECT COUNT(*) AS n FROM bestellung WHERE tisch = 12"), 2);

    ASSERT_FALSE(max.act({{"cmd", "touch"}, {"button", "Kassieren"}}, "numpad").isEmpty());
    const QJsonObject checkout = max.act({{"cmd", "numpad"}, {"text", "12"}});
    EXPECT_EQ(checkout.value("title").toString(), "T:12 KASSE") << qPrintable(rowsOf(checkout));
    EXPECT_TRUE(rowsOf(checkout).contains("8,70")) << qPrintable(rowsOf(checkout));  // 4,90 + 3,80, all marked

    // Pays in cash; the part of the answer checked is the message box the handheld shows.
    const QJsonObject paid = max.act({{"cmd", "touch"}, {"button", "  BAR  "}}, "message");
    const QJsonObject message = paid.value("message").toObject();
    EXPECT_EQ(message.value("title").toString(), "Buchung OK") << qPrintable(log());
    EXPECT_EQ(message.value("text").toString(), "BAR-Zahlung") << qPrintable(log());
    // One kass row for the table: the 8,70 on the screen is stored as 870, both in betrag and in
    // bargegeben.
    EXPECT_EQ(countOf(install->database(), "SELECT COUNT(*) AS n FROM kass WHERE betrag = 870 AND zahlart = 'BAR' "
                                           "AND bargegeben = 870 AND tisch = 12 AND kanr = 3"),
              1)
        << qPrintable(log());
    // Two kasspro rows for the two settled lines, and no order left open for any table.
    EXPECT_EQ(countOf(install->database(), "SELECT COUNT(*) AS n FROM kasspro"), 2);
    EXPECT_EQ(countOf(install->database(), "SELECT COUNT(*) AS n FROM bestellung"), 0);
    EXPECT_TRUE(log().contains("Tisch12 am Orderman abgerechnet (BAR).")) << qPrintable(log());

    // The receipt on the demo's till printer, an archive file; every engine prints the same.
    QFile printed(install->files().programDir() + QStringLiteral("/BON.TXT"));
    ASSERT_TRUE(printed.open(QIODevice::ReadOnly)) << qPrintable(log());
    QString text = PreviewText(PreviewOfPrintout(printed.readAll()));
    // Dates and times change with every run, so any dd.mm.yyyy date becomes TT.MM.JJJJ and any
    // hh:mm or hh:mm:ss becomes hh:mm before the text is compared with the golden file.
    text.replace(QRegularExpression(QStringLiteral("\\d\\d\\.\\d\\d\\.\\d{4}")), QStringLiteral("TT.MM.JJJJ"));
    text.replace(QRegularExpression(QStringLiteral("\\d\\d:\\d\\d(:\\d\\d)?")), QStringLiteral("hh:mm"));
    ExpectGoldenFile(QStringLiteral(GW_SOURCE_DIR "/tests/e2e/golden/checkout_road_receipt.txt"), text);
}

// A LEO with firmware 12 orders 502 and 101 on table 7 by keypad, then pays only the line under
// the cursor.
TEST_P(CheckoutRoad, KeypadHandheldPaysOneLineOfItsTable)
{
    SimulatedWaiter leo(*station, kLeo);
    ASSERT_FALSE(leo.logOn("LEO", {{"firmware", 12}}).isEmpty()) << qPrintable(log());
    // OK on the main menu starts an order; the following ENTERs give table 7 and then each article
    // in turn.
    ASSERT_FALSE(keypad(leo, "", "OK").isEmpty());
    ASSERT_FALSE(keypad(leo, "7", "ENTER").isEmpty());
    ASSERT_FALSE(keypad(leo, "502", "ENTER").isEmpty());
    ASSERT_FALSE(keypad(leo, "101", "ENTER").isEmpty());
    ASSERT_TRUE(ScreenRows(keypad(leo, "", "OK")).contains("Bestellung gesendet")) << qPrintable(log());

    // F2 on the main menu opens the checkout, which then asks for the table.
    EXPECT_TRUE(ScreenRows(keypad(leo, "", "F2")).contains("- KASSIEREN -"));
    const QJsonObject pay = keypad(leo, "7", "ENTER");
    EXPECT_TRUE(ScreenRows(pay).contains("T:7 KASSE")) << qPrintable(rowsOf(pay));
    ASSERT_FALSE(keypad(leo, "", "PLUS").isEmpty());  // the first toggle keeps only the cursor line
    const QJsonObject booked = keypad(leo, "", "F4");
    EXPECT_TRUE(ScreenRows(booked).contains("Hauptmenü")) << qPrintable(rowsOf(booked));
    // Only one line is booked: kass gets 450 for table 7, and article 101 is the only order still
    // open, so the paid line was the 502.
    EXPECT_EQ(countOf(install->database(), "SELECT COUNT(*) AS n FROM kass WHERE betrag = 450 AND tisch = 7"), 1)
        << qPrintable(log());
    EXPECT_EQ(countOf(install->database(), "SELECT COUNT(*) AS n FROM bestellung WHERE tisch = 7 AND artnr = '101'"), 1);
    EXPECT_EQ(countOf(install->database(), "SELECT COUNT(*) AS n FROM bestellung"), 1);
}

GW_INSTANTIATE_FOR_ENGINES(CheckoutRoad);

}  // namespace
