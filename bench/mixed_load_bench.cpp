// Mixed load at the handhelds: plays the base station for a running `gwoman --headless` over
// loopback TCP with eight MAX handhelds that work at once, each in a role of --roles:
//   navigate  "X" (72) again and again, each answered with the four-button main menu: timed
//   refresh   touch 80 again and again, each answered with a screen refresh: timed
//   order     touch 70, a table of its own, 1..--max-keys menu-card keys, " Bestellen " (71):
//             the send with its kitchen tickets timed to "Bestellung gesendet"
//   settle    orders --settle-keys positions on its own table as above, then opens the table's
//             checkout (79, the table) and pays in cash (81): the booking timed to "Buchung OK"
// Each handheld waits for its answer before its next event, and pauses between events (jittered
// ±50 % around the given means), so that at the default pauses the order and settle handhelds go
// at waiter pace while the navigating ones sample the gateway's answer time all along. After the
// warm-up, for --seconds, it records every timed answer, then prints count, rate, p50, p90, p99 and
// max per kind; the main-menu p99 of the navigating handhelds is the figure against the 2 ms goal.
// Not a Google Benchmark: the figures are another process's answers. Exit 0 only when every event
// got its answer and no answer was a message the role did not expect.
//
// Usage: mixed_load_bench --port N (--sqlite FILE | --odbc-env VARIABLE)
//          [--roles navigate,navigate,refresh,refresh,order,order,order,settle]
//          [--seconds 60] [--warm-up-seconds 5] [--keys 17,18,19,20] [--max-keys 6]
//          [--settle-keys 10] [--navigate-pause-ms 100] [--key-gap-ms 400] [--order-pause-ms 3000]
//          [--seed 1] [--pid-file FILE]
// The database (read once, for the learned keys' pad lines) is the gateway's: --odbc-env names the
// environment variable holding the ODBC connection text; --pid-file names the file with gwoman's
// process id, for its CPU time over the measured time. bench/mixed_load.sh runs this.
#include "bench_station.h"
#include "gateway_process.h"
#include "order_driving.h"
#include "tool_options.h"

#include <QCoreApplication>
#include <QTcpServer>
#include <array>
#include <cstdio>
#include <map>
#include <random>

