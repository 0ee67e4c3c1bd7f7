// Load run of the road of an order: plays the base station for a running `gwoman --headless` over
// loopback TCP with up to eight MAX handhelds. Each orders again and again on tables of its own:
// touch 70, the table on the numpad, a few menu-card keys, touch 71, until its main menu carries
// "Bestellung gesendet". First at waiter pace (pauses with jitter), then as fast as the gateway
// answers; each phase ends at its order count or its time, whichever comes first. Prints orders and
// positions per minute and the time from the send key to "Bestellung gesendet" (p50, p90, p99,
// max), then holds the database against what was sent (order_load_ledger.h). At the start, each
// quarter and the end of the fast phase it samples the gateway's resident memory, open descriptors
// and, on PostgreSQL, its database sessions (pg_stat_activity), to show whether any of them grows.
// Not a Google Benchmark: the figures are another process's answers, and the run is a load run.
// Exit 0 only when every order was answered "Bestellung gesendet" and the ledger holds.
//
// Usage: order_load_bench --port N (--sqlite FILE | --odbc-env VARIABLE) [--program-dir DIR]
//          [--handhelds 8] [--keys 17,18,19,20] [--max-keys 6] [--seed 1]
//          [--pace-orders 100] [--pace-seconds 60] [--pause-ms 3000] [--key-gap-ms 400]
//          [--fast-orders 3000] [--fast-seconds 60] [--pid-file FILE]
// --odbc-env names the environment variable holding the ODBC connection text, so that its
// password never shows in a process list; --pid-file names the file that holds gwoman's process
// id. bench/order_load.sh lays out an installation on either
// engine, starts gwoman and runs this.
#include "gateway_process.h"
#include "order_driving.h"
#include "order_load_ledger.h"
#include "tool_options.h"
#include "wire/station_codec.h"

#include <QCoreApplication>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <random>
#include <set>
#include <vector>

