/*
 * Helpers for the omsim tests: a single application for the whole test process, an event pump that
 * waits for a condition, a channel that decodes what the station writes into messages, and the
 * main-menu screen used as a fixture.
 */
#include "omsim_test_support.h"

#include <QApplication>
#include <QDeadlineTimer>

void EnsureApplication()
{
    // Static, because QApplication keeps using argc and argv for as long as it exists.
    static int argc = 1;
    static char name[] = "omsim_tests";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        new QApplication(argc, argv);
}

bool PumpUntil(const std::function<bool()>& condition, int deadlineMs)
{
    QDeadlineTimer deadline(deadlineMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        // Events are handled for at most 10 ms per pass so the deadline is checked often; the
        // condition is tested first, so one that already holds passes even with a zero deadline.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

void TestGatewayChannel::write(const QByteArray& bytes)
{
    // Each message these bytes complete is appended to heard_ in the order it arrived.
    for (auto& m : decoder_.feed(bytes))
        heard_.push_back(std::move(m));
}

wire::Screen MainMenuScreen(qint32 h, const QString& message)
{
    using namespace wire;
    return Screen{h, 16, false,
                  {SetWindow{0, 0, 160, 160}, ClearWindow{}, SetFont{65, 0, 0}, SetPos{0, 9},
                   AddText{message + QStringLiteral("\r\r")}, SetPos{0, 14},
                   AddText{QStringLiteral("Angemeldet: 1 - Anna\r\r Korvex-Kassensoftware\r")},
                   SetFont{65, 1, 0}, EndTextBlock{}, EndTitleBlock{}, SetPos{4, 1},
                   AddTouchButton{0, 70, 8, 0, {}, QStringLiteral("Bestellen")}, SetPos{4, 3},
                   AddTouchButton{0, 79, 8, 0, {}, QStringLiteral("Kassieren")}, EndButtons{},
                   SetIndicator{255, 255, 0}}};
}