namespace {

using namespace bench;

constexpr int kAnswerTimeoutMs = 30000;
constexpr int kMaxHandhelds = 8;
constexpr double kMainMenuGoalMs = 2.0;

enum class Role { Navigate, Refresh, Order, Settle };
enum class Timed { Nothing, MainMenu, Refresh, Send, Booking };
constexpr std::size_t kTimedKinds = 5;

struct Options {
    quint16 port = 0;
    std::vector<Role> roles{Role::Navigate, Role::Navigate, Role::Refresh, Role::Refresh,
                            Role::Order,    Role::Order,    Role::Order,   Role::Settle};
    int seconds = 60;
    int warmUpSeconds = 5;
    QList<quint8> keys{17, 18, 19, 20};
    int maxKeys = 6;
    int settleKeys = 10;
    int navigatePauseMs = 100;
    int keyGapMs = 400;
    int orderPauseMs = 3000;
    unsigned seed = 1;
    std::optional<ConnectionSpec> db;
    QString pidFile;
};

std::optional<Role> roleNamed(const QString& name)
{
    static const std::map<QString, Role> roles{{QStringLiteral("navigate"), Role::Navigate},
                                               {QStringLiteral("refresh"), Role::Refresh},
                                               {QStringLiteral("order"), Role::Order},
                                               {QStringLiteral("settle"), Role::Settle}};
    const auto it = roles.find(name);
    return it == roles.end() ? std::nullopt : std::optional<Role>(it->second);
}

std::optional<Options> parse(const QStringList& args)
{
    const ToolOptions t(args);
    Options o;
    const auto number = [&](const char* name, int fallback) { return t.value(name, QString::number(fallback)).toInt(); };
    o.port = quint16(number("--port", 0));
    if (t.has("--roles")) {
        o.roles.clear();
        for (const QString& name : t.value("--roles").split(u',')) {
            const auto role = roleNamed(name);
            if (!role)
                return std::nullopt;
            o.roles.push_back(*role);
        }
    }
    if (t.has("--keys")) {
        o.keys.clear();
        for (const QString& k : t.value("--keys").split(u','))
            o.keys << quint8(k.toUInt());
    }
    o.seconds = number("--seconds", o.seconds);
    o.warmUpSeconds = number("--warm-up-seconds", o.warmUpSeconds);
    o.maxKeys = number("--max-keys", o.maxKeys);
    o.settleKeys = number("--settle-keys", o.settleKeys);
    o.navigatePauseMs = number("--navigate-pause-ms", o.navigatePauseMs);
    o.keyGapMs = number("--key-gap-ms", o.keyGapMs);
    o.orderPauseMs = number("--order-pause-ms", o.orderPauseMs);
    o.seed = unsigned(number("--seed", int(o.seed)));
    o.pidFile = t.value("--pid-file");
    o.db = t.connection();
    if (t.has("--odbc-env"))
        o.db = ConnectionSpec{DbEngine::Odbc, qEnvironmentVariable(qPrintable(t.value("--odbc-env"))), {}, {}, 0};
    if (o.port == 0 || o.roles.empty() || int(o.roles.size()) > kMaxHandhelds || o.seconds < 1 || o.maxKeys < 1
        || o.settleKeys < 1 || o.keys.isEmpty() || !o.db || o.db->target.isEmpty())
        return std::nullopt;
    return o;
}

// One event of a handheld and the screen that answers it. A step without an event waits for a
// further screen of the answer before.
struct Step {
    std::optional<wire::Message> event;
    std::function<bool(const wire::Screen&)> answered;
    int pauseMs = 0;  // mean pause before the event
    Timed timed = Timed::Nothing;
};

struct Handheld {
    qint32 h = 0;
    Role role = Role::Navigate;
    std::mt19937 random;
    std::vector<Step> cycle;
    std::size_t step = 0;
    bool waiting = false;  // for the answer of cycle[step]
    Clock::time_point due;  // of cycle[step]'s event, when not waiting
    Clock::time_point sentAt;
    int cycles = 0;
};

bool anyScreen(const wire::Screen&) { return true; }

class MixedLoad {
public:
    MixedLoad(Options options, std::vector<MenuKey> keys, StationEnd& station)
        : o_(std::move(options)), keys_(std::move(keys)), station_(station), gateway_(o_.pidFile)
    {
        for (std::size_t i = 0; i < o_.roles.size(); ++i) {
            Handheld& hh = handhelds_.emplace_back();
            hh.h = qint32(i + 1);
            hh.role = o_.roles[i];
            hh.random.seed(o_.seed * 100 + unsigned(hh.h));
        }
    }

    // Runs warm-up and measured time; false on a fault.
    bool run()
    {
        const auto start = Clock::now();
        measureFrom_ = start + std::chrono::seconds(o_.warmUpSeconds);
        const auto end = measureFrom_ + std::chrono::seconds(o_.seconds);
        for (Handheld& hh : handhelds_)
            beginCycle(hh, start);
        while (faults_ == 0) {
            const auto now = Clock::now();
            const bool over = now >= end;
            if (!cpuAtMeasureStart_ && now >= measureFrom_)
                cpuAtMeasureStart_ = gateway_.cpuSeconds();
            int idle = 0;
            auto nextDue = now + std::chrono::milliseconds(50);
            for (Handheld& hh : handhelds_) {
                if (hh.waiting) {
                    if (now - hh.sentAt > std::chrono::milliseconds(kAnswerTimeoutMs))
                        fault(hh, QStringLiteral("no answer within %1 s").arg(kAnswerTimeoutMs / 1000));
                    continue;
                }
                if (over) {
                    ++idle;
                    continue;
                }
                if (now >= hh.due)
                    sendStep(hh);
                else
                    nextDue = std::min(nextDue, hh.due);
            }
            if (idle == int(handhelds_.size()))
                break;
            const auto waitMs = std::chrono::duration_cast<std::chrono::milliseconds>(nextDue - Clock::now()).count();
            if (const auto screen = station_.nextScreen(int(std::max<qint64>(0, waitMs))))
                answer(*screen);
            else if (!station_.connected())
                fault(handhelds_.front(), QStringLiteral("the gateway closed the connection"));
        }
        measuredSeconds_ = std::chrono::duration<double>(std::min(Clock::now(), end) - measureFrom_).count();
        cpuAtEnd_ = gateway_.cpuSeconds();
        return faults_ == 0;
    }

