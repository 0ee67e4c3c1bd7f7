#pragma once
#include "platform/service_manager.h"

#include <QObject>
#include <QStringList>
#include <QTimer>
#include <functional>

class HandheldSessions;

// What a manager wants to see of the running gateway at a glance.
struct ServiceSnapshot {
    bool stationConnected = false;
    int handhelds = 0;  // logged on
    QString dbType;     // as configured
    QStringList failingPrinters;
};

// Tells the service manager the gateway's state while the event loop runs: the status line when
// it changed, and the watchdog's keep-alive from the loop itself, so a loop that hangs is noticed.
class ServiceHeartbeat : public QObject {
    Q_OBJECT
public:
    ServiceHeartbeat(const ServiceManager& manager, std::function<ServiceSnapshot()> snapshot,
                     QObject* parent = nullptr);

    // The start sequence is over and the gateway serves: ready, first status, beats from now on.
    void started();
    void stopping();
    // Still ending, for `why`: the manager shows it, keeps the watchdog fed and waits `longest`
    // more before it kills (its stop time-out is shorter than a card payment).
    void stillStopping(const QString& why, std::chrono::milliseconds longest);

private:
    void beat();

    const ServiceManager& manager_;
    std::function<ServiceSnapshot()> snapshot_;
    QTimer timer_;
    QString lastStatus_;
    bool watchdog_ = false;
};

// Handhelds in the session table, counted for the status line.
int LoggedOnHandhelds(const HandheldSessions& sessions);

// "Basisstation verbunden, 2 Handhelds angemeldet, Datenbank PostgreSql, Drucker gestört: COM2"
QString ServiceStatusText(const ServiceSnapshot& snapshot);
