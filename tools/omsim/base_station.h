#pragma once
#include "gateway_channel.h"
#include "handheld.h"
#include "handheld_input.h"

#include "wire/station_codec.h"

#include <QObject>
#include <map>
#include <memory>

// What became of a waiter's action: done (and whether an event went to the gateway), or why not.
struct Outcome {
    QString error;
    bool sent = false;
    bool ok() const { return error.isEmpty(); }
};

// The simulated base station: the station side of the protocol on any number of gateway channels
// (TCP connections, the pseudo-terminal), the handhelds with their displays, and the lists, menu
// card and key codes the gateway stores in it. The waiter's actions turn into events for the
// gateway of the latest session.
class BaseStation final : public QObject {
    Q_OBJECT
public:
    static constexpr int kStalledFrameMs = 2000;

    explicit BaseStation(QObject* parent = nullptr);
    ~BaseStation() override;

    // Takes the channel and greets whoever is at its other end.
    void attach(GatewayChannel* channel);

    bool isGatewayConnected() const { return active_ != nullptr; }
    QString gatewayDescription() const;
    const std::map<qint32, Handheld>& handhelds() const { return handhelds_; }
    const Handheld* handheld(qint32 h) const;
    const StationStore& store() const { return store_; }

    // A handheld logs on (again) with its devices; the gateway hears of it now, or when its
    // session starts. Logging off only takes it out of the simulator: the protocol has no event.
    Outcome logOn(qint32 h, HandheldModel model, const HandheldDevices& devices);
    Outcome logOff(qint32 h);

    // A touch on the button with this code; a list button opens its list on the handheld.
    Outcome touch(qint32 h, qint32 code);
    Outcome closeNumpad(qint32 h, const QString& input);
    // Chooses entries of the open list: one entry that leads to another list opens that list;
    // otherwise the list closes with the entries (none: nothing chosen).
    Outcome chooseFromList(qint32 h, const QList<ListSelectionEntry>& entries);
    Outcome pressKeys(qint32 h, const KeyStrokes& keys);
    Outcome sendDeviceData(qint32 h, const QByteArray& data, qint32 kind);
    Outcome readOrdercard(qint32 h, qint32 resultCode, const QString& cardNumber);
    Outcome sendNote(qint32 h, const Note& note);
    Outcome reportControlError(qint32 errorNumber);
    void dismissMessage(qint32 h);

signals:
    void gatewayChanged(bool connected, const QString& detail);
    void screenReceived(qint32 h, const wire::Screen& screen, const ScreenEffects& effects);
    void screenIgnored(qint32 h, const QString& why);
    void handheldsChanged();
    void handheldChanged(qint32 h);
    void eventSent(const wire::Message& event);
    void linkNotice(const QString& text);

private:
    struct Session;

    void onReceived(GatewayChannel* channel, const QByteArray& bytes);
    void onClosed(GatewayChannel* channel, const QString& reason);
    void handle(Session& session, std::vector<wire::Message> messages);
    void handleHello(Session& session, const wire::Hello& hello);
    void handleScreen(const wire::Screen& screen);
    void startSession(Session& session, const QString& software);
    void endSession(Session& session, const QString& reason);
    void reportDamage(const wire::DecoderCounters& before, const wire::DecoderCounters& after);
    Outcome send(const wire::Message& event);
    Outcome announce(const Handheld& handheld);
    Handheld* find(qint32 h);

    std::map<GatewayChannel*, std::unique_ptr<Session>> sessions_;
    GatewayChannel* active_ = nullptr;
    QString activeSoftware_;
    std::map<qint32, Handheld> handhelds_;
    StationStore store_;
};
