#include "startup/status_log.h"

#include "platform/ansi_text.h"

#include <QFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {
constexpr qsizetype kPaneLimit = 8000;
}

StatusLog::StatusLog(const Clock& clock, QObject* parent) : QObject(parent), clock_(clock) {}

QString StatusLog::dailyFilePath() const { return dailyFilePathOn(clock_.now().date()); }

QString StatusLog::dailyFilePathOn(const QDate& date) const
{
    if (logFolder_.isEmpty())
        return {};
    return logFolder_ + QStringLiteral("OMAN/OMAN%1.LOG").arg(date.dayOfYear(), 3, 10, QLatin1Char('0'));
}

void StatusLog::log(const QString& text, int handheld, Priority priority)
{
    const QDateTime now = clock_.now();  // one reading for the line and its file
    const QString time = now.toString(QStringLiteral("HH:mm:ss"));
    const QString line = time + u' ' + QStringLiteral("%1").arg(handheld, 5, 10, QLatin1Char('0')) + QStringLiteral("  ")
                         + text + QStringLiteral("\r\n");
    pane_ += line;
    if (pane_.size() > kPaneLimit)
        pane_ = pane_.right(kPaneLimit);
    echo(line.chopped(2), priority);
    appendToDailyFile(dailyFilePathOn(now.date()), time, text);
    emit paneChanged(pane_);
}

void StatusLog::echo(const QString& line, Priority priority) const
{
    QByteArray out;
    switch (echo_) {
    case Echo::Off: return;
    case Echo::Terminal: out = line.toUtf8(); break;
    case Echo::Journal: {
        // sd-daemon.h's SD_ERR, SD_WARNING, SD_INFO
        const char* prefix = priority == Priority::Error ? "<3>" : priority == Priority::Warning ? "<4>" : "<6>";
        out = prefix + line.mid(line.indexOf(u' ') + 1).toUtf8();
        break;
    }
    }
    out += '\n';
    std::fwrite(out.constData(), 1, size_t(out.size()), stderr);
    std::fflush(stderr);
}

// Opened for appending and closed again for every line, so the suite's other programs may read,
// move or delete the file at any time. Plain system calls: every handheld event writes a line.
void StatusLog::appendToDailyFile(const QString& path, const QString& time, const QString& text)
{
    if (path.isEmpty())
        return;
    const QByteArray bytes = ToAnsi(time + u' ' + text + QStringLiteral("\r\n"));
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    const bool written = fd >= 0 && ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
    const int error = written ? 0 : errno;
    if (fd >= 0)
        ::close(fd);
    if (written)
        return;
    // The folder is the installation's to provide; say so once instead of on every line.
    if (!reportedFileError_) {
        reportedFileError_ = true;
        const QByteArray msg = QStringLiteral("Protokolldatei %1 kann nicht geschrieben werden: %2\n")
                                   .arg(path, QString::fromLocal8Bit(std::strerror(error)))
                                   .toUtf8();
        std::fwrite(msg.constData(), 1, size_t(msg.size()), stderr);
    }
}
