/*
 * Tests StationLink against base stations the test plays itself: a TCP station in its own thread,
 * a server served by the test's own event loop, and a pseudo-terminal standing in for a COM port.
 * pumpUntil runs the event loop until the listener's recorded calls, or what the station decoded,
 * reach the expected state. buildScreen builds one screen, and kBuiltScreen is what the station
 * must decode from it. The tests cover the greeting, screen order, failures reported once as
 * LinkLost, reconnecting, the goodbye, COM device paths, stuck frames and hang-ups.
 */
#include "gateway/station_link.h"
#include "testsupport/fake_station.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <atomic>
#include <fcntl.h>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <mutex>
#include <poll.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace wire;

void ensureApplication()
{
    // Static, since QCoreApplication keeps the argc reference and argv for its whole life.
    static int argc = 1;
    static char name[] = "gateway_tests";
    static char* argv[] = {name, nullptr};
    // One application for the whole process, shared by every test.
    if (!QCoreApplication::instance())
        new QCoreApplication(argc, argv);
}

// Runs the event loop until the condition holds; false after five seconds (a hung link).
bool pumpUntil(const std::function<bool()>& condition, const std::function<void()>& each = {})
{
    QDeadlineTimer deadline(5000);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        // Runs events for up to 10 ms per round; each runs after every round, as serial tests use
        // it to read the pseudo-terminal.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        if (each)
            each();
    }
    return true;
}

template <class T>
std::vector<T> ofType(const std::vector<Message>& messages)
{
    std::vector<T> found;
    for (const auto& m : messages)
        if (const auto* t = std::get_if<T>(&m))
            found.push_back(*t);
    return found;
}

// The screen every test sends: texts beyond ASCII and raw bytes above 127.
void buildScreen(StationControl& station, qint32 h)
{
    // The same screen kBuiltScreen describes; the tests compare whole decoded screens against it.
    station.BeginScreen(h, ScreenMode::Standard);
    station.SetWindow(0, 0, 160, 160);
    station.ClearWindow();
    station.AddText(QStringLiteral("Grüße aus der Küche €\r"));
    station.AddTouchButton(0, TouchCode::OrderTable, ButtonKind::Touch, 0, {}, QStringLiteral("Bestellen"));
    station.SendRaw(QByteArray("\x1B" "0\x80", 3));
    station.SendScreen(h);
}

const Screen kBuiltScreen{7, 16, false,
                          {SetWindow{0, 0, 160, 160}, ClearWindow{},
                           AddText{QStringLiteral("Grüße aus der Küche €\r")},
                           AddTouchButton{0, 70, 8, 0, {}, QStringLiteral("Bestellen")},
                           SendRaw{QByteArray("\x1B" "0\x80", 3)}}};

// A LAN base station on 127.0.0.1, port 0, in a thread of its own, as another program would be.
// It answers the gateway's hello with its own hello of `major` and, when that is ours,
// StationConnected; it keeps everything it receives and sends what the test queues. It takes one
// connection after the other until it is destroyed.
class ThreadedStation {
public:
    // The constructor blocks until the thread is listening, so port() is valid as soon as it
    // returns.
    explicit ThreadedStation(quint16 major = kProtocolMajor, bool answers = true)
        : major_(major), answers_(answers)
    {
        std::promise<quint16> port;
        auto portKnown = port.get_future();
        thread_ = std::thread([this, p = std::move(port)]() mutable { run(p); });
        port_ = portKnown.get();
    }
    ~ThreadedStation()
    {
        // stop_ is checked every 10 to 20 ms in run and serve, so join returns quickly.
        stop_ = true;
        thread_.join();
    }

    quint16 port() const { return port_; }
    void send(const QByteArray& bytes)
    {
        std::lock_guard lock(mutex_);
        outgoing_ += bytes;
    }
    // serve exchanges drop_ back to false, so one call ends only the current connection and the
    // next one is accepted.
    void dropConnection() { drop_ = true; }
    std::vector<Message> received() const
    {
        std::lock_guard lock(mutex_);
        return received_;
    }
    int connections() const { return connections_; }

private:
    void run(std::promise<quint16>& port)
    {
        QTcpServer server;
        // Port 0 lets the system choose a free port, which run hands back through the promise.
        server.listen(QHostAddress::LocalHost, 0);
        port.set_value(server.serverPort());
        while (!stop_) {
            if (!server.waitForNewConnection(20))
                continue;
            std::unique_ptr<QTcpSocket> socket(server.nextPendingConnection());
            ++connections_;
            serve(*socket);
            // Aborted, not closed gracefully, so the gateway sees the connection end at once.
            socket->abort();
        }
    }

