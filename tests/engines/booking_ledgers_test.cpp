// The ledgers and their running balances on every engine.
#include "booking/bonus_ledger.h"
#include "booking/cash_ledger.h"
#include "booking/customer_account_ledger.h"
#include "booking/payment_ledger.h"
#include "booking_fixture.h"
#include "common/check_codes.h"
#include "tables/params.h"

#include <gtest/gtest.h>

namespace {

class Ledgers : public BookingEngineTest {};

TEST_P(Ledgers, PaymentBookingsCashGoesToTheDrawerWithItsBalance)
{
    // Forty-five characters, longer than either ledger keeps: buch2 stores 30 of them and barsaldo
    // 40, as the expectations below show.
    const QString longText = QString(45, u'T');
    ASSERT_TRUE(Buch2Buchen(*ctx, 0, 100, 200, "BAR", 1250, "VERKAUF", 0).ok());
    clock.set(clock.now().addSecs(1));
    ASSERT_TRUE(Buch2Buchen(*ctx, 0, 101, 201, "EC", 990, "VERKAUF", 42).ok());
    clock.set(clock.now().addSecs(1));
    ASSERT_TRUE(Buch2Buchen(*ctx, 0, 102, 202, "BAR", -300, longText, 0).ok());
    clock.set(clock.now().addSecs(1));
    // The payment type KREDITKARTE is expected back as KREDIT, cut to six characters.
    ASSERT_TRUE(Buch2Buchen(*ctx, 0, 103, 203, "KREDITKARTE", 500, "VERKAUF", 0).ok());

    Rows b = db.query("SELECT bunr2, bunr, seqnr, typ, datumzeit, zahlart, betrag, kasse, kanr, kaname, crc, kdnr, txt "
                      "FROM buch2 ORDER BY bunr2");
    struct Expected {
        qint32 bunr2, bunr;
        const char* zahlart;
        qint32 betrag;
        QString txt;
    };
    const Expected expected[] = {{1, 100, "BAR", 1250, "VERKAUF"},
                                 {2, 101, "EC", 990, "VERKAUF"},
                                 {3, 102, "BAR", -300, QString(30, u'T')},
                                 {4, 103, "KREDIT", 500, "VERKAUF"}};
    for (const Expected& e : expected) {
        ASSERT_TRUE(b.next());
        EXPECT_EQ(b.integer("bunr2"), e.bunr2);
        EXPECT_EQ(b.integer("bunr"), e.bunr);
        // Each call passes the receipt number plus 100 as its third argument, which lands in
        // seqnr.
        EXPECT_EQ(b.integer("seqnr"), e.bunr + 100);
        EXPECT_EQ(b.text("zahlart"), e.zahlart);
        EXPECT_EQ(b.integer("betrag"), e.betrag);
        EXPECT_EQ(b.integer("kasse"), 3);
        EXPECT_EQ(b.integer("kanr"), 7);
        EXPECT_EQ(b.text("kaname"), "Anna");
        EXPECT_EQ(b.text("txt"), e.txt);
        // The check code is built from the booking date, the running buch2 number and the amount,
        // the last two passed as float.
        EXPECT_EQ(b.text("crc"), CheckCode(QDate(2024, 3, 5), float(e.bunr2), float(e.betrag)));
    }
    // Only the last row's time is checked: three one-second steps move it from 18:15:00 to
    // 18:15:03.
    EXPECT_EQ(b.dateTime("datumzeit"), QDateTime(QDate(2024, 3, 5), QTime(18, 15, 3)));

    Rows cash = db.query("SELECT lfdnr, bunr, betrag, saldo, txt, msecs, kanr, kaname FROM barsaldo ORDER BY id");
    ASSERT_TRUE(cash.next());
    EXPECT_EQ(cash.integer("lfdnr"), 1);
    EXPECT_EQ(cash.integer("betrag"), 1250);
    EXPECT_EQ(cash.integer("saldo"), 1250);
    // Time of day in hundredths of a second: 18:15:00 is 65,700 s, so 6,570,000.
    EXPECT_EQ(cash.integer("msecs"), (18 * 3600 + 15 * 60) * 100);
    EXPECT_EQ(cash.text("kaname"), "Anna");
    ASSERT_TRUE(cash.next());
    EXPECT_EQ(cash.integer("bunr"), 102);
    // 1250 − 300 = 950: the EC and card bookings leave the drawer balance alone.
    EXPECT_EQ(cash.integer("saldo"), 950);
    EXPECT_EQ(cash.text("txt"), QString(40, u'T'));
    EXPECT_FALSE(cash.next()) << "only cash bookings move the drawer";
}

TEST_P(Ledgers, RowsOfTheSameSecondBuildOnEachOther)
{
    // Everything below happens within one second: the balance must follow insertion order.
    ASSERT_TRUE(KdktoBuchen(*ctx, 42, -1250, "Besuch vom 05.03.2024", 9).ok());
    ASSERT_TRUE(KdktoBuchen(*ctx, 42, 2000, "Einzahlung").ok());
    ASSERT_TRUE(KdktoBuchen(*ctx, 42, -100, "Besuch vom 05.03.2024", 10).ok());
    ASSERT_TRUE(KdktoBuchen(*ctx, 77, -5, "anderer Kunde").ok());
    // Even i books 5 and odd i books −3, so six of each leave 30 − 18 = 12.
    for (int i = 0; i < 12; ++i)
        ASSERT_TRUE(BktoBuchen(*ctx, 42, i % 2 ? -3 : 5, "Bonus").ok());
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(BarsaldoBuchen(*ctx, 1, 100, "VERKAUF").ok());

    Rows k = db.query("SELECT betrag, saldo, bunr FROM kdkto WHERE kdnr = 42 ORDER BY id");
    // Each balance is the customer's previous one plus the amount: −1250, then +2000 gives 750,
    // then −100 gives 650. Customer 77's row in between does not join this chain.
    for (const auto& [betrag, saldo, bunr] : {std::tuple{-1250, -1250, 9}, {2000, 750, 0}, {-100, 650, 10}}) {
        ASSERT_TRUE(k.next());
        EXPECT_EQ(k.integer("betrag"), betrag);
        EXPECT_EQ(k.integer("saldo"), saldo);
        EXPECT_EQ(k.integer("bunr"), bunr);
    }
    EXPECT_EQ(scalar("SELECT saldo AS v FROM kdkto WHERE kdnr = 77"), -5);
    EXPECT_EQ(scalar("SELECT saldo AS v FROM bkto WHERE id = (SELECT MAX(id) FROM bkto)"), 12);
    EXPECT_EQ(BonusSaldoAm(db, 42).saldo, 12);
    EXPECT_EQ(scalar("SELECT saldo AS v FROM barsaldo WHERE id = (SELECT MAX(id) FROM barsaldo)"), 300);
}

TEST_P(Ledgers, TieOfTheSameSecondGoesToTheLaterRowWhateverTheStorageOrder)
{
    // Row 10 was written after row 5 in the same second, but lies before it in storage.
    for (const char* table : {"kdkto", "bkto"}) {
        run(QString("INSERT INTO %1 ( id, datumzeit, kdnr, saldo ) VALUES ( 10, '2024-03-05 18:14:59', 42, 100 )").arg(table));
        run(QString("INSERT INTO %1 ( id, datumzeit, kdnr, saldo ) VALUES ( 5, '2024-03-05 18:14:59', 42, 999 )").arg(table));
    }
    // Both ledgers must take id 10 (saldo 100) over id 5 (saldo 999) for the shared second, so the
    // new row holds 100 + 1 = 101. Picking the last row in storage order would give 1000.
    ASSERT_TRUE(KdktoBuchen(*ctx, 42, 1, "Einzahlung").ok());
    ASSERT_TRUE(BktoBuchen(*ctx, 42, 1, "Bonus").ok());
    EXPECT_EQ(scalar("SELECT saldo AS v FROM kdkto WHERE datumzeit > '2024-03-05 18:14:59'"), 101);
    EXPECT_EQ(scalar("SELECT saldo AS v FROM bkto WHERE datumzeit > '2024-03-05 18:14:59'"), 101);
    // A balance asked for at exactly 18:14:59 includes the rows of that second and settles the
    // same tie on 100.
    EXPECT_EQ(BonusSaldoAm(db, 42, QDateTime(QDate(2024, 3, 5), QTime(18, 14, 59))).saldo, 100);
}

TEST_P(Ledgers, BonusBalanceAtAMoment)
{
    ASSERT_TRUE(BktoBuchen(*ctx, 42, 10, "Besuch am 05.03.2024").ok());
    clock.set(QDateTime(QDate(2024, 3, 9), QTime(9, 0)));
    ASSERT_TRUE(BktoBuchen(*ctx, 42, -4, "Bonus-Ausschüttung Kasse").ok());

    struct Case {
        std::optional<QDateTime> at;
        qint32 saldo;
    };
    // A moment counts every row up to and including its second. 18:14:59 comes before the first
    // booking and gives 0. 18:15:00 includes it and gives 10. No moment means now: 10 − 4 = 6.
    for (const Case& c : {Case{std::nullopt, 6}, {QDateTime(QDate(2024, 3, 5), QTime(18, 14, 59)), 0},
                          {QDateTime(QDate(2024, 3, 5), QTime(18, 15, 0)), 10},
                          {QDateTime(QDate(2024, 3, 9), QTime(8, 59, 59)), 10},
                          {QDateTime(QDate(2024, 3, 9), QTime(9, 0)), 6}}) {
        const BonusBalance b = BonusSaldoAm(db, 42, c.at);
        ASSERT_TRUE(b.result.ok()) << b.result.text().toStdString();
        EXPECT_EQ(b.saldo, c.saldo) << (c.at ? c.at->toString().toStdString() : "now");
    }
    // A customer with no bonus rows reads as balance 0.
    EXPECT_EQ(BonusSaldoAm(db, 99).saldo, 0);
}

TEST_P(Ledgers, BalanceBeyond32BitsFailsAndWritesNothing)
{
    ASSERT_TRUE(KdktoBuchen(*ctx, 42, 2'000'000'000, "Einzahlung").ok());
    // The second deposit would take the balance to 4,000,000,000, above the 32-bit maximum of
    // 2,147,483,647. So it must fail, and the table keeps only the first row.
    const Status r = KdktoBuchen(*ctx, 42, 2'000'000'000, "Einzahlung");
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(scalar("SELECT COUNT(*) AS v FROM kdkto"), 1);
}

TEST_P(Ledgers, ParamsLookupTakesTheCodeAsAValue)
{
    // The doubled quotes store the code x' OR '1'='1 as a plain row next to the real parameter.
    run("INSERT INTO params ( code, wert ) VALUES ( 'KUETXTBTN1', 'ohne Zwiebel' ), ( 'x'' OR ''1''=''1', 'nie' )");
    EXPECT_EQ(Params::Read(db, "KUETXTBTN1").value(), "ohne Zwiebel");
    // An unknown code is not an error: the result is ok and its value is empty.
    const Result<QString> missing = Params::Read(db, "KUETXTBTN9");
    EXPECT_TRUE(missing.ok());
    EXPECT_EQ(missing.value(), "");
    // This text differs from the stored code only by the leading x. It must match no row and read
    // as empty, which holds only if the code is compared as a value rather than joined into the
    // statement.
    EXPECT_EQ(Params::Read(db, "' OR '1'='1").value(), "");
}

TEST_P(Ledgers, FailedNumberOrInsertReachesTheCaller)
{
    run("DROP TABLE barsaldo");
    // A cash booking also writes the drawer ledger, so with barsaldo dropped it must fail, and its
    // error text must name that table.
    const Status r = Buch2Buchen(*ctx, 0, 1, 1, "BAR", 100, "VERKAUF", 0);
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.text().contains("barsaldo", Qt::CaseInsensitive)) << r.text().toStdString();
}

GW_INSTANTIATE_FOR_ENGINES(Ledgers);

}  // namespace
