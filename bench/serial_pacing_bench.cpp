// Serial pacing on a pseudo-terminal: a receipt of 80 lines (45 bytes each with CR LF) through the
// engine to "COM3" with real pauses. A pseudo-terminal takes bytes at once, so the time is the
// pacing's own: the counters set the measured bytes per second against what the pauses allow
// (bytes / (pauses x pause)) and the time the pauses should take against the time measured.
#include "platform/clock.h"
#include "platform/ini_file.h"
#include "printing/customer_display.h"
#include "printing/device_print_engine.h"
#include "printing/device_printer_channels.h"
#include "printing/print_log.h"
#include "printing/printer_code_table.h"
#include "printing/pseudo_terminal_test.h"
#include "printing/serial_pacing.h"
#include "testsupport/scripted_operator.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kLines = 80;

struct PacingCase {
    const char* handshake;
    const char* serialDelay;
    bool slowMode;
};

// 0: no handshake, default pacing; 1: slow mode; 2: SERIAL-DELAY 5; 3: XON/XOFF.
const PacingCase kCases[] = {{"NONE", "", false}, {"NONE", "", true}, {"NONE", "5", false}, {"XONXOFF", "", false}};

void BM_SerialPacingOnAPseudoTerminal(benchmark::State& state)
{
    const PacingCase& c = kCases[state.range(0)];
    PseudoTerminal pty;
    QTemporaryDir dir;
    const IniFile codeFile(dir.path() + QStringLiteral("/KASSEPRTCODES.INI"));
    codeFile.write(QStringLiteral("GERAETE"), QStringLiteral("COM3"), pty.slavePath());
    codeFile.write(QStringLiteral("CODES"), QStringLiteral("HANDSHAKE"), QString::fromLatin1(c.handshake));
    codeFile.write(QStringLiteral("CODES"), QStringLiteral("SERIAL-DELAY"), QString::fromLatin1(c.serialDelay));
    const PrinterCodeTable codes(codeFile);
    ScriptedOperator op;
    FixedClock clock(QDateTime(QDate(2024, 2, 3), QTime(12, 0)));
    PrintLog log(clock, op, dir.path() + u'/');
    EventLoopPause pause;
    CustomerDisplay display({});
    DevicePrinterChannels channels(codeFile, display);
    DevicePrintEngine engine({codes, channels, op, log, pause, nullptr});

    QStringList lines;
    for (int i = 0; i < kLines; ++i)
        lines << QStringLiteral("%1 x Schweinsbraten mit Knoedel   %2 EUR").arg(i % 9 + 1).arg(i * 0.5, 6, 'f', 2);
    const SerialPacing pacing =
        SerialPacing::For(SerialPacing::Port::Serial,
                          qstrcmp(c.handshake, "XONXOFF") == 0 ? SerialPacing::Handshake::XonXoff
                                                                   : SerialPacing::Handshake::None,
                          c.slowMode, QByteArray(c.serialDelay).toInt());
    int pauses = 0;
    qint64 bytesPerPrint = 3 + 5;  // character table ESC t 19; the cut GS V 1 with CR LF
    for (int i = 0; i < kLines; ++i) {
        pauses += pacing.pausesAfter(i) ? 1 : 0;
        bytesPerPrint += lines[i].size() + 2;
    }

    double seconds = 0;
    qint64 bytes = 0;
    for (auto _ : state) {
        const qint64 before = bytes;
        QElapsedTimer timer;
        timer.start();
        if (!engine.MyPrint({u"COM3"_qs, lines, true, c.slowMode}).ok)
            state.SkipWithError("print failed");
        seconds += double(timer.nsecsElapsed()) / 1e9;
        bytes = pty.received(before + bytesPerPrint).size();
    }
    const double pauseSeconds = double(pauses) * pacing.pauseMs / 1000.0 * double(state.iterations());
    state.counters["pause_ms"] = pacing.pauseMs;
    state.counters["pauses"] = pauses;
    state.counters["bytes_per_s"] = double(bytes) / seconds;
    state.counters["allowed_bytes_per_s"] = pauseSeconds > 0 ? double(bytes) / pauseSeconds : 0;
    state.counters["pause_share"] = pauseSeconds / seconds;  // 1.0: all time went to the pauses
}
BENCHMARK(BM_SerialPacingOnAPseudoTerminal)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);  // serial ports and the pauses run the event loop
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
