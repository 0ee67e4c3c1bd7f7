#pragma once
#include "printing/print_engine.h"
#include "printing/print_target.h"

#include <functional>

class OperatorPort;
class PagePrinter;
class PrintLog;
class PrintPause;
class PrinterChannel;
class PrinterChannels;
class PrinterCodeTable;

// The print engine: sends a printout to its target. Serial, parallel, network and raw-queue
// printers get bytes with the producers' printer commands; archives get the text with a check line;
// other OS printers get pages from the page printer. Progress and problems reach the operator
// through the operator port; the caller learns whether the print went through.
class DevicePrintEngine final : public PrintEngine {
public:
    struct Parts {
        const PrinterCodeTable& codes;
        PrinterChannels& channels;
        OperatorPort& operatorPort;
        PrintLog& log;
        PrintPause& pause;
        PagePrinter* pages = nullptr;  // none: office printers are refused with a message
    };

    // Where a target text was set ("system.kuebonport2"), for the message about a target that is
    // none; empty when unknown.
    using TargetOriginLookup = std::function<QString(const QString& target)>;

    // `programFolder`: where a relative archive name ("FILE:KUECHE.TXT") lies; ends in "/".
    explicit DevicePrintEngine(Parts parts, QString programFolder = {}, TargetOriginLookup originOf = {})
        : p_(parts), programFolder_(std::move(programFolder)), originOf_(std::move(originOf))
    {
    }

    PrintResult MyPrint(const PrintJob& job) override;

private:
    struct RawRun;

    PrintResult printArchive(const PrintTarget& target, const PrintJob& job);
    PrintResult printSerial(const PrintTarget& target, const PrintJob& job);
    PrintResult printNetwork(const PrintTarget& target, const PrintJob& job);
    PrintResult printParallel(const PrintTarget& target, const PrintJob& job);
    PrintResult printQueue(const PrintTarget& target, const PrintJob& job);
    PrintResult sendRaw(PrinterChannel& channel, const RawRun& run, const PrintJob& job);

    PrintResult fail(const QString& text, const QString& title = {});
    void log(const QString& text, bool on);
    QByteArray code(const char* token) const;

    QString refusedTargetMessage(const QString& target) const;

    Parts p_;
    QString programFolder_;
    TargetOriginLookup originOf_;
};

// The character table command sent before a raw print, from the code ZEICHENTABELLE
// (default ESC t 19, PC858, the table whose byte 213 is the euro sign).
inline constexpr const char* kCharacterTableToken = "ZEICHENTABELLE";
