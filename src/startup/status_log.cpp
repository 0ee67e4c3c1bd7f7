#include "startup/status_log.h"

#include "platform/ansi_text.h"

#include <QFile>
#include <cstdio>

namespace {
constexpr qsizetype kPaneLimit = 8000;
}

StatusLog::StatusLog(const Clock& clock, QObject* parent) : QObject(parent), clock_(clock) {}

QString StatusLog::dailyFilePath() const
{
    if (logFolder_.isEmpty())
        return {};
    const int dayOfYear = clock_.now().date().dayOfYear();
    return logFolder_ + QStringLiteral("OMAN/OMAN%1.LOG").arg(dayOfYear, 3, 10, QLatin1Char('0'));
}

void StatusLog::log(const QString& text, int handheld, Priority priority)
{
    const QString time = clock_.now().toString(QStringLiteral("HH:mm:ss"));
    const QString line = time + u' ' + QStringLiteral("%1").arg(handheld, 5, 10, QLatin1Char('0')) + QStringLiteral("  ")
                         + text + QStringLiteral("\r\n");
    pane_ += line;
    if (pane_.size() > kPaneLimit)
        pane_ = pane_.right(kPaneLimit);
    echo(line.chopped(2), priority);
    appendToDailyFile(time, text);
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

void StatusLog::appendToDailyFile(const QString& time, const QString& text)
{
    const QString path = dailyFilePath();
    if (path.isEmpty())
        return;
    QFile f(path);
    if (f.open(QIODevice::Append) && f.write(ToAnsi(time + u' ' + text + QStringLiteral("\r\n"))) >= 0)
        return;
    // The folder is the installation's to provide; say so once instead of on every line.
    if (!reportedFileError_) {
        reportedFileError_ = true;
        const QByteArray msg = QStringLiteral("Protokolldatei %1 kann nicht geschrieben werden: %2\n")
                                   .arg(path, f.errorString())
                                   .toUtf8();
        std::fwrite(msg.constData(), 1, size_t(msg.size()), stderr);
    }
}