namespace {

using namespace bench;
using SteadyClock = std::chrono::steady_clock;
constexpr int kAnswerTimeoutMs = 30000;
constexpr int kMaxHandhelds = 8;  // the most the gateway serves

struct Phase {
    QString name;
    int orders = 0;    // bound in count, over all handhelds
    int seconds = 0;   // bound in time: no order starts later
    int pauseMs = 0;   // mean pause before an order; 0: none
    int keyGapMs = 0;  // mean pause before each event of an order after the first; 0: none
};

struct PhaseFigures {
    int orders = 0;
    qint64 positions = 0;
    double seconds = 0;           // from the phase's start to its last answer
    std::vector<double> sendMs;   // send key to "Bestellung gesendet"
};

struct Options {
    quint16 port = 0;
    int handhelds = kMaxHandhelds;
    QList<quint8> keys{17, 18, 19, 20};
    int maxKeys = 6;
    unsigned seed = 1;
    Phase pace{QStringLiteral("waiter pace"), 100, 60, 3000, 400};
    Phase fast{QStringLiteral("as fast as they can"), 3000, 60, 0, 0};
    std::optional<ConnectionSpec> db;
    QString programDir;
    QString pidFile;
};

// The gateway's resources at one moment of the fast phase.
struct ResourceSample {
    const char* when = "";
    SteadyClock::time_point at;
    std::optional<double> cpuSeconds;
    std::optional<qint64> residentKb;
    std::optional<qint64> anonymousKb;
    std::optional<qint64> descriptors;
    std::optional<qint64> connections;  // PostgreSQL sessions on the database but the driver's own
};

std::optional<Options> parse(const QStringList& args)
{
    const ToolOptions t(args);
    Options o;
    const auto number = [&](const char* name, int fallback) { return t.value(name, QString::number(fallback)).toInt(); };
    o.port = quint16(number("--port", 0));
    o.handhelds = number("--handhelds", o.handhelds);
    if (t.has("--keys")) {
        o.keys.clear();
        for (const QString& k : t.value("--keys").split(u','))
            o.keys << quint8(k.toUInt());
    }
    o.maxKeys = number("--max-keys", o.maxKeys);
    o.seed = unsigned(number("--seed", int(o.seed)));
    o.pace = {o.pace.name, number("--pace-orders", o.pace.orders), number("--pace-seconds", o.pace.seconds),
              number("--pause-ms", o.pace.pauseMs), number("--key-gap-ms", o.pace.keyGapMs)};
    o.fast = {o.fast.name, number("--fast-orders", o.fast.orders), number("--fast-seconds", o.fast.seconds), 0, 0};
    o.programDir = t.value("--program-dir");
    o.pidFile = t.value("--pid-file");
    o.db = t.connection();
    if (t.has("--odbc-env"))
        o.db = ConnectionSpec{DbEngine::Odbc, qEnvironmentVariable(qPrintable(t.value("--odbc-env"))), {}, {}, 0};
    if (o.port == 0 || o.handhelds < 1 || o.handhelds > kMaxHandhelds || o.maxKeys < 1 || o.keys.isEmpty() || !o.db
        || o.db->target.isEmpty())
        return std::nullopt;
    return o;
}

// The house's tables dealt out to the handhelds one by one; nothing when a handheld would get none
// or a table already has positions (the ledger needs a fresh database).
std::optional<std::vector<QList<qint32>>> dealTables(Database& db, int handhelds)
{
    std::vector<QList<qint32>> dealt(static_cast<std::size_t>(handhelds));
    QList<qint32> all;
    Rows r = db.query(QStringLiteral("SELECT tisch FROM tische ORDER BY tisch"));
    while (r.next())
        all << qint32(r.integer(QStringLiteral("tisch")));
    if (!r.ok()) {
        std::fprintf(stderr, "reading the tables failed: %s\n", qPrintable(r.status().text()));
        return std::nullopt;
    }
    if (all.size() < handhelds) {
        std::fprintf(stderr, "%lld tables in tische, %d handhelds: each needs one of its own\n", qlonglong(all.size()),
                     handhelds);
        return std::nullopt;
    }
    for (qsizetype i = 0; i < all.size(); ++i)
        dealt[std::size_t(i % handhelds)] << all[i];
    const std::optional<order_load::StoredLedger> before = order_load::readStoredLedger(db, all);
    if (!before || before->rows > 0 || !before->tickets.empty()) {
        std::fprintf(stderr, "the tables already have positions or tickets: the run needs a fresh database\n");
        return std::nullopt;
    }
    return dealt;
}

double percentile(const std::vector<double>& sorted, double p)
{
    const auto index = std::size_t(p / 100.0 * double(sorted.size() - 1) + 0.5);
    return sorted[std::min(index, sorted.size() - 1)];
}

// What a handheld waits for: each event it sends has exactly one expected answer.
enum class Await { Nothing, MainMenu, Numpad, OrderScreen, PadLine, Sent };

struct Handheld {
    qint32 h = 0;
    QList<qint32> tables;
    std::mt19937 random;
    Await await = Await::Nothing;
    bool failed = false;
    int nextTable = 0;
    qint32 table = 0;
    std::vector<const MenuKey*> keys;  // of the order under way
    std::size_t keysSent = 0;
    SteadyClock::time_point sentAt;
    std::unique_ptr<QTimer> answerDeadline;
};

class OrderLoad {
public:
    OrderLoad(Options options, std::vector<MenuKey> keys, const std::vector<QList<qint32>>& tables, Database& db)
        : o_(std::move(options)), keys_(std::move(keys)), db_(db), gateway_(o_.pidFile)
    {
        handhelds_.reserve(std::size_t(o_.handhelds));  // timers and callbacks keep references
        for (int i = 0; i < o_.handhelds; ++i) {
            Handheld& hh = handhelds_.emplace_back();
            hh.h = i + 1;
            hh.tables = tables[std::size_t(i)];
            hh.random.seed(o_.seed * 100 + unsigned(hh.h));
            hh.answerDeadline = std::make_unique<QTimer>();
            hh.answerDeadline->setSingleShot(true);
            QObject::connect(hh.answerDeadline.get(), &QTimer::timeout, [this, &hh] {
                fault(hh, QStringLiteral("no answer within %1 s").arg(kAnswerTimeoutMs / 1000));
            });
            ledger_.tables << hh.tables;
        }
        phases_ = {o_.pace, o_.fast};
        QObject::connect(&server_, &QTcpServer::newConnection, [this] { accept(); });
    }

