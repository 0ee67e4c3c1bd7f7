/*
 * Sends raw bytes to a printer over TCP with blocking socket calls. open connects within five
 * seconds or returns the socket's error text. write waits until every byte has left the buffer,
 * and close disconnects and waits for that to finish.
 */
#include "printing/network_printer_channel.h"

namespace {
constexpr int kConnectTimeoutMs = 5000;
}

ChannelOpening NetworkPrinterChannel::open(const QString& host, int port)
{
    std::unique_ptr<NetworkPrinterChannel> channel(new NetworkPrinterChannel);
    channel->socket_.connectToHost(host, quint16(port), QIODevice::WriteOnly);
    if (!channel->socket_.waitForConnected(kConnectTimeoutMs))
        return {nullptr, channel->socket_.errorString()};
    return {std::move(channel), {}};
}

bool NetworkPrinterChannel::write(const QByteArray& bytes)
{
    if (socket_.write(bytes) != bytes.size()) {
        error_ = socket_.errorString();
        return false;
    }
    // waitForBytesWritten may return after only part is sent, so it repeats until nothing is
    // pending; a connection still up after a stall means the printer stopped reading.
    while (socket_.bytesToWrite() > 0) {
        if (!socket_.waitForBytesWritten(kPrinterStallTimeoutMs)) {
            error_ = socket_.state() == QAbstractSocket::ConnectedState
                         ? QStringLiteral("Der Drucker nimmt keine Daten an.")
                         : socket_.errorString();
            return false;
        }
    }
    return true;
}

bool NetworkPrinterChannel::close()
{
    if (socket_.state() == QAbstractSocket::UnconnectedState)
        return true;
    socket_.disconnectFromHost();
    if (socket_.state() != QAbstractSocket::UnconnectedState)
        socket_.waitForDisconnected(kPrinterStallTimeoutMs);
    return true;
}
