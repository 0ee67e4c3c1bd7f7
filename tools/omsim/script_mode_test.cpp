/*
 * Runs omsim as a child process in script mode and drives it as tests and load drivers do: JSON
 * commands on stdin, JSON lines back on stdout. The first two tests connect a real StationLink to
 * the port from the listening line. They check that logons, touches and card swipes reach the
 * gateway, that screens the gateway sends appear as events and in dumps, and that wait holds later
 * commands. The third runs a ScriptRunner in-process to check the screenshot replies.
 */
#include "omsim_test_support.h"
#include "script_runner.h"

#include "gateway/station_link.h"
#include "testsupport/fake_station.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

// omsim as the tests and load drivers use it: a process driven through stdin, read on stdout.
class ScriptedSimulator {
public:
    ScriptedSimulator()
    {
        process_.setProgram(QStringLiteral(OMSIM_EXE));
        // Port 0 lets omsim pick a free port so runs do not collide; the port it took is read from
        // the listening event.
        process_.setArguments({QStringLiteral("--script"), QStringLiteral("--port"), QStringLiteral("0")});
        process_.start();
    }
    ~ScriptedSimulator()
    {
        // A test that already sent quit leaves nothing to kill; otherwise the child is killed and
        // reaped before the object goes.
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }

    void command(const QJsonObject& command)
    {
        // Compact JSON keeps each command on one line, ended by the newline.
        process_.write(QJsonDocument(command).toJson(QJsonDocument::Compact) + '\n');
    }
    // The next line of output that matches, reading on while the event loop runs.
    QJsonObject awaitLine(const std::function<bool(const QJsonObject&)>& wanted)
    {
        QJsonObject found;
        // Lines that do not match are passed over for good, and later awaits never see them, so
        // callers must await lines in the order omsim writes them; on timeout the result is an
        // empty object.
        PumpUntil([&] {
            while (process_.canReadLine()) {
                const QJsonObject line = QJsonDocument::fromJson(process_.readLine()).object();
                lines_.append(line);
                if (wanted(line)) {
                    found = line;
                    return true;
                }
            }
            return false;
        });
        return found;
    }
    QJsonObject awaitEvent(const QString& event)
    {
        return awaitLine([&](const QJsonObject& l) { return l.value("event").toString() == event; });
    }
    QJsonObject awaitReply(const QString& command)
    {
        return awaitLine([&](const QJsonObject& l) { return l.value("reply").toString() == command; });
    }
    QProcess& process() { return process_; }

private:
    QProcess process_;
    QList<QJsonObject> lines_;
};

TEST(ScriptMode, DrivesHandheldsAgainstARealGatewayLink)
{
    EnsureApplication();
    ScriptedSimulator omsim;
    const QJsonObject listening = omsim.awaitEvent("listening");
    const int port = listening.value("port").toInt();
    // The listening event is the first line, so its port is the one actually bound.
    ASSERT_GT(port, 0) << "the chosen port comes first";

    RecordedEvents gateway;
    StationLinkSettings settings;
    settings.lanPort = quint16(port);
    settings.connectTimeoutMs = 5000;
    StationLink link(settings);
    link.setListener(&gateway);
    // kAttemptStarted only means the connect has begun; omsim's gateway event confirms it took the
    // connection.
    ASSERT_EQ(link.ConnectLan(), StationLink::kAttemptStarted);
    EXPECT_TRUE(omsim.awaitEvent("gateway").value("connected").toBool());

    // A MAX handheld with firmware 201 and a card reader; the gateway must record exactly
    // MaxLogon(7, 201, 0, 0, 1).
    omsim.command({{"cmd", "logon"}, {"oman", 7}, {"model", "MAX"},
                   {"devices", QJsonObject{{"firmware", 201}, {"card_reader", true}}}});
    EXPECT_TRUE(omsim.awaitReply("logon").value("sent").toBool());
    ASSERT_TRUE(PumpUntil([&] { return gateway.calls().contains("MaxLogon(7, 201, 0, 0, 1)"); }));

    const wire::Screen menu = MainMenuScreen(7, QStringLiteral("Bestellung gesendet"));
    link.BeginScreen(7, ScreenMode::Standard);
    // Replays the fixture's ops through the StationLink calls a gateway makes; op kinds without a
    // branch here (SetFont, EndTextBlock, EndTitleBlock, SetIndicator) are not sent.
    for (const wire::ScreenOp& op : menu.ops) {
        std::visit(
            [&](const auto& o) {
                using T = std::decay_t<decltype(o)>;
                if constexpr (std::is_same_v<T, wire::SetWindow>) link.SetWindow(o.x, o.y, o.width, o.height);
                else if constexpr (std::is_same_v<T, wire::ClearWindow>) link.ClearWindow();
                else if constexpr (std::is_same_v<T, wire::SetPos>) link.SetPos(o.column, o.row);
                else if constexpr (std::is_same_v<T, wire::AddText>) link.AddText(o.text);
                else if constexpr (std::is_same_v<T, wire::AddTouchButton>)
                    link.AddTouchButton(o.page, TouchCode(o.code), ButtonKind(o.kind), o.reserved, o.list, o.caption);
                else if constexpr (std::is_same_v<T, wire::EndButtons>) link.EndButtons();
            },
            op);
    }
    link.SendScreen(7);
    const QJsonObject screen = omsim.awaitEvent("screen");
    EXPECT_EQ(screen.value("oman").toInt(), 7);
    const QJsonArray ops = screen.value("ops").toArray();
    ASSERT_FALSE(ops.isEmpty());
    // The screen event lists the ops in sending order with their fields by name, so the first is
    // the SetWindow.
    EXPECT_EQ(ops[0].toObject(), (QJsonObject{{"op", "SetWindow"}, {"x", 0}, {"y", 0}, {"width", 160}, {"height", 160}}));

    omsim.command({{"cmd", "dump"}, {"oman", 7}});
    const QJsonObject dump = omsim.awaitReply("dump").value("screen").toObject();
    // SetPos{0, 9} put the message on row 9, and the dump shows it without the CRs that followed.
    EXPECT_EQ(dump.value("rows").toArray().at(9).toString(), "Bestellung gesendet");
    const QJsonArray buttons = dump.value("buttons").toArray();
    ASSERT_EQ(buttons.size(), 2);
    EXPECT_EQ(buttons[1].toObject().value("caption").toString(), "Kassieren");

    // Three commands go out before any reply is read; replies follow command order, so the first
    // touch reply is the Kassieren success, the second the Nirgends error, and the card reply
    // between them is skipped.
    omsim.command({{"cmd", "touch"}, {"oman", 7}, {"button", "Kassieren"}});
    omsim.command({{"cmd", "card"}, {"oman", 7}, {"track2", "12345"}, {"start", 200}});
    omsim.command({{"cmd", "touch"}, {"oman", 7}, {"button", "Nirgends"}});
    EXPECT_EQ(omsim.awaitReply("touch").value("ok").toBool(), true);
    EXPECT_EQ(omsim.awaitReply("touch").value("error").toString(), "no button \"Nirgends\" on handheld 7");
    // The touch is the gateway's third recorded call and the card data the fourth; 79 is the
    // Kassieren button's code in the fixture, and start 200 appears as C8.
    ASSERT_TRUE(PumpUntil([&] { return gateway.calls().size() >= 4; }));
    EXPECT_EQ(gateway.calls()[2], "TouchButtonPressed(7, 79)");
    EXPECT_TRUE(gateway.calls()[3].startsWith("DeviceData(00 00 00 FF C8 ")) << gateway.calls()[3].toStdString();

    omsim.command({{"cmd", "quit"}});
    // quit ends omsim with exit code 0, and the gateway then reports the lost link.
    ASSERT_TRUE(omsim.process().waitForFinished(5000));
    EXPECT_EQ(omsim.process().exitCode(), 0);
    ASSERT_TRUE(PumpUntil([&] { return gateway.calls().last().startsWith("LinkLost("); }));
}

