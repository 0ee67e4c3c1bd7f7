// The kitchen tickets of a 20-position table of the demo restaurant over its four printers and a
// kitchen monitor, built and sent into memory (printers that keep the bytes) on the embedded file.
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
#include "testsupport/scripted_operator.h"

#include <QHash>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>

namespace {

class NoPause final : public PrintPause {
public:
    void wait(int) override {}
};

constexpr int kTable = 5;
constexpr int kPositions = 20;

bool must(const SqlResult& r, benchmark::State& state)
{
    if (!r.ok)
        state.SkipWithError(r.errorText.toStdString().c_str());
    return r.ok;
}

// Twenty positions of the demo menu on table 5, spread over the four printers and monitor 1.
bool orderTable(Database& db, benchmark::State& state)
{
    struct Article {
        QString artnr;
        QString artbez;
        qint64 artgrp;
    };
    QHash<int, QList<Article>> byPrinter;
    Rows articles = db.query(QStringLiteral("SELECT artnr, artbez, artikel.artgrp AS artgrp, kueprt FROM artikel, artgrp "
                                            "WHERE artikel.artgrp = artgrp.artgrp AND kueprt > 0 ORDER BY artnr"));
    while (articles.next()) {
        byPrinter[int(articles.integer(QStringLiteral("kueprt")))].append(
            {articles.text(QStringLiteral("artnr")), articles.text(QStringLiteral("artbez")),
             articles.integer(QStringLiteral("artgrp"))});
    }
    const int destinations[] = {1, 2, 3, 4, 6};
    for (int n = 0; n < kPositions; ++n) {
        const int kueprt = destinations[n % 5];
        const QList<Article>& choice = byPrinter.value(kueprt == 6 ? 1 : kueprt);
        if (choice.isEmpty()) {
            state.SkipWithError("demo menu without articles for a printer");
            return false;
        }
        const Article& a = choice[(n / 5) % choice.size()];
        const SqlResult r = db.exec(
            QStringLiteral("INSERT INTO bestellung ( tisch, gast, gang, artnr, artbez, artgrp, menge, epreis, kueprt, "
                           "kueinfo, belaginfo ) VALUES ( ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ? )"),
            {kTable, n % 4, n % 3 + 1, a.artnr, a.artbez, a.artgrp, n % 3 + 1, 450 + n * 10, kueprt,
             n % 4 == 0 ? QStringLiteral("ohne Zwiebeln") : QStringLiteral(""),
             n % 5 == 0 ? QStringLiteral("Pommes, Salat, ") : QStringLiteral("")});
        if (!must(r, state))
            return false;
    }
    return true;
}

void BM_KitchenTicketsOfATwentyPositionTable(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + u'/';
    Database db;
    if (!must(db.open({DbEngine::Sqlite, folder + QStringLiteral("wirtex.db"), {}, {}, 0}), state)
        || !must(createSchema(db), state) || !must(loadDemoData(db), state)
        || !must(db.exec(QStringLiteral("UPDATE systemhw SET kuebonport1 = 'COM1', kuebonport2 = 'COM2', "
                                        "kuebonport3 = 'COM3', kuebonport4 = 'COM4'")),
                 state)
        || !orderTable(db, state))
        return;

    const DbLiteralForms forms{QStringLiteral("MS-JET"), QStringLiteral("D"), 0};
    FixedClock clock(QDateTime(QDate(2024, 3, 5), QTime(19, 30)));
    ScriptedOperator op;
    const IniFile codeFile(folder + QStringLiteral("KASSEPRTCODES.INI"));
    const PrinterCodeTable codes(codeFile);
    PrintLog log(clock, op, folder);
    NoPause pause;
    MemoryPrinterChannels channels;
    DevicePrintEngine engine({codes, channels, op, log, pause, nullptr});
    SystemLog sysLog(db, clock, op, forms, 1, 1, folder);
    KitchenTickets tickets({db, clock, engine, codes, op, sysLog, {}}, {1, 1, forms, folder, false});

    qint64 bytes = 0;
    int printed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        channels.clear();
        db.exec(QStringLiteral("UPDATE bestellung SET haskuebon = ") + SqlBool(false, forms)
                    + QStringLiteral("WHERE tisch = ?"),
                {kTable});
        state.ResumeTiming();

        const KitchenRun run = tickets.PrintKitchenTickets(kTable, QStringLiteral("2 - Sepp"), 2);

        state.PauseTiming();
        printed = run.ticketsPrinted;
        bytes = 0;
        for (const auto& sent : channels.sent())
            bytes += sent.bytes.size();
        if (run.announced.size() != kPositions)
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

}  // namespace

BENCHMARK_MAIN();
