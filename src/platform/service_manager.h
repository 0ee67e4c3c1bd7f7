#pragma once
#include <QString>

#include <chrono>

// The service manager that started the program, when there is one (systemd's notification socket
// in NOTIFY_SOCKET): readiness, a status line, stopping, and the watchdog's keep-alive. Without a
// manager every call does nothing, so the program runs the same from a terminal.
class ServiceManager {
public:
    bool present() const;

    void ready() const;
    void status(const QString& text) const;
    void stopping() const;
    // The stop (or start) takes longer: the manager waits `longest` more before it kills.
    void extendTimeout(std::chrono::milliseconds longest) const;
    void keepAlive() const;

    // How often the manager expects keepAlive; zero when it watches nothing.
    std::chrono::milliseconds watchdogInterval() const;
};

// True when standard error is connected to the journal (systemd sets JOURNAL_STREAM to the
// device and inode of the stream it hands the service).
bool StandardErrorIsJournal();