    bool listen()
    {
        if (!server_.listen(QHostAddress::LocalHost, o_.port)) {
            std::fprintf(stderr, "cannot listen on 127.0.0.1:%d: %s\n", o_.port, qPrintable(server_.errorString()));
            return false;
        }
        // Nothing runs for ever: the phases' times, a minute for logging on and one for the last answers.
        const int limitMs = (o_.pace.seconds + o_.fast.seconds + 120) * 1000;
        QTimer::singleShot(limitMs, [this] {
            std::printf("the run took longer than its time limit\n");
            faults_ += 1;
            finish();
        });
        // A gateway that does not start (a wrong path, a bad setting) fails the run now, not at its limit.
        QTimer::singleShot(kGatewayWaitMs, [this] {
            if (socket_)
                return;
            std::printf("no gateway connected within %d s\n", kGatewayWaitMs / 1000);
            faults_ += 1;
            finish();
        });
        std::fprintf(stderr, "station listening on 127.0.0.1:%d, waiting for the gateway\n", o_.port);
        return true;
    }

    int exitCode() const { return exitCode_; }
    static constexpr int kGatewayWaitMs = 60000;

private:
    void accept()
    {
        if (socket_)
            return;  // one gateway
        socket_.reset(server_.nextPendingConnection());
        QObject::connect(socket_.get(), &QTcpSocket::readyRead, [this] { receive(); });
        QObject::connect(socket_.get(), &QTcpSocket::disconnected, [this] {
            if (finished_)
                return;  // our own end of the run
            std::printf("the gateway closed the connection\n");
            ++faults_;
            finish();
        });
        send(wire::Hello{wire::kProtocolMajor, wire::kProtocolMinor, false, QStringLiteral("order_load")});
    }

    void send(const wire::Message& m) { socket_->write(wire::encode(m)); }

    void receive()
    {
        for (wire::Message& m : decoder_.feed(socket_->readAll())) {
            if (const auto* hello = std::get_if<wire::Hello>(&m); hello && !hello->answer) {
                send(wire::Hello{wire::kProtocolMajor, wire::kProtocolMinor, true, QStringLiteral("order_load")});
                send(wire::StationConnected{});
                logOn(handhelds_.front());
            } else if (auto* part = std::get_if<wire::Screen>(&m)) {
                if (std::optional<wire::Screen> whole = assembler_.add(std::move(*part)))
                    answer(*whole);
            }
        }
    }

    void logOn(Handheld& hh)
    {
        expect(hh, Await::MainMenu);
        send(wire::MaxLogon{hh.h, {201, false, false, false}});
    }

    void expect(Handheld& hh, Await what)
    {
        hh.await = what;
        hh.answerDeadline->start(kAnswerTimeoutMs);
    }

    Handheld* find(qint32 h)
    {
        return h >= 1 && h <= int(handhelds_.size()) ? &handhelds_[std::size_t(h - 1)] : nullptr;
    }

    void answer(const wire::Screen& s)
    {
        Handheld* hh = find(s.handheld);
        if (!hh || hh->await == Await::Nothing) {
            ++unexpectedScreens_;
            return;
        }
        switch (hh->await) {
        case Await::MainMenu:
            // Logging on may send other screens first (lists, menu card); the main menu ends it.
            if (hasButton(s, 70))
                loggedOn(*hh);
            return;
        case Await::Numpad:
            if (hasOp<wire::OpenNumpad>(s))
                return afterGap(*hh, [this, hh] {
                    expect(*hh, Await::OrderScreen);
                    send(wire::NumpadClosed{hh->h, QString::number(hh->table)});
                });
            break;
        case Await::OrderScreen:
            if (hasButton(s, 71) && hasOp<wire::SetTitle>(s, [hh](const wire::SetTitle& t) {
                    return t.text.startsWith(QStringLiteral("T:") + QString::number(hh->table) + u' ');
                }))
                return afterGap(*hh, [this, hh] { pressKey(*hh); });
            break;
        case Await::PadLine:
            if (hasText(s, hh->keys[hh->keysSent - 1]->cursorLine))
                return afterGap(*hh, [this, hh] { hh->keysSent < hh->keys.size() ? pressKey(*hh) : pressSend(*hh); });
            break;
        case Await::Sent:
            if (hasButton(s, 70) && hasText(s, kSentText))
                return sent(*hh);
            break;
        case Await::Nothing: break;
        }
        fault(*hh, QStringLiteral("unexpected answer: ") + describe(s));
    }

