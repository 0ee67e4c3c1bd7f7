// Schema and demo data on real engines: a SQLite file always, PostgreSQL and MariaDB when the
// test environment names a server.
#include "demo_loader.h"
#include "testsupport/engine_test_target.h"
#include "schema_builder.h"
#include "table_owners_test.h"

#include <QDate>

namespace {

// Every column the gateway reads or writes, by table, of the tables without an owner module; the
// shared tables' columns come from their owners.
const QList<QPair<QString, QString>> kGatewayColumns = {
    {"systemhw",
     "filnr, kasse, slowbon, bondruckport, bondrucker, kuebonport1, kuebonport2, kuebonport3, kuebonport4, "
     "kuebonprt1, kuebonprt2, kuebonprt3, kuebonprt4, comschankanl"},
    {"omanscr", "id, oman, pos, mark, artnr, artbez, menge, preis, bestrecid, kueinfo, belaginfo, belnrinfo"},
    {"omanlisttab", "listname, listindex, artnr, artbez"},
    {"kass",
     "bunr, seqnr, datumzeit, doy, version, staid, kdnr, cardno, kdgrp, kanr, kaname, filnr, kasse, tisch, betrag, "
     "umsatzzaehler, umszaehlcrypt, mwst1, mwst2, mwst3, sum0, sum1, sum2, sum3, rabatt, zahlart, bargegeben, "
     "barzurueck, sumgsin, sumgsout, sumgsfremd, sumauslagen, bonus, gaeste, pcatransid, crc, signatur0, sigver, "
     "payload, depline, sigsernr, info, txt, checkin, checkout"},
    {"kassea", "bunr"},
    {"kasspro",
     "bunr, seqnr, pos, datumzeit, version, kdnr, kanr, filnr, kasse, artnr, artgrp, artgrp2, artbez, grpbez, "
     "grpbez2, ticket, konto, kostenstelle, menge, volgew, preis, posbetrag, ekpreis, rabatt, rabgrund, mwst, "
     "mwstproz, mwstsatz, mwstschl, info, crc, zahlart"},
    {"gutscheine",
     "status, gsnr, typ, mwstschl, mwstproz, bunr, datum, betrag, filnr, kasse, zahlart, bemerk, datum_einl, "
     "filnr_einl, kasse_einl, bunr_einl"},
    {"auslagen", "bunr, kasse, datumzeit, betrag, zahlart, txt, kdnr, name1, name2, strasse, plzort"},
    {"artgrp", "artgrp, grpbez, artgrp2, kueprt"},
    {"artgrp2", "artgrp2, grpbez"},
    {"artzut", "id, artnr, zutnr, menge"},
    {"zutaten", "zutnr, zutbez, typ, linr, bestand, ekpreis, einheit"},
    {"lief", "linr, name1"},
    {"belaege", "belnr, belbez, preis1, preis2, preis3"},
    {"belzut", "belnr, zutnr, menge"},
    {"lagio", "datumzeit, bunr, artnr, artbez, menge, kanr, txt"},
    {"lagiozut", "datumzeit, bunr, typ, zutnr, zutbez, menge, kanr, kaname, linr, liname, txt"},
    {"buch2", "id, bunr2, bunr, seqnr, typ, datumzeit, zahlart, betrag, kasse, kanr, kaname, crc, kdnr, txt"},
    {"barsaldo", "id, datumzeit, msecs, lfdnr, kasse, bunr, txt, kanr, kaname, betrag, saldo"},
    {"kdkto", "id, datumzeit, kdnr, bunr, txt, betrag, saldo"},
    {"bkto", "id, datumzeit, msecs, kdnr, txt, punkte, saldo"},
    {"offrech", "datumzeit, bunr, kdnr, betrag, filnr"},
    {"uniquenr", "name, wert, startwert, maxwert"},
    {"syslog", "datumzeit, filnr, kasse, staid, kanr, kaname, typ, txt, memotext"},
    {"cconl", "filnr, datum, cardno, cardname, verfall, betrag, aid2, trace, belnr, kdnr"},
    {"econl", "filnr, datum, blz, kto, kafolgnr, verfall, ktoinh, betrag, trace, belnr, kdnr"},
    {"kunden", "kdnr, name, vname, name2, strasse, plz, ort, cardno, kdgrp, rabsatz, letztbes, kundeseit, moddate"},
    {"tmpkuebon", "kasse, artnr, artbez, artgrp, gang, gast, kueinfo, belaginfo, menge, epreis"},
    {"kuebonlog", "kuebonnr, drucker, tisch, artnr, artbez, menge, kanr, kaname, datumzeit"},
    {"kuemon", "monitornr, status, tisch, gang, gast, menge, txt, insdate"},
    {"kueprtparam", "drucker, name, bonvorlauf, grupp, sort, split, kuesummer, kopien"},
    {"rauminfo", "raum, starttisch, tischzahl, kuebonport, kuebonprt"},
    {"kontenrahmen", "bez, konto"},
    {"tische", "tisch, bubemerk, gaeste"},
    {"tischnamen", "tisch, name"},
    {"bontexte", "kf, pos, txt, font"},
};

// Fixture for each engine: every test starts with db_ open and the reference schema freshly
// created on it.
class SchemaOnEngine : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // Returns early when the base fixture skipped this engine or already failed, so no open is
        // tried against an unusable spec.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(db_.open(spec_)) << "open failed";
        const Status r = createSchema(db_);
        ASSERT_TRUE(r) << r.text().toStdString();
    }

    // Counts rows of table, optionally filtered by where with bound values. It returns -1 when the
    // query yields no row, so any equality check on the result then fails visibly.
    qint64 count(const QString& table, const QString& where = {}, const QVariantList& binds = {})
    {
        Rows rows = db_.query("SELECT COUNT(*) AS n FROM " + table + (where.isEmpty() ? "" : " WHERE " + where), binds);
        EXPECT_TRUE(rows.ok()) << rows.status().text().toStdString();
        return rows.next() ? rows.integer("n") : -1;
    }

    Database db_;
};