    void print() const
    {
        std::printf("mixed load: %d s measured after %d s warm-up; handhelds:", o_.seconds, o_.warmUpSeconds);
        for (const Handheld& hh : handhelds_)
            std::printf(" %d %s (%d)", hh.h, roleName(hh.role), hh.cycles);
        std::printf("   (cycles completed, warm-up included)\n");
        std::printf("pauses (means): navigate and refresh %d ms, between keys %d ms, before an order %d ms\n",
                    o_.navigatePauseMs, o_.keyGapMs, o_.orderPauseMs);
        printTimed(Timed::MainMenu, "\"X\" to the main menu (handhelds that only navigate)");
        if (mainMenuBytes_ > 0)
            std::printf("  the main menu: %lld bytes on the wire, %.1f ms on a 57,600-baud station line\n",
                        qlonglong(mainMenuBytes_), serialLineMs(mainMenuBytes_));
        printTimed(Timed::Refresh, "touch 80 to the screen refresh");
        printTimed(Timed::Send, "\" Bestellen \" to \"Bestellung gesendet\" (with kitchen tickets)");
        printTimed(Timed::Booking, "\"  BAR  \" to \"Buchung OK\" (the booking)");
        std::vector<double> menu = trips_[std::size_t(Timed::MainMenu)];
        std::sort(menu.begin(), menu.end());
        if (!menu.empty()) {
            const double p99 = percentile(menu, 99) / 1000;
            if (p99 <= kMainMenuGoalMs)
                std::printf("main-menu p99 %.3f ms: within the goal of %.0f ms\n", p99, kMainMenuGoalMs);
            else
                std::printf("main-menu p99 %.3f ms: %.1f times the goal of %.0f ms\n", p99, p99 / kMainMenuGoalMs,
                            kMainMenuGoalMs);
        }
        if (cpuAtMeasureStart_ && cpuAtEnd_)
            std::printf("gwoman's CPU time over the measured time: %.1f s in %.1f s (%.0f %%)\n",
                        *cpuAtEnd_ - *cpuAtMeasureStart_, measuredSeconds_,
                        100 * (*cpuAtEnd_ - *cpuAtMeasureStart_) / measuredSeconds_);
        if (ignoredScreens_ > 0)
            std::printf("screens no step waited for (ignored): %d\n", ignoredScreens_);
        std::fflush(stdout);
    }

private:
    static const char* roleName(Role role)
    {
        static const std::array<const char*, 4> names{"navigate", "refresh", "order", "settle"};
        return names[std::size_t(role)];
    }

    void printTimed(Timed kind, const char* what) const
    {
        std::vector<double> trips = trips_[std::size_t(kind)];
        if (trips.empty())
            return;
        std::sort(trips.begin(), trips.end());
        std::printf("%s: %zu, %.1f/min\n", what, trips.size(), double(trips.size()) / (measuredSeconds_ / 60));
        std::printf("  (ms): p50 %.3f  p90 %.3f  p99 %.3f  max %.3f\n", percentile(trips, 50) / 1000,
                    percentile(trips, 90) / 1000, percentile(trips, 99) / 1000, trips.back() / 1000);
    }

