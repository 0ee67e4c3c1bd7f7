#pragma once
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <functional>

// omsim in script mode (docs/omsim.md), driven through its standard input and read line by line on
// its standard output. Every wait has a deadline; a line that was waited for is not seen again.
class SimulatorProcess {
public:
    // Listens on 127.0.0.1:port; with `pty` it opens a pseudo-terminal for the serial path too.
    SimulatorProcess(quint16 port, bool pty);
    // Another simulator in script mode (elpaysim): `program` with `arguments`, started once it has
    // sent `readyEvent`.
    SimulatorProcess(const QString& program, const QStringList& arguments, const QString& readyEvent);
    ~SimulatorProcess();

    // The first line, {"event":"listening",...} (or the ready event); empty when it did not start.
    const QJsonObject& listening() const { return listening_; }
    void send(const QJsonObject& command);
    // Sends the command and returns its reply line (empty on time-out).
    QJsonObject request(const QJsonObject& command, int timeoutMs = 30000);
    // The first line not yet taken that `wanted` accepts; empty on time-out.
    QJsonObject await(const std::function<bool(const QJsonObject&)>& wanted, int timeoutMs = 60000);
    QJsonObject awaitEvent(const QString& event, int timeoutMs = 60000);
    // Dumps handheld h until `wanted` accepts its screen; the last screen seen either way.
    QJsonObject awaitScreen(qint32 h, const std::function<bool(const QJsonObject&)>& wanted, int timeoutMs = 60000);
    // Ends omsim with "quit"; true when it ended with exit code 0.
    bool quit();

private:
    bool readLines(int waitMs);

    QProcess process_;
    QJsonObject listening_;
    QList<QJsonObject> unread_;
};
