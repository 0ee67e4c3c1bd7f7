/*
 * Runs gwoman --headless as a child process, with KORVEX_WINDIR set to the installation and
 * standard error written to a log file. waitForLog and countInLog reread that file from disk on
 * every call. stop sends SIGTERM and waits. The destructor falls back to kill when stop fails, and
 * endedCleanly tells a zero exit apart from a crash or a nonzero code.
 */
#include "gateway_process.h"

#include <QDeadlineTimer>
#include <QFile>
#include <csignal>

GatewayProcess::GatewayProcess(const QString& windowsDir, const QString& logFile, const QProcessEnvironment& environment)
    : logFile_(logFile)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The caller's variables override the system's, and KORVEX_WINDIR, inserted last, overrides
    // both.
    env.insert(environment);
    env.insert(QStringLiteral("KORVEX_WINDIR"), windowsDir);
    process_.setProcessEnvironment(env);
    process_.setStandardErrorFile(logFile);
    process_.setStandardOutputFile(QProcess::nullDevice());
    process_.start(QStringLiteral(GW_GWOMAN_EXE), {QStringLiteral("--headless")});
    process_.waitForStarted(20000);
}

GatewayProcess::~GatewayProcess()
{
    if (process_.state() != QProcess::NotRunning && !stop()) {
        process_.kill();
        process_.waitForFinished(20000);
    }
}

QString GatewayProcess::log() const
{
    QFile file(logFile_);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

bool GatewayProcess::waitForLog(const QString& text, int times, int timeoutMs) const
{
    const QDeadlineTimer deadline(timeoutMs);
    while (countInLog(text) < times) {
        // The count is taken once more here, so text written just before the gateway ended still
        // counts.
        if (deadline.hasExpired() || process_.state() == QProcess::NotRunning)
            return countInLog(text) >= times;
        process_.waitForFinished(50);  // a pause that also notices the end of the gateway
    }
    return true;
}

bool GatewayProcess::stop()
{
    // A process that has already ended gives false here, even if it ended with code 0.
    if (process_.state() == QProcess::NotRunning)
        return false;
    terminate();
    return endedCleanly(30000);
}

void GatewayProcess::terminate() const { ::kill(pid_t(process_.processId()), SIGTERM); }

bool GatewayProcess::endedCleanly(int timeoutMs) const
{
    if (process_.state() != QProcess::NotRunning && !process_.waitForFinished(timeoutMs))
        return false;
    return process_.exitStatus() == QProcess::NormalExit && process_.exitCode() == 0;
}
