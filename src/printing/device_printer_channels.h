#pragma once
#include "platform/ini_file.h"
#include "printing/printer_channel.h"

class CustomerDisplay;

// The real printing targets. The device files behind the port names come from section GERAETE of
// KASSEPRTCODES.INI (COM1..COM9, LPT1..LPT3), read when a port is opened; missing keys are
// written back with their defaults /dev/ttyS<n-1> and /dev/lp<n-1>.
class DevicePrinterChannels final : public PrinterChannels {
public:
    DevicePrinterChannels(IniFile file, CustomerDisplay& display) : file_(std::move(file)), display_(display) {}

    ChannelOpening openSerial(int port, const SerialLine& line) override;
    ChannelOpening openCustomerDisplayPrinter() override;
    ChannelOpening openParallel(int port) override;
    ChannelOpening openNetwork(const QString& host, int port) override;
    QueueLookup findQueue(const QString& name) override;
    ChannelOpening openRawQueue(const QString& queue, const QString& title) override;

    QString serialDevice(int port) const;
    QString parallelDevice(int port) const;

private:
    IniFile file_;
    CustomerDisplay& display_;
};
