// A table booked as one receipt on every engine: every row it writes, vouchers, customer accounts,
// failures that leave nothing behind, amounts beyond 32-bit cents, two tills at once.
#include "booking/table_checkout.h"
#include "booking_fixture.h"
#include "tills_at_once.h"
#include "common/sys_log.h"
#include "testsupport/scripted_operator.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cmath>
#include <map>
#include <set>

namespace {

// VAT rates indexed by key: key 1 is 19 %, key 2 is 7 %.
const VatRates kRates{0.0f, 19.0f, 7.0f, 0.0f};

// Every table a booking writes, with the counters whose values it draws.
const char* const kWrittenTables[] = {"kass",  "kasspro", "gutscheine", "auslagen", "buch2", "barsaldo",
                                      "kdkto", "bkto",    "offrech",    "lagio",    "lagiozut"};

class TableCheckout : public BookingEngineTest {
protected:
    void SetUp() override
    {
        BookingEngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Created after the base setup because it needs its database and clock; its files go to
        // the temporary logDir.
        log = std::make_unique<SystemLog>(db, clock, operatorPort, 1, 3, logDir.path() + "/");
        const Status restaurant = insertCheckoutRestaurant(db);
        ASSERT_TRUE(restaurant.ok()) << restaurant.text().toStdString();
    }

    void order(qint32 tisch, const QString& artnr, qint32 menge, qint32 epreis, qint32 gast = 1,
               const QString& info = "", qint32 kdnr = 0)
    {
        // Fields in order: table, article, quantity, unit price, guest, info text, customer
        // number.
        const Status r = insertOrderLine(db, {tisch, artnr, menge, epreis, gast, info, kdnr});
        ASSERT_TRUE(r.ok()) << r.text().toStdString();
    }

    CheckoutOutcome book(qint32 tisch, const QString& zahlart, qint32 bargegeben = 0)
    {
        // A failed read is recorded; the checkout then runs on whatever rows came back.
        const CheckoutPositions positions = ReadCheckoutPositions(db, tisch);
        EXPECT_TRUE(positions.result.ok()) << positions.result.text().toStdString();
        // Cashier 7 and the cash handed over; the last field is always 0 here.
        return TischAbrechnen(*ctx, *log, kRates, positions.rows, {tisch, 7, zahlart, bargegeben, 0});
    }

    // A snapshot of everything a booking may change; equal maps before and after prove that
    // nothing was written.
    std::map<std::string, qint64> rowCounts()
    {
        std::map<std::string, qint64> counts;
        for (const char* table : kWrittenTables)
            counts[table] = scalar(QString("SELECT COUNT(*) AS v FROM %1").arg(table));
        // COALESCE gives 0 when uniquenr is empty, so the sum still compares.
        counts["counters"] = scalar("SELECT COALESCE(SUM(wert), 0) AS v FROM uniquenr");
        // Stocks are scaled by 1000 and rounded, so fractional quantities such as 0.25 compare
        // exactly as integers.
        counts["stock"] = std::llround(1000 * real("SELECT SUM(bestand) AS v FROM artikel"));
        counts["ingredients"] = std::llround(1000 * real("SELECT SUM(bestand) AS v FROM zutaten"));
        counts["redeemed"] = scalar("SELECT COUNT(*) AS v FROM gutscheine WHERE status = 1");
        counts["visited"] = scalar("SELECT COUNT(*) AS v FROM kunden WHERE letztbes IS NOT NULL");
        return counts;
    }

