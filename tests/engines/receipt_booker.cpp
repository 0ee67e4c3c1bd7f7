// Books cash receipts in a loop, as a till would: the other till in concurrency tests and the
// victim of the crash tests. Each round writes the table's order positions afresh, reads them
// back, books them with TischAbrechnen and deletes them; each booked receipt number is printed
// (and flushed) on its own line.
// Usage: receipt-booker (--sqlite FILE | --odbc TEXT) [--prepare] [--count 100] [--table 12] [--till 1]
// --prepare creates the reference schema, the master data and the counters, then books --count.
#include "booker_process.h"
#include "booking/booking_context.h"
#include "booking/table_checkout.h"
#include "booking/table_checkout_position.h"
#include "cipher/cipher_key.h"
#include "common/sys_log.h"
#include "platform/clock.h"
#include "platform/database.h"
#include "schema_builder.h"
#include "testsupport/scripted_operator.h"

#include "tool_options.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>

namespace {

const VatRates kRates{0.0f, 19.0f, 7.0f, 0.0f};

DbLiteralForms literalFormsOf(DbEngine engine)
{
    switch (engine) {
    case DbEngine::PostgreSql: return {"PostgreSql", "E", -1};
    case DbEngine::MariaDb: return {"MYSQL", "D", -1};
    default: return {"MS-JET", "D", 0};
    }
}

Status runAll(Database& db, const QStringList& statements)
{
    for (const QString& sql : statements)
        if (Status r = db.exec(sql); !r.ok())
            return r;
    return {};
}

Status prepare(Database& db)
{
    if (Status r = createSchema(db); !r.ok())
        return r;
    return runAll(db, {
        "INSERT INTO system ( id ) VALUES ( 1 )",
        "INSERT INTO kassi ( kanr, name ) VALUES ( 7 , 'Anna' )",
        "INSERT INTO artgrp ( artgrp, grpbez, artgrp2 ) VALUES ( 10 , 'Speisen' , 1 ), ( 20 , 'Bier' , 2 )",
        "INSERT INTO artgrp2 ( artgrp2, grpbez ) VALUES ( 1 , 'Küche' ), ( 2 , 'Schank' )",
        "INSERT INTO artikel ( artnr, artbez, artgrp, mwst, ekpreis, bestand ) "
        "VALUES ( 'S1' , 'Schnitzel' , 10 , 1 , 400 , 0 ), ( 'B1' , 'Bier' , 20 , 2 , 90 , 0 )",
        // Counters created up front: tills starting together would otherwise race to create them.
        "INSERT INTO uniquenr ( name, wert, startwert, maxwert ) VALUES ( 'BUNR', 1, 1, 999999999 ), "
        "( 'SEQNR', 1, 1, 999999999 ), ( 'BUNR2', 1, 1, 999999999 ), ( 'BARSNR', 1, 1, 999999999 )",
    });
}

// The table's positions as a handheld leaves them: two schnitzel, three beers, one more schnitzel.
Status writePositions(Database& db, qint32 tisch)
{
    if (Status r = db.exec("DELETE FROM bestellung WHERE tisch = ?", {tisch}); !r.ok())
        return r;
    struct Line {
        const char* artnr;
        const char* artbez;
        qint32 artgrp, menge, epreis, gast;
    };
    const Line lines[] = {{"S1", "Schnitzel", 10, 2, 1290, 1}, {"B1", "Bier", 20, 3, 450, 1},
                          {"S1", "Schnitzel", 10, 1, 990, 2}};
    for (const Line& l : lines) {
        const Status r =
            db.exec("INSERT INTO bestellung ( tisch, artnr, artbez, artgrp, menge, epreis, gast, payoman ) "
                    "VALUES ( ? , ? , ? , ? , ? , ? , ? , ? )",
                    {tisch, l.artnr, l.artbez, l.artgrp, l.menge, l.epreis, l.gast, true});
        if (!r.ok())
            return r;
    }
    return {};
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const ToolOptions options(app.arguments());
    const std::optional<ConnectionSpec> connectionSpec = options.connection();
    if (!connectionSpec) {
        std::fputs("usage: receipt-booker (--sqlite FILE | --odbc TEXT) [--prepare] [--count N] [--table T] "
                   "[--till K]\n",
                   stderr);
        return 64;
    }
    const int count = options.value("--count", "100").toInt();
    const qint32 tisch = options.value("--table", "12").toInt();
    const qint32 till = options.value("--till", "1").toInt();

    Database db;
    if (const Status r = db.open(*connectionSpec); !r.ok()) {
        std::fprintf(stderr, "open failed: %s\n", qPrintable(r.text()));
        return 1;
    }
    if (options.has("--prepare")) {
        if (const Status r = prepare(db); !r.ok()) {
            std::fprintf(stderr, "prepare failed: %s\n", qPrintable(r.text()));
            return 1;
        }
    }
    // A restarted till finds its table there already.
    for (const QString& sql : {QString("DELETE FROM tische WHERE tisch = ?"),
                               QString("INSERT INTO tische ( tisch, bubemerk, gaeste ) VALUES ( ? , 'Fenster' , 0 )")}) {
        if (const Status r = db.exec(sql, {tisch}); !r.ok()) {
            std::fprintf(stderr, "table failed: %s\n", qPrintable(r.text()));
            return 1;
        }
    }

    const SystemClock clock;
    const CipherKey key = CipherKey::fromBytes(BookerKeyBytes());
    ScriptedOperator operatorPort;  // a cash booking asks nothing
    db.setLiteralForms(literalFormsOf(db.dialect().engine()));
    SystemLog log(db, clock, operatorPort, 1, till, QDir::tempPath() + "/");
    const BookingContext ctx{db, clock, key, 1, till, Cashier{7, "Anna"}};

    for (int i = 0; i < count; ++i) {
        if (const Status r = writePositions(db, tisch); !r.ok()) {
            std::fprintf(stderr, "positions failed: %s\n", qPrintable(r.text()));
            return 1;
        }
        const CheckoutPositions positions = ReadCheckoutPositions(db, tisch);
        if (!positions.result.ok()) {
            std::fprintf(stderr, "reading positions failed: %s\n", qPrintable(positions.result.text()));
            return 1;
        }
        const CheckoutOutcome out = TischAbrechnen(ctx, log, kRates, positions.rows, {tisch, 7, "BAR", 4920, 0});
        if (!out.ok()) {
            std::fprintf(stderr, "booking %d failed: %s\n", i, qPrintable(out.errorText));
            return 1;
        }
        std::printf("%d\n", out.bunr);
        std::fflush(stdout);
        if (const Status r = db.exec("DELETE FROM bestellung WHERE tisch = ?", {tisch}); !r.ok()) {
            std::fprintf(stderr, "clearing the table failed: %s\n", qPrintable(r.text()));
            return 1;
        }
    }
    return 0;
}
