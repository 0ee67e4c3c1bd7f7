/*
 * Keeps in memory what a print engine sends. Each successful open appends a Sent record named
 * after the device, and the returned MemoryChannel appends its writes to that record by reference
 * and marks it closed on close. Devices listed as unavailable fail before any record is made.
 * Queue lookups answer from the given list.
 */
#include "printing/memory_printer_channels.h"

namespace {

class MemoryChannel final : public PrinterChannel {
public:
    MemoryChannel(MemoryPrinterChannels::Sent& sent, qsizetype breakAfter) : sent_(sent), breakAfter_(breakAfter) {}
    bool write(const QByteArray& bytes) override
    {
        // With a limit of 10, 6 bytes held and 8 to write, the sum 14 exceeds it, so only left(4)
        // is kept and the write fails; every later write keeps left(0), which is nothing, and
        // fails too.
        if (breakAfter_ >= 0 && sent_.bytes.size() + bytes.size() > breakAfter_) {
            sent_.bytes += bytes.left(breakAfter_ - sent_.bytes.size());
            return false;
        }
        sent_.bytes += bytes;
        return true;
    }
    bool close() override
    {
        sent_.closed = true;
        return true;
    }
    QString errorText() const override { return QStringLiteral("Verbindung unterbrochen"); }

private:
    MemoryPrinterChannels::Sent& sent_;
    qsizetype breakAfter_;
};

}  // namespace

ChannelOpening MemoryPrinterChannels::open(const QString& device)
{
    if (unavailable_.contains(device))
        return {nullptr, QStringLiteral("Gerät nicht verfügbar")};
    sent_.push_back({device, {}, false});
    return {std::make_unique<MemoryChannel>(sent_.back(), breakAfter_), {}};
}

ChannelOpening MemoryPrinterChannels::openSerial(int port, const SerialLine&)
{
    return open(QStringLiteral("COM%1").arg(port));
}

ChannelOpening MemoryPrinterChannels::openCustomerDisplayPrinter() { return open(QStringLiteral("DISP")); }

ChannelOpening MemoryPrinterChannels::openParallel(int port) { return open(QStringLiteral("LPT%1").arg(port)); }

ChannelOpening MemoryPrinterChannels::openNetwork(const QString& host, int port)
{
    return open(QStringLiteral("TCP:%1:%2").arg(host).arg(port));
}

QueueLookup MemoryPrinterChannels::findQueue(const QString& name)
{
    for (const QString& queue : queues_) {
        // An empty name takes the first queue. section(1) keeps everything after the first bar as
        // the model, and is empty when the entry has no bar.
        const QString queueName = queue.section(u'|', 0, 0);
        if (name.isEmpty() || queueName == name)
            return {true, queueName, queue.section(u'|', 1), {}};
    }
    return {false, {}, {}, QStringLiteral("Drucker nicht gefunden")};
}

ChannelOpening MemoryPrinterChannels::openRawQueue(const QString& queue, const QString&)
{
    return open(QStringLiteral("QUEUE:") + queue);
}