    QTemporaryDir logDir;
    ScriptedOperator operatorPort;
    std::unique_ptr<SystemLog> log;
};

TEST_P(TableCheckout, CashReceiptWithTwoVatKeysWritesHeaderPositionsStockAndLedgers)
{
    // Key 1: 2 × 12,90 + 9,90 = 35,70; key 2: 3 × 4,50 = 13,50; total 49,20, which the guest hands
    // over exactly.
    order(12, "S1", 2, 1290, 1);
    order(12, "B1", 3, 450, 1);
    order(12, "S1", 1, 990, 3);
    const CheckoutOutcome out = book(12, "BAR", 4920);
    ASSERT_TRUE(out.ok()) << out.errorText.toStdString();
    EXPECT_EQ(out.bunr, 1);
    EXPECT_TRUE(out.operatorMessages.isEmpty());

    Rows k = db.query("SELECT * FROM kass");
    ASSERT_TRUE(k.next());
    EXPECT_EQ(k.integer("bunr"), 1);
    EXPECT_EQ(k.dateTime("datumzeit"), clock.now());
    EXPECT_EQ(k.integer("tisch"), 12);
    EXPECT_EQ(k.text("txt"), "VERKAUF");
    EXPECT_EQ(k.text("kaname"), "Anna");
    EXPECT_EQ(k.text("info"), "Fenster");
    EXPECT_EQ(k.integer("betrag"), 4920);
    EXPECT_EQ(k.integer("sum0"), 0);
    EXPECT_EQ(k.integer("sum1"), 3570);
    EXPECT_EQ(k.integer("sum2"), 1350);
    EXPECT_EQ(k.integer("mwst1"), 570);  // 3570 − 3000
    // 1350/1.07 = 1261.68, so the VAT is 1350 − 1262 = 88.
    EXPECT_EQ(k.integer("mwst2"), 88);   // 1350 − R(1261.68)
    EXPECT_EQ(k.integer("mwst3"), 0);
    EXPECT_EQ(k.text("zahlart"), "BAR");
    EXPECT_EQ(k.integer("bargegeben"), 4920);
    EXPECT_EQ(k.integer("gaeste"), 2);  // guest numbers 1 and 3
    EXPECT_FALSE(k.next());

    Rows p = db.query("SELECT * FROM kasspro ORDER BY pos");
    struct Expected {
        const char* artnr;
        qint64 menge, preis, posbetrag, key, ekpreis;
        const char* grpbez2;
    };
    // Positions keep the order in which they were ordered; the schnitzel carries key 1, a purchase
    // price of 250 and the second group name, the beer key 2.
    const Expected expected[] = {{"S1", 2, 1290, 2580, 1, 250, "Küche"},
                                 {"B1", 3, 450, 1350, 2, 90, ""},
                                 {"S1", 1, 990, 990, 1, 250, "Küche"}};
    int pos = 0;
    for (const Expected& e : expected) {
        ASSERT_TRUE(p.next());
        EXPECT_EQ(p.integer("pos"), ++pos);
        EXPECT_EQ(p.integer("bunr"), 1);
        EXPECT_EQ(p.text("artnr"), e.artnr);
        EXPECT_EQ(p.integer("menge"), e.menge);
        EXPECT_EQ(p.integer("preis"), e.preis);
        EXPECT_EQ(p.integer("posbetrag"), e.posbetrag);
        EXPECT_EQ(p.integer("mwstschl"), e.key);
        EXPECT_EQ(p.integer("mwstsatz"), e.key);
        // The percentage is taken from kRates by key: 19 for key 1, 7 for key 2.
        EXPECT_DOUBLE_EQ(p.number("mwstproz"), kRates[size_t(e.key)]);
        EXPECT_EQ(p.integer("ekpreis"), e.ekpreis);
        EXPECT_EQ(p.text("grpbez2"), e.grpbez2);
        EXPECT_EQ(p.text("zahlart"), "BAR");
        EXPECT_EQ(p.text("crc").size(), 4);
    }
    EXPECT_FALSE(p.next());

    Rows b = db.query("SELECT * FROM buch2");
    ASSERT_TRUE(b.next());
    EXPECT_EQ(b.text("zahlart"), "BAR");
    EXPECT_EQ(b.integer("betrag"), 4920);
    EXPECT_EQ(b.text("txt"), "VERKAUF");
    EXPECT_EQ(b.integer("bunr"), 1);
    EXPECT_FALSE(b.next());
    // The cash drawer's first movement leaves a running balance equal to the receipt's 4920.
    EXPECT_EQ(scalar("SELECT saldo AS v FROM barsaldo WHERE bunr = 1 AND betrag = 4920"), 4920);
    EXPECT_EQ(scalar("SELECT COUNT(*) AS v FROM barsaldo"), 1);
    // Only the beer keeps stock of its own.
    EXPECT_DOUBLE_EQ(real("SELECT bestand AS v FROM artikel WHERE artnr = 'B1'"), 47.0);
    EXPECT_EQ(scalar("SELECT COUNT(*) AS v FROM lagio"), 1);
    // The ingredient loses 0.25 for each of the three schnitzel; its two stock rows match the two
    // schnitzel positions.
    EXPECT_DOUBLE_EQ(real("SELECT bestand AS v FROM zutaten WHERE zutnr = 1"), 10.0 - 3 * 0.25);
    EXPECT_EQ(scalar("SELECT COUNT(*) AS v FROM lagiozut WHERE bunr = 1"), 2);
}

// A checkout reads each kind of master data with one statement, however many articles, groups,
// recipes, ingredients and suppliers its positions have (two of each here).
TEST_P(TableCheckout, EachKindOfMasterDataIsReadWithOneStatement)
{
    // A second supplier, ingredient, recipe and article, so that every kind of master data is
    // needed twice.
    run("INSERT INTO lief ( linr, name1 ) VALUES ( 4, 'Metzgerei' ), ( 5, 'Landhof' )");
    run("UPDATE zutaten SET linr = 4 WHERE zutnr = 1");
    run("INSERT INTO zutaten ( zutnr, zutbez, ekpreis, bestand, linr ) VALUES ( 2, 'Rind', 2000, 10, 5 )");
    run("INSERT INTO artikel ( artnr, artbez, artgrp, mwst, ekpreis, lagfue ) VALUES ( 'G1', 'Gulasch', 20, 1, 0, ? )",
        {false});
    run("INSERT INTO artzut ( artnr, zutnr, menge ) VALUES ( 'G1', 2, 0.5 )");
    order(12, "S1", 2, 1290);
    order(12, "G1", 1, 1500);
    run("UPDATE bestellung SET artgrp = 20, artbez = 'Gulasch' WHERE artnr = 'G1'");
    QStringList reads;
    // Every SELECT the booking issues is collected; the trace is removed right after, so later
    // queries are not counted.
    db.setStatementTrace([&](const QString& sql) {
        if (sql.startsWith("SELECT"))
            reads << sql;
    });
    const CheckoutOutcome out = book(12, "BAR", 4080);
    db.setStatementTrace({});
    ASSERT_TRUE(out.ok()) << out.errorText.toStdString();
    // Each pattern must occur exactly once; a read per article would show up twice.
    for (const char* kind : {" FROM artikel WHERE ", " FROM artgrp WHERE ", " FROM artgrp2 WHERE ", " JOIN zutaten ",
                             " FROM artzut WHERE ", " FROM zutaten WHERE ", " FROM lief WHERE "})
        EXPECT_EQ(reads.filter(kind).size(), 1) << kind << "\n" << reads.join("\n").toStdString();
    // The schnitzel's 250 plus the goulash's 0.5 × 2000 = 1000 from its recipe, although the
    // article itself has a purchase price of 0.
    EXPECT_EQ(scalar("SELECT SUM(ekpreis) AS v FROM kasspro"), 250 + 1000);
    // One stock row carries the supplier name of ingredient 2.
    EXPECT_EQ(scalar("SELECT COUNT(*) AS v FROM lagiozut WHERE liname = 'Landhof'"), 1);
}

TEST_P(TableCheckout, VouchersSoldAndRedeemedByTheirExactNumber)
{
    // Voucher numbers with the LIKE wildcards '_' and '%': a pattern match on 'X_1' would also hit
    // 'XA1', so only an exact comparison redeems just one.
    run("INSERT INTO gutscheine ( status, gsnr, betrag ) VALUES ( 0 , 'X_1' , 1500 ), ( 0 , 'XA1' , 1500 ), "
        "( 0 , 'X%' , 1500 )");
    order(12, "S1", 1, 1290);
    // A voucher sale: the info holds the number and the remark, separated by ';'.
    order(12, "$$$GS", 1, 2000, 0, "V100;Geburtstag");
    order(12, "$$$GS", 1, -1500, 0, "X_1");
    order(12, "$$$GS", 1, -1500, 0, "NIRGENDS");  // not there: booked, and logged
    const CheckoutOutcome out = book(12, "BAR");
    ASSERT_TRUE(out.ok()) << out.errorText.toStdString();

    EXPECT_EQ(scalar("SELECT COUNT(*) AS v FROM gutscheine WHERE status = 1"), 1);
    EXPECT_EQ(scalar("SELECT bunr_einl AS v FROM gutscheine WHERE gsnr = 'X_1'"), out.bunr);
    EXPECT_EQ(scalar("SELECT kasse_einl AS v FROM gutscheine WHERE gsnr = 'X_1'"), 3);
    Rows sold = db.query("SELECT * FROM gutscheine WHERE gsnr = 'V100'");
    ASSERT_TRUE(sold.next());
    EXPECT_EQ(sold.integer("status"), 0);
    EXPECT_EQ(sold.integer("betrag"), 2000);
    EXPECT_EQ(sold.integer("bunr"), out.bunr);
    EXPECT_EQ(sold.text("bemerk"), "Geburtstag");
    EXPECT_EQ(sold.text("zahlart"), "BAR");
    EXPECT_EQ(sold.date("datum"), clock.now().date());

    Rows k = db.query("SELECT betrag, sumgsin, sumgsout, sum0, sum1 FROM kass");
    ASSERT_TRUE(k.next());
    // betrag is the schnitzel only; sumgsin 3000 counts both redemptions of 1500, the unknown one
    // included; sumgsout 2000 is the voucher sold.
    EXPECT_EQ(k.integer("betrag"), 1290);
    EXPECT_EQ(k.integer("sumgsin"), 3000);
    EXPECT_EQ(k.integer("sumgsout"), 2000);
    EXPECT_EQ(k.integer("sum0"), 0);  // vouchers are no sale
    EXPECT_EQ(k.integer("sum1"), 1290);
    EXPECT_EQ(scalar("SELECT COUNT(*) AS v FROM kasspro"), 1);

    // main payment 1290 + 2000 − 3000, then the redeemed and the sold vouchers
    Rows b = db.query("SELECT zahlart, betrag, txt FROM buch2 ORDER BY bunr2");
    // 290 = 1290 + 2000 − 3000.
    const std::tuple<QString, qint64, QString> bookings[] = {
        {"BAR", 290, "VERKAUF"}, {"GUTSCH", 3000, "Gutschein"}, {"GUTSCH", -2000, "Gutschein"}};
    for (const auto& [zahlart, betrag, txt] : bookings) {
        ASSERT_TRUE(b.next());
        EXPECT_EQ(b.text("zahlart"), zahlart);
        EXPECT_EQ(b.integer("betrag"), betrag);
        EXPECT_EQ(b.text("txt"), txt);
    }
    EXPECT_FALSE(b.next());
    // The unknown voucher leaves exactly one error entry naming it.
    EXPECT_EQ(scalar("SELECT COUNT(*) AS v FROM syslog WHERE typ = 'F' AND txt LIKE '%NIRGENDS%'"), 1);
}

TEST_P(TableCheckout, CustomerAccountChargesTheCustomerAndStampsTheVisit)
{
    // The bonus system is on with a minimum of 1000; the 1290 receipt earns bonus 1.
    run("UPDATE system SET bonussystem = 1 , bonusminums = 1000");
    order(12, "S1", 1, 1290, 1, "", 42);
    const CheckoutOutcome out = book(12, "KDKTO");
    ASSERT_TRUE(out.ok()) << out.errorText.toStdString();

    Rows k = db.query("SELECT kdnr, kdgrp, bonus, zahlart FROM kass");
    ASSERT_TRUE(k.next());
    EXPECT_EQ(k.integer("kdnr"), 42);
    EXPECT_EQ(k.integer("kdgrp"), 3);
    EXPECT_EQ(k.integer("bonus"), 1);
    EXPECT_EQ(k.text("zahlart"), "KDKTO");
    Rows a = db.query("SELECT * FROM kdkto");
    ASSERT_TRUE(a.next());
    EXPECT_EQ(a.integer("kdnr"), 42);
    EXPECT_EQ(a.integer("bunr"), out.bunr);
    // The first account entry: charged −1290, leaving a balance of −1290.
    EXPECT_EQ(a.integer("betrag"), -1290);
    EXPECT_EQ(a.integer("saldo"), -1290);
    EXPECT_EQ(a.text("txt"), "Besuch vom 05.03.2024");
    EXPECT_EQ(scalar("SELECT punkte AS v FROM bkto WHERE kdnr = 42 AND txt = 'Besuch am 05.03.2024'"), 1);
    EXPECT_EQ(scalar("SELECT betrag AS v FROM buch2 WHERE zahlart = 'KDKTO' AND kdnr = 42"), 1290);
    // A customer-account payment moves no cash.
    EXPECT_EQ(scalar("SELECT COUNT(*) AS v FROM barsaldo"), 0);
    Rows c = db.query("SELECT letztbes FROM kunden WHERE kdnr = 42");
    ASSERT_TRUE(c.next());
    EXPECT_EQ(c.date("letztbes"), QDate(2024, 3, 5));
}

TEST_P(TableCheckout, TakeAwayKeyAndBonusRedemptionBeyondKeyOne)
{
    run("INSERT INTO artikel ( artnr, artbez, mwst, ausserhaus ) VALUES ( 'T1' , 'Kuchen' , 1 , ? )", {true});
    run("INSERT INTO kontenrahmen ( bez, konto ) VALUES ( 'BONUS' , 4711 )");
    order(0, "T1", 1, 1190, 1, "", 42);  // take-away: key 1 becomes 2
    order(0, "S1", 1, 1190, 1, "", 42);
    order(0, "B1", 1, 535, 1, "", 42);
    order(0, "$$$BONUS", 1, -1500, 0, "150", 42);
    const CheckoutOutcome out = book(0, "BAR");
    ASSERT_TRUE(out.ok()) << out.errorText.toStdString();

    Rows k = db.query("SELECT betrag, sum1, sum2, mwst1, mwst2 FROM kass");
    ASSERT_TRUE(k.next());
    // 1190 + 1190 + 535 = 2915, less the 1500 bonus.
    EXPECT_EQ(k.integer("betrag"), 2915 - 1500);
    EXPECT_EQ(k.integer("sum1"), 0);
    EXPECT_EQ(k.integer("mwst1"), 0);
    // The 1500 bonus first takes all 1190 of key 1 and puts the remaining 310 on key 2; key 2 VAT
    // is round(1725 − 1725/1.07) = 113 minus round(310 − 310/1.07) = 20.
    EXPECT_EQ(k.integer("sum2"), 1725 - 310);
    EXPECT_EQ(k.integer("mwst2"), 113 - 20);

    Rows p = db.query("SELECT artnr, artbez, posbetrag, mwstschl, mwstsatz, konto FROM kasspro ORDER BY pos");
    const std::tuple<QString, qint64, qint64> rows[] = {
        {"T1", 1190, 2}, {"S1", 1190, 1}, {"B1", 535, 2}, {"BONUS", -1190, 1}, {"BONUS", -310, 2}};
    for (const auto& [artnr, posbetrag, key] : rows) {
        ASSERT_TRUE(p.next());
        EXPECT_EQ(p.text("artnr"), artnr);
        EXPECT_EQ(p.integer("posbetrag"), posbetrag);
        EXPECT_EQ(p.integer("mwstschl"), key);
        EXPECT_EQ(p.integer("mwstsatz"), key);
        if (artnr == "BONUS") {
            EXPECT_EQ(p.integer("konto"), 4711);
            EXPECT_EQ(p.text("artbez"), key == 1 ? "Bonus-Rabatt (19%)" : "Bonus-Rabatt (7%)");
        }
    }
    EXPECT_FALSE(p.next());
    // The bonus info "150" is debited as −150 points.
    EXPECT_EQ(scalar("SELECT punkte AS v FROM bkto WHERE kdnr = 42 AND txt = 'Bonus-Ausschüttung Kasse'"), -150);
    // 2915 − 1500 = 1415 paid in cash.
    EXPECT_EQ(scalar("SELECT betrag AS v FROM buch2"), 1415);
}

TEST_P(TableCheckout, PaymentTypesPcaListAndCashPartOfAMixedPayment)
{
    struct Case {
        const char* name;
        const char* zahlart;
        qint32 cashPart;
        const char* bookedType;  // kass, kasspro
        qint64 pcatransid;
        const char* cardno;
        std::vector<std::pair<QString, qint64>> payments;  // buch2 in order
    };
    // PCA: the payment string holds the type, the transaction id and the card number. Mixed: a
    // $$BAR position of −500 turns EC into MIX, with EC 1290 − 500 = 790 and BAR 500.
    const Case cases[] = {
        {"PCA", "PCA;4711;6012345678901234", 0, "PCA", 4711, "6012345678901234", {{"PCA", 1290}}},
        {"mixed", "EC", 500, "MIX", 0, "", {{"EC", 790}, {"BAR", 500}}},
    };
    // Each case books its own table (41, 42), so their positions do not mix.
    int tisch = 40;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ++tisch;
        order(tisch, "S1", 1, 1290);
        if (c.cashPart)
            order(tisch, "$$BAR", 1, -c.cashPart);
        const CheckoutOutcome out = book(tisch, c.zahlart);
        ASSERT_TRUE(out.ok()) << out.errorText.toStdString();
        Rows k = db.query("SELECT zahlart, pcatransid, cardno FROM kass WHERE bunr = ?", {out.bunr});
        ASSERT_TRUE(k.next());
        EXPECT_EQ(k.text("zahlart"), c.bookedType);
        EXPECT_EQ(k.integer("pcatransid"), c.pcatransid);
        EXPECT_EQ(k.text("cardno"), c.cardno);
        EXPECT_EQ(scalar("SELECT COUNT(*) AS v FROM kasspro WHERE bunr = ? AND zahlart = ?", {out.bunr, c.bookedType}), 1);
        Rows b = db.query("SELECT zahlart, betrag FROM buch2 WHERE bunr = ? ORDER BY bunr2", {out.bunr});
        for (const auto& [zahlart, betrag] : c.payments) {
            ASSERT_TRUE(b.next());
            EXPECT_EQ(b.text("zahlart"), zahlart);
            EXPECT_EQ(b.integer("betrag"), betrag);
        }
        EXPECT_FALSE(b.next());
        // COALESCE gives 0 when there is no cash row, matching the PCA case's cashPart of 0.
        EXPECT_EQ(scalar("SELECT COALESCE(SUM(betrag), 0) AS v FROM barsaldo WHERE bunr = ?", {out.bunr}), c.cashPart);
    }
}

