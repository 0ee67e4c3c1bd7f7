#pragma once
#include "printing/print_watcher.h"

#include <QStringList>

// Which printers failed their last printout, for a manager's glance at the gateway. Watches the
// printing around another watcher, which still shows everything as before; a printer leaves the
// list with its next good printout.
class PrinterHealth final : public PrintWatcher {
public:
    explicit PrinterHealth(PrintWatcher& inner) : PrintWatcher(inner), inner_(inner) {}

    void printStarted(const PrintJob& job) override { inner_.printStarted(job); }
    void printEnded(const PrintJob& job, const PrintResult& result) override;
    void progress(const QString& text) override { inner_.progress(text); }

    const QStringList& failing() const { return failing_; }

private:
    PrintWatcher& inner_;
    QStringList failing_;
};
