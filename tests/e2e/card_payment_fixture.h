#pragma once
// A touch handheld with a card reader paying its table by card end to end: gwoman --headless,
// omsim as the base station and elpaysim as the payment middleware on the installation's exchange
// folder.
#include "road_fixture.h"
#include "simulator_process.h"

#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

inline const QString kCardNumber = QStringLiteral("4111111111111111");
inline const QString kTrackRest = QStringLiteral("2512101999");
inline const QJsonObject kSwipe{{"cmd", "card"},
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
        ASSERT_NO_FATAL_FAILURE(orderTable12());
        ASSERT_NO_FATAL_FAILURE(payByCard({{"cmd", "answer"}, {"kind", answer}}));
    }

    // Both handhelds logged on; Vroni orders 4,90 + 3,80 for table 12.
    void orderTable12()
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
    }

    // From the main menu: table 12's checkout, "KARTE", the card swiped; the middleware has the
    // request for 8,70 and will answer by the script command `answer`.
    void payByCard(const QJsonObject& answer)
    {
        SimulatedWaiter& max = *maxWaiter;
        ASSERT_FALSE(max.act({{"cmd", "touch"}, {"button", "Kassieren"}}, "numpad").isEmpty());
        ASSERT_FALSE(max.act({{"cmd", "numpad"}, {"text", "12"}}).isEmpty());
        const QJsonObject wait = max.act({{"cmd", "touch"}, {"button", "KARTE"}});
        ASSERT_TRUE(rowsOf(wait).contains("durchziehen")) << qPrintable(rowsOf(wait)) << qPrintable(log());

        // The card swiped: the handheld shows the payment running and the middleware has the request.
        ASSERT_TRUE(payments->request(answer).value("ok").toBool());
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