// A statement failing late in the booking leaves every table and counter as it was.
TEST_P(TableCheckout, FailureInTheMiddleLeavesNothingBehind)
{
    struct Case {
        const char* name;
        const char* droppedTable;
        const char* zahlart;
        const char* extraArticle;  // the position that reaches the dropped table
        const char* expectedText;
    };
    // Each case renames one table away, so the write to it fails; expectedText is the part of the
    // error text that names it.
    const Case cases[] = {
        {"receipt positions", "kasspro", "BAR", nullptr, "kasspro:\r\n"},
        {"outlay", "auslagen", "BAR", "$$$AUSLAGE", "SaveData: Tabelle 'auslage':\r\n"},
        {"on account", "offrech", "RECH", nullptr, "offrech:\r\n"},
        {"customer account", "kdkto", "KDKTO", nullptr, "KDKTO: "},
        {"cash drawer", "barsaldo", "BAR", nullptr, "buch2: "},
    };
    int tisch = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ++tisch;
        // A voucher sale and beer for customer 42, so that voucher and customer rows would be
        // written too.
        order(tisch, "$$$GS", 1, 2000, 0, "V" + QString::number(tisch), 42);
        order(tisch, "B1", 2, 450, 1, "", 42);
        if (c.extraArticle)
            order(tisch, c.extraArticle, 1, 300);
        // a first receipt, so the counters and ledgers have something to lose
        order(tisch + 100, "B1", 1, 450);
        // A first receipt on another table, so the counters and ledgers hold values the failure
        // could change.
        ASSERT_TRUE(book(tisch + 100, "BAR").ok());

        const auto before = rowCounts();
        const qint64 errorsBefore = scalar("SELECT COUNT(*) AS v FROM syslog WHERE typ = 'F'");
        // The table is renamed rather than dropped, so it can be restored before rowCounts reads
        // it again and before the next case.
        run(QString("ALTER TABLE %1 RENAME TO %1_weg").arg(c.droppedTable));
        const CheckoutOutcome out = book(tisch, c.zahlart);
        run(QString("ALTER TABLE %1_weg RENAME TO %1").arg(c.droppedTable));

        // −1 marks a booking that was not done.
        EXPECT_EQ(out.bunr, -1);
        EXPECT_TRUE(out.errorText.contains(c.expectedText)) << out.errorText.toStdString();
        EXPECT_EQ(rowCounts(), before);
        // Exactly one new error entry, while every table and counter is unchanged.
        EXPECT_EQ(scalar("SELECT COUNT(*) AS v FROM syslog WHERE typ = 'F'"), errorsBefore + 1);
        // The failed booking leaves no transaction open.
        EXPECT_FALSE(db.inTransaction());
        EXPECT_TRUE(operatorPort.interactions().empty());  // quiet: the error log only
    }
}

