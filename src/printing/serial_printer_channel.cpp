/*
 * Wraps a QSerialPort as a printer channel: either a port it opens and owns, or one lent by
 * another component and handed back through a callback on close. open configures 8 data bits, no
 * parity and one stop bit, with software flow control only for XON/XOFF. Writes go through
 * WriteAllToSerial, which blocks until the port's buffer drains or stalls.
 */
#include "printing/serial_printer_channel.h"

// port_ refers to the object in owned_ when the channel opened the port itself, and to the
// lender's port when it was borrowed.
SerialPrinterChannel::SerialPrinterChannel(QSerialPort& port, std::unique_ptr<QSerialPort> owned,
                                           std::function<void()> giveBack)
    : port_(port), owned_(std::move(owned)), giveBack_(std::move(giveBack))
{
}

ChannelOpening SerialPrinterChannel::open(const QString& devicePath, const SerialLine& line)
{
    auto port = std::make_unique<QSerialPort>();
    port->setPortName(devicePath);
    // Opened write-only: the channel never reads from the printer.
    if (!port->open(QIODevice::WriteOnly))
        return {nullptr, port->errorString()};
    const bool configured = port->setBaudRate(line.baudRate) && port->setDataBits(QSerialPort::Data8)
                            && port->setParity(QSerialPort::NoParity) && port->setStopBits(QSerialPort::OneStop)
                            && port->setFlowControl(line.xonXoff ? QSerialPort::SoftwareControl
                                                                 : QSerialPort::NoFlowControl);
    // If any setting fails, the port is closed and the unique_ptr deletes it, so no channel is
    // made for a half-configured port.
    if (!configured) {
        const QString error = port->errorString();
        port->close();
        return {nullptr, error};
    }
    // The reference is taken before the pointer is moved into the channel, so port_ and owned_
    // name the same object.
    QSerialPort& ref = *port;
    return {std::unique_ptr<PrinterChannel>(new SerialPrinterChannel(ref, std::move(port), {})), {}};
}

ChannelOpening SerialPrinterChannel::borrow(QSerialPort& port, std::function<void()> giveBack)
{
    return {std::unique_ptr<PrinterChannel>(new SerialPrinterChannel(port, nullptr, std::move(giveBack))), {}};
}

bool WriteAllToSerial(QSerialPort& port, const QByteArray& bytes, QString* error)
{
    // A short write fails at once. Otherwise the loop waits in steps of kPrinterStallTimeoutMs
    // until nothing is left to write; a step that times out gives the "not accepting data"
    // message.
    if (port.write(bytes) != bytes.size()) {
        *error = port.errorString();
        return false;
    }
    while (port.bytesToWrite() > 0) {
        if (!port.waitForBytesWritten(kPrinterStallTimeoutMs)) {
            *error = port.error() == QSerialPort::TimeoutError
                         ? QStringLiteral("Der Drucker nimmt keine Daten an.")
                         : port.errorString();
            return false;
        }
    }
    return true;
}

bool SerialPrinterChannel::write(const QByteArray& bytes) { return WriteAllToSerial(port_, bytes, &error_); }

bool SerialPrinterChannel::close()
{
    // A borrowed port is handed back through the callback instead of being closed, and the
    // callback is cleared so it runs once.
    if (giveBack_) {
        giveBack_();
        giveBack_ = nullptr;
        return true;
    }
    if (port_.isOpen()) {
        // Let the driver pass on what it still holds before the line is dropped.
        port_.flush();
        port_.close();
    }
    return true;
}
