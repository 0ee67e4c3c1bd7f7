// Receipt headers, the turnover counter chain and the chronology check on every engine.
#include "booking/receipt_header.h"
#include "booking/receipt_numbers.h"
#include "booking/receipt_signature.h"
#include "booking_fixture.h"
#include "tills_at_once.h"
#include "cipher/rijndael.h"
#include "platform/ansi_text.h"
#include "common/check_codes.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>

namespace {

// Fixture for receipt headers on each engine. It builds fully filled headers and books each one in
// its own transaction, so a refused header leaves the kass table as it was.
class ReceiptHeaders : public BookingEngineTest {
protected:
    // Fills every column the header carries so each can be checked. The seqnr is bunr plus 1000 so
    // the two numbers can be told apart, e.g. bunr 1 gives seqnr 1001. The mwst1 value is integer
    // division, e.g. 2590 / 11 gives 235.
    ReceiptHeader header(qint32 bunr, QDate date, const QString& time, qint32 betrag)
    {
        ReceiptHeader h;
        h.bunr = bunr;
        h.seqnr = bunr + 1000;
        h.date = date;
        h.timeText = time;
        h.tisch = 12;
        h.txt = "VERKAUF";
        h.customer = {42, 3, "4711000012345678", "Eva Gast", "", "Hauptstr. 1", "1010 Wien"};
        h.kanr = 7;
        h.kaname = "Anna";
        h.betrag = betrag;
        h.sum1 = betrag;
        h.mwst1 = betrag / 11;
        h.zahlart = "BAR";
        h.gaeste = 2;
        h.info = "Fenster";
        return h;
    }

    // Commits when InsKass succeeds and rolls back when it fails, expecting either to work. The
    // status from InsKass is returned so tests can read the refusal text.
    Status insert(const ReceiptHeader& h)
    {
        EXPECT_TRUE(db.begin().ok());
        const Status r = InsKass(*ctx, h);
        EXPECT_TRUE(r.ok() ? db.commit().ok() : db.rollback().ok());
        return r;
    }

    // Reads the stored turnover counter of one receipt through the fixture's scalar query.
    qint64 counterOf(qint32 bunr) { return scalar("SELECT umsatzzaehler AS v FROM kass WHERE bunr = ?", {bunr}); }

