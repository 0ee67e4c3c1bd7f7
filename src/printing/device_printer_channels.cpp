/*
 * Opens the printer channels the engine asks for. Port numbers become device files, read from
 * section GERAETE with a default when the key is missing: COM1 maps to /dev/ttyS0, and LPT2 maps
 * to /dev/lp1. The customer display printer does not open a device of its own. It borrows the
 * display's serial port and passes the display a callback that takes the port back. Queue lookup
 * and raw queue, network, serial and parallel opening each go to their channel type.
 */
#include "printing/device_printer_channels.h"

#include "printing/customer_display.h"
#include "printing/network_printer_channel.h"
#include "printing/parallel_printer_channel.h"
#include "printing/raw_queue_channel.h"
#include "printing/serial_printer_channel.h"

namespace {
const QString kDeviceSection = QStringLiteral("GERAETE");
}

QString DevicePrinterChannels::serialDevice(int port) const
{
    return ReadIniValue(file_, kDeviceSection, QStringLiteral("COM%1").arg(port),
                        QStringLiteral("/dev/ttyS%1").arg(port - 1));
}

QString DevicePrinterChannels::parallelDevice(int port) const
{
    return ReadIniValue(file_, kDeviceSection, QStringLiteral("LPT%1").arg(port),
                        QStringLiteral("/dev/lp%1").arg(port - 1));
}

ChannelOpening DevicePrinterChannels::openSerial(int port, const SerialLine& line)
{
    return SerialPrinterChannel::open(serialDevice(port), line);
}

ChannelOpening DevicePrinterChannels::openCustomerDisplayPrinter()
{
    QSerialPort* port = display_.lendPort();
    // When the display cannot open its port, the display's error text is returned with no channel.
    if (!port)
        return {nullptr, display_.errorText()};
    // The callback hands the port back to the display, which initialises the display again and
    // shows "." after the receipt.
    return SerialPrinterChannel::borrow(*port, [this] { display_.takeBack(); });
}

ChannelOpening DevicePrinterChannels::openParallel(int port) { return ParallelPrinterChannel::open(parallelDevice(port)); }

ChannelOpening DevicePrinterChannels::openNetwork(const QString& host, int port)
{
    return NetworkPrinterChannel::open(host, port);
}

QueueLookup DevicePrinterChannels::findQueue(const QString& name) { return FindPrintQueue(name); }

ChannelOpening DevicePrinterChannels::openRawQueue(const QString& queue, const QString& title)
{
    return RawQueueChannel::open(queue, title);
}
