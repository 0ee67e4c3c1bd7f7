/*
 * Opens the places a gateway can connect to and writes the tool's JSON output lines. The TCP
 * server and pseudo-terminal are both owned by the station, and each accepted socket and the pty
 * are attached to it as channels. Errors come back in StationEndpoints.error instead of stopping
 * the program.
 */
#include "station_endpoints.h"

#include "pty_channel.h"

#include <QJsonDocument>
#include <QTcpServer>
#include <cstdio>

StationEndpoints OpenStationEndpoints(BaseStation& station, quint16 port, bool pty)
{
    StationEndpoints endpoints;
    auto* server = new QTcpServer(&station);
    // With port 0 the system picks a free port, and serverPort() below reports it.
    if (!server->listen(QHostAddress::LocalHost, port)) {
        endpoints.error = QStringLiteral("cannot listen on 127.0.0.1:%1: %2").arg(port).arg(server->errorString());
        return endpoints;
    }
    endpoints.port = server->serverPort();
    QObject::connect(server, &QTcpServer::newConnection, &station, [server, &station] {
        // Takes every pending socket, since one signal can stand for several connections.
        while (QTcpSocket* socket = server->nextPendingConnection())
            station.attach(new TcpChannel(socket));
    });
    if (pty) {
        auto channel = PtyChannel::open(&endpoints.error);
        // On failure, open has already filled in endpoints.error, and the TCP port stays usable.
        if (!channel)
            return endpoints;
        endpoints.ptyPath = channel->slavePath();
        station.attach(channel.release());
    }
    return endpoints;
}

QJsonObject ListeningLine(const StationEndpoints& endpoints)
{
    QJsonObject line{{"event", "listening"}, {"port", endpoints.port}};
    if (!endpoints.ptyPath.isEmpty())
        line.insert("pty", endpoints.ptyPath);
    return line;
}

void WriteJsonLine(const QJsonObject& line)
{
    const QByteArray bytes = QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n';
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    // Flushing each line lets a process reading the pipe see it at once.
    std::fflush(stdout);
}
