/*
 * Serves the station's serial line on a pseudo-terminal. open creates the master/slave pair, sets
 * the slave raw and the master non-blocking, and hands both descriptors to the channel, which
 * closes them when it is destroyed. A read notifier on the master drives reads, and each burst is
 * emitted as one received chunk. Writes are queued in pending_ and flushed as far as the master
 * takes them, and the write notifier is enabled only while bytes remain.
 */
#include "pty_channel.h"

#include <QSocketNotifier>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

std::unique_ptr<PtyChannel> PtyChannel::open(QString* error)
{
    // Puts the failed step and strerror(errno) into error and returns null; error must point to a
    // string.
    const auto fail = [&](const char* step) {
        *error = QStringLiteral("%1: %2").arg(QLatin1String(step), QString::fromLocal8Bit(std::strerror(errno)));
        return nullptr;
    };
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0)
        return fail("posix_openpt");
    if (grantpt(master) != 0 || unlockpt(master) != 0) {
        ::close(master);
        return fail("grantpt/unlockpt");
    }
    const QString path = QString::fromLocal8Bit(ptsname(master));
    const int slave = ::open(ptsname(master), O_RDWR | O_NOCTTY);
    if (slave < 0) {
        ::close(master);
        return fail("open slave");
    }
    // Raw bytes both ways: no echo, no CR/LF translation, no line editing.
    termios settings{};
    tcgetattr(slave, &settings);
    cfmakeraw(&settings);
    tcsetattr(slave, TCSANOW, &settings);
    // With a non-blocking master, readAvailable can loop until read has nothing more and
    // writePending stops when the master is full, instead of stalling the event loop.
    fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
    return std::unique_ptr<PtyChannel>(new PtyChannel(master, slave, path));
}

PtyChannel::PtyChannel(int master, int slave, QString slavePath)
    : master_(master), slave_(slave), slavePath_(std::move(slavePath)),
      readNotifier_(new QSocketNotifier(master, QSocketNotifier::Read, this)),
      writeNotifier_(new QSocketNotifier(master, QSocketNotifier::Write, this))
{
    writeNotifier_->setEnabled(false);
    connect(readNotifier_, &QSocketNotifier::activated, this, &PtyChannel::readAvailable);
    connect(writeNotifier_, &QSocketNotifier::activated, this, &PtyChannel::writePending);
}

PtyChannel::~PtyChannel()
{
    ::close(slave_);
    ::close(master_);
}

void PtyChannel::readAvailable()
{
    char buffer[4096];
    QByteArray bytes;
    ssize_t n;
    // Reads until read returns 0 or -1, so everything available goes out in one received signal.
    while ((n = ::read(master_, buffer, sizeof buffer)) > 0)
        bytes.append(buffer, n);
    if (!bytes.isEmpty())
        emit received(bytes);
}

void PtyChannel::write(const QByteArray& bytes)
{
    // Past kMaxPending (1 MiB) the waiting bytes are discarded and counted, but the new ones are
    // kept: with 1 MiB queued, a 10-byte write drops the 1 MiB and queues the 10.
    if (pending_.size() + bytes.size() > kMaxPending) {
        // Nobody has read the line for a long time: what waits is stale, start afresh.
        bytesDropped_ += quint64(pending_.size());
        pending_.clear();
    }
    pending_ += bytes;
    writePending();
}

void PtyChannel::writePending()
{
    while (!pending_.isEmpty()) {
        const ssize_t n = ::write(master_, pending_.constData(), size_t(pending_.size()));
        if (n <= 0)
            break;
        pending_.remove(0, n);
    }
    // While bytes remain, the write notifier calls writePending again once the master can take
    // more.
    writeNotifier_->setEnabled(!pending_.isEmpty());
}
