// Cost of framing the main-menu screen (the screen every handheld sees most) and of decoding it,
// and its size on the wire, against the serial line's floor: 10 bits a byte at 57,600 baud.
#include "wire/station_codec.h"

#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

using namespace wire;

// The touch main menu of a handheld with an Ordercard reader: four buttons, message and waiter.
QList<ScreenOp> mainMenu()
{
    QList<ScreenOp> ops{
        SetWindow{0, 0, 160, 160},
        ClearWindow{},
        SetFont{65, 0, 0},
        SetPos{0, 13},
        AddText{QStringLiteral("Bestellung gesendet\r\r")},
        SetPos{0, 14},
        AddText{QStringLiteral("Angemeldet: 12 - Müller\r\r Korvex-Kassensoftware\rGateway für "
                               "Handhelds\r")},
        SetFont{65, 1, 0},
        EndTextBlock{},
        EndTitleBlock{},
    };
    const struct {
        qint32 code;
        const char* caption;
    } buttons[] = {{70, "Tisch: Bestellen"}, {79, "Tisch: Kassieren"}, {89, "Karte: Bestellen"},
                   {90, "Karte: Kassieren"}};
    for (const auto& b : buttons)
        ops.append(AddTouchButton{0, b.code, 8, 0, {}, QString::fromLatin1(b.caption)});
    ops.append(EndButtons{});
    ops.append(SetIndicator{255, 255, 0});
    return ops;
}

void BM_EncodeMainMenuScreen(benchmark::State& state)
{
    const auto ops = mainMenu();
    qsizetype bytes = 0;
    for (auto _ : state) {
        const auto frames = encodeScreen(4711, 16, ops);
        bytes = frames[0].size();
        benchmark::DoNotOptimize(frames);
    }
    state.counters["frame_bytes"] = double(bytes);
    state.counters["ms_at_57600_baud"] = bytes * 10 * 1000.0 / 57600;
}
BENCHMARK(BM_EncodeMainMenuScreen);

void BM_DecodeMainMenuScreen(benchmark::State& state)
{
    const QByteArray frame = encodeScreen(4711, 16, mainMenu())[0];
    for (auto _ : state) {
        FrameDecoder decoder;
        benchmark::DoNotOptimize(decoder.feed(frame));
    }
    state.SetBytesProcessed(state.iterations() * frame.size());
}
BENCHMARK(BM_DecodeMainMenuScreen);

}  // namespace

int main(int argc, char** argv)
{
    const qsizetype bytes = encodeScreen(4711, 16, mainMenu())[0].size();
    std::printf("main-menu screen frame: %lld bytes, %.1f ms at 57,600 baud (8N1)\n",
                static_cast<long long>(bytes), bytes * 10 * 1000.0 / 57600);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
