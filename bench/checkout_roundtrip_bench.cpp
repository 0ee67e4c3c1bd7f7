// Load driver for settling a table at the handheld: plays the base station for a running `gwoman
// --headless`, logs one touch handheld (MAX) on and, again and again, puts a table of N positions
// into `bestellung` (its own connection, as a till would), opens the table's checkout screen
// (keys 79, table number) and presses "  BAR  " (81). Each checkout is timed from key 81 written to
// the "Buchung OK" screen frame read back: the booking, the paid rows removed, the receipt read,
// laid out and printed. Prints count, p50, p90, p99 and max.
// Not a Google Benchmark: the figure is a distribution over another process's answers.
// Usage: checkout_roundtrip_bench --port N (--sqlite FILE | --odbc TEXT) [--tables 200] [--positions 20]
// bench/checkout_roundtrip.sh lays out the demo installation, starts gwoman and runs this.
#include "checkout_driving.h"

#include <QCoreApplication>
#include <QTcpServer>
#include <cstdio>
#include <cstring>
#include <map>

namespace {

using namespace bench;

constexpr qint32 kHandheld = 1;
constexpr qint32 kTable = 40;
constexpr int kWarmUp = 10;

struct Options {
    quint16 port = 0;
    ConnectionSpec database;
    int tables = 200;
    int positions = 20;
};

Options parse(int argc, char** argv)
{
    Options o;
    for (int i = 1; i + 1 < argc; i += 2) {
        const QString value = QString::fromLocal8Bit(argv[i + 1]);
        if (!std::strcmp(argv[i], "--port")) o.port = quint16(value.toUInt());
        else if (!std::strcmp(argv[i], "--sqlite")) o.database = {DbEngine::Sqlite, value, {}, {}, 0};
        else if (!std::strcmp(argv[i], "--odbc")) o.database = {DbEngine::Odbc, value, {}, {}, 0};
        else if (!std::strcmp(argv[i], "--tables")) o.tables = value.toInt();
        else if (!std::strcmp(argv[i], "--positions")) o.positions = value.toInt();
    }
    return o;
}

// One checkout: the table onto the handheld's checkout screen, then key 81 timed to its answer.
std::optional<double> checkOut(StationEnd& station)
{
    if (!openCheckout(station, kHandheld, kTable))
        return std::nullopt;
    const auto sent = Clock::now();
    station.send(wire::TouchButtonPressed{kHandheld, 81});
    const auto answer = awaitScreenWith<wire::ShowMessage>(station, kHandheld);
    const double micros = std::chrono::duration<double, std::micro>(Clock::now() - sent).count();
    if (!answer || opOf<wire::ShowMessage>(*answer)->title != u"Buchung OK") {
        std::fprintf(stderr, "the checkout was not booked: %s\n",
                     answer ? qPrintable(opOf<wire::ShowMessage>(*answer)->text) : "no answer");
        return std::nullopt;
    }
    while (auto screen = station.nextScreen())  // back on the main menu
        if (screen->handheld == kHandheld && isMainMenu(*screen))
            return micros;
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const Options o = parse(argc, argv);
    if (o.port == 0 || o.database.target.isEmpty() || o.tables < 1 || o.positions < 1) {
        std::fprintf(stderr, "usage: %s --port N (--sqlite FILE | --odbc TEXT) [--tables 200] [--positions 20]\n", argv[0]);
        return 64;
    }
    Database db;
    if (const Status opened = db.open(o.database); !opened.ok()) {
        std::fprintf(stderr, "cannot open the database: %s\n", qPrintable(opened.text()));
        return 1;
    }
    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost, o.port)) {
        std::fprintf(stderr, "cannot listen on 127.0.0.1:%d: %s\n", o.port, qPrintable(server.errorString()));
        return 1;
    }
    if (!server.waitForNewConnection(kWaitMs)) {
        std::fprintf(stderr, "no gateway connected within %d s\n", kWaitMs / 1000);
        return 1;
    }
    StationEnd station(server.nextPendingConnection());
    if (!logOn(station, 1)) {
        std::fprintf(stderr, "the gateway did not greet or did not show the main menu\n");
        return 1;
    }
    std::vector<double> trips;
    for (int i = 0; i < kWarmUp + o.tables; ++i) {
        if (!fillTable(db, kTable, o.positions))
            return 1;
        const std::optional<double> trip = checkOut(station);
        if (!trip)
            return 1;
        if (i >= kWarmUp)
            trips.push_back(*trip);
    }
    std::sort(trips.begin(), trips.end());
    std::printf("checkouts of %d positions in cash, one at a time: %zu\n", o.positions, trips.size());
    std::printf("key 81 sent to \"Buchung OK\" received (ms): p50 %.3f  p90 %.3f  p99 %.3f  max %.3f\n",
                percentile(trips, 50) / 1000, percentile(trips, 90) / 1000, percentile(trips, 99) / 1000,
                trips.back() / 1000);
    return 0;
}
