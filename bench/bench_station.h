#pragma once
// The base station's end of a gateway connection for the load drivers: greets the gateway, logs
// handhelds on and reads whole screens back, without an event loop.
#include "wire/station_codec.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <cstdio>
#include <algorithm>
#include <chrono>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

namespace bench {

using Clock = std::chrono::steady_clock;
constexpr int kWaitMs = 60000;

// The station's end of one gateway connection, read without an event loop.
class StationEnd {
public:
    explicit StationEnd(QTcpSocket* socket) : socket_(socket) {}

    void send(const wire::Message& message)
    {
        socket_->write(wire::encode(message));
        socket_->flush();
    }
    // The next message from the gateway; nothing when it stayed silent for `waitMs` or went away.
    std::optional<wire::Message> next(int waitMs = kWaitMs)
    {
        while (received_.empty()) {
            if (!socket_->bytesAvailable() && !socket_->waitForReadyRead(waitMs))
                return std::nullopt;
            for (auto& m : decoder_.feed(socket_->readAll()))
                received_.push_back(std::move(m));
        }
        wire::Message m = std::move(received_.front());
        received_.pop_front();
        return m;
    }
    // The next whole screen, parts joined; nothing on silence.
    std::optional<wire::Screen> nextScreen(int waitMs = kWaitMs)
    {
        while (auto m = next(waitMs)) {
            if (auto* part = std::get_if<wire::Screen>(&*m))
                if (auto whole = assembler_.add(std::move(*part)))
                    return whole;
        }
        return std::nullopt;
    }
    bool connected() const { return socket_->state() == QAbstractSocket::ConnectedState; }

private:
    std::unique_ptr<QTcpSocket> socket_;
    wire::FrameDecoder decoder_;
    wire::ScreenAssembler assembler_;
    std::deque<wire::Message> received_;
};

// Listens on 127.0.0.1:port as the station and waits for the gateway to connect; its socket, or
// nothing with the reason on standard error.
inline QTcpSocket* awaitGateway(QTcpServer& server, quint16 port)
{
    if (!server.listen(QHostAddress::LocalHost, port)) {
        std::fprintf(stderr, "cannot listen on 127.0.0.1:%d: %s\n", port, qPrintable(server.errorString()));
        return nullptr;
    }
    std::fprintf(stderr, "station listening on 127.0.0.1:%d, waiting for the gateway\n", port);
    if (!server.waitForNewConnection(kWaitMs)) {
        std::fprintf(stderr, "no gateway connected within %d s\n", kWaitMs / 1000);
        return nullptr;
    }
    return server.nextPendingConnection();
}

inline bool isMainMenu(const wire::Screen& screen)
{
    return std::any_of(screen.ops.cbegin(), screen.ops.cend(), [](const wire::ScreenOp& op) {
        const auto* button = std::get_if<wire::AddTouchButton>(&op);
        return button && button->code == 70;
    });
}

// Bytes of a screen on the wire, all its frames.
inline qsizetype frameBytes(const wire::Screen& screen)
{
    qsizetype bytes = 0;
    for (const QByteArray& frame : wire::encodeScreen(screen.handheld, screen.mode, screen.ops))
        bytes += frame.size();
    return bytes;
}

// Milliseconds a serial station line of 57,600 baud needs for `bytes` (8N1: 10 bits a byte).
inline double serialLineMs(qsizetype bytes) { return double(bytes) * 10 * 1000.0 / 57600; }

constexpr MaxDevice kPlainMax{201, false, false, false};
// With an Ordercard reader the main menu has four buttons: the largest main menu a handheld gets.
constexpr MaxDevice kOrdercardMax{201, true, false, false};

// Greets the gateway as a station does and logs the handhelds on, 1..n, each up to its main menu;
// handheld 1 with `first`'s devices, the others with `others`'.
inline bool logOn(StationEnd& station, int handhelds, const MaxDevice& first = kPlainMax,
                  const MaxDevice& others = kPlainMax)
{
    station.send(wire::Hello{wire::kProtocolMajor, wire::kProtocolMinor, false, QStringLiteral("handheld_roundtrip")});
    for (bool greeted = false; !greeted;) {
        const auto m = station.next();
        if (!m)
            return false;
        if (const auto* hello = std::get_if<wire::Hello>(&*m); hello && !hello->answer) {
            station.send(wire::Hello{wire::kProtocolMajor, wire::kProtocolMinor, true, QStringLiteral("handheld_roundtrip")});
            station.send(wire::StationConnected{});
            greeted = true;
        }
    }
    for (qint32 h = 1; h <= handhelds; ++h) {
        station.send(wire::MaxLogon{h, h == 1 ? first : others});
        for (;;) {
            const auto screen = station.nextScreen();
            if (!screen)
                return false;
            if (screen->handheld == h && isMainMenu(*screen))
                break;
        }
    }
    return true;
}

// The station's end of the gateway on 127.0.0.1:port with handhelds 1..n logged on, each with
// `devices`; nothing, with the reason on standard error, when that fails.
inline std::unique_ptr<StationEnd> stationWithHandhelds(QTcpServer& server, quint16 port, int handhelds,
                                                        const MaxDevice& devices)
{
    QTcpSocket* socket = awaitGateway(server, port);
    if (!socket)
        return nullptr;
    auto station = std::make_unique<StationEnd>(socket);
    if (!logOn(*station, handhelds, devices, devices)) {
        std::fprintf(stderr, "the gateway did not greet or did not show every main menu\n");
        return nullptr;
    }
    return station;
}

// The value below which `p` percent of the sorted samples lie.
inline double percentile(const std::vector<double>& sorted, double p)
{
    const auto index = std::size_t(p / 100.0 * double(sorted.size() - 1) + 0.5);
    return sorted[std::min(index, sorted.size() - 1)];
}

}  // namespace bench
