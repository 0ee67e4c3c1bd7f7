/*
 * Adapts a QTcpSocket to GatewayChannel. The channel takes ownership of the socket, forwards each
 * chunk read as received, and reports the peer's disconnect as closed.
 */
#include "gateway_channel.h"

#include <QTcpSocket>

TcpChannel::TcpChannel(QTcpSocket* socket, QObject* parent)
    : GatewayChannel(parent), socket_(socket)
{
    socket_->setParent(this);
    // Low delay turns off Nagle's algorithm, so small frames are sent at once.
    socket_->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    description_ = QStringLiteral("tcp %1:%2").arg(socket_->peerAddress().toString()).arg(socket_->peerPort());
    connect(socket_, &QTcpSocket::readyRead, this, [this] { emit received(socket_->readAll()); });
    connect(socket_, &QTcpSocket::disconnected, this,
            [this] { emit closed(QStringLiteral("connection closed by the gateway")); });
}

void TcpChannel::write(const QByteArray& bytes)
{
    socket_->write(bytes);
}

void TcpChannel::close()
{
    // Pending bytes are flushed first, so a final message such as a refusal goes out before the
    // disconnect.
    socket_->flush();
    socket_->disconnectFromHost();
}
