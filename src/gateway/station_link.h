#pragma once
#include "gateway/station_codec.h"
#include "gateway/station_control.h"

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
class StationLink final : public QObject, public StationControl {
    Q_OBJECT
public:
    static constexpr qint32 kAttemptStarted = 1;  // what ConnectLan returns

    explicit StationLink(StationLinkSettings settings, QObject* parent = nullptr);
    ~StationLink() override;

    bool isEstablished() const { return established_; }
    const wire::DecoderCounters& counters() const { return decoder_.counters(); }
    quint64 framesNotSent() const { return framesNotSent_; }  // no link, or the station not greeted yet
    quint64 operationsDropped() const { return operationsDropped_; }  // outside a screen, or too big

    void setListener(StationEvents* listener) override { listener_ = listener; }
    void OpenComPort(qint32 port, qint32 baud) override;
    qint32 ConnectLan() override;
    void CloseStation() override;
    void BeginScreen(qint32 h, qint32 mode) override;
    void SendScreen(qint32 h) override;
    void SetWindow(qint32 x, qint32 y, qint32 width, qint32 height) override;
    void ClearWindow() override;
    void SetFont(qint32 font, qint32 style, qint32 reserved) override;
    void SetPos(qint32 column, qint32 row) override;
    void AddText(const QString& text) override;
    void SetTitle(const QString& text) override;
    void AddTouchButton(qint32 p, qint32 code, qint32 kind, qint32 reserved, const QString& list,
                        const QString& caption) override;
    void EndButtons() override;
    void EndTextBlock() override;
    void EndTitleBlock() override;
    void SetIndicator(qint32 a, qint32 b, qint32 c) override;
    void OpenList(const QString& list, qint32 a, qint32 b, const QString& emptyText) override;
    void OpenNumpad(qint32 mode, const QString& prompt) override;
    void ShowMessage(qint32 kind, const QString& title, const QString& text) override;
    void ExpectCard(qint32 mode) override;
    void SendRaw(const QByteArray& bytes) override;
    void SetOption(qint32 option) override;
    void BeginListDefinitions() override;
    void BeginList(const QString& name) override;
    void SetListProperties(qint32 a, qint32 b, qint32 c, qint32 d) override;
    void EndList() override;
    void SendMenuCard(const QByteArray& block) override;
    void SendKeyCodes(const QByteArray& table) override;
    QByteArray ConvertPrinterText(const QString& text) override;
    void Operation70(qint32 a, qint32 b, qint32 c) override;
    void Operation195() override;

signals:
    // The link broke, or an attempt to make it failed.
    void linkLost(const QString& reason);

private:
    struct OpenScreen {
        qint32 handheld;
        qint32 mode;
        QList<wire::ScreenOp> ops;
    };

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
    StationEvents* listener_ = nullptr;
    std::deque<std::function<void(StationEvents&)>> pending_;
    bool delivering_ = false;
    quint64 framesNotSent_ = 0;
    quint64 operationsDropped_ = 0;
};
