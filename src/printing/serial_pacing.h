#pragma once
#include <QByteArray>

// Serial printers have small buffers: after the first lines the engine pauses after each line.
struct SerialPacing {
    int pauseMs = 35;
    int linesWithoutPause = 50;

    enum class Port { Serial, CustomerDisplay };
    enum class Handshake { None, XonXoff };

    // The rows of the pacing table from top to bottom, a later one overriding an earlier one.
    // `serialDelay` is the first byte of the SERIAL-DELAY code (0 when the code is empty); a value
    // of 100 or more is not applied (the caller warns).
    static SerialPacing For(Port port, Handshake handshake, bool slowMode, int serialDelay);

    // True when line `index` (from 0) is followed by a pause.
    bool pausesAfter(int index) const { return index > linesWithoutPause; }
};

// How the engine waits between lines. The window build keeps painting while it waits; tests count.
class PrintPause {
public:
    virtual ~PrintPause() = default;
    virtual void wait(int ms) = 0;
};

// Waits the time while the event loop keeps running (progress window, sockets).
class EventLoopPause final : public PrintPause {
public:
    void wait(int ms) override;
};