// `wait` with `until` holds the commands behind it until the gateway has sent what it names.
TEST(ScriptMode, WaitUntilHoldsTheCommandsBehindIt)
{
    EnsureApplication();
    ScriptedSimulator omsim;
    const int port = omsim.awaitEvent("listening").value("port").toInt();
    StationLinkSettings settings;
    settings.lanPort = quint16(port);
    StationLink link(settings);
    RecordedEvents gateway;
    link.setListener(&gateway);
    ASSERT_EQ(link.ConnectLan(), StationLink::kAttemptStarted);

    omsim.command({{"cmd", "logon"}, {"oman", 2}, {"model", "LEO"}});
    // wait holds the dump back until the gateway sends a screen to handheld 2, so the dump must
    // show that screen.
    omsim.command({{"cmd", "wait"}, {"until", "screen"}, {"oman", 2}, {"ms", 5000}});
    omsim.command({{"cmd", "dump"}, {"oman", 2}});
    ASSERT_TRUE(PumpUntil([&] { return gateway.calls().contains("LeoLogon(2, 0, 0)"); }));
    EXPECT_TRUE(omsim.awaitReply("logon").value("ok").toBool());

    link.BeginScreen(2, ScreenMode::Standard);
    link.ClearWindow();
    link.AddText(QStringLiteral("Hauptmenü"));
    link.SendScreen(2);
    // The wait reply is awaited before the dump reply because omsim writes them in that order and
    // awaitLine would have dropped it otherwise.
    EXPECT_TRUE(omsim.awaitReply("wait").value("ok").toBool());
    const QJsonObject dump = omsim.awaitReply("dump").value("screen").toObject();
    EXPECT_EQ(dump.value("rows").toArray().at(0).toString(), "Hauptmenü") << "the dump ran after the screen";

    // Nothing makes the gateway beep, so after 50 ms the wait replies with ok false.
    omsim.command({{"cmd", "wait"}, {"until", "beep"}, {"ms", 50}});
    const QJsonObject timedOut = omsim.awaitReply("wait");
    EXPECT_FALSE(timedOut.value("ok").toBool());
    EXPECT_EQ(timedOut.value("error").toString(), "timed out");
}

// `screenshot` hands the file to whoever draws the window, and says when there is none.
TEST(ScriptMode, ScreenshotNeedsAWindowAndReportsWhatWentWrong)
{
    EnsureApplication();
    BaseStation station;
    QList<QJsonObject> replies;
    // The runner is used directly, with its output lines collected in replies and a station that
    // has no gateway.
    ScriptRunner runner(station, [&](const QJsonObject& line) { replies << line; });
    const QByteArray command = R"({"cmd":"screenshot","file":"/tmp/shot.png"})";

    // The same command three times: with no handler set, the reply names --gui; an empty return
    // counts as success; a returned text becomes the error.
    runner.addLine(command);
    QStringList written;
    runner.setScreenshot([&](const QString& file) { written << file; return QString(); });
    runner.addLine(command);
    runner.setScreenshot([](const QString& file) { return "cannot write " + file; });
    runner.addLine(command);

    ASSERT_EQ(replies.size(), 3);
    EXPECT_EQ(replies[0].value("error").toString(), "no window to take (start with --gui)");
    EXPECT_TRUE(replies[1].value("ok").toBool());
    EXPECT_EQ(written, QStringList{"/tmp/shot.png"});
    EXPECT_EQ(replies[2].value("error").toString(), "cannot write /tmp/shot.png");
}

}  // namespace
