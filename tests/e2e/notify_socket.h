/*
 * Listens on a Unix datagram socket at the given path, where a service manager would receive
 * notification messages, and gathers what arrives. The constructor creates and binds the socket,
 * and bound() reports whether binding worked. waitFor() appends every datagram to one text that is
 * never cleared, so each call also sees the messages of earlier calls.
 */
#pragma once
#include <QDeadlineTimer>
#include <QFile>
#include <QString>
#include <algorithm>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

// A datagram socket where systemd would listen: NOTIFY_SOCKET names it.
class NotifySocket {
public:
    explicit NotifySocket(const QString& path) : path_(path)
    {
        fd_ = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
        bound_ = ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~NotifySocket() { ::close(fd_); }

    bool bound() const { return bound_; }
    const QString& path() const { return path_; }

    // Collects messages until one holds `state` or the time is up; returns everything received.
    QString waitFor(const QString& state, int timeoutMs = 30000)
    {
        const QDeadlineTimer deadline(timeoutMs);
        while (!received_.contains(state) && !deadline.hasExpired()) {
            pollfd p{fd_, POLLIN, 0};
            // Each poll waits at most 500 ms, so the deadline is rechecked at least that often. A
            // timeout or an error just loops again.
            if (::poll(&p, 1, int(std::min<qint64>(deadline.remainingTime(), 500))) <= 0)
                continue;
            char buffer[4096];
            const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
            if (n > 0)
                received_ += QString::fromUtf8(buffer, n) + u'\n';
        }
        return received_;
    }

private:
    QString path_;
    int fd_ = -1;
    bool bound_ = false;
    QString received_;
};
