// The send key of a handheld: a 10-line pad of the demo restaurant becomes positions of a table,
// with kitchen tickets to three destinations (kitchen, pastry, tap) written as FILE: archives, on
// the embedded file.
#include "common/sys_log.h"
#include "demo_loader.h"
#include "gateway/handheld_session.h"
#include "orders/send_order.h"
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
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>

namespace {

class NoPause final : public PrintPause {
public:
    void wait(int) override {}
};

constexpr qint32 kHandheld = 4;
constexpr qint32 kTable = 5;

struct PadEntry {
    const char* artnr;
    int menge;
    const char* kueinfo;
    const char* belnrinfo;
};

// Kitchen (3xx), pastry (4xx) and tap (6xx) of the demo menu, some with side dishes and notes.
const PadEntry kPad[] = {
    {"301", 2, "", "1x1;1x5;"}, {"302", 1, "ohne Soße", "1x3;"}, {"305", 1, "", "1x6;1x8;"},
    {"101", 2, "", ""},         {"401", 1, "", "1x9;"},          {"402", 1, "", "2x10;"},
    {"601", 3, "", ""},         {"602", 2, "", ""},              {"605", 1, "", ""},
    {"308", 1, "gut durch", "1x3;"},
};

bool must(const Status& r, benchmark::State& state)
{
    if (!r.ok())
        state.SkipWithError(r.text().toStdString().c_str());
    return r.ok();
}

Status fillPad(Database& db)
{
    int pos = 0;
    for (const PadEntry& e : kPad) {
        const Status r = db.exec(QStringLiteral("INSERT INTO omanscr ( oman, pos, artnr, artbez, menge, kueinfo, "
                                                "belaginfo, belnrinfo ) VALUES ( ?, ?, ?, '', ?, ?, '', ? )"),
                                    {kHandheld, ++pos, QString::fromUtf8(e.artnr), e.menge,
                                     QString::fromUtf8(e.kueinfo), QString::fromUtf8(e.belnrinfo)});
        if (!r.ok())
            return r;
    }
    return Status::success();
}

// The three kitchen destinations write archives into `folder`, for the house and for the till.
Status archivePrinters(Database& db, const QString& folder)
{
    const QVariantList targets{"FILE:" + folder + "KUECHE.TXT", "FILE:" + folder + "PATISSERIE.TXT",
                               "FILE:" + folder + "SCHANK.TXT"};
    for (const QString& table : {QStringLiteral("system"), QStringLiteral("systemhw")}) {
        const Status r = db.exec(
            QStringLiteral("UPDATE %1 SET kuebonport1 = ?, kuebonport2 = ?, kuebonport3 = ?").arg(table), targets);
        if (!r.ok())
            return r;
    }
    return Status::success();
}

// One database for every send: each send is timed on its own (the pad is filled again and the
// table emptied outside the timing); counters give median and p99, and those of the floor, a run
// of it after each send.
void BM_SendOrderOfATenLinePad(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + u'/';
    Database db;
    if (!must(db.open({DbEngine::Sqlite, folder + QStringLiteral("wirtex.db"), {}, {}, 0}), state)
        || !must(createSchema(db), state) || !must(loadDemoData(db), state) || !must(archivePrinters(db, folder), state))
        return;

    db.setLiteralForms({QStringLiteral("MS-JET"), QStringLiteral("D"), 0});
    FixedClock clock(QDateTime(QDate(2024, 3, 5), QTime(19, 30)));
    ScriptedOperator op;
    const IniFile codeFile(folder + QStringLiteral("KASSEPRTCODES.INI"));
    const PrinterCodeTable codes(codeFile);
    PrintLog log(clock, op, folder);
    NoPause pause;
    MemoryPrinterChannels channels;
    DevicePrintEngine engine({codes, channels, op, log, pause, nullptr});
    SystemLog sysLog(db, clock, op, 1, 1, folder);
    KitchenTickets tickets({db, clock, engine, codes, op, sysLog, {}}, {1, 1, folder});
    OrderSender sender(db, clock, tickets, {});
    HandheldSession session;
    session.handheld = kHandheld;
    session.table = kTable;
    session.link.waiterNumber = 2;

    const auto freshPad = [&] {
        op.clear();
        return must(db.exec(QStringLiteral("DELETE FROM bestellung")), state) && must(fillPad(db), state);
    };
    InterleavedFloor floor;
    std::string error;
    // The writes of the second send: the first also makes rows that exist from then on.
    const auto send = [&] { (void)sender.SendOrder(session); };
    if (!freshPad() || (send(), !freshPad()) || !floor.prepare(db, folder, 3, send, &error)) {
        state.SkipWithError(error.empty() ? "the pad could not be filled" : error.c_str());
        return;
    }
    std::vector<double> milliseconds;
    int printed = 0;
    for (auto _ : state) {
        if (!freshPad())
            break;
        QElapsedTimer timer;
        timer.start();
        const SentOrder sent = sender.SendOrder(session);
        const double elapsed = double(timer.nsecsElapsed()) / 1e9;
        state.SetIterationTime(elapsed);
        milliseconds.push_back(elapsed * 1000);
        printed = sent.kitchen.ticketsPrinted;
        if (!sent.allSent() || sent.positionsSent != int(std::size(kPad)) || printed != 3)
            state.SkipWithError("the order did not go out whole");
        if (!floor.measure(&error))
            state.SkipWithError(error.c_str());
    }
    if (freshPad() && !DumpStatementsOf(db, send))
        state.SkipWithError("the statements could not be written");
    state.counters["tickets"] = printed;
    state.counters["median_ms"] = RankedValue(milliseconds, 0.5);
    state.counters["p99_ms"] = RankedValue(milliseconds, 0.99);
    state.counters["floor_median_ms"] = floor.medianMs();
    state.counters["floor_p99_ms"] = floor.p99Ms();
}
BENCHMARK(BM_SendOrderOfATenLinePad)->Unit(benchmark::kMillisecond)->Iterations(200)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
