#pragma once
#include <QByteArray>
#include <QString>
#include <memory>

// How long a device may take nothing before the print is given up (paper out, printer off).
inline constexpr int kPrinterStallTimeoutMs = 30000;

// A raw byte line to one printer: a serial port, the port behind the customer display, a parallel
// device file, a network socket or a raw job of an OS print queue.
class PrinterChannel {
public:
    virtual ~PrinterChannel() = default;
    // Hands the bytes on; waits while the device is slow, fails when it takes nothing for too long.
    virtual bool write(const QByteArray& bytes) = 0;
    // Ends the print: waits until the device has taken everything, then lets the device go.
    virtual bool close() = 0;
    // The system's description of the last failure.
    virtual QString errorText() const = 0;
};

struct ChannelOpening {
    std::unique_ptr<PrinterChannel> channel;  // null when the device could not be opened
    QString error;
};

// The line settings of a serial printer.
struct SerialLine {
    qint32 baudRate = 9600;
    bool xonXoff = true;
};

// An OS print queue, looked up by name (or the default queue).
struct QueueLookup {
    bool found = false;
    QString name;
    QString makeAndModel;  // what the queue says it drives, for telling receipt printers apart
    QString error;
};

// The printing targets, behind one interface so the engine runs against fakes too.
class PrinterChannels {
public:
    virtual ~PrinterChannels() = default;
    virtual ChannelOpening openSerial(int port, const SerialLine& line) = 0;
    // Borrows the customer display's port; closing the channel gives it back.
    virtual ChannelOpening openCustomerDisplayPrinter() = 0;
    virtual ChannelOpening openParallel(int port) = 0;
    virtual ChannelOpening openNetwork(const QString& host, int port) = 0;
    // An empty name asks for the default queue.
    virtual QueueLookup findQueue(const QString& name) = 0;
    virtual ChannelOpening openRawQueue(const QString& queue, const QString& title) = 0;
};
