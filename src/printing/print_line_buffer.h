#pragma once
#include "printing/print_engine.h"

#include <QStringList>

class OperatorPort;

// The lines of one printout, built by its producer and handed whole to the print engine. Holds at
// most 4001 lines; further lines are dropped with one message. Printing leaves the lines in place,
// so the same printout can go to a second target.
class PrintLineBuffer {
public:
    static constexpr int kMaxLines = 4001;

    explicit PrintLineBuffer(OperatorPort& operatorPort) : operator_(operatorPort) {}

    void ClearPrintBuffer();
    void AddPrintLine(const QString& text);
    PrintResult PrintBuffer(PrintEngine& engine, const QString& target, bool cutPaper = true,
                            bool slowMode = false) const;

    const QStringList& lines() const { return lines_; }
    int lastIndex() const { return int(lines_.size()) - 1; }

private:
    OperatorPort& operator_;
    QStringList lines_;
    bool overflowReported_ = false;
};
