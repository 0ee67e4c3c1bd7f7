// Card payment end to end on every engine: gwoman --headless, omsim as the base station and
// elpaysim as the payment middleware on the installation's exchange folder. A touch handheld with
// a card reader pays its table by card while a keypad handheld orders during the wait; approved,
// declined and unanswered payments; afterwards no card number or track is anywhere in clear.
#include "card_payment_fixture.h"
#include "testsupport/golden_file.h"

namespace {

TEST_P(CardPaymentRoad, ApprovedWhileAnotherHandheldOrdersAndNoCardDataStaysInClear)
{
    ASSERT_NO_FATAL_FAILURE(startPayment(QStringLiteral("hold")));
    secondHandheldOrders();
    EXPECT_EQ(count("SELECT COUNT(*) AS n FROM kass"), 0);  // nothing booked before the answer

    ASSERT_TRUE(payments->request({{"cmd", "release"}}).value("ok").toBool());
    const QJsonObject menu = awaitMainMenu(QStringLiteral("Tisch abgerechnet"));
    EXPECT_TRUE(ScreenRows(menu).contains("Tisch abgerechnet")) << qPrintable(rowsOf(menu)) << qPrintable(log());
    EXPECT_EQ(count("SELECT COUNT(*) AS n FROM kass WHERE betrag = 870 AND zahlart = 'VISA' AND tisch = 12"), 1)
        << qPrintable(log());
    EXPECT_EQ(count("SELECT COUNT(*) AS n FROM bestellung WHERE tisch = 12"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) AS n FROM cconl WHERE cardno = '411111******1111' AND betrag = 870 AND trace = '1'"), 1);
    EXPECT_TRUE(log().contains("Kartenzahlung Beleg")) << qPrintable(log());
    EXPECT_EQ(count("SELECT COUNT(*) AS n FROM syslog WHERE txt LIKE '%Kartenzahlung Beleg%411111******1111%'"), 1);

    for (const QString& secret : {kCardNumber, kTrackRest}) {
        EXPECT_EQ(filesHolding(secret), QStringList()) << qPrintable(secret);
        const QString like = u'%' + secret + u'%';
        EXPECT_EQ(countOf(install->database(), "SELECT COUNT(*) AS n FROM cconl WHERE cardno LIKE ?", {like}), 0);
        EXPECT_EQ(countOf(install->database(), "SELECT COUNT(*) AS n FROM syslog WHERE txt LIKE ?", {like}), 0);
    }
    // The terminal's receipt on the demo's card-receipt printer, the card number masked.
    QFile receipt(install->files().programDir() + QStringLiteral("/KARTENBELEG.TXT"));
    ASSERT_TRUE(receipt.open(QIODevice::ReadOnly)) << qPrintable(log());
    EXPECT_TRUE(receipt.readAll().contains("411111******1111"));
}

TEST_P(CardPaymentRoad, DeclinedLeavesTheTableOpen)
{
    ASSERT_NO_FATAL_FAILURE(startPayment(QStringLiteral("decline")));
    EXPECT_EQ(awaitMessage("KARTEN-FEHLER"), "KARTEN-FEHLER. Zahlung NICHT erfolgt.") << qPrintable(log());
    EXPECT_EQ(count("SELECT COUNT(*) AS n FROM kass"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) AS n FROM cconl"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) AS n FROM bestellung WHERE tisch = 12"), 2);
    EXPECT_TRUE(log().contains("ZAHLUNG NICHT ERFOLGT")) << qPrintable(log());
}

TEST_P(CardPaymentRoad, UnansweredIsUnclearAfterTheTimeOutAndBooksNothing)
{
    ASSERT_NO_FATAL_FAILURE(startPayment(QStringLiteral("none")));
    secondHandheldOrders();
    EXPECT_EQ(awaitMessage("UNKLAR"), "ZAHLUNG UNKLAR – am Terminal prüfen") << qPrintable(log());
    EXPECT_EQ(count("SELECT COUNT(*) AS n FROM kass"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) AS n FROM bestellung WHERE tisch = 12"), 2);
}

GW_INSTANTIATE_FOR_ENGINES(CardPaymentRoad);

// The same handheld with its belt printer ticked: the receipt of the card payment comes out at
// the table, worded for the card's kind, and nothing reaches the till's printer.
class CardPaymentOnTheBelt : public CardPaymentRoad {
protected:
    // Ports of its own: ctest runs two tests at once, and the 90 s case above may still hold its.
    CardPaymentOnTheBelt() : CardPaymentRoad(27610) {}

    void beforeGatewayStarts(const DemoInstallation& files) override
    {
        CardPaymentRoad::beforeGatewayStarts(files);
        files.setIni("ORDERMAN", "GUERTELDRUCKER1", "JA");  // the first handheld's row: Vroni's MAX
        maxFeatures.insert("bluetooth", true);
    }
};

TEST_P(CardPaymentOnTheBelt, TheReceiptOfAnApprovedCardPaymentPrintsAtTheTable)
{
    ASSERT_NO_FATAL_FAILURE(startPayment(QStringLiteral("approve")));
    const QJsonObject menu = awaitMainMenu(QStringLiteral("Tisch abgerechnet"));
    ASSERT_TRUE(ScreenRows(menu).contains("Tisch abgerechnet")) << qPrintable(rowsOf(menu)) << qPrintable(log());
    EXPECT_EQ(count("SELECT COUNT(*) AS n FROM kass WHERE betrag = 870 AND zahlart = 'VISA' AND tisch = 12"), 1);
    EXPECT_FALSE(archives().contains(QStringLiteral("BON.TXT"))) << qPrintable(archives().join(' '));
    ExpectGoldenFile(QStringLiteral(GW_SOURCE_DIR "/tests/e2e/golden/belt_road_card.txt"),
                     beltPaperText(maxWaiter->screen()));
}

GW_INSTANTIATE_FOR_ENGINES(CardPaymentOnTheBelt);

}  // namespace
