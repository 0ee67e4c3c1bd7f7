#pragma once
#include "common/status_line.h"
#include "printing/print_watcher.h"

// Printing without windows: one status line when a printout starts and one when it ends or fails.
// The engine's progress line by line is for a window and is not written; outside a printout it
// passes on.
class PrintStatusLines final : public PrintWatcher {
public:
    PrintStatusLines(OperatorPort& outer, StatusLine logStatus) : PrintWatcher(outer), logStatus_(std::move(logStatus)) {}

    void printStarted(const PrintJob& job) override;
    void printEnded(const PrintJob& job, const PrintResult& result) override;
    void progress(const QString& text) override;

private:
    StatusLine logStatus_;
    int running_ = 0;
};
