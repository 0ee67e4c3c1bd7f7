// Connecting the base station after the main window has loaded, and reconnecting with back-off
// after the link broke.
#include "gateway/gateway_fixture_test.h"

namespace {

using ConnectionTest = GatewayTest;

// These two lines are what attach logs for a LAN attempt that ConnectLan starts with result 1.
const QString kLanInit = "Verbindung zur Orderman-Basisstation 4 (LAN) wird initialisiert...";
const QString kDone = "Initialisierung abgeschlossen.";

// Reads comoman from the first system row, or "<no row>", so a case can check whether the port
// answer was stored.
QString storedPort(Database& db)
{
    Rows rows = db.query("SELECT comoman FROM system");
    return rows.next() ? rows.text("comoman") : QString("<no row>");
}

TEST_F(ConnectionTest, ConnectsOnceHalfASecondAfterLoad)
{
    gateway_.ConnectAfterLoad();
    // ConnectAfterLoad only arms a 500 ms timer; the station is not called before it fires.
    EXPECT_EQ(timer_.delays, std::vector<int>{500});
    EXPECT_TRUE(station_.calls().isEmpty());

    // Firing the timer queues ConnectBaseStation; with the fixture's setting, the attempt goes
    // over the LAN.
    timer_.fire();
    EXPECT_EQ(station_.calls(), QStringList{"ConnectLan()"});
    EXPECT_EQ(lines_, (QStringList{line(0, kLanInit), line(0, kDone)}));
    events().StationConnected();
    EXPECT_EQ(lines_.last(), line(0, "Verbindung zur Orderman-Basisstation aufgebaut."));
}

TEST_F(ConnectionTest, StationPortSettingDecidesHowToConnect)
{
    struct Case {
        const char* comoman;
        qint32 lanResult;
        // lanResult is what ConnectLan returns in the case; storedAfter is comoman after the run.
        const char* answer;  // to the port question; nullptr: no question expected
        QStringList calls;
        QStringList lines;
        const char* storedAfter;
    };
    const QString invalid = "Anschluss der Orderman-Basisstation \"%1\" in system.comoman ist ungültig "
                            "(L = LAN, 1 bis 9 = COM-Port, 0 = keiner); keine Verbindung.";
    // Traces: LAN result -3 prints no blank before the code ("Fehler-3"), but 0 does; answer 7
    // opens COM7 but is not stored, since only 1 to 4 are; answer 2 replaces "0"; an empty answer
    // counts as 0; 12 exceeds COM9; and "12" or "LAN" in comoman are invalid, because only "L" or
    // one digit is accepted.
    const std::vector<Case> cases = {
        {"L", 1, nullptr, {"ConnectLan()"}, {kLanInit, kDone}, "L"},
        {"L", -3, nullptr, {"ConnectLan()"}, {kLanInit, "Keine Verbindung zur OMB4. Fehler-3", "Neuer Verbindungsversuch in 1 s."}, "L"},
        {"L", 0, nullptr, {"ConnectLan()"}, {kLanInit, "Keine Verbindung zur OMB4. Fehler 0", "Neuer Verbindungsversuch in 1 s."}, "L"},
        {"3", 1, nullptr, {"OpenComPort(3, 57600)"}, {"Verbindung zur Orderman-Basisstation an COM3 wird initialisiert...", kDone}, "3"},
        {" 9 ", 1, nullptr, {"OpenComPort(9, 57600)"}, {"Verbindung zur Orderman-Basisstation an COM9 wird initialisiert...", kDone}, "9"},
        {"", 1, "7", {"OpenComPort(7, 57600)"}, {"Verbindung zur Orderman-Basisstation an COM7 wird initialisiert...", kDone}, ""},
        {"0", 1, "2", {"OpenComPort(2, 57600)"}, {"Verbindung zur Orderman-Basisstation an COM2 wird initialisiert...", kDone}, "2"},
        {"", 1, "", {}, {"Keine Orderman-Basisstation konfiguriert."}, ""},
        {"", 1, "12", {}, {"COM12 ist kein Anschluss für die Orderman-Basisstation (COM1 bis COM9)."}, ""},
        {"X", 1, nullptr, {}, {invalid.arg("X")}, "X"},
        {"12", 1, nullptr, {}, {invalid.arg("12")}, "12"},
        {"LAN", 1, nullptr, {}, {invalid.arg("LAN")}, "LAN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("comoman '%1', answer '%2'").arg(c.comoman, c.answer ? c.answer : "-").toStdString());
        ASSERT_TRUE(db().exec("UPDATE system SET comoman = ?", {QString(c.comoman)}).ok());
        // A fresh gateway for each case starts with no attachment and no back-off left from the
        // previous case.
        Gateway gateway({station_, db(), log_, operator_, rows_, timer_, work_, screens_, sqlite_.folder()});
        station_.setConnectLanResult(c.lanResult);
        station_.clearCalls();
        operator_.clear();
        timer_.delays.clear();
        if (c.answer)
            operator_.queueInput(c.answer);
        lines_.clear();

        gateway.ConnectAfterLoad();
        timer_.fire();

        EXPECT_EQ(station_.calls(), c.calls);
        QStringList expected;
        for (const QString& text : c.lines)
            expected << line(0, text);
        EXPECT_EQ(lines_, expected);
        const auto inputs = operator_.ofKind(ScriptedOperator::Kind::Input);
        ASSERT_EQ(inputs.size(), c.answer ? 1u : 0u);
        if (c.answer) {
            EXPECT_EQ(inputs[0].text, "Bitte geben Sie den COM-Port (1-4) an, an dem die Orderman-Basisstation angeschlossen ist");
            EXPECT_EQ(inputs[0].title, "Port konfigurieren");
        }
        EXPECT_EQ(storedPort(db()), c.storedAfter);
        // Timers left pending by a failed LAN case are dropped, so they do not fire in the next
        // case.
        timer_.pending.clear();
    }
}

TEST_F(ConnectionTest, StoringTheEnteredPortFailsWithAMessageButThePortIsUsed)
{
    ASSERT_TRUE(db().exec("UPDATE system SET comoman = ''").ok());
    // The trigger aborts every update of system, so storing the answered port fails.
    ASSERT_TRUE(db().exec("CREATE TRIGGER no_port BEFORE UPDATE ON system BEGIN SELECT RAISE(ABORT, 'gesperrt'); END").ok());
    operator_.queueInput("4");
    gateway_.ConnectAfterLoad();
    timer_.fire();
    // The entered port is still used for this run, although it could not be stored.
    EXPECT_EQ(station_.calls(), QStringList{"OpenComPort(4, 57600)"});
    const auto messages = operator_.ofKind(ScriptedOperator::Kind::Message);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.contains("gesperrt")) << messages[0].text.toStdString();
    EXPECT_EQ(messages[0].icon, OperatorPort::Icon::Exclamation);
}

// ConnectLan only starts an attempt; a failed one comes back as LinkLost, as the link reports it.
TEST_F(ConnectionTest, LostLinkIsReconnectedWithBackoffAndHandheldsLogOnAgain)
{
    const QString unreachable = "Basisstation 127.0.0.1:7400 nicht erreichbar: Connection refused";
    gateway_.ConnectAfterLoad();
    timer_.fire();
    events().StationConnected();
    events().MaxLogon(21, {});
    events().LeoLogon(22, 1, false);
    station_.clearCalls();
    timer_.delays.clear();
    lines_.clear();

    events().LinkLost("Verbindung zur Basisstation unterbrochen");
    EXPECT_EQ(lines_, (QStringList{
        line(0, "Verbindung zur Orderman-Basisstation unterbrochen: Verbindung zur Basisstation unterbrochen"),
        line(0, "Neuer Verbindungsversuch in 1 s.")}));
    lines_.clear();
    // The fired retry logs the LAN lines, and the second loss doubles the wait to 2 s.
    timer_.fire();
    events().LinkLost(unreachable);
    EXPECT_EQ(lines_, (QStringList{line(0, kLanInit), line(0, kDone),
                                   line(0, "Verbindung zur Orderman-Basisstation unterbrochen: " + unreachable),
                                   line(0, "Neuer Verbindungsversuch in 2 s.")}));
    // A started attempt is no success: the waits keep growing until the station answers.
    for (int attempt = 1; attempt < 7; ++attempt) {
        timer_.fire();
        events().LinkLost(unreachable);
    }
    // The wait doubles from 1000 to 16000; the next 32000 is capped at maxMs, 30000. ConnectLan
    // count 7 is the retry above plus the six in the loop.
    EXPECT_EQ(timer_.delays, (std::vector<int>{1000, 2000, 4000, 8000, 16000, 30000, 30000, 30000}));
    EXPECT_EQ(station_.calls().count("ConnectLan()"), 7);

    // A second loss report while an attempt is pending adds no second timer.
    events().LinkLost("noch einmal");
    // reconnectPending_ makes scheduleReconnect return early, so only one timer waits.
    EXPECT_EQ(timer_.pending.size(), 1u);

    timer_.fire();
    // A LAN attempt with result 1 schedules nothing itself; it waits for StationConnected or
    // LinkLost.
    EXPECT_TRUE(timer_.pending.empty()) << "nothing is scheduled while the attempt is under way";
    events().StationConnected();
    EXPECT_EQ(lines_.last(), line(0, "Verbindung zur Orderman-Basisstation aufgebaut."));
    EXPECT_TRUE(timer_.pending.empty());

    // The handhelds come back through the station into their old slots.
    station_.clearCalls();
    events().MaxLogon(21, {});
    events().LeoLogon(22, 1, false);
    // A handheld logging on again gets the slot it had before: 21 in 1, 22 in 2.
    EXPECT_EQ(gateway_.sessions().assignedSlots(), 2);
    EXPECT_EQ(gateway_.sessions().FindSession(21), 1);
    EXPECT_EQ(gateway_.sessions().FindSession(22), 2);
    EXPECT_EQ(screensOf(21).size(), 2);
    EXPECT_EQ(screensOf(22).size(), 1);

    // After the station answered the back-off starts again from the first wait.
    timer_.delays.clear();
    events().LinkLost("Kabel");
    // StationConnected set nextDelayMs_ back to 0, so this loss waits firstMs.
    EXPECT_EQ(timer_.delays, std::vector<int>{1000});
}

TEST_F(ConnectionTest, SerialPortThatDoesNotOpenIsTriedAgain)
{
    ASSERT_TRUE(db().exec("UPDATE system SET comoman = '2'").ok());
    gateway_.ConnectAfterLoad();
    timer_.fire();
    events().LinkLost("COM2 (/dev/ttyS1) lässt sich nicht öffnen");  // as the link reports it
    timer_.fire();
    EXPECT_EQ(station_.calls(), (QStringList{"OpenComPort(2, 57600)", "OpenComPort(2, 57600)"}));
    // 500 is the connect after load and 1000 the first retry; the port that did not open is tried
    // again.
    EXPECT_EQ(timer_.delays, (std::vector<int>{500, 1000}));
}

TEST_F(ConnectionTest, NothingIsReconnectedAfterClose)
{
    gateway_.ConnectAfterLoad();
    timer_.fire();
    events().LinkLost("Kabel");
    // After Close, the pending retry is dropped by enqueue and the next loss schedules nothing, so
    // CloseStation is the last call.
    gateway_.Close();
    timer_.fire();
    events().LinkLost("noch einmal");
    EXPECT_EQ(station_.calls(), (QStringList{"ConnectLan()", "CloseStation()"}));
}

}  // namespace