    void serve(QTcpSocket& socket)
    {
        FrameDecoder decoder;
        // Each round writes queued bytes, then waits up to 10 ms for input, so sends and stop_ are
        // seen soon.
        while (!stop_ && !drop_.exchange(false) && socket.state() == QAbstractSocket::ConnectedState) {
            {
                std::lock_guard lock(mutex_);
                socket.write(outgoing_);
                outgoing_.clear();
            }
            socket.flush();
            if (!socket.waitForReadyRead(10))
                continue;
            for (auto& m : decoder.feed(socket.readAll())) {
                const auto* hello = std::get_if<Hello>(&m);
                // Only a greeting hello is answered, and not at all by a station built with
                // answers false, which is how the silent station times out.
                if (hello && !hello->answer && answers_) {
                    socket.write(encode(Hello{major_, 0, true, QStringLiteral("test station")}));
                    // StationConnected follows only a matching major, so a refused station
                    // produces no connection event.
                    if (major_ == kProtocolMajor)
                        socket.write(encode(StationConnected{}));
                }
                // Every message is kept, hellos and byes included.
                std::lock_guard lock(mutex_);
                received_.push_back(std::move(m));
            }
        }
    }

    const quint16 major_;
    const bool answers_;
    quint16 port_ = 0;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> drop_{false};
    std::atomic<int> connections_{0};
    mutable std::mutex mutex_;
    std::vector<Message> received_;
    QByteArray outgoing_;
};

class StationLinkTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ensureApplication(); }

    static StationLinkSettings lanSettings(quint16 port, int timeoutMs = 5000)
    {
        StationLinkSettings settings;
        settings.lanHost = QStringLiteral("127.0.0.1");
        settings.lanPort = port;
        settings.connectTimeoutMs = timeoutMs;
        return settings;
    }

    RecordedEvents events;
};

TEST_F(StationLinkTest, LanStationConnectsAndScreensAndEventsCross)
{
    ThreadedStation station;
    StationLink link(lanSettings(station.port()));
    link.setListener(&events);

    // 1 is kAttemptStarted.
    ASSERT_EQ(link.ConnectLan(), 1);
    EXPECT_TRUE(events.calls().isEmpty()) << "no event inside the ConnectLan call";
    ASSERT_TRUE(pumpUntil([&] { return events.calls().size() == 1; }));
    EXPECT_EQ(events.calls()[0], "StationConnected()");

    // "line noise " plus two bytes make 13 bytes ahead of the first frame; the decoder drops them,
    // hence droppedBytes 13.
    station.send(QByteArray("line noise \xA5\x00", 13) + encode(MaxLogon{7, {201, true, true, false}})
                 + encode(DeviceData{QByteArray("\x00\x00\x00\xFE\x11\x80", 6), 7, 34}));
    ASSERT_TRUE(pumpUntil([&] { return events.calls().size() == 3; }));
    EXPECT_EQ(events.calls()[1], "MaxLogon(7, 201, 1, 1, 0)");
    EXPECT_EQ(events.calls()[2], "DeviceData(00 00 00 FE 11 80, 7, 34)");
    EXPECT_EQ(link.counters().droppedBytes, 13u);

    buildScreen(link, 7);
    ASSERT_TRUE(pumpUntil([&] { return !ofType<Screen>(station.received()).empty(); }));
    const auto received = station.received();
    // Exactly two messages: the gateway's hello and the whole screen as a single frame.
    ASSERT_EQ(received.size(), 2u) << "our hello, then the screen as one frame";
    EXPECT_TRUE(std::holds_alternative<Hello>(received[0]));
    EXPECT_TRUE(received[1] == Message(kBuiltScreen));
}

