/*
 * Runs the simulator as a child process and talks to it in compact JSON, one object per line:
 * commands go out on standard input, and every line read from standard output is parsed and queued
 * in unread_. await scans that queue for the first line a predicate accepts and removes it,
 * reading more only when nothing matches, so lines arriving out of order wait for a later call.
 * request, awaitEvent and awaitScreen are built on await, and the constructor already waits for
 * the ready event and keeps that line as listening_.
 */
#include "simulator_process.h"

#include <QDeadlineTimer>
#include <QJsonDocument>

namespace {

// Example: port 27300 without pty gives --script --port 27300; --pty is appended only when asked
// for.
QStringList omsimArguments(quint16 port, bool pty)
{
    QStringList arguments{QStringLiteral("--script"), QStringLiteral("--port"), QString::number(port)};
    if (pty)
        arguments << QStringLiteral("--pty");
    return arguments;
}

}  // namespace

SimulatorProcess::SimulatorProcess(quint16 port, bool pty)
    : SimulatorProcess(QStringLiteral(OMSIM_EXE), omsimArguments(port, pty), QStringLiteral("listening"))
{
}

SimulatorProcess::SimulatorProcess(const QString& program, const QStringList& arguments, const QString& readyEvent)
{
    process_.setProgram(program);
    process_.setArguments(arguments);
    // Standard error is forwarded to the test's own error stream, so standard output carries only
    // the JSON lines that readLines parses.
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start();
    // Waits up to 30 s; when the program does not start or never sends the event, listening_ stays
    // empty.
    listening_ = awaitEvent(readyEvent, 30000);
}

SimulatorProcess::~SimulatorProcess()
{
    // A child still running is killed and reaped, waiting at most 20 s.
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        process_.waitForFinished(20000);
    }
}

void SimulatorProcess::send(const QJsonObject& command)
{
    // Compact form plus a newline keeps each command on a single line.
    process_.write(QJsonDocument(command).toJson(QJsonDocument::Compact) + '\n');
}

QJsonObject SimulatorProcess::request(const QJsonObject& command, int timeoutMs)
{
    send(command);
    const QJsonValue name = command.value("cmd");
    // A reply is matched by its "reply" field equal to the command's "cmd" value, e.g.
    // {"cmd":"dump"} by {"reply":"dump"}.
    return await([&](const QJsonObject& line) { return line.value("reply") == name; }, timeoutMs);
}

bool SimulatorProcess::readLines(int waitMs)
{
    // False only when no complete line is buffered and none arrives within waitMs; a partial line
    // stays in the process buffer until its newline comes.
    if (!process_.canReadLine() && !process_.waitForReadyRead(waitMs))
        return false;
    while (process_.canReadLine())
        unread_.append(QJsonDocument::fromJson(process_.readLine()).object());
    return true;
}

QJsonObject SimulatorProcess::await(const std::function<bool(const QJsonObject&)>& wanted, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        // The queue is searched before reading, so lines read during earlier waits are found
        // first.
        for (qsizetype i = 0; i < unread_.size(); ++i) {
            if (wanted(unread_[i]))
                return unread_.takeAt(i);
        }
        // Checked only after the queue scan, so lines already read are still delivered once the
        // deadline passed or the process ended.
        if (deadline.hasExpired() || process_.state() == QProcess::NotRunning)
            return {};
        // Reads in slices of at most one second, so a process that ends is noticed within a
        // second.
        readLines(int(std::min<qint64>(deadline.remainingTime(), 1000)));
    }
}

QJsonObject SimulatorProcess::awaitEvent(const QString& event, int timeoutMs)
{
    return await([&](const QJsonObject& line) { return line.value("event") == event; }, timeoutMs);
}

QJsonObject SimulatorProcess::awaitScreen(qint32 h, const std::function<bool(const QJsonObject&)>& wanted,
                                          int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    QJsonObject screen;
    for (;;) {
        screen = request({{"cmd", "dump"}, {"oman", h}}).value("screen").toObject();
        // The last screen is returned even when not accepted; it is empty when the dump got no
        // reply.
        if (wanted(screen) || deadline.hasExpired() || process_.state() == QProcess::NotRunning)
            return screen;
        // Waits up to a second for the next screen event, then dumps again; other events stay
        // queued.
        await([](const QJsonObject& line) { return line.value("event") == "screen"; }, 1000);
    }
}

bool SimulatorProcess::quit()
{
    send({{"cmd", "quit"}});
    // True only when the process ended within 30 s, normally and with exit code 0.
    return process_.waitForFinished(30000) && process_.exitStatus() == QProcess::NormalExit
        && process_.exitCode() == 0;
}
