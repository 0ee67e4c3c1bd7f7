/*
 * Appends timestamped lines to a daily file in the log folder, named by the day of the year. When
 * a write fails, the operator is told once, and told again only after a write has succeeded in
 * between.
 */
#include "printing/print_log.h"

#include "platform/ansi_text.h"
#include "platform/clock.h"
#include "platform/operator_port.h"

#include <QFile>

PrintLog::PrintLog(const Clock& clock, OperatorPort& operatorPort, QString logFolder)
    : clock_(clock), operator_(operatorPort), logFolder_(std::move(logFolder))
{
}

QString PrintLog::filePath() const { return pathFor(clock_.now().date()); }

QString PrintLog::pathFor(const QDate& day) const
{
    // The day of the year is padded to three digits: day 32 gives PRTLOG032.TXT. The name holds no
    // year, so the same day of a later year appends to the same file.
    return logFolder_ + QStringLiteral("PRTLOG%1.TXT").arg(day.dayOfYear(), 3, 10, QChar(u'0'));
}

void PrintLog::WritePrintLog(const QString& text)
{
    // One reading of the clock serves both the file name and the time stamp, so a line always
    // lands in the file of its own day.
    const QDateTime now = clock_.now();
    const QString path = pathFor(now.date());
    const QByteArray line = ToAnsi(now.time().toString(QStringLiteral("HH:mm:ss,zzz ")) + text + QStringLiteral("\r\n"));
    QFile file(path);
    // Writing stops at the first failing step, and a failed flush counts as a failed write.
    const bool written = file.open(QIODevice::WriteOnly | QIODevice::Append) && file.write(line) == line.size()
                         && file.flush();
    if (written) {
        // A success clears the flag, so a later failure is reported again.
        failureReported_ = false;
        return;
    }
    if (failureReported_)
        return;
    failureReported_ = true;
    operator_.message(QStringLiteral("Fehler beim Schreiben in Log-Datei '") + path + QStringLiteral("': ")
                          + file.errorString(),
                      OperatorPort::Icon::Exclamation);
}