// BeginScreen over a screen that was never sent sends that one first: nothing built is lost.
TEST_F(StationLinkTest, ScreensGoOutInTheOrderTheyWereBuilt)
{
    ThreadedStation station;
    StationLink link(lanSettings(station.port()));
    ASSERT_EQ(link.ConnectLan(), 1);
    ASSERT_TRUE(pumpUntil([&] { return link.isEstablished(); }));

    // BeginScreen for 8 sends 7's screen first; SendScreen(8) sends 8's; SendScreen(7) finds
    // nothing open and sends an empty screen for 7; SetPos then has no screen, the one dropped
    // operation.
    link.BeginScreen(7, ScreenMode::Standard);
    link.SendRaw(QByteArray("\x1B" "0\x00", 3));
    link.BeginScreen(8, ScreenMode::Standard);
    link.SetIndicator(Indicator::Ready());
    link.SendScreen(8);
    link.SendScreen(7);  // nothing built: the station shows its screen again
    link.SetPos(1, 1);   // outside a screen: dropped
    EXPECT_EQ(link.operationsDropped(), 1u);

    ASSERT_TRUE(pumpUntil([&] { return ofType<Screen>(station.received()).size() == 3; }));
    const auto screens = ofType<Screen>(station.received());
    EXPECT_TRUE(screens[0] == (Screen{7, 16, false, {SendRaw{QByteArray("\x1B" "0\x00", 3)}}}));
    EXPECT_TRUE(screens[1] == (Screen{8, 16, false, {SetIndicator{255, 255, 0}}}));
    EXPECT_TRUE(screens[2] == (Screen{7, 16, false, {}}));
}

// The attempt runs in the event loop: a station served by this very thread still answers, which
// it could not if ConnectLan waited for it.
TEST_F(StationLinkTest, ConnectLanReturnsAtOnceAndTheStationAnswersThroughTheEventLoop)
{
    // This server is served by the test thread's own event loop, so it only answers if ConnectLan
    // returns at once.
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
    std::unique_ptr<QTcpSocket> socket;
    FrameDecoder decoder;
    QObject::connect(&server, &QTcpServer::newConnection, [&] {
        socket.reset(server.nextPendingConnection());
        QObject::connect(socket.get(), &QTcpSocket::readyRead, [&] {
            for (const auto& m : decoder.feed(socket->readAll()))
                if (const auto* hello = std::get_if<Hello>(&m); hello && !hello->answer)
                    socket->write(encode(Hello{kProtocolMajor, 0, true, QStringLiteral("same thread")})
                                  + encode(StationConnected{}));
        });
    });
    StationLink link(lanSettings(server.serverPort()));
    link.setListener(&events);

    EXPECT_EQ(link.ConnectLan(), StationLink::kAttemptStarted);
    EXPECT_FALSE(link.isEstablished());
    ASSERT_TRUE(pumpUntil([&] { return !events.calls().isEmpty(); }));
    EXPECT_EQ(events.calls(), QStringList{"StationConnected()"});
    EXPECT_TRUE(link.isEstablished());
}

