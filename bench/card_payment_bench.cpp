// Load driver for card payment at the handheld: plays the base station for a running `gwoman
// --headless` and the payment middleware on its exchange folder, in one process, so both ends of
// the gateway's work are timed on one clock. Two MAX handhelds log on, handheld 1 with a card
// reader.
//   1. PAYMENTS times: a table of demo positions, its checkout screen, "KARTE" (82), a VISA card
//      swiped; timed from the swipe written to INFILE.001 appearing (the planning of the receipt
//      and the request), and from OUTFILE.001 written to the main menu read back (the exchange's
//      poll, the booking, the journal, the receipt printed).
//   2. Handheld 1 swipes once more and the middleware takes the request and never answers: for the
//      whole wait (90 s) handheld 2 sends touch code 80 (a screen refresh), one in flight, each
//      timed to its screen frame; the same for 10 s before, with no payment waiting.
// Prints count, p50, p90, p99 and max of each. Not a Google Benchmark: the figures are
// distributions over another process's answers.
// Usage: card_payment_bench --port N --sqlite FILE --folder EXCHANGE [--payments 50]
// bench/card_payment.sh lays out the demo installation, starts gwoman and runs this.
#include "checkout_driving.h"
#include "handheld_input.h"

#include <QCoreApplication>
#include <QFile>
#include <QTcpServer>
#include <cstring>
#include <thread>

