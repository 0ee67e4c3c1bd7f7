/*
 * Talks to systemd's service manager: each ServiceManager call sends one KEY=value state through
 * sd_notify, and watchdogInterval asks libsystemd whether a watchdog is set for this process.
 * StandardErrorIsJournal compares JOURNAL_STREAM with the device and inode that fstat reports for
 * standard error.
 */
#include "platform/service_manager.h"

#include <QByteArray>
#include <sys/stat.h>
#include <systemd/sd-daemon.h>
#include <unistd.h>

namespace {

// The result is dropped: without NOTIFY_SOCKET sd_notify sends nothing and returns 0, so every
// call also runs from a terminal.
void notify(const QByteArray& state) { (void)sd_notify(0, state.constData()); }

}  // namespace

bool ServiceManager::present() const { return !qEnvironmentVariableIsEmpty("NOTIFY_SOCKET"); }

void ServiceManager::ready() const { notify("READY=1"); }

void ServiceManager::status(const QString& text) const
{
    // One line: the manager shows the text up to the first line end.
    notify("STATUS=" + QString(text).replace(u'\n', u' ').toUtf8());
}

void ServiceManager::stopping() const { notify("STOPPING=1"); }

void ServiceManager::extendTimeout(std::chrono::milliseconds longest) const
{
    // The manager takes microseconds: 1500 ms goes out as EXTEND_TIMEOUT_USEC=1500000.
    notify("EXTEND_TIMEOUT_USEC=" + QByteArray::number(qint64(std::chrono::microseconds(longest).count())));
}

void ServiceManager::keepAlive() const { notify("WATCHDOG=1"); }

std::chrono::milliseconds ServiceManager::watchdogInterval() const
{
    uint64_t usec = 0;
    // Zero means no watchdog and a negative value an error; both read as not watched.
    if (sd_watchdog_enabled(0, &usec) <= 0)
        return std::chrono::milliseconds::zero();
    // Truncates to whole milliseconds: a watchdog of 30000000 µs gives 30000 ms.
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::microseconds(usec));
}

bool StandardErrorIsJournal()
{
    const QByteArray stream = qgetenv("JOURNAL_STREAM");
    const qsizetype colon = stream.indexOf(':');
    // A missing variable, or one starting with the colon, has no device part, so it cannot be the
    // journal.
    if (colon <= 0)
        return false;
    struct stat st {};
    if (fstat(STDERR_FILENO, &st) != 0)
        return false;
    bool devOk = false, inoOk = false;
    const qulonglong dev = stream.left(colon).toULongLong(&devOk);
    const qulonglong ino = stream.mid(colon + 1).toULongLong(&inoOk);
    // Both halves must parse and match: "8:1234" holds only for a standard error on device 8,
    // inode 1234.
    return devOk && inoOk && dev == qulonglong(st.st_dev) && ino == qulonglong(st.st_ino);
}