TEST_P(TableCheckout, AmountsBeyond32BitCentsFailBeforeAnythingIsWritten)
{
    struct Case {
        const char* name;
        std::vector<std::pair<qint32, qint32>> positions;  // menge, epreis
    };
    // 1000 × 3 000 000 = 3 000 000 000 exceeds 2 147 483 647; in the second case each position
    // fits but the sum of 4 000 000 000 does not.
    const Case cases[] = {
        {"one position", {{1000, 3000000}}},
        {"the sum of positions", {{1, 2000000000}, {1, 2000000000}}},
    };
    int tisch = 30;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ++tisch;
        for (const auto& [menge, epreis] : c.positions)
            order(tisch, "S1", menge, epreis);
        const auto before = rowCounts();
        const CheckoutOutcome out = book(tisch, "BAR");
        EXPECT_EQ(out.bunr, -1);
        EXPECT_TRUE(out.errorText.contains("Betrag außerhalb des zulässigen Bereichs")) << out.errorText.toStdString();
        // The range check comes before any write.
        EXPECT_EQ(rowCounts(), before);
    }
}

TEST_P(TableCheckout, WaiterZeroIsBlockedWhenTheSystemSaysSoWithoutADialog)
{
    // nokassi0 blocks bookings for cashier 0, which the call below uses.
    run("UPDATE system SET nokassi0 = ?", {true});
    order(12, "S1", 1, 1290);
    const CheckoutPositions positions = ReadCheckoutPositions(db, 12);
    const CheckoutOutcome out = TischAbrechnen(*ctx, *log, kRates, positions.rows, {12, 0, "BAR", 0, 0});
    EXPECT_EQ(out.bunr, -1);
    EXPECT_EQ(out.errorText, "Abrechnung auf Kellner 0 gesperrt.");
    // The refusal comes back as error text only, with no message to the operator.
    EXPECT_TRUE(operatorPort.messageTexts().isEmpty());
    EXPECT_EQ(scalar("SELECT COUNT(*) AS v FROM kass"), 0);
}

