#pragma once
#include <QDate>
#include <QString>

class Clock;
class OperatorPort;

// The print log: what went to a serial printer, byte by byte, in the daily file
// PRTLOGddd.TXT of the log folder. Switched on by the printer code PRTLOG.
class PrintLog {
public:
    // `logFolder` ends in "/".
    PrintLog(const Clock& clock, OperatorPort& operatorPort, QString logFolder);

    // Appends "HH:mm:ss,mmm text". A file that cannot be written is reported once (until a write
    // succeeds again) rather than once per line, and printing goes on.
    void WritePrintLog(const QString& text);

    QString filePath() const;

private:
    QString pathFor(const QDate& day) const;

    const Clock& clock_;
    OperatorPort& operator_;
    QString logFolder_;
    bool failureReported_ = false;
};
