#pragma once
#include "printing/printer_channel.h"

// A raw job on an OS print queue (CUPS): the bytes reach the printer as they are, so a receipt
// printer gets its own ESC/POS commands instead of a driver's rendering.
class RawQueueChannel final : public PrinterChannel {
public:
    static ChannelOpening open(const QString& queue, const QString& title);

    ~RawQueueChannel() override;
    bool write(const QByteArray& bytes) override;
    bool close() override;
    QString errorText() const override { return error_; }

private:
    RawQueueChannel(QByteArray queue, int jobId) : queue_(std::move(queue)), jobId_(jobId) {}

    QByteArray queue_;
    int jobId_ = 0;
    bool open_ = true;
    QString error_;
};

// The queue of that name, or the default queue when the name is empty.
QueueLookup FindPrintQueue(const QString& name);
