#pragma once
#include <QObject>

#include <functional>

// Delayed calls of the gateway (the station connect after the main window has loaded, reconnect
// back-off), behind an interface so that tests run them when they choose.
class GatewayTimer {
public:
    virtual ~GatewayTimer() = default;
    // Calls `call` once, `ms` milliseconds from now, from the event loop.
    virtual void callAfter(int ms, std::function<void()> call) = 0;
};

// The event loop's timers. Calls still pending when this object goes are dropped.
class QtGatewayTimer final : public QObject, public GatewayTimer {
    Q_OBJECT
public:
    using QObject::QObject;
    void callAfter(int ms, std::function<void()> call) override;
};