    void loggedOn(Handheld& hh)
    {
        hh.await = Await::Nothing;
        hh.answerDeadline->stop();
        if (hh.h < int(handhelds_.size()))
            return logOn(handhelds_[std::size_t(hh.h)]);
        std::printf("handhelds logged on: %d\n", int(handhelds_.size()));
        startPhase(0);
    }

    int jittered(Handheld& hh, int meanMs)
    {
        return meanMs <= 0 ? 0 : std::uniform_int_distribution<int>(meanMs / 2, meanMs * 3 / 2)(hh.random);
    }

    void afterGap(Handheld& hh, const std::function<void()>& next)
    {
        hh.await = Await::Nothing;
        hh.answerDeadline->stop();
        const int gap = jittered(hh, phase().keyGapMs);
        if (gap == 0)
            next();
        else
            QTimer::singleShot(gap, next);
    }

    const Phase& phase() const { return phases_[phaseIndex_]; }
    PhaseFigures& figures() { return figures_[phaseIndex_]; }

    void startPhase(std::size_t index)
    {
        phaseIndex_ = index;
        started_ = 0;
        phaseStart_ = SteadyClock::now();
        idle_ = 0;
        std::printf("phase %zu, %s: up to %d orders in up to %d s\n", index + 1, qPrintable(phase().name),
                    phase().orders, phase().seconds);
        std::fflush(stdout);
        if (isFastPhase()) {
            sampleGateway("start");
            // Quarters as well as the middle: a cache that fills flattens out, a leak keeps climbing.
            for (const auto& [quarter, when] : {std::pair{1, "1/4"}, {2, "middle"}, {3, "3/4"}})
                QTimer::singleShot(phase().seconds * 250 * quarter, [this, when = when] {
                    if (!finished_)
                        sampleGateway(when);
                });
        }
        for (Handheld& hh : handhelds_) {
            if (hh.failed) {
                ++idle_;
                continue;
            }
            // At waiter pace the handhelds start spread over one pause, not all at once.
            const int delay = phase().pauseMs > 0 ? std::uniform_int_distribution<int>(0, phase().pauseMs)(hh.random) : 0;
            QTimer::singleShot(delay, [this, &hh] { beginOrder(hh); });
        }
        if (idle_ == int(handhelds_.size()))
            endPhase();
    }

    bool phaseAllows() const
    {
        return started_ < phase().orders && SteadyClock::now() - phaseStart_ < std::chrono::seconds(phase().seconds);
    }

    void beginOrder(Handheld& hh)
    {
        if (hh.failed || finished_)
            return;
        if (!phaseAllows()) {
            if (++idle_ == int(handhelds_.size()))
                endPhase();
            return;
        }
        ++started_;
        hh.table = hh.tables[hh.nextTable++ % hh.tables.size()];
        hh.keys.clear();
        const int count = std::uniform_int_distribution<int>(1, o_.maxKeys)(hh.random);
        std::uniform_int_distribution<std::size_t> pick(0, keys_.size() - 1);
        for (int i = 0; i < count; ++i)
            hh.keys.push_back(&keys_[pick(hh.random)]);
        hh.keysSent = 0;
        expect(hh, Await::Numpad);
        send(wire::TouchButtonPressed{hh.h, 70});
    }

    void pressKey(Handheld& hh)
    {
        const MenuKey& key = *hh.keys[hh.keysSent++];
        expect(hh, Await::PadLine);
        send(wire::KeyString{hh.h, QByteArray(1, char(key.scancode)), QByteArray(1, '\x1F')});
    }

