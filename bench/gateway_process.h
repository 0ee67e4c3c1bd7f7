#pragma once
// What the load drivers read about the running gateway from /proc: its resident memory and its
// open descriptors. The process id comes from a file that whoever starts gwoman writes, perhaps
// after the driver has started, so it is read at each look.
#include <QDir>
#include <QFile>
#include <QString>
#include <optional>

namespace bench {

class GatewayProcess {
public:
    explicit GatewayProcess(QString pidFile) : pidFile_(std::move(pidFile)) {}

    // VmRSS in kB; nothing when the process or its status is not there.
    std::optional<qint64> residentKb() const
    {
        QFile status(procPath() + QStringLiteral("/status"));
        if (!status.open(QIODevice::ReadOnly))
            return std::nullopt;
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("VmRSS:"))
                return line.mid(6).simplified().split(' ').value(0).toLongLong();
        return std::nullopt;
    }

    // Entries of /proc/<pid>/fd; nothing when the process is not there.
    std::optional<qint64> openDescriptors() const
    {
        const QDir fds(procPath() + QStringLiteral("/fd"));
        if (!fds.exists())
            return std::nullopt;
        return fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).size();
    }

    QString residentText() const
    {
        const auto kb = residentKb();
        return kb ? QStringLiteral("%1 kB").arg(*kb) : QStringLiteral("unknown");
    }

private:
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