// A failed attempt is reported once, as LinkLost with the reason; the link is then down.
TEST_F(StationLinkTest, FailedLanAttemptComesBackAsLinkLost)
{
    QTcpServer closed;
    // Listening then closing yields a local port nobody is listening on.
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    const quint16 closedPort = closed.serverPort();
    closed.close();
    ThreadedStation otherMajor(2);
    ThreadedStation silent(kProtocolMajor, false);
    const struct {
        const char* name;
        quint16 port;
        int timeoutMs;
        QString reason;
    } cases[] = {
        {"nobody listens", closedPort, 5000, QStringLiteral("Basisstation 127.0.0.1:%1 nicht erreichbar: ").arg(closedPort)},
        {"silent station", silent.port(), 300,
         QStringLiteral("Basisstation 127.0.0.1:%1 hat sich nicht gemeldet").arg(silent.port())},
        {"other major version", otherMajor.port(), 5000,
         QStringLiteral("Protokollversion 2.0 der Basisstation wird nicht unterstützt (erwartet 1.0)")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        StationLink link(lanSettings(c.port, c.timeoutMs));
        link.setListener(&events);
        QStringList signalled;
        QObject::connect(&link, &StationLink::linkLost, [&](const QString& reason) { signalled << reason; });
        ASSERT_EQ(link.ConnectLan(), StationLink::kAttemptStarted);
        ASSERT_TRUE(pumpUntil([&] { return !events.calls().isEmpty(); }));
        ASSERT_EQ(events.calls().size(), 1);
        // startsWith, because the system's error text follows the reason in the unreachable case.
        EXPECT_TRUE(events.calls()[0].startsWith("LinkLost(\"" + c.reason)) << events.calls()[0].toStdString();
        ASSERT_EQ(signalled.size(), 1);
        EXPECT_TRUE(signalled[0].startsWith(c.reason)) << signalled[0].toStdString();
        EXPECT_FALSE(link.isEstablished());
        // After the loss, the screen's one frame is counted in framesNotSent instead of being
        // sent.
        buildScreen(link, 7);
        EXPECT_EQ(link.framesNotSent(), 1u);
    }
    // The refused station still received the Bye, since the link waits for it to be written before
    // closing.
    ASSERT_TRUE(pumpUntil([&] { return !ofType<Bye>(otherMajor.received()).empty(); }));
    const auto bye = ofType<Bye>(otherMajor.received())[0];
    EXPECT_EQ(bye.reason, Bye::VersionRefused);
    EXPECT_TRUE(bye.text.contains(QLatin1String("2.0"))) << bye.text.toStdString();
}

// The station goes away: the gateway hears of it once, and the same ConnectLan brings it back.
TEST_F(StationLinkTest, LostLanStationIsReportedAndCanBeConnectedAgain)
{
    ThreadedStation station;
    StationLink link(lanSettings(station.port()));
    link.setListener(&events);
    int lost = 0;
    QObject::connect(&link, &StationLink::linkLost, [&] { ++lost; });
    ASSERT_EQ(link.ConnectLan(), 1);
    ASSERT_TRUE(pumpUntil([&] { return events.calls().size() == 1; }));

    // The station aborts its socket; the link's disconnected handler reports the loss.
    station.dropConnection();
    ASSERT_TRUE(pumpUntil([&] { return lost == 1; }));
    // The signal is emitted inside lose, but the LinkLost event arrives through the queue, so each
    // is waited for.
    ASSERT_TRUE(pumpUntil([&] { return events.calls().size() == 2; }));
    EXPECT_EQ(events.calls()[1], "LinkLost(\"Verbindung zur Basisstation unterbrochen\")");
    EXPECT_FALSE(link.isEstablished());
    buildScreen(link, 7);
    EXPECT_EQ(link.framesNotSent(), 1u);

    // The same call works again after a loss; the station's run loop accepts it as its second
    // connection.
    ASSERT_EQ(link.ConnectLan(), 1);
    ASSERT_TRUE(pumpUntil([&] { return link.isEstablished(); }));
    EXPECT_EQ(station.connections(), 2);
    station.send(encode(TouchButtonPressed{7, 79}));
    ASSERT_TRUE(pumpUntil([&] { return events.calls().size() == 4; }));
    EXPECT_EQ(events.calls()[2], "StationConnected()");
    EXPECT_EQ(events.calls()[3], "TouchButtonPressed(7, 79)");
}

TEST_F(StationLinkTest, CloseStationSaysGoodbyeAndReportsNoLoss)
{
    ThreadedStation station;
    StationLink link(lanSettings(station.port()));
    link.setListener(&events);
    ASSERT_EQ(link.ConnectLan(), 1);
    ASSERT_TRUE(pumpUntil([&] { return link.isEstablished(); }));
    // The Bye goes out before the socket closes, and the close happens with the socket's signals
    // already cut.
    link.CloseStation();
    ASSERT_TRUE(pumpUntil([&] { return !ofType<Bye>(station.received()).empty(); }));
    EXPECT_EQ(ofType<Bye>(station.received())[0].reason, Bye::Closing);
    // Lets any queued LinkLost arrive before checking that none was reported.
    QCoreApplication::processEvents();
    EXPECT_FALSE(events.calls().contains(QStringLiteral("LinkLost(\"Verbindung zur Basisstation unterbrochen\")")));
}

TEST_F(StationLinkTest, ComPortThatDoesNotOpenIsReportedAsLinkLost)
{
    StationLinkSettings settings;
    // Index 4 is COM5, pointing at a device that does not exist.
    settings.comDevices = {QString(), QString(), QString(), QString(), QStringLiteral("/nonexistent/tty")};
    StationLink link(settings);
    link.setListener(&events);
    link.OpenComPort(5, 57600);
    // Port 0 is outside 1..9 and is reported without any device being opened.
    link.OpenComPort(0, 57600);
    ASSERT_TRUE(pumpUntil([&] { return events.calls().size() == 2; }));
    EXPECT_TRUE(events.calls()[0].startsWith(
        QStringLiteral("LinkLost(\"COM5 (/nonexistent/tty) lässt sich nicht öffnen: ")))
        << events.calls()[0].toStdString();
    EXPECT_EQ(events.calls()[1], "LinkLost(\"COM0 ist kein gültiger Port der Basisstation\")");
}

TEST(StationLinkSettings, ComPortsDefaultToTheMatchingTtyS)
{
    StationLinkSettings settings;
    // Index 1 is COM2; COM1 has an empty entry and the others have none, so those fall back to
    // /dev/ttyS<n-1>.
    settings.comDevices = {QString(), QStringLiteral("/dev/ttyUSB0")};
    const struct {
        int port;
        const char* path;
    } cases[] = {{1, "/dev/ttyS0"}, {2, "/dev/ttyUSB0"}, {9, "/dev/ttyS8"}, {0, ""}, {10, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(settings.comDevicePath(c.port), QString::fromLatin1(c.path)) << c.port;
}

// A serial base station on a pseudo-terminal: the gateway opens the slave like a COM port, the
// test plays the station on the master side.
class SerialStation {
public:
    SerialStation()
    {
        master_ = posix_openpt(O_RDWR | O_NOCTTY);
        // On any failure slavePath_ stays empty, so ok() is false and SetUp fails with a message.
        if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0)
            return;
        slavePath_ = QString::fromLocal8Bit(ptsname(master_));
        // Non-blocking, so poll() returns once nothing is left to read and send() can retry
        // partial writes.
        fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    }
    ~SerialStation() { hangUp(); }

    bool ok() const { return master_ >= 0 && !slavePath_.isEmpty(); }
    QString slavePath() const { return slavePath_; }
    void hangUp()
    {
        if (master_ >= 0)
            ::close(master_);
        master_ = -1;
    }
    void send(const QByteArray& bytes)
    {
        // write may take only part of the bytes; when the pty is full, running events lets the
        // gateway read before the next try.
        for (qsizetype done = 0; done < bytes.size();) {
            const auto n = ::write(master_, bytes.constData() + done, size_t(bytes.size() - done));
            if (n > 0)
                done += n;
            else
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);  // the gateway reads
        }
    }
    // Reads what the gateway wrote so far.
    void poll()
    {
        char buffer[4096];
        ssize_t n;
        // Reads until the master has nothing more, or has been hung up.
        while (master_ >= 0 && (n = ::read(master_, buffer, sizeof buffer)) > 0)
            for (auto& m : decoder_.feed(QByteArrayView(buffer, n)))
                received_.push_back(std::move(m));
    }
    const std::vector<Message>& received() const { return received_; }

private:
    int master_ = -1;
    QString slavePath_;
    FrameDecoder decoder_;
    std::vector<Message> received_;
};

class SerialLinkTest : public StationLinkTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(station.ok()) << "no pseudo-terminal";
        StationLinkSettings settings;
        // Index 2 makes the pseudo-terminal COM3.
        settings.comDevices = {QString(), QString(), station.slavePath()};  // COM3
        // A 100 ms stall limit keeps the cut-off frame test short.
        settings.stalledFrameMs = 100;
        link = std::make_unique<StationLink>(settings);
        link->setListener(&events);
        link->OpenComPort(3, 57600);
        // SetUp waits until the gateway's opening hello has crossed the pseudo-terminal.
        ASSERT_TRUE(pumpUntil([&] { return !ofType<Hello>(station.received()).empty(); },
                              [&] { station.poll(); }));
    }

    SerialStation station;
    std::unique_ptr<StationLink> link;
};

