// The handheld link end to end: a real gwoman --headless on a demo installation and omsim as its
// base station, over TCP and over a pseudo-terminal. Handhelds log on, get the selection lists,
// the menu card and their main menu; the station goes away and comes back, and the gateway finds
// it again by itself.
#include "demo_installation.h"
#include "gateway_process.h"
#include "simulator_process.h"

#include <QFile>
#include <QJsonArray>
#include <gtest/gtest.h>
#include <memory>

namespace {

struct Transport {
    const char* name;
    quint16 port;  // omsim's TCP port; the serial station listens there as well
    bool serial;
    const char* attempt;  // the status line of each connection attempt
};

void PrintTo(const Transport& transport, std::ostream* os) { *os << transport.name; }

const QString kStationUp = "Verbindung zur Orderman-Basisstation aufgebaut.";
const QString kStationLost = "Verbindung zur Orderman-Basisstation unterbrochen: ";

QStringList captions(const QJsonObject& screen)
{
    QStringList found;
    for (const QJsonValue b : screen.value("buttons").toArray())
        found << b.toObject().value("caption").toString();
    return found;
}

QStringList rows(const QJsonObject& screen)
{
    QStringList found;
    for (const QJsonValue r : screen.value("rows").toArray())
        found << r.toString();
    return found;
}

bool showsSignedOnWaiter(const QJsonObject& screen)
{
    return rows(screen).join('\n').contains("Angemeldet: ");
}

class HandheldLink : public ::testing::TestWithParam<Transport> {
protected:
    void SetUp() override
    {
        ASSERT_EQ(install.error(), QString());
        if (GetParam().serial) {
            // COM1 is a link the test points at the simulator's pty, as udev names a serial
            // adapter: the restarted simulator has a new pty under the same name.
            ASSERT_TRUE(install.setStationPort("1").ok());
            install.setIni("ORDERMAN", "COM1", stationTty());
        } else {
            ASSERT_TRUE(install.setStationPort("L").ok());
            install.setIni("ORDERMAN", "LANHOST", "127.0.0.1");
            install.setIni("ORDERMAN", "LANPORT", QString::number(GetParam().port));
        }
    }

    QString stationTty() const { return install.path("station-tty"); }

    void startStation()
    {
        station = std::make_unique<SimulatorProcess>(GetParam().port, GetParam().serial);
        ASSERT_FALSE(station->listening().isEmpty()) << "omsim did not start (port " << GetParam().port << " taken?)";
        if (GetParam().serial) {
            const QString pty = station->listening().value("pty").toString();
            ASSERT_FALSE(pty.isEmpty());
            ASSERT_TRUE(QFile::link(pty, stationTty()));
        }
    }

    // The station is gone the way a cable pull or a station restart looks to the gateway.
    void stopStation()
    {
        if (GetParam().serial)
            QFile::remove(stationTty());  // nothing else gets the freed pty number under our name
        EXPECT_TRUE(station->quit());
        station.reset();
    }

    // A MAX with every device, a DON and a LEO log on; each gets its main menu, and the selection
    // lists and the menu card reach the station.
    void logOnThreeHandhelds()
    {
        const QJsonObject logons[] = {
            {{"cmd", "logon"}, {"oman", 11}, {"model", "MAX"},
             {"devices", QJsonObject{{"firmware", 201}, {"ordercard", true}, {"bluetooth", true}, {"card_reader", true}}}},
            {{"cmd", "logon"}, {"oman", 12}, {"model", "DON"}},
            {{"cmd", "logon"}, {"oman", 13}, {"model", "LEO"}, {"devices", QJsonObject{{"firmware", 3}}}},
        };
        for (const QJsonObject& logon : logons)
            EXPECT_TRUE(station->request(logon).value("ok").toBool()) << logon.value("oman").toInt();

        const QJsonObject max = station->awaitScreen(11, showsSignedOnWaiter);
        EXPECT_EQ(captions(max), (QStringList{"Tisch: Bestellen", "Tisch: Kassieren", "Karte: Bestellen", "Karte: Kassieren"}))
            << "a MAX with an Ordercard reader";
        const QJsonObject don = station->awaitScreen(12, showsSignedOnWaiter);
        EXPECT_EQ(captions(don), (QStringList{"Bestellen", "Kassieren"}));
        const QJsonObject leo = station->awaitScreen(13, showsSignedOnWaiter);
        EXPECT_TRUE(rows(leo).contains("Hauptmenü")) << rows(leo).join('|').toStdString();
        EXPECT_TRUE(rows(leo).contains("OK = Bestellen")) << rows(leo).join('|').toStdString();

        const QJsonObject stored = station->request({{"cmd", "dump"}});
        EXPECT_FALSE(stored.value("lists").toArray().isEmpty()) << "selection lists";
        EXPECT_EQ(stored.value("menu_card").toString().remove(' ').size(), 800) << "the 400-byte menu card";
        EXPECT_FALSE(stored.value("key_codes").toString().isEmpty());
    }

    DemoInstallation install;
    std::unique_ptr<SimulatorProcess> station;
};

TEST_P(HandheldLink, HandheldsLogOnAndComeBackAfterTheStationWasGone)
{
    ASSERT_NO_FATAL_FAILURE(startStation());
    GatewayProcess gateway(install.windowsDir(), install.path("gwoman.log"));
    ASSERT_TRUE(station->awaitEvent("gateway").value("connected").toBool());
    ASSERT_TRUE(gateway.waitForLog(kStationUp)) << qPrintable(gateway.log());

    logOnThreeHandhelds();
    ASSERT_TRUE(gateway.waitForLog("Gerät bereit", 2)) << qPrintable(gateway.log());
    EXPECT_EQ(gateway.countInLog("Geräte bereit"), 1);
    EXPECT_TRUE(gateway.log().contains("  EC-Kartenleser : Ja"));

    stopStation();
    ASSERT_TRUE(gateway.waitForLog(kStationLost)) << qPrintable(gateway.log());
    // The first attempt after the loss fails as well: the wait doubles.
    ASSERT_TRUE(gateway.waitForLog("Neuer Verbindungsversuch in 2 s.")) << qPrintable(gateway.log());

    ASSERT_NO_FATAL_FAILURE(startStation());
    ASSERT_TRUE(station->awaitEvent("gateway").value("connected").toBool()) << qPrintable(gateway.log());
    ASSERT_TRUE(gateway.waitForLog(kStationUp, 2)) << qPrintable(gateway.log());
    logOnThreeHandhelds();
    ASSERT_TRUE(gateway.waitForLog("Gerät bereit", 4)) << qPrintable(gateway.log());
    EXPECT_EQ(gateway.countInLog("Orderman MAX erkannt:"), 2);
    EXPECT_GE(gateway.countInLog(GetParam().attempt), 3) << "the first, at least one that failed, the last";

    EXPECT_TRUE(gateway.stop());
    EXPECT_TRUE(station->quit());
}

INSTANTIATE_TEST_SUITE_P(Transports, HandheldLink,
                         ::testing::Values(Transport{"Tcp", 27100, false, "Basisstation 4 (LAN) wird initialisiert"},
                                           Transport{"PseudoTerminal", 27101, true, "Basisstation an COM1 wird initialisiert"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
