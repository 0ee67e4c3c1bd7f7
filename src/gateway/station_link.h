#pragma once
#include "wire/message_station.h"
#include "wire/station_codec.h"

#include <QObject>
#include <QStringList>
#include <QTimer>
#include <deque>
#include <functional>
#include <optional>

class QIODevice;

struct StationLinkSettings {
    QString lanHost = QStringLiteral("127.0.0.1");
    quint16 lanPort = 7400;
    QStringList comDevices;         // device of COM1..COM9 by index; empty or missing: the default
    int connectTimeoutMs = 3000;    // a LAN attempt: for the TCP connect, and again for the station's hello
    int stalledFrameMs = 2000;      // a frame whose rest stays away this long is given up

    // The device of COMn: the configured one, else /dev/ttyS<n-1>; empty outside 1..9.
    QString comDevicePath(int port) const;
};

// The station control over our own protocol (docs/station-protocol.md), on a TCP socket (LAN
// station) or a serial port. Screens are buffered from BeginScreen to SendScreen and go out as one
// frame. Events reach the listener from the event loop, one at a time, never inside an operation.
// Nothing blocks the event loop: ConnectLan only starts the attempt, whose success comes
// as StationConnected and whose failure as LinkLost. After LinkLost the same ConnectLan or
// OpenComPort may be called again (reconnection hook).
class StationLink final : public QObject, public MessageStation {
    Q_OBJECT
public:
    static constexpr qint32 kAttemptStarted = 1;  // what ConnectLan returns

    explicit StationLink(StationLinkSettings settings, QObject* parent = nullptr);
    ~StationLink() override;

    bool isEstablished() const { return established_; }
    const wire::DecoderCounters& counters() const { return decoder_.counters(); }
    quint64 framesNotSent() const { return framesNotSent_; }  // no link, or the station not greeted yet
    quint64 operationsDropped() const { return operationsDropped_; }  // outside a screen, or too big

signals:
    // The link broke, or an attempt to make it failed.
    void linkLost(const QString& reason);

protected:
    qint32 deliver(const wire::Request& request) override;

private:
    struct OpenScreen {
        qint32 handheld;
        qint32 mode;
        QList<wire::ScreenOp> ops;
    };

    void openComPort(qint32 port, qint32 baud);
    qint32 connectLan();
    void closeStation();
    void beginScreen(qint32 h, qint32 mode);
    void sendScreen(qint32 h);
    void attach(QIODevice* device);
    void closeTransport();
    QString lanAddress() const;
    void onLanConnected();
    void onLanAttemptTimeout();
    void onReadyRead();
    void onStalledFrame();
    void handle(std::vector<wire::Message> messages);
    void handleHello(const wire::Hello& hello);
    void lose(const QString& reason);
    void send(const wire::Message& message);
    void sendFrame(const QByteArray& frame);
    void add(wire::ScreenOp op);
    void flushScreen();
    void post(std::function<void(StationEvents&)> call);
    void deliverPending();

    const StationLinkSettings settings_;
    QIODevice* device_ = nullptr;
    wire::FrameDecoder decoder_;
    QTimer stalledFrame_;
    QTimer lanAttempt_;  // runs from ConnectLan until the station's hello
    bool established_ = false;
    std::optional<OpenScreen> screen_;
    std::deque<std::function<void(StationEvents&)>> pending_;
    bool delivering_ = false;
    quint64 framesNotSent_ = 0;
    quint64 operationsDropped_ = 0;
};
