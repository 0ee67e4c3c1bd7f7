/*
 * Guards one gateway per Windows-directory folder with a lock file there and a local socket server
 * whose name derives from that folder, so a second copy can signal the first to come forward.
 */
#include "startup/single_instance.h"

#include <QCryptographicHash>
#include <QLocalServer>
#include <QLocalSocket>

SingleInstance::SingleInstance(const QString& windowsDir, QObject* parent)
    : QObject(parent), lockPath_(windowsDir + QStringLiteral("/gwoman.lock"))
{
    // The first 16 hex digits of the folder's SHA-1 give different installations different, short
    // server names.
    const QByteArray hash = QCryptographicHash::hash(windowsDir.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    serverName_ = QStringLiteral("gwoman-") + QString::fromLatin1(hash);
}

SingleInstance::~SingleInstance() = default;

SingleInstance::Outcome SingleInstance::acquire()
{
    lock_ = std::make_unique<QLockFile>(lockPath_);
    lock_->setStaleLockTime(0);  // a crashed copy's lock is recognised by its dead process
    if (!lock_->tryLock(0)) {
        // Any failure other than another copy holding the lock.
        if (lock_->error() != QLockFile::LockFailedError)
            return Outcome::LockFailed;
        QLocalSocket socket;
        socket.connectToServer(serverName_);
        // Each wait is capped at one second; AlreadyRunning is returned whether or not the request
        // got through.
        if (socket.waitForConnected(1000)) {
            socket.write("raise\n");
            socket.waitForBytesWritten(1000);
        }
        return Outcome::AlreadyRunning;
    }
    server_ = new QLocalServer(this);
    // Clears a leftover server name from a copy that died, so listen can take it.
    QLocalServer::removeServer(serverName_);
    server_->listen(serverName_);
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* peer = server_->nextPendingConnection()) {
            connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
            // Nothing is read: any connection counts as a raise request.
            emit raiseRequested();
        }
    });
    return Outcome::First;
}
