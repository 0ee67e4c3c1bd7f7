#pragma once
#include "common/status_line.h"
#include "gateway/handheld_screens.h"
#include "gateway/handheld_session.h"
#include "gateway/touch_routes.h"
#include "wire/station_control.h"

#include <QObject>
#include <QString>
#include <deque>
#include <map>
#include <functional>

class Database;
class GatewayTimer;
class HandheldRows;
class HandheldWork;
class OperatorPort;

// What the gateway works with; all owned by the caller and alive as long as the gateway.
struct GatewayServices {
    StationControl& station;
    Database& db;
    StatusLine status;
    OperatorPort& op;
    HandheldRows& rows;
    GatewayTimer& timer;
    HandheldWork& work;
    HandheldScreens& screens;  // draws through `station`; the work draws through the same object
};

// Waits between reconnection attempts: first, doubled after each failure up to the maximum.
struct ReconnectBackoff {
    int firstMs = 1000;
    int maxMs = 30000;
};

// The core of the gateway: connects the base station, logs handhelds on into the session table,
// and handles the station's events one at a time in arrival order. An event that arrives while a
// handler runs (a handler that waits, or a test that injects one) is queued and handled after it.
// When the link to the station breaks it reconnects with back-off; the handhelds log on again.
class Gateway final : public QObject, public StationEvents {
    Q_OBJECT
public:
    static constexpr int kConnectDelayMs = 500;

    explicit Gateway(GatewayServices services, ReconnectBackoff backoff = {}, QObject* parent = nullptr);
    ~Gateway() override;

    // Loading the main window: database reachability, the rows' waiter choices from kassi, then
    // the work prepares its lists. An empty or unreadable kassi leaves the choices empty (waiter 0).
    void LoadMainWindow();
    // The one-shot connect 500 ms after the main window has loaded.
    void ConnectAfterLoad();

    // "Beenden": `close` runs at once when no handler runs, else right after the running one.
    // Events still queued then are dropped.
    void requestClose(std::function<void()> close);
    // Closes the station; no events are handled and no reconnection is made afterwards.
    void Close();
    bool isHandling() const { return handling_; }
    // Work a timer starts, in turn with the events: never inside a handler, and no handler runs
    // inside it (a print that lets the event loop run queues what arrives meanwhile).
    void runInTurn(std::function<void()> job) { enqueue(std::move(job)); }
    // While a handheld's card payment runs, its own events wait, in order, and are handled once it
    // is released; the other handhelds are served as usual.
    void holdEvents(qint32 h);
    void releaseEvents(qint32 h);

    // The gateway's own touch buttons (table and article numbers, Ordercard, close, card abort, the
    // list buttons) into `routes`; setTouchRoutes then hands the gateway the whole table.
    void addTouchRoutes(TouchRoutes& routes);
    void setTouchRoutes(TouchRoutes routes) { touchRoutes_ = std::move(routes); }

    const HandheldSessions& sessions() const { return sessions_; }
    // The session of a logged-on handheld; null when it never logged on.
    HandheldSession* session(qint32 h);

    // StationEvents: each event is queued and handled in turn.
    void StationConnected() override;
    void MaxLogon(qint32 h, const MaxDevice& device) override;
    void DonLogon(qint32 h, qint32 notRead, bool hasOrdercard) override;
    void LeoLogon(qint32 h, qint32 firmware, bool hasOrdercard) override;
    void KeyString(qint32 h, const QByteArray& scancodes, const QByteArray& keycodes) override;
    void TouchButtonPressed(qint32 h, qint32 code) override;
    void NumpadClosed(qint32 h, const QString& input) override;
    void ListClosed(qint32 h, const ListSelection& selection) override;
    void DeviceData(const QByteArray& data, qint32 h, qint32 kind) override;
    void OrdercardRead(qint32 h, qint32 resultCode, const QString& cardNumber) override;
    void MessageReceived(qint32 h, const Note& note, qint32 pointCount) override;
    void ControlError(qint32 errorNumber) override;
    void LinkLost(const QString& reason) override;

private:
    enum class Attachment { None, Lan, Com };
    struct Logon {
        QString model;  // as reported: "MAX", "DON", "LEO"
        bool bluetooth = false;
        bool cardReader = false;
        bool ordercardReader = false;
    };

    void enqueue(std::function<void()> handler);
    void enqueueFor(qint32 h, std::function<void()> handler);
    std::function<void()> heldOrRun(qint32 h, std::function<void()> handler);
    void logStatus(const QString& text, qint32 h = 0);

    // Station connection (gateway_connection.cpp)
    void ConnectBaseStation();
    bool chooseAttachment();
    void attach();
    void scheduleReconnect();

    // Log-on (gateway_logon.cpp)
    HandheldSession* registerHandheld(qint32 h, const Logon& logon);
    void refuse(qint32 h, const QString& model);
    void reportOrdercard(qint32 h, bool present);
    void showInRow(const HandheldSession& session);
    void sendWelcomeScreen(qint32 h, bool setOption);
    void followWaiterChoice(int row);
    void handleMaxLogon(qint32 h, const MaxDevice& device);
    void handleDonLogon(qint32 h, bool hasOrdercard);
    void handleLeoLogon(qint32 h, qint32 firmware, bool hasOrdercard);

    // Handheld events (gateway_dispatch.cpp)
    HandheldSession* sessionOrIgnore(qint32 h, const char* event);
    void openNumpad(HandheldSession& session, NumpadPurpose purpose, const QString& prompt);
    void awaitOrdercard(HandheldSession& session, NumpadPurpose purpose);
    void cancelCard(HandheldSession& session);
    void handleTouchButton(qint32 h, qint32 code);
    void handleNumpadClosed(qint32 h, const QString& input);
    void handleListClosed(qint32 h, const ListSelection& selection);
    void handleDeviceData(const QByteArray& data, qint32 h, qint32 kind);
    void handleKeyString(qint32 h, const QByteArray& scancodes, const QByteArray& keycodes);

    GatewayServices s_;
    const ReconnectBackoff backoff_;
    HandheldSessions sessions_;
    TouchRoutes touchRoutes_;

    std::deque<std::function<void()>> queue_;
    std::map<qint32, std::deque<std::function<void()>>> held_;
    bool handling_ = false;
    bool closed_ = false;
    std::function<void()> closeAfterHandler_;

    Attachment attachment_ = Attachment::None;
    int comPort_ = 0;
    int nextDelayMs_ = 0;
    bool reconnectPending_ = false;
};
