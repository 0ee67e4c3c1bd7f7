#pragma once
#include "printing/print_engine.h"

#include <functional>
#include <vector>

// The print engine of a test: keeps every job in order. Without a device it answers `result`;
// with one it hands each job on and answers what the device did.
class RecordingPrintEngine final : public PrintEngine {
public:
    RecordingPrintEngine() = default;
    explicit RecordingPrintEngine(PrintEngine& device) : device_(&device) {}

    PrintResult MyPrint(const PrintJob& job) override;

    std::vector<PrintJob> jobs;
    // Runs once, during the next print after the job is kept: what the event loop lets happen
    // while a print is on (another handheld, another till), or a look at the state meanwhile.
    std::function<void()> duringPrint;
    PrintResult result = PrintResult::success();

private:
    PrintEngine* device_ = nullptr;
};