TEST_P(SchemaOnEngine, HoldsEveryColumnTheGatewayUses)
{
    // Adds the shared tables with the columns their owner modules list, so both kinds of table are
    // probed the same way.
    QList<QPair<QString, QString>> tables = kGatewayColumns;
    for (const OwnedTable& owned : OwnedTables())
        tables.append({owned.table, owned.columns.join(", ")});
    for (const auto& [table, columns] : tables) {
        // "WHERE 1 = 0" returns no rows, but the engine must still resolve every named column, so
        // a missing table or column makes the query fail.
        Rows rows = db_.query("SELECT " + columns + " FROM " + table + " WHERE 1 = 0");
        EXPECT_TRUE(rows.ok()) << table.toStdString() << ": " << rows.status().text().toStdString();
    }
}

// The schema already exists, so running it again fails at its first statement. The test expects
// that statement to be system's CREATE TABLE.
TEST_P(SchemaOnEngine, CreatingItAgainNamesTheFailingStatement)
{
    const Status again = createSchema(db_);
    ASSERT_FALSE(again);
    EXPECT_TRUE(again.text().contains("CREATE TABLE system (")) << again.text().toStdString();
}

TEST_P(SchemaOnEngine, DemoRestaurantReadsBack)
{
    int rowsWritten = 0;
    const Status r = loadDemoData(db_, &rowsWritten);
    ASSERT_TRUE(r) << r.text().toStdString();
    // The full demo load must report more than 150 rows written.
    EXPECT_GT(rowsWritten, 150);

    Rows system = db_.query("SELECT * FROM system");
    ASSERT_TRUE(system.next());
    EXPECT_EQ(system.number("mwst1"), 19.0);
    EXPECT_EQ(system.number("mwst2"), 7.0);
    EXPECT_EQ(system.text("comoman"), "L");
    EXPECT_TRUE(system.flag("nokassi0"));
    EXPECT_FALSE(system.flag("bonmemlogo"));
    // Exactly one row in system: a second next() must find nothing.
    EXPECT_FALSE(system.next()) << "system has one row";

    EXPECT_GE(count("artikel"), 30);
    EXPECT_EQ(count("kassi"), 4);
    // Counts KUETXTBTN parameters that have a non-empty wert; eight are expected.
    EXPECT_EQ(count("params", "code LIKE 'KUETXTBTN%' AND wert <> ''"), 8);
    EXPECT_EQ(count("artgrp", "kueprt > 0"), 8);
    EXPECT_EQ(count("kueprtparam"), 4);
    EXPECT_GE(count("kunden", "cardno <> ''"), 4);
    // Both the LIKE pattern and the text with an umlaut go in as bound values, so matching a
    // non-ASCII bind is checked as well.
    EXPECT_EQ(count("kunden", "name LIKE ? AND ort = ?", {"Hub%", "München"}), 1);

    // Texts with umlauts and ß, money in cents, flags and dates as the gateway reads them.
    Rows beer = db_.query("SELECT artbez, vkpreis, happy1preis, lagfue, angbis FROM artikel WHERE artnr = ?", {"602"});
    ASSERT_TRUE(beer.next());
    // ß and umlauts must come back unchanged; prices are read as integers in cents.
    EXPECT_EQ(beer.text("artbez"), "Weißbier 0,5l");
    EXPECT_EQ(beer.integer("vkpreis"), 520);
    EXPECT_EQ(beer.integer("happy1preis"), 420);
    EXPECT_TRUE(beer.flag("lagfue"));
    EXPECT_EQ(beer.date("angbis"), QDate(1900, 1, 1)) << "no offer reads as the null date";

    Rows offer = db_.query("SELECT angpreis, angbis FROM artikel WHERE artnr = ?", {"309"});
    ASSERT_TRUE(offer.next());
    // Article 309 carries an offer: angpreis 1590 with an angbis far in the future.
    EXPECT_EQ(offer.integer("angpreis"), 1590);
    EXPECT_EQ(offer.date("angbis"), QDate(2099, 12, 31));

    // A happy-hour price of 0 would give the article away: every article carries one.
    EXPECT_EQ(count("artikel", "artnr <> '00' AND (happy1preis = 0 OR happy2preis = 0)"), 0);

    // Looks a customer up by card number and checks the discount value and the date column read
    // back through Rows.
    Rows customer = db_.query("SELECT kdnr, rabsatz, letztbes FROM kunden WHERE cardno = ?", {"100200"});
    ASSERT_TRUE(customer.next());
    EXPECT_EQ(customer.integer("kdnr"), 1002);
    EXPECT_EQ(customer.number("rabsatz"), 10.0);
    EXPECT_EQ(customer.date("letztbes"), QDate(2024, 12, 1));

    Rows texts = db_.query("SELECT txt FROM bontexte WHERE kf = 'K' ORDER BY pos");
    ASSERT_TRUE(texts.next());
    // mid(1) drops the first character of the stored text before the comparison.
    EXPECT_EQ(texts.text("txt").mid(1), "Gasthaus Zur Linde");
}

