#pragma once
#include <QString>
#include <QStringList>

// One printout as the engine takes it: the lines (at most 4001) and where they go.
struct PrintJob {
    QString target;      // "FILE:path", "COM1".."COM9", "LPT1".."LPT3", "DISP", "WIN", "WIN:name",
                         // "NETZname", "TCP:host:port"
    QStringList lines;   // text with printer commands inside (printer_bytes.h)
    bool cutPaper = true;
    bool slowMode = false;
};

// How a print ended. A failed print has been shown to the operator already; `error` repeats the
// message for the caller's status log.
struct PrintResult {
    bool ok = false;
    QString error;

    static PrintResult success() { return {true, {}}; }
    static PrintResult failure(QString text) { return {false, std::move(text)}; }
};

// The print engine as its producers see it: one printout at a time, and the caller waits until it
// is over. Tests put a recording engine in its place.
class PrintEngine {
public:
    virtual ~PrintEngine() = default;
    virtual PrintResult MyPrint(const PrintJob& job) = 0;
};