    int jittered(Handheld& hh, int meanMs)
    {
        return meanMs <= 0 ? 0 : std::uniform_int_distribution<int>(meanMs / 2, meanMs * 3 / 2)(hh.random);
    }

    // Ordering on `table`: numpad, the table, `count` random learned keys, send.
    void addOrder(Handheld& hh, qint32 table, int count, int pauseMs)
    {
        hh.cycle.push_back({wire::TouchButtonPressed{hh.h, 70}, [](const wire::Screen& s) { return hasOp<wire::OpenNumpad>(s); },
                            pauseMs});
        const QString title = QStringLiteral("T:") + QString::number(table) + u' ';
        hh.cycle.push_back({wire::NumpadClosed{hh.h, QString::number(table)},
                            [title](const wire::Screen& s) {
                                return hasButton(s, 71) && hasOp<wire::SetTitle>(s, [&](const wire::SetTitle& t) {
                                           return t.text.startsWith(title);
                                       });
                            },
                            o_.keyGapMs});
        std::uniform_int_distribution<std::size_t> pick(0, keys_.size() - 1);
        for (int i = 0; i < count; ++i) {
            const MenuKey& key = keys_[pick(hh.random)];
            hh.cycle.push_back({wire::KeyString{hh.h, QByteArray(1, char(key.scancode)), QByteArray(1, '\x1F')},
                                [line = key.cursorLine](const wire::Screen& s) { return hasText(s, line); }, o_.keyGapMs});
        }
        hh.cycle.push_back({wire::TouchButtonPressed{hh.h, 71},
                            [](const wire::Screen& s) { return hasButton(s, 70) && hasText(s, kSentText); }, o_.keyGapMs,
                            Timed::Send});
    }

    // The table's checkout screen and its pad, then cash: "Buchung OK", then the main menu.
    void addSettle(Handheld& hh, qint32 table)
    {
        hh.cycle.push_back({wire::TouchButtonPressed{hh.h, 79}, [](const wire::Screen& s) { return hasOp<wire::OpenNumpad>(s); },
                            o_.keyGapMs});
        hh.cycle.push_back({wire::NumpadClosed{hh.h, QString::number(table)},
                            [](const wire::Screen& s) { return hasButton(s, 81); }, o_.keyGapMs});
        hh.cycle.push_back({std::nullopt, anyScreen});
        hh.cycle.push_back({wire::TouchButtonPressed{hh.h, 81},
                            [](const wire::Screen& s) {
                                return hasOp<wire::ShowMessage>(s, [](const wire::ShowMessage& m) { return m.title == u"Buchung OK"; });
                            },
                            o_.keyGapMs, Timed::Booking});
        hh.cycle.push_back({std::nullopt, [](const wire::Screen& s) { return hasButton(s, 70); }});
    }

    // The next cycle of the handheld's role; order and settle handhelds use tables 10 h + 1..4 and 10 h.
    void beginCycle(Handheld& hh, Clock::time_point now)
    {
        hh.cycle.clear();
        hh.step = 0;
        switch (hh.role) {
        case Role::Navigate:
            hh.cycle.push_back({wire::TouchButtonPressed{hh.h, 72}, isMainMenu, o_.navigatePauseMs, Timed::MainMenu});
            break;
        case Role::Refresh:
            hh.cycle.push_back({wire::TouchButtonPressed{hh.h, 80}, anyScreen, o_.navigatePauseMs, Timed::Refresh});
            break;
        case Role::Order:
            addOrder(hh, hh.h * 10 + 1 + hh.cycles % 4, std::uniform_int_distribution<int>(1, o_.maxKeys)(hh.random),
                     o_.orderPauseMs);
            break;
        case Role::Settle:
            addOrder(hh, hh.h * 10, o_.settleKeys, o_.orderPauseMs);
            addSettle(hh, hh.h * 10);
            break;
        }
        hh.waiting = false;
        hh.due = now + std::chrono::milliseconds(jittered(hh, hh.cycle.front().pauseMs));
    }

