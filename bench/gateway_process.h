#pragma once
// What the load drivers read about the running gateway from /proc: its resident memory, its open
// descriptors and the CPU time it used. The process id comes from a file that whoever starts gwoman writes, perhaps
// after the driver has started, so it is read at each look.
#include <QDir>
#include <QFile>
#include <QString>
#include <optional>
#include <unistd.h>

namespace bench {

class GatewayProcess {
public:
    explicit GatewayProcess(QString pidFile) : pidFile_(std::move(pidFile)) {}

    // VmRSS in kB; nothing when the process or its status is not there.
    std::optional<qint64> residentKb() const { return statusKb("VmRSS:"); }
    // The part of it that is the heap and other anonymous memory, not mapped files.
    std::optional<qint64> anonymousKb() const { return statusKb("RssAnon:"); }

    // Entries of /proc/<pid>/fd; nothing when the process is not there.
    std::optional<qint64> openDescriptors() const
    {
        const QDir fds(procPath() + QStringLiteral("/fd"));
        if (!fds.exists())
            return std::nullopt;
        return fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).size();
    }

    // User plus system CPU time so far, in seconds; nothing when the process is not there.
    std::optional<double> cpuSeconds() const
    {
        QFile stat(procPath() + QStringLiteral("/stat"));
        if (!stat.open(QIODevice::ReadOnly))
            return std::nullopt;
        // After the command in brackets: state is the first field, utime the 12th, stime the 13th.
        const QByteArray text = stat.readAll();
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        if (fields.size() < 13)
            return std::nullopt;
        return double(fields[11].toLongLong() + fields[12].toLongLong()) / double(sysconf(_SC_CLK_TCK));
    }

    QString residentText() const
    {
        const auto kb = residentKb();
        return kb ? QStringLiteral("%1 kB").arg(*kb) : QStringLiteral("unknown");
    }

private:
    std::optional<qint64> statusKb(const char* key) const
    {
        QFile status(procPath() + QStringLiteral("/status"));
        if (!status.open(QIODevice::ReadOnly))
            return std::nullopt;
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith(key))
                return line.mid(qsizetype(qstrlen(key))).simplified().split(' ').value(0).toLongLong();
        return std::nullopt;
    }

    QString procPath() const
    {
        QFile pid(pidFile_);
        if (pidFile_.isEmpty() || !pid.open(QIODevice::ReadOnly))
            return QStringLiteral("/proc/none");
        return QStringLiteral("/proc/") + QString::fromLatin1(pid.readAll().trimmed());
    }

    QString pidFile_;
};

}  // namespace bench
