// Kitchen tickets of the demo restaurant on the embedded file: a 20-position table over its four
// printers and a kitchen monitor into memory (printers that keep the bytes), and a 30-position
// table over three printers into FILE: archives, with the median and 99th percentile of the runs.
#include "common/sql_literals.h"
#include "common/sys_log.h"
#include "demo_loader.h"
#include "platform/clock.h"
#include "platform/database.h"
#include "platform/ini_file.h"
#include "printing/device_print_engine.h"
#include "printing/kitchen_tickets.h"
#include "printing/memory_printer_channels.h"
#include "printing/print_log.h"
#include "printing/printer_code_table.h"
#include "printing/serial_pacing.h"
#include "schema_builder.h"
#include "interleaved_floor.h"
#include "testsupport/scripted_operator.h"

#include <QElapsedTimer>
#include <QHash>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

class NoPause final : public PrintPause {
public:
    void wait(int) override {}
};

constexpr int kTable = 5;

bool must(const Status& r, benchmark::State& state)
{
    if (!r.ok())
        state.SkipWithError(r.text().toStdString().c_str());
    return r.ok();
}

// The demo restaurant on a fresh embedded file with kitchen printers 1-4 on the given targets.
class DemoKitchen {
public:
    bool open(benchmark::State& state, const QStringList& ports)
    {
        db_.setLiteralForms({QStringLiteral("MS-JET"), QStringLiteral("D"), 0});
        if (!must(db_.open({DbEngine::Sqlite, folder() + QStringLiteral("wirtex.db"), {}, {}, 0}), state)
            || !must(createSchema(db_), state) || !must(loadDemoData(db_), state))
            return false;
        for (int printer = 1; printer <= 4; ++printer) {
            const Status r = db_.exec(QStringLiteral("UPDATE systemhw SET kuebonport%1 = ?").arg(printer),
                                      {ports.value(printer - 1)});
            if (!must(r, state))
                return false;
        }
        sysLog_ = std::make_unique<SystemLog>(db_, clock_, op_, 1, 1, folder());
        tickets_ = std::make_unique<KitchenTickets>(KitchenTickets::Parts{db_, clock_, engine_, codes_, op_, *sysLog_, {}},
                                                    KitchenTicketSetup{1, 1, folder()});
        return true;
    }

    QString folder() const { return dir_.path() + u'/'; }

    // `positions` positions of the demo menu on the table, spread over `destinations` in turn
    // (monitor 6 gets the articles of printer 1).
    bool orderTable(benchmark::State& state, int positions, const std::vector<int>& destinations)
    {
        struct Article {
            QString artnr;
            QString artbez;
            qint64 artgrp;
        };
        QHash<int, QList<Article>> byPrinter;
        Rows articles = db_.query(QStringLiteral("SELECT artnr, artbez, artikel.artgrp AS artgrp, kueprt FROM artikel, "
                                                 "artgrp WHERE artikel.artgrp = artgrp.artgrp AND kueprt > 0 ORDER BY artnr"));
        while (articles.next()) {
            byPrinter[int(articles.integer(QStringLiteral("kueprt")))].append(
                {articles.text(QStringLiteral("artnr")), articles.text(QStringLiteral("artbez")),
                 articles.integer(QStringLiteral("artgrp"))});
        }
        if (!must(articles.status(), state))
            return false;
        const int spread = int(destinations.size());
        for (int n = 0; n < positions; ++n) {
            const int kueprt = destinations[n % spread];
            const QList<Article>& choice = byPrinter.value(kueprt == 6 ? 1 : kueprt);
            if (choice.isEmpty()) {
                state.SkipWithError("demo menu without articles for a printer");
                return false;
            }
            const Article& a = choice[(n / spread) % choice.size()];
            const Status r = db_.exec(
                QStringLiteral("INSERT INTO bestellung ( tisch, gast, gang, artnr, artbez, artgrp, menge, epreis, "
                               "kueprt, kueinfo, belaginfo ) VALUES ( ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ? )"),
                {kTable, n % 4, n % 3 + 1, a.artnr, a.artbez, a.artgrp, n % 3 + 1, 450 + n * 10, kueprt,
                 n % 4 == 0 ? QStringLiteral("ohne Zwiebeln") : QStringLiteral(""),
                 n % 5 == 0 ? QStringLiteral("Pommes, Salat, ") : QStringLiteral("")});
            if (!must(r, state))
                return false;
        }
        return true;
    }

    KitchenRun print() { return tickets_->PrintKitchenTickets(kTable, QStringLiteral("2 - Sepp"), 2); }
    Database& db() { return db_; }

