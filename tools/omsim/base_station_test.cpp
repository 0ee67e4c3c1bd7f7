/*
 * Exercises the simulated base station against the real gateway link and against a scripted
 * gateway channel. The first two tests drive a StationLink over loopback TCP and over a
 * pseudo-terminal, then wait until the RecordedEvents listener has logged the expected calls.
 * StationThread keeps the TCP station in a thread of its own, so every read of its state goes
 * through inStation. The StationProtocolTest cases attach a TestGatewayChannel directly and check
 * what it heard: the hello handshake, version refusal, list browsing, and screens for handhelds
 * that are not logged on.
 */
#include "base_station.h"
#include "omsim_test_support.h"
#include "station_endpoints.h"

#include "gateway/station_link.h"
#include "testsupport/fake_station.h"

#include <QThread>
#include <gtest/gtest.h>

namespace {

using namespace wire;

// The station in a thread of its own, as a separate program would be. Every look at the station
// runs in its thread.
class StationThread {
public:
    // The context object is moved to the thread before the thread starts, so queued calls on it
    // run there. The station and its endpoints are created inside the thread, so the QObjects they
    // make belong to that thread.
    explicit StationThread(bool pty = false)
    {
        context_->moveToThread(&thread_);
        thread_.start();
        inStation([&] {
            station_ = new BaseStation;
            endpoints_ = OpenStationEndpoints(*station_, 0, pty);
        });
    }
    // Teardown mirrors construction. The station is deleted in its own thread while that thread's
    // loop still runs; then the thread is stopped and joined; only then is the context deleted.
    ~StationThread()
    {
        inStation([&] { delete station_; });
        thread_.quit();
        thread_.wait();
        delete context_;
    }
    template <class F>
    void inStation(F f)
    {
        // BlockingQueuedConnection makes the caller wait until f has run in the station's thread.
        // Captures by reference therefore stay valid, and writes made in f are visible on return.
        // Calling this from the station's own thread would deadlock.
        QMetaObject::invokeMethod(context_, f, Qt::BlockingQueuedConnection);
    }
    BaseStation& station() { return *station_; }
    const StationEndpoints& endpoints() const { return endpoints_; }

private:
    QThread thread_;
    QObject* context_ = new QObject;  // lives in the thread; calls into it go through it
    BaseStation* station_ = nullptr;
    StationEndpoints endpoints_;
};

// Settings aimed at the given LAN port, with a 5000 ms connect timeout.
StationLinkSettings lanSettings(quint16 port)
{
    StationLinkSettings settings;
    settings.lanPort = port;
    settings.connectTimeoutMs = 5000;
    return settings;
}

class BaseStationTest : public ::testing::Test {
protected:
    // EnsureApplication runs once for the whole suite, before any test creates stations or links.
    static void SetUpTestSuite() { EnsureApplication(); }
    // Records each gateway-side callback as a string; the tests compare these strings by position.
    RecordedEvents gateway;
};

// The gateway's own link over loopback TCP: hello both ways, StationConnected, a log-on, the
// main menu landing on the handheld's display, and a touch on one of its buttons.
TEST_F(BaseStationTest, GatewayLinkOverTcpSeesTheStationAndItsHandhelds)
{
    StationThread simulator;
    // The link connects to whatever port the endpoints report, not to the 0 passed in.
    ASSERT_TRUE(simulator.endpoints().error.isEmpty()) << simulator.endpoints().error.toStdString();
    StationLink link(lanSettings(simulator.endpoints().port));
    link.setListener(&gateway);
    ASSERT_EQ(link.ConnectLan(), StationLink::kAttemptStarted);
    // Exactly one recorded call, StationConnected, must appear before the station does anything
    // else.
    ASSERT_TRUE(PumpUntil([&] { return gateway.calls().size() == 1; }));
    EXPECT_EQ(gateway.calls()[0], "StationConnected()");

    Outcome logon;
    // logOn runs in the station's thread. Its Outcome is copied out through the by-reference
    // capture, which works because inStation blocks until the lambda returns.
    simulator.inStation([&] { logon = simulator.station().logOn(7, HandheldModel::Max, {201, true, true, false}); });
    EXPECT_TRUE(logon.sent);
    ASSERT_TRUE(PumpUntil([&] { return gateway.calls().size() == 2; }));
    // The devices {201, true, true, false} appear as firmware 201 and flags 1, 1, 0.
    EXPECT_EQ(gateway.calls()[1], "MaxLogon(7, 201, 1, 1, 0)");

    const Screen menu = MainMenuScreen(7, QStringLiteral("Eingabe abgebrochen"));
    // The link builds the screen piece by piece: a 160×160 window that is cleared, text on row 9,
    // and a touch button at column 4, row 1. It then sends the screen to handheld 7.
    link.BeginScreen(7, ScreenMode::Standard);
    link.SetWindow(0, 0, 160, 160);
    link.ClearWindow();
    link.SetPos(0, 9);
    link.AddText(QStringLiteral("Eingabe abgebrochen\r\r"));
    link.SetPos(4, 1);
    link.AddTouchButton(0, TouchCode::OrderTable, ButtonKind::Touch, 0, {}, QStringLiteral("Bestellen"));
    link.EndButtons();
    link.SendScreen(7);

    QString row9;
    QRect button;
    // The screen arrives asynchronously in the station's thread, so each poll reads row 9 and the
    // button's rect there and copies them out. Polling stops once the button exists.
    ASSERT_TRUE(PumpUntil([&] {
        simulator.inStation([&] {
            const Handheld* h = simulator.station().handheld(7);
            row9 = h->display.rows().value(9);
            if (const TouchButton* b = h->display.buttonWithCode(70))
                button = b->rect;
        });
        return !button.isNull();
    }));
    EXPECT_EQ(row9, "Eingabe abgebrochen");
    EXPECT_EQ(button, QRect(32, 16, 64, 16));

    // A touch made in the station reaches the gateway as TouchButtonPressed.
    simulator.inStation([&] { simulator.station().touch(7, 70); });
    ASSERT_TRUE(PumpUntil([&] { return gateway.calls().size() == 3; }));
    EXPECT_EQ(gateway.calls()[2], "TouchButtonPressed(7, 70)");
}

// The serial path: the gateway opens the pseudo-terminal's slave as its COM port.
TEST_F(BaseStationTest, GatewayLinkOverThePseudoTerminal)
{
    // With no StationThread, the station lives in the test thread and is read directly while
    // waiting.
    BaseStation station;
    // The last argument asks for a pseudo-terminal; its slave path is what the link opens as a COM
    // device.
    const StationEndpoints endpoints = OpenStationEndpoints(station, 0, true);
    ASSERT_TRUE(endpoints.error.isEmpty()) << endpoints.error.toStdString();
    ASSERT_TRUE(endpoints.ptyPath.startsWith("/dev/pts/"));
    station.logOn(3, HandheldModel::Leo, {12, true, false, false});  // before any gateway

    StationLinkSettings settings;
    settings.comDevices = {endpoints.ptyPath};
    StationLink link(settings);
    link.setListener(&gateway);
    link.OpenComPort(1, 57600);
    ASSERT_TRUE(PumpUntil([&] { return gateway.calls().size() == 2; }));
    EXPECT_EQ(gateway.calls(), (QStringList{"StationConnected()", "LeoLogon(3, 12, 1)"}))
        << "a handheld in the station announces itself to the new session";

    link.BeginScreen(3, ScreenMode::Standard);
    link.ClearWindow();
    link.SetPos(0, 0);
    link.AddText(QStringLiteral("Hauptmenü"));
    link.SendScreen(3);
    ASSERT_TRUE(PumpUntil([&] { return station.handheld(3)->display.rows().value(0) == "Hauptmenü"; }));

    station.pressKeys(3, KeypadEntry("12", 25));
    ASSERT_TRUE(PumpUntil([&] { return gateway.calls().size() == 3; }));
    EXPECT_EQ(gateway.calls()[2], "KeyString(3, 31 32 19, 31 32 19)");
}

// Talks to the station through a TestGatewayChannel instead of a StationLink.
class StationProtocolTest : public BaseStationTest {
protected:
    // Each call attaches a fresh channel; attaching alone makes the station send its hello.
    TestGatewayChannel* connect()
    {
        auto* channel = new TestGatewayChannel;
        station.attach(channel);
        return channel;
    }
    BaseStation station;
};

TEST_F(StationProtocolTest, HelloRulesOfTheStationSide)
{
    TestGatewayChannel* channel = connect();
    // Attaching yields exactly one message: the station's own hello, not flagged as an answer.
    ASSERT_EQ(channel->heard().size(), 1u);
    const Hello hello = std::get<Hello>(channel->heard()[0]);
    EXPECT_EQ(hello.major, kProtocolMajor);
    EXPECT_FALSE(hello.answer) << "the station greets as soon as the line is open";

    // Before the greeting, screens are not shown and waiters' actions reach nobody.
    station.logOn(7, HandheldModel::Max, {});
    channel->say(MainMenuScreen(7, QStringLiteral("x")));
    EXPECT_TRUE(station.handheld(7)->display.buttons().isEmpty());
    EXPECT_FALSE(station.touch(7, 70).ok());

    // After greet() and the gateway's answer, the channel has heard four messages: the first
    // hello, an answering hello, StationConnected, and a MaxLogon for the handheld logged on
    // earlier.
    channel->greet();
    channel->say(Hello{kProtocolMajor, 0, true, QStringLiteral("answer to the station's hello")});
    const auto heard = channel->heard();
    ASSERT_EQ(heard.size(), 4u);
    EXPECT_TRUE(std::get<Hello>(heard[1]).answer);
    EXPECT_TRUE(std::holds_alternative<StationConnected>(heard[2]));
    EXPECT_TRUE(std::holds_alternative<MaxLogon>(heard[3]));
    EXPECT_TRUE(station.isGatewayConnected());

    channel->greet();  // the gateway restarted: a new session, the handhelds announce themselves again
    EXPECT_EQ(OfType<StationConnected>(channel->heard()).size(), 2u);
    EXPECT_EQ(OfType<MaxLogon>(channel->heard()).size(), 2u);
}

TEST_F(StationProtocolTest, GatewayOfAnotherMajorVersionIsRefused)
{
    TestGatewayChannel* channel = connect();
    // A hello with major 2 is expected to be refused: a single Bye, a closed channel, and no
    // StationConnected.
    channel->say(Hello{2, 0, false, QStringLiteral("gateway of tomorrow")});
    const auto byes = OfType<Bye>(channel->heard());
    ASSERT_EQ(byes.size(), 1u);
    EXPECT_EQ(byes[0].reason, Bye::VersionRefused);
    // The refusal text names the gateway's version as major.minor, here 2.0.
    EXPECT_TRUE(byes[0].text.contains("2.0")) << byes[0].text.toStdString();
    EXPECT_TRUE(channel->isClosed());
    EXPECT_TRUE(OfType<StationConnected>(channel->heard()).empty());
    EXPECT_FALSE(station.isGatewayConnected());
}

// List buttons open their list on the handheld; an entry that leads to another list opens it;
// the list closes with its own name and the chosen entries, or none.
TEST_F(StationProtocolTest, ListsAreBrowsedOnTheHandheldAndReportedWhenClosed)
{
    TestGatewayChannel* channel = connect();
    channel->greet();
    station.logOn(7, HandheldModel::Max, {});
    // Characters 3 and 4 followed by a list name make an entry point at another list. Choosing
    // entry 1 of GRP1 below opens 0007.
    const QString link = QString(QChar(3)) + QChar(4);
    // A single screen defines lists GRP1 and 0007 in the station and adds a button with code 78
    // that names GRP1 as its list.
    channel->say(Screen{7, 16, false,
                        {BeginListDefinitions{}, BeginList{QStringLiteral("GRP1")},
                         AddText{QStringLiteral("Artikelgruppe\rGetränke") + link + QStringLiteral("0007\r")}, EndList{},
                         BeginList{QStringLiteral("0007")}, SetListProperties{0, 0, 0, 1027},
                         AddText{QStringLiteral("Getränke\rCola\rPils\r")}, EndList{}, SetPos{0, 8},
                         AddTouchButton{0, 78, 4, 0, QStringLiteral("GRP1"), QStringLiteral("..")}, EndButtons{}}});
    // Counted before browsing, so the test can show that touching and choosing send nothing until
    // a list closes.
    const auto eventsBefore = channel->heard().size();

    ASSERT_TRUE(station.touch(7, 78).ok());
    EXPECT_EQ(station.handheld(7)->list->name, "GRP1");
    // Entry 1 with quantity 1 follows its link to 0007 instead of closing the list.
    ASSERT_TRUE(station.chooseFromList(7, {{1, 1}}).ok());
    EXPECT_EQ(station.handheld(7)->list->name, "0007");
    EXPECT_EQ(channel->heard().size(), eventsBefore) << "browsing sends nothing";

    // Choosing in 0007, whose entries have no links, closes the list and reports its name with the
    // entries and quantities chosen.
    ASSERT_TRUE(station.chooseFromList(7, {{1, 2}, {2, 1}}).ok());
    EXPECT_FALSE(station.handheld(7)->list.has_value());
    ASSERT_EQ(OfType<ListClosed>(channel->heard()).size(), 1u);
    EXPECT_TRUE(OfType<ListClosed>(channel->heard())[0]
                == (ListClosed{7, {QStringLiteral("0007"), {{1, 2}, {2, 1}}}}));

    // OpenList opens a list that the station never defined. Closing it with no entries still
    // reports it, with an empty selection.
    channel->say(Screen{7, 16, false, {OpenList{QStringLiteral("FULL"), 1, 0, {}}}});
    ASSERT_TRUE(station.chooseFromList(7, {}).ok());
    EXPECT_TRUE(OfType<ListClosed>(channel->heard())[1] == (ListClosed{7, {QStringLiteral("FULL"), {}}}));
    EXPECT_FALSE(station.chooseFromList(7, {}).ok()) << "no list open any more";
}

TEST_F(StationProtocolTest, ScreenForAHandheldNotInTheStationIsIgnored)
{
    TestGatewayChannel* channel = connect();
    channel->greet();
    QStringList ignored;
    // Collects the number of each handheld whose screen was ignored.
    QObject::connect(&station, &BaseStation::screenIgnored, [&](qint32 h, const QString&) { ignored << QString::number(h); });
    // No handheld 9 is logged on, so the screen is reported once as ignored and creates no
    // handheld.
    channel->say(MainMenuScreen(9, QStringLiteral("x")));
    EXPECT_EQ(ignored, QStringList{"9"});
    EXPECT_EQ(station.handheld(9), nullptr);
}

}  // namespace
