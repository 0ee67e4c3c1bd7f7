#pragma once
#include <QProcess>
#include <QString>

// `gwoman --headless` on an installation, as a service manager runs it. Its status log (standard
// error) goes to a file beside the installation, so the pipe never fills while the test waits on
// another process. The destructor ends it with SIGTERM, as a service stop does.
class GatewayProcess {
public:
    // `environment`: variables set for it beside the installation's (a service manager's socket).
    GatewayProcess(const QString& windowsDir, const QString& logFile, const QProcessEnvironment& environment = {});
    ~GatewayProcess();

    QString log() const;
    // Waits until the status log holds `text` at least `times` times; false when the gateway
    // ended or `timeoutMs` passed first (the failure message shows the log).
    bool waitForLog(const QString& text, int times = 1, int timeoutMs = 60000) const;
    int countInLog(const QString& text) const { return int(log().count(text)); }
    qint64 pid() const { return process_.processId(); }
    // SIGTERM, then waits for the end; true when it ended with exit code 0.
    bool stop();
    // SIGTERM only: the test watches what the gateway does before it ends.
    void terminate() const;
    bool running() const { return process_.state() != QProcess::NotRunning; }
    // Waits for the end; true when it ended with exit code 0 within `timeoutMs`.
    bool endedCleanly(int timeoutMs) const;

private:
    mutable QProcess process_;
    QString logFile_;
};
