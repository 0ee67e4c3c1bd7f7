// Load driver for the handheld round trip: plays the base station for a running `gwoman
// --headless` over loopback TCP, logs on handhelds (MAX) and sends touch events, one in flight per
// handheld, timing each from the event written to the handheld's screen frame read back. Prints
// count, p50, p90, p99, max, and gwoman's resident memory with the handhelds logged on.
// Not a Google Benchmark: the figure is a distribution over another process's answers.
// Usage: handheld_roundtrip_bench --port N [--handhelds 8] [--events 10000] [--code 80]
//                                  [--pid-file FILE]   (gwoman's process id, read when needed)
// bench/handheld_roundtrip.sh builds an installation, starts gwoman and runs this.
#include "bench_station.h"

#include <QCoreApplication>
#include <QFile>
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

struct Options {
    quint16 port = 0;
    int handhelds = 8;
    int events = 10000;
    qint32 code = 80;  // refreshes the screen: the gateway's shortest answer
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
        else if (!std::strcmp(argv[i], "--code")) o.code = qint32(value);
        else if (!std::strcmp(argv[i], "--pid-file")) o.pidFile = QString::fromLocal8Bit(argv[i + 1]);
    }
    return o;
}

QString residentMemory(const QString& pidFile)
{
    QFile pid(pidFile);
    if (pidFile.isEmpty() || !pid.open(QIODevice::ReadOnly))
        return QStringLiteral("unknown");
    QFile status(QStringLiteral("/proc/%1/status").arg(QString::fromLatin1(pid.readAll().trimmed())));
    if (!status.open(QIODevice::ReadOnly))
        return QStringLiteral("unknown");
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return QString::fromLatin1(line.mid(6).simplified());
    return QStringLiteral("unknown");
}

// Sends `events` touches spread over the handhelds, one in flight per handheld; the round trip of
// each in microseconds, in the order they came back.
std::optional<std::vector<double>> touchRoundTrips(StationEnd& station, int handhelds, int events, qint32 code)
{
    std::map<qint32, Clock::time_point> sentAt;
    std::vector<double> trips;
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
        sentAt.erase(it);
        if (sent < events)
            sendNext(screen->handheld);
    }
    return trips;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const Options o = parse(argc, argv);
    if (o.port == 0 || o.handhelds < 1 || o.events < 1) {
        std::fprintf(stderr, "usage: %s --port N [--handhelds 8] [--events 10000] [--code 80] [--pid-file FILE]\n", argv[0]);
        return 64;
    }
    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost, o.port)) {
        std::fprintf(stderr, "cannot listen on 127.0.0.1:%d: %s\n", o.port, qPrintable(server.errorString()));
        return 1;
    }
    std::fprintf(stderr, "station listening on 127.0.0.1:%d, waiting for the gateway\n", o.port);
    if (!server.waitForNewConnection(kWaitMs)) {
        std::fprintf(stderr, "no gateway connected within %d s\n", kWaitMs / 1000);
        return 1;
    }
    StationEnd station(server.nextPendingConnection());
    if (!logOn(station, o.handhelds)) {
        std::fprintf(stderr, "the gateway did not greet or did not show every main menu\n");
        return 1;
    }
    std::printf("handhelds logged on: %d\n", o.handhelds);
    std::printf("gwoman VmRSS with %d handhelds logged on: %s\n", o.handhelds, qPrintable(residentMemory(o.pidFile)));

    if (!touchRoundTrips(station, o.handhelds, o.handhelds * kWarmUpPerHandheld, o.code)) {
        std::fprintf(stderr, "the gateway stopped answering during the warm-up\n");
        return 1;
    }
    const auto start = Clock::now();
    auto trips = touchRoundTrips(station, o.handhelds, o.events, o.code);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (!trips) {
        std::fprintf(stderr, "the gateway stopped answering\n");
        return 1;
    }
    std::sort(trips->begin(), trips->end());
    std::printf("touch events (code %d) over %d handhelds, one in flight each: %zu in %.2f s (%.0f/s)\n", o.code,
                o.handhelds, trips->size(), seconds, double(trips->size()) / seconds);
    std::printf("round trip, event sent to screen frame received (ms): p50 %.3f  p90 %.3f  p99 %.3f  max %.3f\n",
                percentile(*trips, 50) / 1000, percentile(*trips, 90) / 1000, percentile(*trips, 99) / 1000,
                trips->back() / 1000);
    std::printf("gwoman VmRSS after the run: %s\n", qPrintable(residentMemory(o.pidFile)));
    return 0;
}