TEST_F(SerialLinkTest, ScreenAndEventCrossAPseudoTerminal)
{
    const Hello hello = ofType<Hello>(station.received())[0];
    EXPECT_EQ(hello.major, kProtocolMajor);
    EXPECT_FALSE(hello.answer);

    // This hello is itself an answer, so the gateway sends no second hello; the link is
    // established and the key event is delivered.
    station.send(encode(Hello{kProtocolMajor, 3, true, QStringLiteral("test station")})
                 + encode(StationConnected{})
                 + encode(KeyString{7, QByteArray("\xFD\xFC\x00\xA5", 4), QByteArray("\x1F", 1)}));
    ASSERT_TRUE(pumpUntil([&] { return events.calls().size() == 2; }));
    EXPECT_EQ(events.calls()[0], "StationConnected()");
    EXPECT_EQ(events.calls()[1], "KeyString(7, FD FC 00 A5, 1F)");

    buildScreen(*link, 7);
    // Two messages: the gateway's hello, then the screen.
    ASSERT_TRUE(pumpUntil([&] { return station.received().size() == 2; }, [&] { station.poll(); }));
    EXPECT_TRUE(station.received()[1] == Message(kBuiltScreen));
}

TEST_F(SerialLinkTest, StationOfAnotherMajorVersionIsRefused)
{
    int lost = 0;
    QObject::connect(link.get(), &StationLink::linkLost, [&] { ++lost; });
    // The StationConnected behind the refused hello is never delivered: lose has cleared device_,
    // and handle stops.
    station.send(encode(Hello{2, 0, true, QStringLiteral("station of tomorrow")})
                 + encode(StationConnected{}));
    ASSERT_TRUE(pumpUntil([&] { return !ofType<Bye>(station.received()).empty(); },
                          [&] { station.poll(); }));
    EXPECT_EQ(ofType<Bye>(station.received())[0].reason, Bye::VersionRefused);
    ASSERT_TRUE(pumpUntil([&] { return !events.calls().isEmpty(); }));
    EXPECT_EQ(events.calls(),
              QStringList{"LinkLost(\"Protokollversion 2.0 der Basisstation wird nicht unterstützt "
                          "(erwartet 1.0)\")"});
    EXPECT_EQ(lost, 1);
    EXPECT_FALSE(link->isEstablished());
}

