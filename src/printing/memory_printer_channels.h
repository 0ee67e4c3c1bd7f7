#pragma once
#include "printing/printer_channel.h"

#include <deque>
#include <QStringList>

// Printing targets that keep what they are sent in memory: for previews, benchmarks and tests of
// what the engine sends. Every opened channel adds one entry; queues are those given to it.
class MemoryPrinterChannels final : public PrinterChannels {
public:
    struct Sent {
        QString device;   // "COM3", "DISP", "LPT1", "TCP:host:port", "QUEUE:name"
        QByteArray bytes;
        bool closed = false;
    };

    // Queues that exist; the first is the default queue. "name|make and model" sets the model.
    void setQueues(QStringList queues) { queues_ = std::move(queues); }
    // Devices ("COM3", "QUEUE:name", ...) that fail to open with this error text.
    void setUnavailable(QStringList devices) { unavailable_ = std::move(devices); }
    // Channels take this many bytes, then fail (a printer switched off mid-print); -1: no limit.
    void setBreakAfter(qsizetype bytes) { breakAfter_ = bytes; }

    ChannelOpening openSerial(int port, const SerialLine& line) override;
    ChannelOpening openCustomerDisplayPrinter() override;
    ChannelOpening openParallel(int port) override;
    ChannelOpening openNetwork(const QString& host, int port) override;
    QueueLookup findQueue(const QString& name) override;
    ChannelOpening openRawQueue(const QString& queue, const QString& title) override;

    const std::deque<Sent>& sent() const { return sent_; }
    void clear() { sent_.clear(); }

private:
    ChannelOpening open(const QString& device);

    QStringList queues_;
    QStringList unavailable_;
    qsizetype breakAfter_ = -1;
    std::deque<Sent> sent_;  // stable addresses: open channels point into it
};
