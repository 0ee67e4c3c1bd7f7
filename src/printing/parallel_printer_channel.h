#pragma once
#include "printing/printer_channel.h"

#include <QFile>

// A printer on a parallel port, written as its device file (/dev/lp0 and so on). Closing waits
// until the printer has taken the data.
class ParallelPrinterChannel final : public PrinterChannel {
public:
    static ChannelOpening open(const QString& devicePath);

    bool write(const QByteArray& bytes) override;
    bool close() override;
    QString errorText() const override { return file_.errorString(); }

private:
    explicit ParallelPrinterChannel(const QString& devicePath) : file_(devicePath) {}
    QFile file_;
};