// The second "kassi" table repeats kanr 1 in its second row, and that row is expected to fail. The
// whole load must then leave no rows, including the first table's, and report 0 written.
TEST_P(SchemaOnEngine, FailedDemoLoadKeepsNothing)
{
    const QList<DemoTable> tables = {
        {"kassi", {"kanr", "name"}, {{1, "Resi"}}},
        {"kassi", {"kanr", "name"}, {{2, "Sepp"}, {1, "Resi doppelt"}}},
    };
    int written = -1;
    const Status r = loadDemoTables(db_, tables, &written);
    ASSERT_FALSE(r);
    EXPECT_TRUE(r.text().contains("Tabelle kassi, Zeile 2")) << r.text().toStdString();
    // written starts at -1, so 0 proves the loader sets the counter even when it fails.
    EXPECT_EQ(written, 0);
    EXPECT_EQ(count("kassi"), 0);
}

// What the gateway's modules take for granted of every engine.
TEST_P(SchemaOnEngine, KeepsWhatTheGatewayReliesOn)
{
    // The UPDATEs below need a row in system to act on.
    ASSERT_TRUE(db_.exec("INSERT INTO system ( mwst1, mwst2 ) VALUES ( 19, 7 )"));

    // The boolean probe stores -1 and 1 in booltest and reads them back unchanged.
    for (int stored : {1, -1, 0}) {
        // Each value is written and read back in turn; 0 is checked along with 1 and -1.
        ASSERT_TRUE(db_.exec(QStringLiteral("UPDATE system SET booltest = %1").arg(stored)));
        Rows probe = db_.query("SELECT booltest FROM system");
        ASSERT_TRUE(probe.next());
        EXPECT_EQ(probe.integer("booltest"), stored);
    }

    // An order row written with SendOrder's columns: the database fills id, marks and insdate.
    const QString insert = "INSERT INTO bestellung ( tisch, kompri, kanr, artnr, artbez, menge, epreis, opreis ) "
                           "VALUES ( ?, ?, ?, ?, ?, ?, ?, ? )";
    // Inserts two rows for table 7, leaving id, payoman, haskuebon, mark, insdate and mwst to
    // their column defaults.
    ASSERT_TRUE(db_.exec(insert, {7, true, 2, "601", "Helles vom Fass 0,5l", 2, 480, 480}));
    ASSERT_TRUE(db_.exec(insert, {7, true, 2, "301", "Wiener Schnitzel vom Kalb", 1, 2290, 2290}));
    Rows orders = db_.query("SELECT id, payoman, haskuebon, mark, kompri, insdate, mwst FROM bestellung ORDER BY id");
    qint64 previousId = 0;
    while (orders.next()) {
        // ids must rise strictly in insert order.
        EXPECT_GT(orders.integer("id"), previousId);
        previousId = orders.integer("id");
        EXPECT_FALSE(orders.flag("payoman"));
        EXPECT_FALSE(orders.flag("haskuebon"));
        EXPECT_FALSE(orders.flag("mark"));
        EXPECT_TRUE(orders.flag("kompri"));
        // insdate must be filled by the database, with a year of at least 2024.
        EXPECT_GE(orders.dateTime("insdate").date().year(), 2024);
        // mwst must default to 1 when the insert does not name it.
        EXPECT_EQ(orders.integer("mwst"), 1);
    }
    // A positive previousId proves the loop read at least one row, so the checks above ran.
    ASSERT_GT(previousId, 0);

    // Flags bound as bool select and update on every engine.
    ASSERT_TRUE(db_.exec("UPDATE bestellung SET payoman = ? WHERE artnr = ?", {true, "601"}));
    EXPECT_EQ(count("bestellung", "payoman = ?", {true}), 1);
    Rows sum = db_.query("SELECT SUM(menge*epreis) AS summe FROM bestellung WHERE tisch = ? AND payoman = ?", {7, true});
    ASSERT_TRUE(sum.next());
    // Only the 601 row has payoman set, so the sum is 2 x 480 = 960.
    EXPECT_EQ(sum.integer("summe"), 960);

    // Ledger rows of the same second: id decides which balance is the last one.
    const QString ledger = "INSERT INTO kdkto ( datumzeit, kdnr, bunr, txt, betrag, saldo ) VALUES ( ?, ?, ?, ?, ?, ? )";
    // Both ledger rows get the same datumzeit from one QDate, so only id DESC breaks the tie. The
    // second row, with saldo -1750, must come first.
    const QDate day(2024, 12, 31);
    ASSERT_TRUE(db_.exec(ledger, {day, 1002, 1, "Besuch vom 31.12.2024", -1250, -1250}));
    ASSERT_TRUE(db_.exec(ledger, {day, 1002, 2, "Besuch vom 31.12.2024", -500, -1750}));
    // The dialect builds the engine's own form of a one-row SELECT.
    Rows last = db_.query(db_.dialect().selectFirst(1, "saldo FROM kdkto WHERE kdnr = ? ORDER BY kdnr, datumzeit DESC, id DESC"),
                          {1002});
    ASSERT_TRUE(last.next());
    EXPECT_EQ(last.integer("saldo"), -1750);

    // Bound texts arrive as written: the full column width, umlauts, long texts, no trailing zero.
    const QString fullWidth = QString(99, u'x') + QChar(0xDF);
    // 300 copies of ä.
    const QString memo = QString(300, QChar(0xE4));
    ASSERT_TRUE(db_.exec("INSERT INTO syslog ( typ, txt, memotext ) VALUES ( ?, ?, ? )", {"F", fullWidth, memo}));
    // The long text must also match as a bound WHERE value, not only read back correctly.
    EXPECT_EQ(count("syslog", "typ = ? AND txt = ?", {"F", fullWidth}), 1);
    Rows log = db_.query("SELECT txt, memotext FROM syslog");
    ASSERT_TRUE(log.next());
    EXPECT_EQ(log.text("txt"), fullWidth);
    EXPECT_EQ(log.text("memotext"), memo);

    // Number ranges reach 999999999; the turnover counter outgrows 32 bits.
    ASSERT_TRUE(db_.exec("INSERT INTO uniquenr ( name, wert, startwert, maxwert ) VALUES ( ?, ?, ?, ? )",
                         {"BUNR", 999999999, 1, 999999999}));
    // 5,000,000,000 exceeds both 2^31 - 1 and 2^32, so umsatzzaehler must hold 64-bit values.
    ASSERT_TRUE(db_.exec("INSERT INTO kass ( bunr, betrag, umsatzzaehler ) VALUES ( ?, ?, ? )",
                         {1, 2590, qint64(5'000'000'000)}));
    Rows kass = db_.query("SELECT umsatzzaehler FROM kass WHERE bunr = 1");
    ASSERT_TRUE(kass.next());
    EXPECT_EQ(kass.integer("umsatzzaehler"), qint64(5'000'000'000));
}

// Instantiates every SchemaOnEngine test once per engine that the test support offers.
GW_INSTANTIATE_FOR_ENGINES(SchemaOnEngine);

}  // namespace