// The station restarted halfway through a frame: its greeting must not stay stuck behind the rest
// of a frame that never comes.
TEST_F(SerialLinkTest, FrameCutOffByAStationRestartIsGivenUp)
{
    // The first 40 bytes of a 500-byte frame; the bytes after them are taken as its rest until the
    // 100 ms stall gives it up, dropping exactly those 40 bytes and decoding the hello and
    // StationConnected behind them.
    const QByteArray cutOff = encode(DeviceData{QByteArray(500, 'x'), 7, 34}).first(40);
    // This hello is not an answer, so the gateway replies with a second hello marked as an answer.
    station.send(cutOff + encode(Hello{kProtocolMajor, 0, false, QStringLiteral("restarted")})
                 + encode(StationConnected{}));
    ASSERT_TRUE(pumpUntil([&] { return !events.calls().isEmpty(); }, [&] { station.poll(); }));
    EXPECT_EQ(events.calls(), QStringList{"StationConnected()"});
    EXPECT_EQ(link->counters().droppedBytes, quint64(cutOff.size()));
    const auto hellos = ofType<Hello>(station.received());
    ASSERT_EQ(hellos.size(), 2u);
    EXPECT_TRUE(hellos[1].answer) << "the station's unanswered hello gets an answer";
}

TEST_F(SerialLinkTest, StationThatHangsUpIsReported)
{
    station.send(encode(Hello{kProtocolMajor, 0, true, QStringLiteral("test station")}));
    ASSERT_TRUE(pumpUntil([&] { return link->isEstablished(); }));
    // Closing the master hangs up the slave side, which the link sees as a read error and reports
    // as LinkLost.
    station.hangUp();
    ASSERT_TRUE(pumpUntil([&] { return !events.calls().isEmpty(); }));
    EXPECT_TRUE(events.calls()[0].startsWith("LinkLost(")) << events.calls()[0].toStdString();
}

}  // namespace