    void sendStep(Handheld& hh)
    {
        hh.waiting = true;
        hh.sentAt = Clock::now();
        station_.send(*hh.cycle[hh.step].event);
    }

    void answer(const wire::Screen& s)
    {
        const auto now = Clock::now();
        Handheld* hh = s.handheld >= 1 && s.handheld <= int(handhelds_.size()) ? &handhelds_[std::size_t(s.handheld - 1)]
                                                                                : nullptr;
        if (!hh || !hh->waiting) {
            ++ignoredScreens_;
            return;
        }
        const Step& step = hh->cycle[hh->step];
        if (!step.answered(s)) {
            // A message nobody asked for is a fault (an error the gateway reported); anything else is
            // a further screen of an answer before.
            if (hasOp<wire::ShowMessage>(s))
                fault(*hh, QStringLiteral("unexpected answer: ") + describe(s));
            ++ignoredScreens_;
            return;
        }
        if (step.timed != Timed::Nothing && hh->sentAt >= measureFrom_)
            trips_[std::size_t(step.timed)].push_back(std::chrono::duration<double, std::micro>(now - hh->sentAt).count());
        if (step.timed == Timed::MainMenu)
            mainMenuBytes_ = frameBytes(s);
        if (++hh->step == hh->cycle.size()) {
            ++hh->cycles;
            return beginCycle(*hh, now);
        }
        if (!hh->cycle[hh->step].event)
            return;  // still waiting: the next screen of the same answer
        hh->waiting = false;
        hh->due = now + std::chrono::milliseconds(jittered(*hh, hh->cycle[hh->step].pauseMs));
    }

    void fault(Handheld& hh, const QString& what)
    {
        std::printf("FAULT handheld %d (%s), step %zu: %s\n", hh.h, roleName(hh.role), hh.step, qPrintable(what));
        ++faults_;
    }

    Options o_;
    std::vector<MenuKey> keys_;
    StationEnd& station_;
    GatewayProcess gateway_;
    std::optional<double> cpuAtMeasureStart_;
    std::optional<double> cpuAtEnd_;
    std::vector<Handheld> handhelds_;
    Clock::time_point measureFrom_;
    double measuredSeconds_ = 0;
    std::array<std::vector<double>, kTimedKinds> trips_;
    qsizetype mainMenuBytes_ = 0;
    int ignoredScreens_ = 0;
    int faults_ = 0;
};

// Reads the keys, waits for the gateway, logs the handhelds on and runs the load; the exit code.
int run(const Options& o)
{
    std::optional<std::vector<MenuKey>> keys;
    {
        Database db;
        if (const Status opened = db.open(*o.db); !opened.ok()) {
            std::fprintf(stderr, "cannot open the database: %s\n", qPrintable(opened.text()));
            return 1;
        }
        keys = readMenuKeys(db, o.keys);
    }
    if (!keys)
        return 1;
    QTcpServer server;
    const auto station = stationWithHandhelds(server, o.port, int(o.roles.size()), kOrdercardMax);
    if (!station)
        return 1;
    MixedLoad load(o, std::move(*keys), *station);
    const bool ok = load.run();
    load.print();
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (const std::optional<Options> o = parse(app.arguments()))
        return run(*o);
    std::fprintf(stderr, "usage: %s --port N (--sqlite FILE | --odbc-env VARIABLE)\n"
                         "         [--roles navigate,navigate,refresh,refresh,order,order,order,settle] [--seconds 60]\n"
                         "         [--warm-up-seconds 5] [--keys 17,18,19,20] [--max-keys 6] [--settle-keys 10]\n"
                         "         [--navigate-pause-ms 100] [--key-gap-ms 400] [--order-pause-ms 3000] [--seed 1]\n"
                         "         [--pid-file FILE]\n",
                 argv[0]);
    return 64;
}