namespace {

using namespace bench;
using Micros = std::chrono::duration<double, std::micro>;

constexpr qint32 kPaying = 1;
constexpr qint32 kOther = 2;
constexpr qint32 kTable = 40;
constexpr int kPositions = 8;
constexpr int kWarmUp = 3;
constexpr int kCardReaderData = 34;
const CardTracks kVisa{"B4111111111111111^BENCH/KARTE^2812101", "4111111111111111=2812101", {}};
const QByteArray kApproved = "Fehlercode:0000\r\nFehlertext:OK\r\nTerminal-ID:1\r\nAID:A1\r\nTrace-Nr:1\r\nBeleg-Nr:1\r\n";

struct Options {
    quint16 port = 0;
    QString database;
    QString folder;
    int payments = 50;
};

Options parse(int argc, char** argv)
{
    Options o;
    for (int i = 1; i + 1 < argc; i += 2) {
        const QString value = QString::fromLocal8Bit(argv[i + 1]);
        if (!std::strcmp(argv[i], "--port")) o.port = quint16(value.toUInt());
        else if (!std::strcmp(argv[i], "--sqlite")) o.database = value;
        else if (!std::strcmp(argv[i], "--folder")) o.folder = value.endsWith(u'/') ? value : value + u'/';
        else if (!std::strcmp(argv[i], "--payments")) o.payments = value.toInt();
    }
    return o;
}

void report(const char* what, std::vector<double> micros)
{
    std::sort(micros.begin(), micros.end());
    if (micros.empty())
        return;
    std::printf("%s: %zu, ms p50 %.3f  p90 %.3f  p99 %.3f  max %.3f\n", what, micros.size(),
                percentile(micros, 50) / 1000, percentile(micros, 90) / 1000, percentile(micros, 99) / 1000,
                micros.back() / 1000);
}

// Waits for a file to appear (or go); false after kWaitMs.
bool awaitFile(const QString& path, bool present)
{
    const auto until = Clock::now() + std::chrono::milliseconds(kWaitMs);
    while (QFile::exists(path) != present) {
        if (Clock::now() > until)
            return false;
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    return true;
}

bool writeResponse(const QString& folder, const QByteArray& bytes)
{
    QFile draft(folder + QStringLiteral("OUTFILE.tmp"));
    if (!draft.open(QIODevice::WriteOnly) || draft.write(bytes) != bytes.size())
        return false;
    draft.close();
    return QFile::rename(draft.fileName(), folder + QStringLiteral("OUTFILE.001"));
}

// The card reader on, then the swipe; the time until the trigger is in the folder.
std::optional<double> swipe(StationEnd& station, const Options& o)
{
    if (!openCheckout(station, kPaying, kTable))
        return std::nullopt;
    station.send(wire::TouchButtonPressed{kPaying, 82});
    if (!awaitScreenWith<wire::SendRaw>(station, kPaying))
        return std::nullopt;
    const auto sent = Clock::now();
    station.send(wire::DeviceData{CardSwipe(kVisa, 0x5a), kPaying, kCardReaderData});
    if (!awaitFile(o.folder + QStringLiteral("INFILE.001"), true))
        return std::nullopt;
    return Micros(Clock::now() - sent).count();
}

struct PaymentTimes {
    double swipeToTrigger = 0;
    double answerToMenu = 0;
};

std::optional<PaymentTimes> pay(StationEnd& station, Database& db, const Options& o)
{
    if (!fillTable(db, kTable, kPositions))
        return std::nullopt;
    const std::optional<double> toTrigger = swipe(station, o);
    if (!toTrigger || !QFile::remove(o.folder + QStringLiteral("INFILE.001")))
        return std::nullopt;
    const auto answered = Clock::now();
    if (!writeResponse(o.folder, kApproved))
        return std::nullopt;
    while (auto screen = station.nextScreen())
        if (screen->handheld == kPaying && isMainMenu(*screen))
            return PaymentTimes{*toTrigger, Micros(Clock::now() - answered).count()};
    return std::nullopt;
}

// Handheld 2's refreshes, one in flight, until `done` says stop; handheld 1's screens pass by.
template <typename Done>
std::vector<double> otherHandheldTrips(StationEnd& station, Done done)
{
    std::vector<double> trips;
    while (!done()) {
        const auto sent = Clock::now();
        station.send(wire::TouchButtonPressed{kOther, 80});
        std::optional<wire::Screen> screen;
        while ((screen = station.nextScreen()) && screen->handheld != kOther) {
        }
        if (!screen)
            break;
        trips.push_back(Micros(Clock::now() - sent).count());
    }
    return trips;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const Options o = parse(argc, argv);
    if (o.port == 0 || o.database.isEmpty() || o.folder.isEmpty() || o.payments < 1) {
        std::fprintf(stderr, "usage: %s --port N --sqlite FILE --folder EXCHANGE [--payments 50]\n", argv[0]);
        return 64;
    }
    Database db;
    if (const Status opened = db.open({DbEngine::Sqlite, o.database, {}, {}, 0}); !opened.ok()) {
        std::fprintf(stderr, "cannot open the database: %s\n", qPrintable(opened.text()));
        return 1;
    }
    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost, o.port) || !server.waitForNewConnection(kWaitMs)) {
        std::fprintf(stderr, "no gateway connected on 127.0.0.1:%d\n", o.port);
        return 1;
    }
    StationEnd station(server.nextPendingConnection());
    if (!logOn(station, 2, MaxDevice{201, false, false, true})) {
        std::fprintf(stderr, "the gateway did not greet or did not show the main menu\n");
        return 1;
    }
    std::vector<double> toTrigger, toMenu;
    for (int i = 0; i < kWarmUp + o.payments; ++i) {
        const std::optional<PaymentTimes> t = pay(station, db, o);
        if (!t) {
            std::fprintf(stderr, "card payment %d did not complete\n", i + 1);
            return 1;
        }
        if (i >= kWarmUp) {
            toTrigger.push_back(t->swipeToTrigger);
            toMenu.push_back(t->answerToMenu);
        }
    }
    report("swipe sent to INFILE.001 in the folder", toTrigger);
    report("OUTFILE.001 written to the main menu received (includes the 100 ms poll)", toMenu);

    const auto idleUntil = Clock::now() + std::chrono::seconds(10);
    report("handheld 2 refresh round trips, no payment waiting",
           otherHandheldTrips(station, [&] { return Clock::now() > idleUntil; }));
    if (!fillTable(db, kTable, kPositions) || !swipe(station, o)
        || !QFile::remove(o.folder + QStringLiteral("INFILE.001"))) {
        std::fprintf(stderr, "the unanswered payment did not start\n");
        return 1;
    }
    const auto waitUntil = Clock::now() + std::chrono::milliseconds(90'000);
    report("handheld 2 refresh round trips while handheld 1 waits 90 s for an answer",
           otherHandheldTrips(station, [&] { return Clock::now() > waitUntil; }));
    return 0;
}
