#pragma once
#include <QLockFile>
#include <QObject>
#include <QString>
#include <memory>

class QLocalServer;

// One gateway per installation: a lock file in the Windows-directory stand-in, plus a local socket
// through which a second copy asks the running one to come to the front.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(const QString& windowsDir, QObject* parent = nullptr);
    ~SingleInstance() override;

    enum class Outcome { First, AlreadyRunning, LockFailed };
    // Takes the lock, or (when another copy holds it) asks that copy to come to the front.
    Outcome acquire();
    QString lockPath() const { return lockPath_; }

signals:
    void raiseRequested();

private:
    QString lockPath_;
    QString serverName_;
    std::unique_ptr<QLockFile> lock_;
    QLocalServer* server_ = nullptr;
};
