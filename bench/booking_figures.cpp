// Booking figures: a cash table of 20 positions booked with TischAbrechnen again and again on one
// engine. Prints the median and p99 time per booking and the statements per booking, and can write
// the statements of one more booking, values as literals and each ended by ";", for
// bench/booking_replay.sh to replay with the engine's own client.
// Usage: booking_figures (--sqlite FILE | --odbc TEXT) [--count 200] [--statements FILE]
// The database must be empty: the reference schema and the restaurant are created here.
#include "booking/booking_context.h"
#include "booking/table_checkout.h"
#include "booking/table_checkout_position.h"
#include "booking_table.h"
#include "cipher/cipher_key.h"
#include "common/sys_log.h"
#include "platform/clock.h"
#include "platform/database.h"
#include "schema_builder.h"
#include "testsupport/scripted_operator.h"
#include "tool_options.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

const VatRates kRates{0.0f, 19.0f, 7.0f, 0.0f};
constexpr qint32 kTable = 12;
constexpr int kPositions = 20;
constexpr int kWarmUp = 10;

bool succeeded(const char* what, const Status& r)
{
    if (!r.ok())
        std::fprintf(stderr, "%s failed: %s\n", what, qPrintable(r.text()));
    return r.ok();
}

// Twenty positions of a table for four guests: dishes booked through their recipe, beers from
// their own stock.
Status orderTable(Database& db)
{
    for (int i = 0; i < kPositions; ++i) {
        const bool dish = i % 2 == 0;
        const OrderLine line{kTable, dish ? "S1" : "B1", 1 + i % 3, dish ? 1290 + 10 * i : 450 + 5 * i, 1 + i % 4,
                             "", 0};
        if (Status r = insertOrderLine(db, line); !r.ok())
            return r;
    }
    return Status::success();
}

// Transaction steps are driver calls on the servers but statements on the embedded file; they
// are left out, so the counts of the engines compare and the replay brings its own.
bool isTransactionStep(const QString& statement)
{
    static const QRegularExpression step(QStringLiteral("^(BEGIN|COMMIT|ROLLBACK)\\b"),
                                         QRegularExpression::CaseInsensitiveOption);
    return step.match(statement).hasMatch();
}

double percentile(std::vector<qint64> nanoseconds, double p)
{
    std::sort(nanoseconds.begin(), nanoseconds.end());
    const auto index = std::size_t(p * double(nanoseconds.size() - 1) + 0.5);
    return double(nanoseconds[index]) / 1e6;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const ToolOptions options(app.arguments());
    const std::optional<ConnectionSpec> connectionSpec = options.connection();
    const int count = options.value("--count", "200").toInt();
    if (!connectionSpec || count < 1) {
        std::fputs("usage: booking_figures (--sqlite FILE | --odbc TEXT) [--count 200] [--statements FILE]\n", stderr);
        return 64;
    }

    Database db;
    if (!succeeded("open", db.open(*connectionSpec)) || !succeeded("schema", createSchema(db))
        || !succeeded("system row", db.exec("INSERT INTO system ( id ) VALUES ( 1 )"))
        || !succeeded("restaurant", insertCheckoutRestaurant(db)))
        return 1;

    const SystemClock clock;
    const CipherKey key = CipherKey::fromBytes(QByteArray(32, 'k'));
    ScriptedOperator operatorPort;  // a cash booking asks nothing
    db.setLiteralForms(literalFormsOf(db.dialect().engine()));
    QTemporaryDir logDir;
    SystemLog log(db, clock, operatorPort, 1, 1, logDir.path() + "/");
    const BookingContext ctx{db, clock, key, 1, 1, Cashier{7, "Anna"}};

    // One booking: the table ordered, read back, booked, cleared. Only TischAbrechnen is timed,
    // and traced when `trace` is given.
    CheckoutOutcome last;
    auto bookOnce = [&](qint64* nanoseconds, const Database::StatementTrace& trace) -> bool {
        if (!succeeded("ordering", orderTable(db)))
            return false;
        const CheckoutPositions positions = ReadCheckoutPositions(db, kTable);
        if (!succeeded("reading positions", positions.result))
            return false;
        db.setStatementTrace(trace);
        QElapsedTimer timer;
        timer.start();
        last = TischAbrechnen(ctx, log, kRates, positions.rows, {kTable, 7, "BAR", 0, 0});
        *nanoseconds = timer.nsecsElapsed();
        db.setStatementTrace({});
        if (!last.ok()) {
            std::fprintf(stderr, "booking failed: %s\n", qPrintable(last.text()));
            return false;
        }
        return succeeded("clearing the table", db.exec("DELETE FROM bestellung WHERE tisch = ?", {kTable}));
    };

    std::vector<qint64> times;
    for (int i = 0; i < kWarmUp + count; ++i) {
        qint64 ns = 0;
        if (!bookOnce(&ns, {}))
            return 1;
        if (i >= kWarmUp)
            times.push_back(ns);
    }

    // One more booking, traced and not timed: the statement count and the replay.
    QStringList statements;
    qint64 untimed = 0;
    if (!bookOnce(&untimed, [&statements](const QString& statement) {
            if (!isTransactionStep(statement))
                statements << statement;
        }))
        return 1;

    std::printf("engine=%s bookings=%d positions=%d\n", qPrintable(engineName(db.dialect().engine())), count,
                kPositions);
    std::printf("median_ms=%.3f p99_ms=%.3f\n", percentile(times, 0.5), percentile(times, 0.99));
    std::printf("statements=%lld\n", static_cast<long long>(statements.size()));
    std::printf("traced_bunr=%d\n", last.bunr);

    const QString statementsPath = options.value("--statements");
    if (!statementsPath.isEmpty()) {
        QFile file(statementsPath);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(statementsPath));
            return 1;
        }
        file.write((statements.join(";\n") + ";\n").toUtf8());
    }
    return 0;
}