TEST_P(TableCheckout, TwoTillsBookingAtOnceGetTheirOwnNumbersAndOneCounterChain)
{
    // All counters start at 1, so both tills draw their numbers from the same rows.
    run("INSERT INTO uniquenr ( name, wert, startwert, maxwert ) VALUES ( 'BUNR', 1, 1, 999999999 ), "
        "( 'SEQNR', 1, 1, 999999999 ), ( 'BUNR2', 1, 1, 999999999 ), ( 'BARSNR', 1, 1, 999999999 )");
    constexpr int kTills = 2;
    constexpr int kReceipts = 15;
    // The callback gets its own Database, the till index t and a fail function that records
    // failures.
    const TillsOutcome outcome = RunTillsAtOnce(spec_, kTills, [&](Database& till, int t, const auto& fail) {
        ScriptedOperator quiet;
        // The till's connection uses the same literal forms as the main one.
        till.setLiteralForms(db.dialect().literalForms());
        // Each till logs under its own till number, t + 1.
        SystemLog tillLog(till, clock, quiet, 1, t + 1, logDir.path() + "/");
        BookingContext tillCtx{till, clock, key, 1, 1, Cashier{7, "Anna"}};
        CheckoutPosition beer;
        beer.artnr = "B1";
        beer.menge = 1;
        // Till 0 sells at 100 and till 1 at 101, so the amounts of the two tills differ.
        beer.epreis = 100 + t;
        beer.gpreis = beer.epreis;
        for (int i = 0; i < kReceipts; ++i) {
            const CheckoutOutcome out = TischAbrechnen(tillCtx, tillLog, kRates, {beer}, {12, 7, "BAR", 0, 0});
            if (!out.ok())
                fail(out.errorText.toStdString());
        }
    });
    ASSERT_EQ(outcome.failures, 0) << outcome.joined();

    Rows k = db.query("SELECT bunr, seqnr, betrag, umsatzzaehler FROM kass ORDER BY bunr");
    qint64 expectedBunr = 1, sum = 0;
    std::set<qint64> seqnrs;
    while (k.next()) {
        // Receipt numbers must run 1, 2, 3 … without gap or duplicate across both tills.
        ASSERT_EQ(k.integer("bunr"), expectedBunr++);
        sum += k.integer("betrag");
        // the first receipt starts the chain at 0; the second falls back to the sum so far
        if (k.integer("bunr") > 1) {
            EXPECT_EQ(k.integer("umsatzzaehler"), sum) << k.integer("bunr");
        }
        seqnrs.insert(k.integer("seqnr"));
    }
    // 2 tills × 15 receipts = 30 receipts, each with its own seqnr and buch2 number.
    EXPECT_EQ(expectedBunr - 1, kTills * kReceipts);
    EXPECT_EQ(seqnrs.size(), size_t(kTills * kReceipts));
    EXPECT_EQ(scalar("SELECT COUNT(DISTINCT bunr2) AS v FROM buch2"), kTills * kReceipts);
    // one cash drawer: its running balance ends at the sum of all movements
    EXPECT_EQ(scalar(db.dialect().selectFirst(1, "saldo AS v FROM barsaldo ORDER BY lfdnr DESC")), sum);
    // Each receipt adds exactly one row with its own lfdnr to the single cash drawer.
    EXPECT_EQ(scalar("SELECT COUNT(DISTINCT lfdnr) AS v FROM barsaldo"), kTills * kReceipts);
}

GW_INSTANTIATE_FOR_ENGINES(TableCheckout);

}  // namespace
