/*
 * Table tests for two functions. ResolvePrintTarget is checked for kind, name and number against
 * accepted and refused target texts. SerialPacing::For is checked for the pause and the lines
 * between pauses it returns for a given port, handshake, slow mode and serial delay.
 */
#include "printing/print_target.h"
#include "printing/serial_pacing.h"

#include <gtest/gtest.h>

namespace {

using Kind = PrintTarget::Kind;

// One target text with the PrintTarget fields it must resolve to; name and number default to what
// a refused or nameless target keeps.
struct TargetCase {
    const char* target;
    Kind kind;
    const char* name = "";
    int number = 0;
};

class PrintTargetTest : public ::testing::TestWithParam<TargetCase> {};

TEST_P(PrintTargetTest, Resolves)
{
    const TargetCase& c = GetParam();
    const PrintTarget t = ResolvePrintTarget(QString::fromUtf8(c.target));
    EXPECT_EQ(t.kind, c.kind) << c.target;
    EXPECT_EQ(t.name, QString::fromUtf8(c.name)) << c.target;
    EXPECT_EQ(t.number, c.number) << c.target;
}

// The refused cases sit at each bound: "COM0" and "COM10" fall outside 1..9, "LPT4" outside 1..3,
// "TCP:host:0" outside 1..65535, and "TCP:fe80::1" is an IPv6 host without brackets.
INSTANTIATE_TEST_SUITE_P(
    Targets, PrintTargetTest,
    ::testing::Values(TargetCase{"FILE:/srv/bon/1.txt", Kind::Archive, "/srv/bon/1.txt"},
                      TargetCase{"COM3", Kind::SerialPort, "", 3}, TargetCase{"COM1:", Kind::SerialPort, "", 1},
                      TargetCase{"COM9", Kind::SerialPort, "", 9}, TargetCase{"LPT2", Kind::ParallelPort, "", 2},
                      TargetCase{"DISP", Kind::CustomerDisplay}, TargetCase{"WIN", Kind::DefaultQueue},
                      TargetCase{"WIN Standard", Kind::DefaultQueue},
                      TargetCase{"WIN:Kueche 1 ", Kind::NamedQueue, "Kueche 1"},
                      TargetCase{"NETZBar", Kind::NamedQueue, "Bar"},
                      TargetCase{"TCP:192.168.1.50:9100", Kind::Network, "192.168.1.50", 9100},
                      TargetCase{"TCP:kueche.local", Kind::Network, "kueche.local", 9100},
                      TargetCase{"TCP:[fe80::1]:9101", Kind::Network, "fe80::1", 9101},
                      // refused
                      TargetCase{"USB1", Kind::Refused}, TargetCase{"COMA", Kind::Refused},
                      TargetCase{"COM0", Kind::Refused}, TargetCase{"COM10", Kind::Refused},
                      TargetCase{"LPT4", Kind::Refused}, TargetCase{"DISPLAY", Kind::Refused},
                      TargetCase{"WINDOWS", Kind::Refused}, TargetCase{"", Kind::Refused},
                      TargetCase{"TCP:", Kind::Refused}, TargetCase{"TCP:host:0", Kind::Refused},
                      TargetCase{"TCP:host:port", Kind::Refused}, TargetCase{"TCP:fe80::1", Kind::Refused}));

// Inputs to SerialPacing::For and the pacing it must return.
struct PacingCase {
    SerialPacing::Port port;
    SerialPacing::Handshake handshake;
    bool slowMode;
    int serialDelay;
    int pauseMs;
    int linesWithoutPause;
};

class SerialPacingTest : public ::testing::TestWithParam<PacingCase> {};

TEST_P(SerialPacingTest, LaterRowsOverrideEarlierOnes)
{
    const PacingCase& c = GetParam();
    const SerialPacing p = SerialPacing::For(c.port, c.handshake, c.slowMode, c.serialDelay);
    EXPECT_EQ(p.pauseMs, c.pauseMs);
    EXPECT_EQ(p.linesWithoutPause, c.linesWithoutPause);
}

using P = SerialPacing::Port;
using H = SerialPacing::Handshake;
// Per these rows, the serial port without slow mode or delay pauses 35 ms every 50 lines, and slow
// mode alone gives 250 every 40. A delay of 5 gives 50 and 99 gives 990, ten times the delay,
// while 100 falls back to 35. XON/XOFF gives 1 after 999 lines, and the customer display keeps
// runs of 25.
INSTANTIATE_TEST_SUITE_P(Rows, SerialPacingTest,
                         ::testing::Values(PacingCase{P::Serial, H::None, false, 0, 35, 50},
                                           PacingCase{P::Serial, H::None, true, 0, 250, 40},
                                           PacingCase{P::Serial, H::None, true, 5, 50, 40},
                                           PacingCase{P::Serial, H::None, false, 99, 990, 50},
                                           PacingCase{P::Serial, H::None, false, 100, 35, 50},
                                           PacingCase{P::Serial, H::XonXoff, true, 5, 1, 999},
                                           PacingCase{P::CustomerDisplay, H::None, false, 0, 35, 25},
                                           PacingCase{P::CustomerDisplay, H::None, false, 2, 35, 25},
                                           PacingCase{P::CustomerDisplay, H::None, true, 0, 250, 25}));

}  // namespace
