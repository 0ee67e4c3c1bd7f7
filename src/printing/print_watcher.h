#pragma once
#include "platform/operator_port.h"
#include "printing/print_engine.h"

// What the operator sees of printing: the print engine reports its progress and problems to this
// port, and it is told when each printout starts and ends. With windows it is the print window;
// headless, the status log gets one line per printout. Messages, questions and inputs pass on to
// the program's operator port.
class PrintWatcher : public OperatorPort {
public:
    explicit PrintWatcher(OperatorPort& outer) : outer_(outer) {}

    virtual void printStarted(const PrintJob& job) = 0;
    virtual void printEnded(const PrintJob& job, const PrintResult& result) = 0;

    void message(const QString& text, Icon icon, const QString& title = {}) override
    {
        outer_.message(text, icon, title);
    }
    bool ask(const QString& key, const QString& text, Icon icon, const QString& title = {}) override
    {
        return outer_.ask(key, text, icon, title);
    }
    QString input(const QString& key, const QString& prompt, const QString& title,
                  const QString& defaultValue) override
    {
        return outer_.input(key, prompt, title, defaultValue);
    }

protected:
    OperatorPort& outer() const { return outer_; }

private:
    OperatorPort& outer_;
};

// The print engine as producers get it: the watcher hears of every printout around `engine`.
class WatchedPrintEngine final : public PrintEngine {
public:
    WatchedPrintEngine(PrintEngine& engine, PrintWatcher& watcher) : engine_(engine), watcher_(watcher) {}

    PrintResult MyPrint(const PrintJob& job) override
    {
        watcher_.printStarted(job);
        PrintResult result = engine_.MyPrint(job);
        watcher_.printEnded(job, result);
        return result;
    }

private:
    PrintEngine& engine_;
    PrintWatcher& watcher_;
};
