#pragma once
#include "printing/printer_channel.h"

#include <QTcpSocket>

// A network receipt printer that takes raw ESC/POS on a TCP port (9100 by convention).
class NetworkPrinterChannel final : public PrinterChannel {
public:
    static ChannelOpening open(const QString& host, int port);

    bool write(const QByteArray& bytes) override;
    bool close() override;
    QString errorText() const override { return error_; }

private:
    NetworkPrinterChannel() = default;
    QTcpSocket socket_;
    QString error_;
};
