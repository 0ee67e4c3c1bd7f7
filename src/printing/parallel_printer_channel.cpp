#include "printing/parallel_printer_channel.h"

ChannelOpening ParallelPrinterChannel::open(const QString& devicePath)
{
    std::unique_ptr<ParallelPrinterChannel> channel(new ParallelPrinterChannel(devicePath));
    // Truncate matters only for a plain file standing in for the port; a device ignores it.
    if (!channel->file_.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        return {nullptr, channel->file_.errorString()};
    return {std::move(channel), {}};
}

bool ParallelPrinterChannel::write(const QByteArray& bytes) { return file_.write(bytes) == bytes.size(); }

bool ParallelPrinterChannel::close()
{
    if (!file_.isOpen())
        return true;
    const bool flushed = file_.flush();
    file_.close();
    return flushed && file_.error() == QFileDevice::NoError;
}
