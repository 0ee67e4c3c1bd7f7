// A 40-line receipt from the print buffer to printer bytes, without a device; the longest printout
// (4001 lines) into an archive file.
#include "platform/clock.h"
#include "platform/ini_file.h"
#include "printing/device_print_engine.h"
#include "printing/memory_printer_channels.h"
#include "printing/print_line_buffer.h"
#include "printing/print_log.h"
#include "printing/printer_bytes.h"
#include "printing/printer_code_table.h"
#include "printing/serial_pacing.h"
#include "testsupport/scripted_operator.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

class NoPause final : public PrintPause {
public:
    void wait(int) override {}
};

void fillReceipt(PrintLineBuffer& buffer, const QString& big, const QString& normal, const QString& drawer)
{
    buffer.ClearPrintBuffer();
    buffer.AddPrintLine(big + QStringLiteral("Gasthaus Zur Linde") + normal);
    for (int i = 1; i <= 36; ++i)
        buffer.AddPrintLine(QStringLiteral("%1 x Käsespätzle mit Röstzwiebeln  %2 €").arg(i % 3 + 1).arg(i * 1.5, 6, 'f', 2));
    buffer.AddPrintLine(QStringLiteral("Summe                          123,45 €"));
    buffer.AddPrintLine(QString());
    buffer.AddPrintLine(drawer);
}

void BM_BufferAndEncode40Lines(benchmark::State& state)
{
    ScriptedOperator op;
    PrintLineBuffer buffer(op);
    const QString big = PrinterCommandText(QByteArray("\x1b!\x30", 3));
    const QString normal = PrinterCommandText(QByteArray("\x1b!\x00", 3));
    const QString drawer = PrinterCommandText(QByteArray("\x1bp\x00\x09\x01", 5));
    for (auto _ : state) {
        fillReceipt(buffer, big, normal, drawer);
        QByteArray bytes;
        for (const QString& line : buffer.lines())
            bytes += PrinterLineBytes(line) + "\r\n";
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_BufferAndEncode40Lines);

// The engine with its code file in a temporary folder and printers that keep the bytes.
struct EngineParts {
    EngineParts() { codeFile.write(QStringLiteral("CODES"), QStringLiteral("HANDSHAKE"), QStringLiteral("NONE")); }

    QTemporaryDir dir;
    const IniFile codeFile{dir.path() + QStringLiteral("/KASSEPRTCODES.INI")};
    const PrinterCodeTable codes{codeFile};
    ScriptedOperator op;
    FixedClock clock{QDateTime(QDate(2024, 2, 3), QTime(12, 0))};
    PrintLog log{clock, op, dir.path() + u'/'};
    NoPause pause;
    MemoryPrinterChannels channels;
    DevicePrintEngine engine{{codes, channels, op, log, pause, nullptr}};
};

// The whole engine run (code file reads included) into memory instead of a serial port.
void BM_Engine40LinesToMemory(benchmark::State& state)
{
    EngineParts parts;
    PrintLineBuffer buffer(parts.op);
    fillReceipt(buffer, parts.codes.PrinterCode(QStringLiteral("DOPPELT_HOCH_BREIT")),
                parts.codes.PrinterCode(QStringLiteral("DOPPELT_HOCH_BREIT_AUS")),
                parts.codes.PrinterCode(QStringLiteral("SCHUBLADE")));
    for (auto _ : state) {
        benchmark::DoNotOptimize(buffer.PrintBuffer(parts.engine, QStringLiteral("COM1")));
        parts.channels.clear();
        parts.op.clear();
    }
}
BENCHMARK(BM_Engine40LinesToMemory);

// A full print buffer (4001 lines of 40 characters with umlauts and euro) into a FILE: archive:
// character conversion, check line and the file written in one piece.
void BM_Engine4001LinesToFile(benchmark::State& state)
{
    EngineParts parts;
    PrintLineBuffer buffer(parts.op);
    for (int i = 0; i < 4001; ++i)
        buffer.AddPrintLine(QStringLiteral("%1 x Käsespätzle mit Röstzwiebeln %2 €").arg(i % 9 + 1).arg(i * 0.5, 7, 'f', 2));
    const QString target = u"FILE:"_qs + parts.dir.path() + u"/ARCHIV.TXT"_qs;
    for (auto _ : state) {
        if (!buffer.PrintBuffer(parts.engine, target).ok)
            state.SkipWithError("archive not written");
        parts.op.clear();
    }
    state.SetItemsProcessed(state.iterations() * 4001);
}
BENCHMARK(BM_Engine4001LinesToFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
