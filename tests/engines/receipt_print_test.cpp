// A receipt booked by the table checkout, read back and printed on every engine: the same lines
// everywhere (golden file), the printer chosen by the till's and the room's settings, the customer
// balance of the newest row, and a receipt that is not there printing nothing.
#include "booking/table_checkout.h"
#include "receipt_engine_fixture.h"
#include "common/sql_values.h"
#include "common/sys_log.h"
#include "printing/printer_code_table.h"
#include "receipt/print_bon.h"
#include "receipt/receipt_reading.h"
#include "testsupport/golden_file.h"
#include "testsupport/recording_print_engine.h"
#include "testsupport/scripted_operator.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

const VatRates kRates{0.0f, 19.0f, 7.0f, 0.0f};

// The lines one a line, control characters as \xNN.
QString readable(const QStringList& lines)
{
    QString out;
    for (const QString& line : lines) {
        for (QChar c : line)
            out += c.unicode() < 0x20 ? QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QChar(u'0')) : QString(c);
        out += u'\n';
    }
    return out;
}

class PrintedReceipt : public ReceiptEngineTest {
protected:
    void SetUp() override
    {
        ReceiptEngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        run("UPDATE system SET bondruckport = 'COM1', bonshowrueck = ?, bonshowtischname = ?", {true, true});
        run("INSERT INTO tischnamen ( tisch, name ) VALUES ( 12 , 'Stammtisch' )");
        run("INSERT INTO bontexte ( kf, pos, txt, font ) VALUES ( 'K', 1, '#Gasthof Linde', 1 ), "
            "( 'F', 1, '#Danke für Ihren Besuch', 0 )");
    }

    // Table 12 in cash: 2 schnitzel and a beer, 49,20 given.
    qint32 bookCashTable()
    {
        for (const OrderLine& line : {OrderLine{12, "S1", 2, 1290, 1, "", 0}, OrderLine{12, "B1", 1, 450, 2, "kalt", 0}})
            if (Status r = insertOrderLine(db, line); !r.ok())
                ADD_FAILURE() << r.text().toStdString();
        const CheckoutPositions positions = ReadCheckoutPositions(db, 12);
        const CheckoutOutcome out = TischAbrechnen(*ctx, *log, kRates, positions.rows, {12, 7, "BAR", 4920, 1890});
        EXPECT_TRUE(out.ok()) << out.errorText.toStdString();
        return out.bunr;
    }

    BonOutcome print(qint32 bunr, ReceiptPrint kind = ReceiptPrint::First)
    {
        return PrintBon(printing(), bunr, kind, false, 4);
    }
};

TEST_P(PrintedReceipt, ReadsWhatWasBookedAndPrintsTheSameLinesOnEveryEngine)
{
    const qint32 bunr = bookCashTable();
    const Result<ReceiptRecord> read = ReadReceipt(db, {bunr, 1, 3, {}});
    ASSERT_TRUE(read.ok()) << read.status().text().toStdString();
    const ReceiptRecord& r = read.value();
    EXPECT_EQ(r.betrag, scalar("SELECT betrag AS v FROM kass"));
    EXPECT_EQ(r.vat[1], scalar("SELECT mwst1 AS v FROM kass"));
    EXPECT_EQ(r.sums[2], 450);
    EXPECT_FLOAT_EQ(r.rates[1], 19.0f);  // as booked on the positions, not from the rate table
    EXPECT_EQ(r.bookedAt, clock.now());
    ASSERT_EQ(r.payments.size(), 1);
    EXPECT_EQ(r.payments[0].zahlart, "BAR");

    const BonOutcome out = print(bunr);
    ASSERT_TRUE(out.printed) << out.reason.toStdString();
    ASSERT_EQ(engine.jobs.size(), 1u);
    EXPECT_EQ(engine.jobs[0].target, "COM1");
    EXPECT_TRUE(operatorPort.messageTexts().isEmpty());

    ExpectGoldenFile(QStringLiteral(GW_SOURCE_DIR "/tests/engines/golden/receipt_booked_cash.txt"),
                     readable(engine.jobs[0].lines));
}