    void pressSend(Handheld& hh)
    {
        expect(hh, Await::Sent);
        hh.sentAt = SteadyClock::now();
        send(wire::TouchButtonPressed{hh.h, 71});
    }

    void sent(Handheld& hh)
    {
        const auto now = SteadyClock::now();
        hh.await = Await::Nothing;
        hh.answerDeadline->stop();
        PhaseFigures& f = figures();
        f.sendMs.push_back(std::chrono::duration<double, std::milli>(now - hh.sentAt).count());
        ++f.orders;
        f.positions += qint64(hh.keys.size());
        f.seconds = std::chrono::duration<double>(now - phaseStart_).count();
        std::set<qint32> printers;
        for (const MenuKey* key : hh.keys) {
            ++ledger_.positions[{hh.table, key->artnr}];
            if (key->kitchenPrinter != 0)
                printers.insert(key->kitchenPrinter);
        }
        ledger_.ticketsExpected += qint64(printers.size());
        QTimer::singleShot(jittered(hh, phase().pauseMs), [this, &hh] { beginOrder(hh); });
    }

    void fault(Handheld& hh, const QString& what)
    {
        std::printf("FAULT handheld %d, table %d: %s\n", hh.h, hh.table, qPrintable(what));
        ++faults_;
        hh.failed = true;
        hh.await = Await::Nothing;
        hh.answerDeadline->stop();
        if (finished_ || startedPhases() == 0)
            return finish();  // logging on failed
        if (++idle_ == int(handhelds_.size()))
            endPhase();
    }

    int startedPhases() const { return phaseStart_ == SteadyClock::time_point{} ? 0 : int(phaseIndex_) + 1; }

    bool isFastPhase() const { return phaseIndex_ + 1 == phases_.size(); }

    void sampleGateway(const char* when)
    {
        ResourceSample sample{when,         SteadyClock::now(), gateway_.cpuSeconds(), gateway_.residentKb(),
                              gateway_.anonymousKb(),   gateway_.openDescriptors(), std::nullopt};
        if (o_.db->engine == DbEngine::Odbc) {
            Rows r = db_.query(QStringLiteral("SELECT COUNT(*) AS sessions FROM pg_stat_activity "
                                              "WHERE datname = current_database() AND pid <> pg_backend_pid()"));
            if (r.next() && r.ok())
                sample.connections = r.integer(QStringLiteral("sessions"));
        }
        resources_.push_back(sample);
    }

    void printResources() const
    {
        const auto row = [this](const char* what, std::optional<qint64> ResourceSample::*field) {
            QStringList values;
            for (const ResourceSample& s : resources_)
                values << (s.*field ? QString::number(*(s.*field)) : QStringLiteral("?"));
            std::printf("  %-27s %s\n", what, qPrintable(values.join(QStringLiteral(" / "))));
        };
        QStringList whens;
        for (const ResourceSample& s : resources_)
            whens << QString::fromLatin1(s.when);
        std::printf("  gwoman at %s of the phase:\n", qPrintable(whens.join(QStringLiteral(" / "))));
        row("VmRSS (kB)", &ResourceSample::residentKb);
        row("  of it RssAnon (kB)", &ResourceSample::anonymousKb);
        row("open descriptors", &ResourceSample::descriptors);
        if (o_.db->engine == DbEngine::Odbc)
            row("database sessions", &ResourceSample::connections);
        else
            std::printf("  database sessions           the embedded file: the descriptors stand for them\n");
        // Below 100 %, the rest of the time the gateway waited (the disk's syncs, the database server).
        const ResourceSample& first = resources_.front();
        const ResourceSample& last = resources_.back();
        if (first.cpuSeconds && last.cpuSeconds)
            std::printf("  gwoman's CPU time over the phase: %.1f s in %.1f s (%.0f %%)\n", *last.cpuSeconds - *first.cpuSeconds,
                        std::chrono::duration<double>(last.at - first.at).count(),
                        100 * (*last.cpuSeconds - *first.cpuSeconds) / std::chrono::duration<double>(last.at - first.at).count());
        std::fflush(stdout);
    }

