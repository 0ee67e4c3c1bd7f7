#include "testsupport/recording_print_engine.h"

PrintResult RecordingPrintEngine::MyPrint(const PrintJob& job)
{
    jobs.push_back(job);
    if (duringPrint) {
        auto once = std::move(duringPrint);  // a print it starts does not run it again
        duringPrint = nullptr;
        once();
    }
    return device_ ? device_->MyPrint(job) : result;
}
