#pragma once
#include <QByteArray>
#include <QObject>
#include <QString>

class QTcpSocket;

// One byte stream to a gateway: a TCP connection or the simulator's pseudo-terminal.
class GatewayChannel : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual QString description() const = 0;
    virtual void write(const QByteArray& bytes) = 0;
    // Ends the connection; a serial line cannot be ended and only stops being used.
    virtual void close() = 0;
    virtual bool isSerialLine() const = 0;

signals:
    void received(const QByteArray& bytes);
    void closed(const QString& reason);
};

class TcpChannel final : public GatewayChannel {
    Q_OBJECT
public:
    explicit TcpChannel(QTcpSocket* socket, QObject* parent = nullptr);  // takes the socket

    QString description() const override { return description_; }
    void write(const QByteArray& bytes) override;
    void close() override;
    bool isSerialLine() const override { return false; }

private:
    QTcpSocket* socket_;
    QString description_;
};
