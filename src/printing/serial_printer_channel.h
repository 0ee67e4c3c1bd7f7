#pragma once
#include "printing/printer_channel.h"

#include <QSerialPort>
#include <functional>

// A printer on a serial port. The port is either its own (COMn) or lent by the customer display,
// in which case closing hands it back through `onClose` instead of closing it.
class SerialPrinterChannel final : public PrinterChannel {
public:
    static ChannelOpening open(const QString& devicePath, const SerialLine& line);
    static ChannelOpening borrow(QSerialPort& port, std::function<void()> giveBack);

    ~SerialPrinterChannel() override { close(); }

    bool write(const QByteArray& bytes) override;
    bool close() override;
    QString errorText() const override { return error_; }

private:
    SerialPrinterChannel(QSerialPort& port, std::unique_ptr<QSerialPort> owned, std::function<void()> giveBack);

    QSerialPort& port_;
    std::unique_ptr<QSerialPort> owned_;
    std::function<void()> giveBack_;
    QString error_;
};

// Writes and waits until the port has passed everything on; false after a stall or an error.
bool WriteAllToSerial(QSerialPort& port, const QByteArray& bytes, QString* error);