    const QDate day{2024, 3, 5};
};

TEST_P(ReceiptHeaders, WritesEveryColumnWithCheckValues)
{
    // The clock is set to a moment after the receipt's own date and time (2024-12-31 23:59:58). A
    // crc that matched the clock would differ from the one expected below.
    clock.set(QDateTime(QDate(2025, 1, 1), QTime(0, 0, 5)));  // crc must not follow the clock
    const ReceiptHeader h = header(1, QDate(2024, 12, 31), "23:59:58", 2590);
    const Status r = insert(h);
    ASSERT_TRUE(r.ok()) << r.text().toStdString();

    Rows k = db.query("SELECT * FROM kass WHERE bunr = 1");
    ASSERT_TRUE(k.next());
    EXPECT_EQ(k.integer("seqnr"), 1001);
    EXPECT_EQ(k.dateTime("datumzeit"), QDateTime(QDate(2024, 12, 31), QTime(23, 59, 58)));
    EXPECT_EQ(k.integer("doy"), 24366);
    EXPECT_EQ(k.integer("version"), 0);
    EXPECT_EQ(k.text("staid"), "");
    EXPECT_EQ(k.integer("kdnr"), 42);
    EXPECT_EQ(k.text("cardno"), "4711000012345678");
    EXPECT_EQ(k.integer("kdgrp"), 3);
    EXPECT_EQ(k.text("kaname"), "Anna");
    // The header builder sets neither filnr nor kasse, so these two values come from the booking
    // context the fixture supplies.
    EXPECT_EQ(k.integer("filnr"), 1);
    EXPECT_EQ(k.integer("kasse"), 3);
    EXPECT_EQ(k.integer("tisch"), 12);
    EXPECT_EQ(k.integer("betrag"), 2590);
    EXPECT_EQ(k.integer("umsatzzaehler"), 0);  // the first receipt
    EXPECT_EQ(k.integer("mwst1"), 235);
    EXPECT_EQ(k.integer("sum1"), 2590);
    EXPECT_EQ(k.text("zahlart"), "BAR");
    EXPECT_EQ(k.integer("gaeste"), 2);
    EXPECT_EQ(k.integer("sigver"), 1);
    // The signature version is set while the four signature fields stay empty.
    for (const char* empty : {"umszaehlcrypt", "payload", "depline", "sigsernr"})
        EXPECT_EQ(k.text(empty), "") << empty;
    EXPECT_EQ(k.text("info"), "Fenster");
    EXPECT_EQ(k.text("txt"), "VERKAUF");
    EXPECT_EQ(k.text("crc"), CheckCode(QDate(2024, 12, 31), 1, 2590));

    // Fixed-width plaintext of the first signature. It holds bunr 1 padded to 8 digits, the date
    // 20241231, the time 235958, the amount 00002590, and the payment type BAR padded to 6
    // characters.
    const QString plain = "000000" "00000001" "20241231" "235958" "00002590" "00000000" "00000000" "00000000"
                          "00000000" "0000000000" "BAR   ";
    // signatur0 is stored as hex. It is decoded and decrypted with the fixture's key, and the
    // result must equal the plaintext exactly.
    const auto deciphered = CRijndael::DecryptData(QByteArray::fromHex(k.text("signatur0").toLatin1()), key.bytes());
    ASSERT_TRUE(deciphered.ok) << deciphered.errorText.toStdString();
    EXPECT_EQ(QString::fromLatin1(deciphered.value), plain);
}

// Traces the counter chain. Receipt 1 has no receipt 0 before it, so it starts at 0. Receipt 2's
// predecessor holds 0, so receipt 2 gets the sum of amounts from 2017 on: 1000 + 250 = 1250, and
// receipt 90's 7000 from 2016 is left out. Receipt 3 is 1250 - 50 = 1200. Receipt 5 has no receipt
// 4 before it and restarts at 0.
TEST_P(ReceiptHeaders, CounterChainsRestartsAfterAGapAndFallsBackToTheSumSince2017)
{
    // An old receipt before 2017 does not count in the fallback sum.
    run("INSERT INTO kass ( bunr, datumzeit, betrag, umsatzzaehler ) VALUES ( 90, '2016-12-31 23:59:59', 7000, 0 )");
    ASSERT_TRUE(insert(header(1, day, "10:00:00", 1000)).ok());
    ASSERT_TRUE(insert(header(2, day, "10:00:00", 250)).ok());   // predecessor's counter 0: the sum
    ASSERT_TRUE(insert(header(3, day, "10:05:00", -50)).ok());   // a refund lowers it
    ASSERT_TRUE(insert(header(5, day, "10:06:00", 400)).ok());   // no receipt 4: restart
    EXPECT_EQ(counterOf(1), 0);
    EXPECT_EQ(counterOf(2), 1250);
    EXPECT_EQ(counterOf(3), 1200);
    EXPECT_EQ(counterOf(5), 0);
}

// The predecessor's counter 2,147,483,000 plus 2000 gives 2,147,485,000. That is above the 32-bit
// maximum of 2,147,483,647, so the counter must be kept in 64 bits.
TEST_P(ReceiptHeaders, CounterOutgrows32Bits)
{
    run("INSERT INTO kass ( bunr, datumzeit, betrag, umsatzzaehler ) VALUES ( 1, '2024-03-05 09:00:00', 100, ? )",
        {qint64(2'147'483'000)});
    ASSERT_TRUE(insert(header(2, day, "10:00:00", 2000)).ok());
    EXPECT_EQ(counterOf(2), qint64(2'147'485'000));
}

TEST_P(ReceiptHeaders, ReceiptBeforeItsPredecessorIsRefusedTheSameSecondPasses)
{
    ASSERT_TRUE(insert(header(1, day, "18:15:00", 100)).ok());
    const Status early = insert(header(2, day, "18:14:59", 100));
    EXPECT_FALSE(early.ok());
    EXPECT_EQ(early.text(), "Chronologische Abfolge nicht gegeben! 05.03.2024 18:14:59<05.03.2024 18:15:00");
    EXPECT_EQ(scalar("SELECT COUNT(*) AS v FROM kass"), 1);
    const Status same = insert(header(2, day, "18:15:00", 100));
    EXPECT_TRUE(same.ok()) << same.text().toStdString();
}

// Booking bunr 1 a second time fails. Its text starts with the table name and then the statement
// after a blank line. The bound card number must not appear in that text.
TEST_P(ReceiptHeaders, FailedInsertCarriesTheStatementButNoValues)
{
    ASSERT_TRUE(insert(header(1, day, "10:00:00", 100)).ok());
    const Status again = insert(header(1, day, "10:00:00", 100));
    ASSERT_FALSE(again.ok());
    EXPECT_TRUE(again.text().startsWith("kass:\r\n")) << again.text().toStdString();
    EXPECT_TRUE(again.text().contains("\r\n\r\nINSERT INTO kass ( bunr, seqnr, datumzeit"));
    EXPECT_FALSE(again.text().contains("4711000012345678")) << "card numbers stay out of the error log";
}

// Covers an hour out of range, a time without seconds, and a text carrying quotes and extra
// clauses. None of them may leave a row.
TEST_P(ReceiptHeaders, MalformedTimeIsRefusedBeforeAnythingRuns)
{
    for (const char* time : {"25:00:00", "10:00", "10:00:00' OR '1'='1"}) {
        const Status r = insert(header(1, day, time, 100));
        EXPECT_FALSE(r.ok()) << time;
    }
    EXPECT_EQ(scalar("SELECT COUNT(*) AS v FROM kass"), 0);
}

// Each call is one second later, whichever thread asks.
class TickingClock final : public Clock {
public:
    explicit TickingClock(QDateTime start) : start_(std::move(start)) {}
    // fetch_add returns the value before the increment, so the first call gives the start time and
    // each later call one second more. Because it is atomic, concurrent tills never get the same
    // tick.
    QDateTime now() const override { return start_.addSecs(ticks_.fetch_add(1)); }

private:
    QDateTime start_;
    // Mutable so that the const now() can advance it.
    mutable std::atomic<int> ticks_{0};
};

// Four tills book 25 receipts each at the same time. The whole booking must afterwards hold
// gapless bunr values 1 to 100, distinct seqnr values, a consistent counter chain and
// non-decreasing times.
TEST_P(ReceiptHeaders, FourTillsBookingAtOnceKeepNumbersAndChainWhole)
{
    constexpr int kTills = 4;
    constexpr int kReceipts = 25;
    // A running installation has its counters; creating them under contention is NextNumber's matter.
    run("INSERT INTO uniquenr ( name, wert, startwert, maxwert ) VALUES ( 'BUNR', 1, 1, 999999999 ), "
        "( 'SEQNR', 1, 1, 999999999 )");
    TickingClock ticking(QDateTime(day, QTime(8, 0)));
    const TillsOutcome outcome = RunTillsAtOnce(spec_, kTills, [&](Database& till, int t, const auto& fail) {
        till.setLiteralForms(db.dialect().literalForms());
        // Each till books as branch 1 with its own till number t + 1 and its own cashier.
        BookingContext tillCtx{till, ticking, key, 1, t + 1, Cashier{t, "Till"}};
        for (int i = 0; i < kReceipts; ++i) {
            Status r = till.begin();
            ReceiptNumbers n;
            if (r.ok()) {
                // The numbers are drawn inside the same transaction as the insert, so a rollback
                // covers both.
                n = DrawReceiptNumbers(till, ticking);
                r = n.result;
            }
            if (r.ok()) {
                // The amount 100 + t marks which till booked the receipt.
                ReceiptHeader h = header(n.bunr, n.date, n.timeText, 100 + t);
                h.seqnr = n.seqnr;
                r = InsKass(tillCtx, h);
            }
            // On failure the transaction is rolled back, its status is ignored and the original
            // error r is kept for the report.
            r = r.ok() ? till.commit() : ((void)till.rollback(), r);
            if (!r.ok())
                fail(r.text().toStdString());
        }
    });
    ASSERT_EQ(outcome.failures, 0) << outcome.joined();

    Rows k = db.query("SELECT bunr, seqnr, datumzeit, betrag, umsatzzaehler FROM kass ORDER BY bunr");
    qint64 expectedBunr = 1, previousCounter = 0, sum = 0;
    QDateTime previousTime;
    std::set<qint64> seqnrs;
    while (k.next()) {
        ASSERT_EQ(k.integer("bunr"), expectedBunr);
        sum += k.integer("betrag");
        const qint64 counter = k.integer("umsatzzaehler");
        // Applies the chain rule to each row. Receipt 1 is 0. Any receipt whose predecessor holds
        // 0 carries the running sum of all amounts so far, including its own. Otherwise it is the
        // predecessor's counter plus its own amount.
        if (expectedBunr == 1)
            EXPECT_EQ(counter, 0);
        else
            EXPECT_EQ(counter, previousCounter == 0 ? sum : previousCounter + k.integer("betrag")) << expectedBunr;
        EXPECT_TRUE(previousTime.isNull() || previousTime <= k.dateTime("datumzeit"));
        previousTime = k.dateTime("datumzeit");
        previousCounter = counter;
        seqnrs.insert(k.integer("seqnr"));
        ++expectedBunr;
    }
    // Expects 100 rows in a row from bunr 1 and 100 distinct seqnr values, so no number was drawn
    // twice.
    EXPECT_EQ(expectedBunr - 1, kTills * kReceipts);
    EXPECT_EQ(seqnrs.size(), size_t(kTills * kReceipts));
}

// Runs every test above once for each database engine.
GW_INSTANTIATE_FOR_ENGINES(ReceiptHeaders);

}  // namespace
