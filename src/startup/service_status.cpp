/*
 * Builds the status line a service manager shows and drives the heartbeat: started() reports ready
 * after a first beat, then a timer beats, feeding the watchdog when one is set and sending the
 * status only when its text changed. stopping() halts the beats; stillStopping() keeps a slow stop
 * alive.
 */
#include "startup/service_status.h"

#include "gateway/handheld_session.h"

#include <algorithm>

namespace {
// Status changes reach the manager within this; the watchdog may want beats more often.
constexpr std::chrono::milliseconds kStatusInterval{2000};
}  // namespace

int LoggedOnHandhelds(const HandheldSessions& sessions)
{
    int count = 0;
    for (int slot = 1; slot <= HandheldSessions::kSlots; ++slot)
        count += sessions.at(slot).handheld != 0;
    return count;
}

QString ServiceStatusText(const ServiceSnapshot& s)
{
    QStringList parts;
    parts << (s.stationConnected ? QStringLiteral("Basisstation verbunden") : QStringLiteral("Basisstation getrennt"));
    // Singular only for exactly one: 0 and 3 both take "Handhelds".
    parts << (s.handhelds == 1 ? QStringLiteral("1 Handheld angemeldet")
                               : QStringLiteral("%1 Handhelds angemeldet").arg(s.handhelds));
    parts << QStringLiteral("Datenbank ") + s.dbType;
    // The printer part appears only when some printer fails.
    if (!s.failingPrinters.isEmpty())
        parts << QStringLiteral("Drucker gestört: ") + s.failingPrinters.join(QStringLiteral(", "));
    return parts.join(QStringLiteral(", "));
}

ServiceHeartbeat::ServiceHeartbeat(const ServiceManager& manager, std::function<ServiceSnapshot()> snapshot,
                                   QObject* parent)
    : QObject(parent), manager_(manager), snapshot_(std::move(snapshot))
{
    connect(&timer_, &QTimer::timeout, this, &ServiceHeartbeat::beat);
}

void ServiceHeartbeat::started()
{
    // Without a service manager no timer starts and nothing is reported.
    if (!manager_.present())
        return;
    const std::chrono::milliseconds watchdog = manager_.watchdogInterval();
    // A 3000 ms watchdog gives a beat every 1500 ms, a 10000 ms one every 2000 ms; without a
    // watchdog it is every 2000 ms.
    watchdog_ = watchdog.count() > 0;
    // Half the watchdog's time: one late beat is not yet a hang.
    timer_.start(watchdog_ ? std::min(kStatusInterval, watchdog / 2) : kStatusInterval);
    beat();
    manager_.ready();
}

void ServiceHeartbeat::stopping()
{
    timer_.stop();
    if (manager_.present())
        manager_.stopping();
}

void ServiceHeartbeat::stillStopping(const QString& why, std::chrono::milliseconds longest)
{
    if (!manager_.present())
        return;
    if (watchdog_)
        manager_.keepAlive();
    // Sent only on change, and remembered so the same reason is not sent twice.
    if (why != lastStatus_)
        manager_.status(why);
    lastStatus_ = why;
    manager_.extendTimeout(longest);
}

void ServiceHeartbeat::beat()
{
    // The keep-alive goes out every tick, even when the text is unchanged.
    if (watchdog_)
        manager_.keepAlive();
    const QString text = ServiceStatusText(snapshot_());
    if (text == lastStatus_)
        return;
    lastStatus_ = text;
    manager_.status(text);
}