    void endPhase()
    {
        printPhase(phase(), figures());
        if (!isFastPhase())
            return startPhase(phaseIndex_ + 1);
        sampleGateway("end");
        printResources();
        finish();
    }

    static void printPhase(const Phase& p, PhaseFigures f)
    {
        std::printf("%s: %d orders, %lld positions in %.1f s\n", qPrintable(p.name), f.orders, qlonglong(f.positions),
                    f.seconds);
        if (f.sendMs.empty())
            return;
        const double minutes = f.seconds / 60.0;
        std::printf("  %.1f orders/min, %.1f positions/min\n", f.orders / minutes, double(f.positions) / minutes);
        // The tables fill up during a run: the first and the last tenth tell whether that costs.
        const std::size_t tenth = std::max<std::size_t>(1, f.sendMs.size() / 10);
        std::vector<double> first(f.sendMs.begin(), f.sendMs.begin() + qsizetype(tenth));
        std::vector<double> last(f.sendMs.end() - qsizetype(tenth), f.sendMs.end());
        std::sort(first.begin(), first.end());
        std::sort(last.begin(), last.end());
        std::sort(f.sendMs.begin(), f.sendMs.end());
        std::printf("  send key to \"%s\" (ms): p50 %.1f  p90 %.1f  p99 %.1f  max %.1f\n", qPrintable(kSentText),
                    percentile(f.sendMs, 50), percentile(f.sendMs, 90), percentile(f.sendMs, 99), f.sendMs.back());
        std::printf("  p50 of the first and the last %zu sends (ms): %.1f, %.1f (last / first = %.2f)\n", tenth,
                    percentile(first, 50), percentile(last, 50), percentile(last, 50) / percentile(first, 50));
        std::fflush(stdout);
    }

    void finish()
    {
        if (finished_)
            return;
        finished_ = true;
        if (unexpectedScreens_ > 0)
            std::printf("screens nobody waited for: %d\n", unexpectedScreens_);
        const bool holds = order_load::checkLedger(db_, ledger_, o_.programDir);
        exitCode_ = faults_ == 0 && holds ? 0 : 1;
        std::fflush(stdout);
        QCoreApplication::exit(exitCode_);
    }

    Options o_;
    std::vector<MenuKey> keys_;
    Database& db_;
    bench::GatewayProcess gateway_;
    std::vector<ResourceSample> resources_;
    std::vector<Handheld> handhelds_;
    std::vector<Phase> phases_;
    PhaseFigures figures_[2];
    std::size_t phaseIndex_ = 0;
    SteadyClock::time_point phaseStart_;
    int started_ = 0;
    int idle_ = 0;
    int faults_ = 0;
    int unexpectedScreens_ = 0;
    bool finished_ = false;
    int exitCode_ = 1;
    order_load::SentLedger ledger_;
    QTcpServer server_;
    std::unique_ptr<QTcpSocket> socket_;
    wire::FrameDecoder decoder_;
    wire::ScreenAssembler assembler_;
};

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const std::optional<Options> o = parse(app.arguments());
    if (!o) {
        std::fprintf(stderr,
                     "usage: %s --port N (--sqlite FILE | --odbc-env VARIABLE) [--program-dir DIR] [--handhelds 8]\n"
                     "         [--keys 17,18,19,20] [--max-keys 6] [--seed 1] [--pace-orders 100] [--pace-seconds 60]\n"
                     "         [--pause-ms 3000] [--key-gap-ms 400] [--fast-orders 3000] [--fast-seconds 60] [--pid-file FILE]\n",
                     argv[0]);
        return 64;
    }
    Database db;
    if (const Status opened = db.open(*o->db); !opened.ok()) {
        std::fprintf(stderr, "cannot open the database: %s\n", qPrintable(opened.text()));
        return 1;
    }
    const auto keys = readMenuKeys(db, o->keys);
    const auto tables = keys ? dealTables(db, o->handhelds) : std::nullopt;
    if (!tables)
        return 1;
    OrderLoad load(*o, *keys, *tables, db);
    if (!load.listen())
        return 1;
    app.exec();
    return load.exitCode();
}
