// Card payment end to end on every engine: gwoman --headless, omsim as the base station and
// elpaysim as the payment middleware on the installation's exchange folder. A touch handheld with
// a card reader pays its table by card while a keypad handheld orders during the wait; approved,
// declined and unanswered payments; afterwards no card number or track is anywhere in clear.
#include "road_fixture.h"
#include "simulator_process.h"
#include "testsupport/golden_file.h"

#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

namespace {

const QString kCardNumber = QStringLiteral("4111111111111111");
const QString kTrackRest = QStringLiteral("2512101999");
const QJsonObject kSwipe{{"cmd", "card"},
                         {"track1", "B4111111111111111^KARTE/TEST^2512101999"},
                         {"track2", "4111111111111111=2512101999"},
                         {"track3", ""}};

class CardPaymentRoad : public RoadFixture {
protected:
    explicit CardPaymentRoad(quint16 port = 27600) : RoadFixture(port) {}

    void beforeGatewayStarts(const DemoInstallation& files) override
    {
        const QString inOut = files.path(QStringLiteral("elpay/InOut"));
        ASSERT_TRUE(QDir().mkpath(inOut));
        files.setIni("PFADE", "ELPAY_INOUT", inOut);
        payments = std::make_unique<SimulatorProcess>(QStringLiteral(ELPAYSIM_EXE),
                                                      QStringList{QStringLiteral("--script"), QStringLiteral("--folder"), inOut},
                                                      QStringLiteral("ready"));
        ASSERT_FALSE(payments->listening().isEmpty()) << "elpaysim did not start";
    }

    // Sepp's keypad handheld and Vroni's touch handheld with a card reader; Vroni's table 12 holds
    // 4,90 + 3,80, is open for checkout, and her card is swiped; the middleware will answer with
    // `answer`.
    void startPayment(const QString& answer)
    {
        maxWaiter = std::make_unique<SimulatedWaiter>(*station, kMax);
        leoWaiter = std::make_unique<SimulatedWaiter>(*station, kLeo);
        SimulatedWaiter& max = *maxWaiter;
        SimulatedWaiter& leo = *leoWaiter;
        ASSERT_FALSE(max.logOn("MAX", maxFeatures).isEmpty()) << qPrintable(log());
        ASSERT_FALSE(leo.logOn("LEO", {{"firmware", 12}}).isEmpty()) << qPrintable(log());
        ASSERT_FALSE(max.act({{"cmd", "touch"}, {"button", "Bestellen"}}, "numpad").isEmpty());
        ASSERT_FALSE(max.act({{"cmd", "numpad"}, {"text", "12"}}).isEmpty());
        for (const char* artnr : {"101", "802"}) {
            ASSERT_FALSE(max.act({{"cmd", "touch"}, {"button", "Nr"}}, "numpad").isEmpty());
            ASSERT_FALSE(max.act({{"cmd", "numpad"}, {"text", artnr}}).isEmpty());
        }
        ASSERT_FALSE(max.act({{"cmd", "touch"}, {"button", " Bestellen "}}).isEmpty());
        ASSERT_FALSE(max.act({{"cmd", "touch"}, {"button", "Kassieren"}}, "numpad").isEmpty());
        ASSERT_FALSE(max.act({{"cmd", "numpad"}, {"text", "12"}}).isEmpty());
        const QJsonObject wait = max.act({{"cmd", "touch"}, {"button", "KARTE"}});
        ASSERT_TRUE(rowsOf(wait).contains("durchziehen")) << qPrintable(rowsOf(wait)) << qPrintable(log());

        // The card swiped: the handheld shows the payment running and the middleware has the request.
        ASSERT_TRUE(payments->request({{"cmd", "answer"}, {"kind", answer}}).value("ok").toBool());
        ASSERT_FALSE(max.act(kSwipe).isEmpty()) << qPrintable(log());
        const QJsonObject running =
            station->awaitScreen(kMax, [](const QJsonObject& s) { return rowsOf(s).contains("Kartenzahlung"); }, 30000);
        EXPECT_TRUE(rowsOf(running).contains("Kartenzahlung")) << qPrintable(rowsOf(running));
        const QJsonObject request = payments->awaitEvent(QStringLiteral("request"));
        ASSERT_FALSE(request.isEmpty()) << qPrintable(log());
        EXPECT_EQ(request.value("amount").toInt(), 870);
        EXPECT_EQ(request.value("card").toString(), "411111******1111");
        EXPECT_TRUE(request.value("problems").toArray().isEmpty()) << qPrintable(QJsonDocument(request).toJson());
    }

    // The other handheld orders while the card payment waits.
    void secondHandheldOrders()
    {
        SimulatedWaiter& leo = *leoWaiter;
        ASSERT_FALSE(leo.act({{"cmd", "keypad"}, {"text", ""}, {"terminator", "OK"}}).isEmpty());
        ASSERT_FALSE(leo.act({{"cmd", "keypad"}, {"text", "7"}, {"terminator", "ENTER"}}).isEmpty());
        ASSERT_FALSE(leo.act({{"cmd", "keypad"}, {"text", "101"}, {"terminator", "ENTER"}}).isEmpty());
        const QJsonObject sent = leo.act({{"cmd", "keypad"}, {"text", ""}, {"terminator", "OK"}});
        EXPECT_TRUE(ScreenRows(sent).contains("Bestellung gesendet")) << qPrintable(rowsOf(sent)) << qPrintable(log());
        EXPECT_EQ(countOf(install->database(), "SELECT COUNT(*) AS n FROM bestellung WHERE tisch = 7"), 1);
    }

    QJsonObject awaitMainMenu(const QString& message)
    {
        return station->awaitScreen(kMax, [&](const QJsonObject& s) { return ScreenRows(s).contains(message); }, 120000);
    }

    // The text of the message the paying handheld shows once it holds `part`.
    QString awaitMessage(const QString& part)
    {
        const auto text = [](const QJsonObject& s) { return s.value("message").toObject().value("text").toString(); };
        return text(station->awaitScreen(kMax, [&](const QJsonObject& s) { return text(s).contains(part); }, 120000));
    }

    qint64 count(const QString& sql) const { return countOf(install->database(), sql); }

    // Every file of the installation, the gateway's log included, as bytes.
    QStringList filesHolding(const QString& text) const
    {
        QStringList found;
        QDirIterator it(install->files().path(QString()), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            if (f.open(QIODevice::ReadOnly) && f.readAll().contains(text.toLatin1()))
                found << f.fileName();
        }
        return found;
    }

    QJsonObject maxFeatures{{"firmware", 201}, {"card_reader", true}};
    std::unique_ptr<SimulatorProcess> payments;
    std::unique_ptr<SimulatedWaiter> maxWaiter;
    std::unique_ptr<SimulatedWaiter> leoWaiter;
};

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