    // The table's positions unannounced again, for the next run.
    void forget()
    {
        // Unchecked: a failed reset leaves nothing to print and shows as an implausibly fast run.
        (void)db_.exec(QStringLiteral("UPDATE bestellung SET haskuebon = ") + SqlBool(false, db_.dialect())
                           + QStringLiteral(" WHERE tisch = ?"),
                       {kTable});
    }

    MemoryPrinterChannels channels;

private:
    QTemporaryDir dir_;
    Database db_;
    FixedClock clock_{QDateTime(QDate(2024, 3, 5), QTime(19, 30))};
    ScriptedOperator op_;
    const IniFile codeFile_{folder() + QStringLiteral("KASSEPRTCODES.INI")};
    const PrinterCodeTable codes_{codeFile_};
    PrintLog log_{clock_, op_, folder()};
    NoPause pause_;
    DevicePrintEngine engine_{{codes_, channels, op_, log_, pause_, nullptr}};
    std::unique_ptr<SystemLog> sysLog_;
    std::unique_ptr<KitchenTickets> tickets_;
};

void BM_KitchenTicketsOfATwentyPositionTable(benchmark::State& state)
{
    DemoKitchen kitchen;
    if (!kitchen.open(state, {u"COM1"_qs, u"COM2"_qs, u"COM3"_qs, u"COM4"_qs})
        || !kitchen.orderTable(state, 20, {1, 2, 3, 4, 6}))
        return;
    qint64 bytes = 0;
    int printed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        kitchen.channels.clear();
        kitchen.forget();
        state.ResumeTiming();
        const KitchenRun run = kitchen.print();
        state.PauseTiming();
        printed = run.ticketsPrinted;
        bytes = 0;
        for (const auto& sent : kitchen.channels.sent())
            bytes += sent.bytes.size();
        if (run.announced.size() != 20)
            state.SkipWithError("not every position was announced");
        state.ResumeTiming();
    }
    state.counters["tickets"] = printed;
    state.counters["bytes"] = double(bytes);
}
// Each repetition is one run of the tickets; the aggregates give median and the slowest of 30.
BENCHMARK(BM_KitchenTicketsOfATwentyPositionTable)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(30)
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); });

// 30 positions over the kitchen, pastry and tap printers, each an archive file. Every run is timed
// on its own (the table is announced again outside the timing); counters give median and p99, and
// those of the floor, a run of it after each of the gateway's.
void BM_KitchenTicketsOfAThirtyPositionTableToFiles(benchmark::State& state)
{
    DemoKitchen kitchen;
    const QString folder = kitchen.folder();
    if (!kitchen.open(state, {u"FILE:"_qs + folder + u"KUECHE.TXT"_qs, u"FILE:"_qs + folder + u"PATISSERIE.TXT"_qs,
                              u"FILE:"_qs + folder + u"SCHANK.TXT"_qs, QString()})
        || !kitchen.orderTable(state, 30, {1, 2, 3}))
        return;
    InterleavedFloor floor;
    std::string error;
    // The writes of the second run: the first also makes rows that exist from then on.
    (void)kitchen.print();
    kitchen.forget();
    if (!floor.prepare(kitchen.db(), folder, 3, [&] { (void)kitchen.print(); }, &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    kitchen.forget();
    std::vector<double> milliseconds;
    int printed = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const KitchenRun run = kitchen.print();
        const double elapsed = double(timer.nsecsElapsed()) / 1e9;
        kitchen.forget();
        state.SetIterationTime(elapsed);
        milliseconds.push_back(elapsed * 1000);
        printed = run.ticketsPrinted;
        if (run.announced.size() != 30 || !run.failedDestinations.isEmpty())
            state.SkipWithError("not every position went out");
        if (!floor.measure(&error))
            state.SkipWithError(error.c_str());
    }
    if (!DumpStatementsOf(kitchen.db(), [&] { (void)kitchen.print(); }))
        state.SkipWithError("the statements could not be written");
    kitchen.forget();
    state.counters["tickets"] = printed;
    state.counters["median_ms"] = RankedValue(milliseconds, 0.5);
    state.counters["p99_ms"] = RankedValue(milliseconds, 0.99);
    state.counters["floor_median_ms"] = floor.medianMs();
    state.counters["floor_p99_ms"] = floor.p99Ms();
}
BENCHMARK(BM_KitchenTicketsOfAThirtyPositionTableToFiles)->Unit(benchmark::kMillisecond)->Iterations(200)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
