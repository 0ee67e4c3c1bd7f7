/*
 * Lends the serial port of a customer display to printing. lendPort opens the port when it is
 * closed, shows "Belegdruck..." on the display and sends kSelectPrinter before handing the port
 * out. takeBack shows "." on the display and closes the port. ReadCustomerDisplayConfig reads the
 * device and baud rate from the KUNDENANZEIGE section, keeping the Config defaults otherwise.
 */
#include "printing/customer_display.h"

#include "platform/ini_file.h"
#include "printing/serial_printer_channel.h"

namespace {

const QByteArray kSelectDisplay("\x1b=\x02", 3);
const QByteArray kSelectPrinter("\x1b=\x01", 3);
const QByteArray kInitialise("\x1b@", 2);  // clears the display, cursor to the top left

}  // namespace

QSerialPort* CustomerDisplay::lendPort()
{
    // Cleared first, so after a failed call error_ only holds this call's failure.
    error_.clear();
    // A port that is still open from an earlier lend is reused without being set up again.
    if (!port_.isOpen()) {
        port_.setPortName(config_.device);
        if (!port_.open(QIODevice::WriteOnly)) {
            error_ = port_.errorString();
            return nullptr;
        }
        // Line settings are applied after opening, at the configured rate with 8 data bits, no
        // parity, one stop bit and no flow control.
        port_.setBaudRate(config_.baudRate);
        port_.setDataBits(QSerialPort::Data8);
        port_.setParity(QSerialPort::NoParity);
        port_.setStopBits(QSerialPort::OneStop);
        port_.setFlowControl(QSerialPort::NoFlowControl);
    }
    // One write switches to the display, initialises it, shows the notice and ends with
    // kSelectPrinter, so what the caller writes next follows that command.
    if (!send(kSelectDisplay + kInitialise + QByteArrayLiteral("Belegdruck...") + kSelectPrinter)) {
        // On a failed write the port is closed, so the next lendPort opens and sets it up afresh.
        port_.close();
        return nullptr;
    }
    return &port_;
}

void CustomerDisplay::takeBack()
{
    // Returns at once when the port is not open, so a takeBack after a failed lend sends nothing.
    if (!port_.isOpen())
        return;
    send(kSelectDisplay + kInitialise + QByteArrayLiteral("."));
    port_.close();
}

bool CustomerDisplay::send(const QByteArray& bytes) { return WriteAllToSerial(port_, bytes, &error_); }

CustomerDisplay::Config ReadCustomerDisplayConfig(const IniFile& file)
{
    CustomerDisplay::Config config;
    const QString section = QStringLiteral("KUNDENANZEIGE");
    config.device = ReadIniValue(file, section, QStringLiteral("GERAET"), config.device);
    bool ok = false;
    // A BAUD value that is not a number, or is zero or negative, leaves the default rate in place.
    const int baud = ReadIniValue(file, section, QStringLiteral("BAUD"), QString::number(config.baudRate)).toInt(&ok);
    if (ok && baud > 0)
        config.baudRate = baud;
    return config;
}
