// Load driver for the handheld round trip: plays the base station for a running `gwoman
// --headless` over loopback TCP, logs on handhelds (MAX, with an Ordercard reader, so that their
// main menu is the four-button one) and sends touch events, one in flight per handheld, timing each
// from the event written to the handheld's screen frame read back. Each code of --codes is one
// series: 80 answers with a screen refresh, 72 ("X") with the whole main menu. Prints per series
// count, p50, p90, p99, max and the answer's size with its time on a 57,600-baud station line, and
// gwoman's resident memory with the handhelds logged on.
// Not a Google Benchmark: the figure is a distribution over another process's answers.
// Usage: handheld_roundtrip_bench --port N [--handhelds 8] [--events 10000] [--codes 80,72]
//                                  [--pid-file FILE]   (gwoman's process id, read when needed)
// bench/handheld_roundtrip.sh builds an installation, starts gwoman and runs this.
#include "bench_station.h"
#include "gateway_process.h"

#include <QCoreApplication>
#include <QTcpServer>
#include <QTcpSocket>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <vector>

namespace {

using namespace bench;

constexpr int kWarmUpPerHandheld = 25;
constexpr qint32 kCloseScreen = 72;  // "X": back to the main menu from any screen

struct Options {
    quint16 port = 0;
    int handhelds = 8;
    int events = 10000;
    QList<qint32> codes{80, 72};  // the gateway's shortest answer, then the main menu
    QString pidFile;   // written by whoever starts gwoman, which may be after this program
};

Options parse(int argc, char** argv)
{
    Options o;
    for (int i = 1; i + 1 < argc; i += 2) {
        const long value = std::strtol(argv[i + 1], nullptr, 10);
        if (!std::strcmp(argv[i], "--port")) o.port = quint16(value);
        else if (!std::strcmp(argv[i], "--handhelds")) o.handhelds = int(value);
        else if (!std::strcmp(argv[i], "--events")) o.events = int(value);
        else if (!std::strcmp(argv[i], "--codes")) {
            o.codes.clear();
            for (const QString& code : QString::fromLocal8Bit(argv[i + 1]).split(u','))
                o.codes << code.toInt();
        }
        else if (!std::strcmp(argv[i], "--pid-file")) o.pidFile = QString::fromLocal8Bit(argv[i + 1]);
    }
    return o;
}

struct Series {
    std::vector<double> trips;  // microseconds, in the order they came back
    qsizetype answerBytes = 0;  // of the last answer
};

// Sends `events` touches spread over the handhelds, one in flight per handheld.
std::optional<Series> touchRoundTrips(StationEnd& station, int handhelds, int events, qint32 code)
{
    std::map<qint32, Clock::time_point> sentAt;
    Series series;
    std::vector<double>& trips = series.trips;
    trips.reserve(std::size_t(events));
    int sent = 0;
    const auto sendNext = [&](qint32 h) {
        sentAt[h] = Clock::now();
        station.send(wire::TouchButtonPressed{h, code});
        ++sent;
    };
    for (qint32 h = 1; h <= handhelds && sent < events; ++h)
        sendNext(h);
    while (int(trips.size()) < events) {
        const auto screen = station.nextScreen();
        if (!screen)
            return std::nullopt;
        const auto it = sentAt.find(screen->handheld);
        if (it == sentAt.end())
            continue;
        trips.push_back(std::chrono::duration<double, std::micro>(Clock::now() - it->second).count());
        if (code == kCloseScreen && !isMainMenu(*screen)) {
            std::fprintf(stderr, "handheld %d: code %d was not answered with the main menu\n", screen->handheld, code);
            return std::nullopt;
        }
        series.answerBytes = frameBytes(*screen);
        sentAt.erase(it);
        if (sent < events)
            sendNext(screen->handheld);
    }
    return series;
}

QString describeCode(qint32 code)
{
    switch (code) {
    case 80: return QStringLiteral("screen refresh");
    case kCloseScreen: return QStringLiteral("main menu");
    case 70: return QStringLiteral("table numpad");
    default: return QStringLiteral("answer");
    }
}

// Warm-up, then the timed series of one code; false when the gateway stopped answering.
bool runSeries(StationEnd& station, const Options& o, qint32 code)
{
    if (!touchRoundTrips(station, o.handhelds, o.handhelds * kWarmUpPerHandheld, code)) {
        std::fprintf(stderr, "the gateway stopped answering during the warm-up of code %d\n", code);
        return false;
    }
    const auto start = Clock::now();
    auto series = touchRoundTrips(station, o.handhelds, o.events, code);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (!series) {
        std::fprintf(stderr, "the gateway stopped answering to code %d\n", code);
        return false;
    }
    auto& trips = series->trips;
    std::sort(trips.begin(), trips.end());
    std::printf("touch events (code %d, %s) over %d handhelds, one in flight each: %zu in %.2f s (%.0f/s)\n", code,
                qPrintable(describeCode(code)), o.handhelds, trips.size(), seconds, double(trips.size()) / seconds);
    std::printf("  answer: %lld bytes on the wire, %.1f ms on a 57,600-baud station line\n",
                qlonglong(series->answerBytes), serialLineMs(series->answerBytes));
    std::printf("  round trip, event sent to screen frame received (ms): p50 %.3f  p90 %.3f  p99 %.3f  max %.3f\n",
                percentile(trips, 50) / 1000, percentile(trips, 90) / 1000, percentile(trips, 99) / 1000,
                trips.back() / 1000);
    std::fflush(stdout);
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const Options o = parse(argc, argv);
    if (o.port == 0 || o.handhelds < 1 || o.events < 1 || o.codes.isEmpty()) {
        std::fprintf(stderr, "usage: %s --port N [--handhelds 8] [--events 10000] [--codes 80,72] [--pid-file FILE]\n", argv[0]);
        return 64;
    }
    QTcpServer server;
    const auto station = stationWithHandhelds(server, o.port, o.handhelds, kOrdercardMax);
    if (!station)
        return 1;
    const GatewayProcess gateway(o.pidFile);
    std::printf("handhelds logged on (with Ordercard reader): %d\n", o.handhelds);
    std::printf("gwoman VmRSS with %d handhelds logged on: %s\n", o.handhelds, qPrintable(gateway.residentText()));
    for (const qint32 code : o.codes)
        if (!runSeries(*station, o, code))
            return 1;
    std::printf("gwoman VmRSS after the run: %s\n", qPrintable(gateway.residentText()));
    return 0;
}