TEST_P(PrintedReceipt, AReceiptThatIsNotThereOrDoesNotPrintSaysSo)
{
    const BonOutcome missing = print(999);
    EXPECT_FALSE(missing.printed);
    EXPECT_TRUE(engine.jobs.empty());
    EXPECT_EQ(statusLines, QStringList{"4: Beleg 999 nicht gedruckt: kein Beleg mit dieser Nummer"});

    const qint32 bunr = bookCashTable();
    engine.result = PrintResult::failure("COM-Port 1 kann nicht geöffnet werden.");
    const BonOutcome failed = print(bunr);
    EXPECT_FALSE(failed.printed);
    EXPECT_EQ(failed.reason, QString("Beleg %1 nicht gedruckt: COM-Port 1 kann nicht geöffnet werden.").arg(bunr));

    // A read that fails prints nothing from half a receipt and goes to the SQL error log.
    run("DROP TABLE bontexte");
    engine.jobs.clear();
    const BonOutcome unreadable = print(bunr);
    EXPECT_FALSE(unreadable.printed);
    EXPECT_TRUE(unreadable.reason.startsWith("SQL-FEHLER (Beleg")) << unreadable.reason.toStdString();
    EXPECT_TRUE(engine.jobs.empty());
    EXPECT_EQ(scalar("SELECT COUNT(*) AS v FROM syslog WHERE typ = 'F'"), 1);
    EXPECT_TRUE(operatorPort.messageTexts().isEmpty());
}

// The till's own row replaces the installation's printer; the room printer replaces both when its
// room is found, and when it is not the problem is logged and the till's printer prints.
TEST_P(PrintedReceipt, ChoosesTheTillsOrTheRoomsPrinter)
{
    const qint32 bunr = bookCashTable();
    run("INSERT INTO systemhw ( filnr, kasse, slowbon, bondruckport, bondrucker ) VALUES ( 1, 3, ?, 'WIN:', 'Bon 3' )",
        {true});
    const struct {
        const char* rooms;  // rauminfo rows
        const char* target;
        bool problem;
    } cases[] = {
        {"", "WIN:Bon 3", false},  // no room printer wanted: the first case runs without the switch
        {"( 'Saal', 10, 5, 'TCP:saal:9100', '' )", "TCP:saal:9100", false},
        {"( 'Saal', 20, 5, 'COM2', '' )", "WIN:Bon 3", true},
        {"( 'Saal', 10, 5, 'COM2', '' ), ( 'Bar', 12, 1, 'COM3', '' )", "WIN:Bon 3", true},
        {"( 'Saal', 10, 5, '', '' )", "WIN:Bon 3", true},
    };
    bool first = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rooms);
        run("DELETE FROM rauminfo");
        if (*c.rooms)
            run(QString("INSERT INTO rauminfo ( raum, starttisch, tischzahl, kuebonport, kuebonprt ) VALUES ") + c.rooms);
        run("UPDATE system SET omanuseraumprt = ?", {!first});
        first = false;
        engine.jobs.clear();
        statusLines.clear();
        ASSERT_TRUE(print(bunr).printed);
        ASSERT_EQ(engine.jobs.size(), 1u);
        EXPECT_EQ(engine.jobs[0].target, c.target);
        EXPECT_TRUE(engine.jobs[0].slowMode);
        EXPECT_EQ(statusLines.size(), c.problem ? 1 : 0) << statusLines.join('|').toStdString();
    }
    EXPECT_TRUE(operatorPort.messageTexts().isEmpty());
}

// The account balance is the newest row, two rows of the same second by the one written last
// (highest id); the bonus balance is the one that stood at the receipt's time.
TEST_P(PrintedReceipt, BalancesAreTheNewestRowsWithTiesByRowIdentity)
{
    const auto stamp = [this](int secs) { return StampLiteral(clock.now().addSecs(secs), db.dialect()); };
    run("INSERT INTO kass ( bunr, datumzeit, kdnr, betrag, zahlart, sum1, mwst1, bonus ) VALUES ( 50, " + stamp(0)
        + ", 42, 1000, 'KDKTO', 1000, 160, 5 )");
    run("INSERT INTO buch2 ( bunr, zahlart, betrag, txt ) VALUES ( 50, 'KDKTO', 1000, 'VERKAUF' )");
    for (int saldo : {-500, -1500, -1000})
        run("INSERT INTO kdkto ( datumzeit, kdnr, betrag, saldo ) VALUES ( " + stamp(0) + ", 42, -1000, ? )", {saldo});
    for (const auto& [secs, saldo] : {std::pair{-3600, 100}, {0, 105}, {3600, 200}})
        run("INSERT INTO bkto ( datumzeit, kdnr, punkte, saldo ) VALUES ( " + stamp(secs) + ", 42, 5, ? )", {saldo});

    const Result<ReceiptRecord> read = ReadReceipt(db, {50, 1, 3, {}});
    ASSERT_TRUE(read.ok()) << read.status().text().toStdString();
    EXPECT_EQ(read->customerBalance, std::optional<qint32>(-1000));
    EXPECT_EQ(read->bonusBalance, std::optional<qint32>(105));

    ASSERT_TRUE(print(50).printed);
    EXPECT_EQ(engine.jobs[0].lines.filter("Aktueller Saldo").size(), 1);
}

GW_INSTANTIATE_FOR_ENGINES(PrintedReceipt);

}  // namespace
