/*
 * Derives the pause the engine makes between lines from the port, the handshake, slow mode and a
 * delay code. EventLoopPause waits that time while keeping the Qt event loop running.
 */
#include "printing/serial_pacing.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

SerialPacing SerialPacing::For(Port port, Handshake handshake, bool slowMode, int serialDelay)
{
    SerialPacing p;
    if (slowMode)
        p = {250, 40};
    // Example: serialDelay 5 gives 50 ms, replacing slow mode's 250 ms but keeping its 40 lines. A
    // value of 0, or of 100 and more, leaves the pause as it was.
    if (serialDelay >= 1 && serialDelay <= 99)
        p.pauseMs = serialDelay * 10;
    // XON/XOFF on a serial port overrides every earlier row: 1 ms only after index 999, so shorter
    // jobs never pause.
    if (port == Port::Serial && handshake == Handshake::XonXoff)
        p = {1, 999};
    if (port == Port::CustomerDisplay)
        p = {std::max(p.pauseMs, 35), 25};
    return p;
}

void EventLoopPause::wait(int ms)
{
    const QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired()) {
        if (QCoreApplication::instance())
            QCoreApplication::processEvents(QEventLoop::AllEvents, int(deadline.remainingTime()));
        // Sleeping at most 5 ms between event rounds keeps the loop from spinning while still
        // checking the deadline often.
        QThread::msleep(std::min<qint64>(deadline.remainingTime(), 5));
    }
}
