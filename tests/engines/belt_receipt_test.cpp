// Belt receipts read back from what the checkout booked, on every engine: VAT, total and payments
// as booked, the letters of the till's receipt, no line wider than the paper, the texts, the
// customer with the balance the booking left, and the job on the handheld's printer.
#include "booking/table_checkout.h"
#include "common/cents.h"
#include "common/sql_values.h"
#include "orders/belt_receipt.h"
#include "orders/ec_slip.h"
#include "receipt/belt_receipt_layout.h"
#include "receipt_engine_fixture.h"
#include "receipt/receipt_reading.h"
#include "testsupport/fake_station.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <functional>

namespace {

// VAT rates indexed by key: key 1 is 19 %, key 2 is 7 %, keys 0 and 3 are zero.
const VatRates kRates{0.0f, 19.0f, 7.0f, 0.0f};

// The text lines of the raw strings a station was sent (ASCII texts only).
QStringList paperOf(const QStringList& calls)
{
    QStringList lines;
    const QString line = QStringLiteral("SendRaw(1B AF 03 ");
    // Only calls with this prefix are read; every other call the station recorded is skipped.
    for (const QString& call : calls)
        if (call.startsWith(line)) {
            // The hex between the prefix and the closing parenthesis is decoded; the size minus
            // one drops the ")".
            QByteArray bytes = QByteArray::fromHex(call.mid(line.size(), call.size() - line.size() - 1).toLatin1());
            // The first and last byte of the decoded payload are dropped and the rest is read as
            // Latin-1.
            lines << QString::fromLatin1(bytes.mid(1, bytes.size() - 2));
        }
    return lines;
}

class BeltReceipt : public ReceiptEngineTest {
public:
    void SetUp() override
    {
        ReceiptEngineTest::SetUp();
        // Returns before inserting when the base setup skipped this engine or failed fatally.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Two header texts (kf 'K') and one footer text (kf 'F'); the footer is bound as a
        // parameter because it carries an ESC byte, and PrintsWhatWasBooked expects it wrapped
        // into two lines.
        run("INSERT INTO bontexte ( kf, pos, txt, font ) VALUES ( 'K', 1, '#Gasthof Linde', 1 ), ( 'K', 2, '#<LEER>', 0 ), "
            "( 'F', 1, ?, 0 )",
            {QStringLiteral("#Danke\x1B" "und auf ein Wiedersehen im Gasthof")});
    }

    // Table 12 booked with `zahlart` from order lines (artnr, quantity, unit price).
    qint32 book(const QList<OrderLine>& order, const QString& zahlart, qint32 kdnr = 0)
    {
        // Each line is copied, so setting kdnr does not change the caller's list.
        for (OrderLine line : order) {
            line.kdnr = kdnr;
            // A failed insert is recorded but the loop goes on, so the checkout books whatever was
            // inserted.
            if (Status r = insertOrderLine(db, line); !r.ok())
                ADD_FAILURE() << r.text().toStdString();
        }
        const CheckoutPositions positions = ReadCheckoutPositions(db, 12);
        // Always table 12 with 7, the given payment type and zero for the remaining fields.
        const CheckoutOutcome out = TischAbrechnen(*ctx, *log, kRates, positions.rows, {12, 7, zahlart, 0, 0});
        EXPECT_TRUE(out.ok()) << out.errorText.toStdString();
        // bunr is returned even when the checkout failed; belt then reports the failed read.
        return out.bunr;
    }

    // The handheld printing goes to the fake station, whose recorded calls the tests read back.
    BeltPrinting parts() { return {printing(), station}; }

    QStringList belt(qint32 bunr)
    {
        const Result<ReceiptRecord> read = ReadReceipt(db, {bunr, 1, 3, {}});
        EXPECT_TRUE(read.ok()) << read.status().text().toStdString();
        // A failed read gives an empty list, which the callers assert against.
        return read.ok() ? LayOutBeltReceipt(read.value(), {clock.now(), false, false, true}) : QStringList{};
    }

    FakeStation station;
};

// One scenario: how it books its receipt and what it checks on the laid-out lines.
struct BookedCase {
    const char* name;
    std::function<qint32(BeltReceipt&)> book;
    std::function<void(BeltReceipt&, const QStringList&)> check;
};

TEST_P(BeltReceipt, PrintsWhatWasBooked)
{
    // The cases share one fixture and run in turn; each starts with kass and bestellung emptied.
    const BookedCase cases[] = {
        {"three positions of 0,10 at 19 %: the VAT that kass holds, not one per position",
         [](BeltReceipt& t) { return t.book({{12, "S1", 1, 10}, {12, "S1", 1, 10}, {12, "S1", 1, 10}}, "BAR"); },
         [](BeltReceipt& t, const QStringList& lines) {
             // VAT on the total: 30 − 30/1.19 = 30 − 25.21 = 4.79, rounded to 5 cents; per
             // position it would be 3 × round(10 − 8.40) = 6.
             EXPECT_EQ(t.scalar("SELECT mwst1 AS v FROM kass"), 5);
             EXPECT_EQ(lines.filter("MwSt 19,0% (a):"), QStringList{"MwSt 19,0% (a):        0,05"});
             EXPECT_EQ(lines.filter("SUMME EUR"), QStringList{"SUMME EUR              0,30"});
             EXPECT_EQ(lines.filter("Schnitzel").size(), 3);
         }},
        {"keys 1 and 2: letters a and b, a row each as booked",
         [](BeltReceipt& t) { return t.book({{12, "S1", 2, 1290}, {12, "B1", 3, 450}}, "BAR"); },
         [](BeltReceipt& t, const QStringList& lines) {
             // 2 × 12,90 = 25,80 on key 1 (letter a); 3 × 4,50 = 13,50 on key 2 (letter b).
             EXPECT_EQ(lines.filter("Schnitzel"), QStringList{"Schnitzel             25,80 a"});
             EXPECT_EQ(lines.filter("Bier "), QStringList{"Bier                  13,50 b"});
             const QString mwst2 = MoneyText(t.scalar("SELECT mwst2 AS v FROM kass"));
             // The key-b row of the VAT table: rate, gross 13,50 in 8 columns, VAT in 7 and net
             // (1350 − mwst2) in 7; mwst2 is taken from kass, so the receipt must print what was
             // booked.
             EXPECT_EQ(lines.filter(QRegularExpression("^b +7,0%")),
                       QStringList{"b  7,0%" + QString("13,50").rightJustified(8) + mwst2.rightJustified(7)
                                   + MoneyText(1350 - t.scalar("SELECT mwst2 AS v FROM kass")).rightJustified(7)});
             EXPECT_EQ(lines.filter("BAR-Zahlung").size(), 1);
         }},
        {"a customer on account: address and the balance the booking left",
         [](BeltReceipt& t) {
             // Updates every customer row, including customer 42 who is booked here.
             t.run("UPDATE kunden SET name2 = 'Firma Gast', strasse = 'Am Hang 3', plz = '83022', ort = 'Rosenheim'");
             return t.book({{12, "B1", 2, 450}}, "KDKTO", 42);
         },
         [](BeltReceipt& t, const QStringList& lines) {
             // Rows 2 to 6: a blank row, then the customer's name lines, street and postal code
             // with town.
             EXPECT_EQ(lines.mid(2, 5), (QStringList{" ", "Eva Gast", "Firma Gast", "Am Hang 3", "83022 Rosenheim"}));
             EXPECT_EQ(lines.filter("Zahlung per Kundenkonto").size(), 1);
             // Newest account row first, so the expected balance is the one the booking left.
             const qint64 saldo = t.scalar("SELECT saldo AS v FROM kdkto ORDER BY id DESC");
             EXPECT_EQ(lines.filter("Aktueller Saldo:"), QStringList{"Aktueller Saldo:" + MoneyText(saldo).rightJustified(11)});
         }},
    };
    for (const BookedCase& c : cases) {
        SCOPED_TRACE(c.name);
        run("DELETE FROM kass");
        run("DELETE FROM bestellung");
        const QStringList lines = belt(c.book(*this));
        ASSERT_FALSE(lines.isEmpty());
        // Header texts are stored with a leading character that the layout drops; the second one
        // becomes a single blank.
        EXPECT_EQ(lines.mid(0, 2), (QStringList{"Gasthof Linde", " "})) << "header texts without their first character";
        EXPECT_EQ(lines.mid(lines.size() - 2), (QStringList{"Danke\x1B" "und auf ein Wiedersehen", "im Gasthof"}));
        // No line may exceed 29 characters.
        for (const QString& line : lines)
            EXPECT_LE(line.size(), 29) << line.toStdString();
        c.check(*this, lines);
    }
}

// A mixed payment (kass.zahlart "MIX") lists every booking of buch2; vouchers and outlays that have
// no positions still print their lines.
TEST_P(BeltReceipt, MixedPaymentVouchersAndOutlaysFromTheirTables)
{
    // Receipt 60 is written directly, without a checkout: 1000 sale + 2500 vouchers sold + 320
    // outlays = 3820.
    run("INSERT INTO kass ( bunr, datumzeit, tisch, kanr, betrag, zahlart, sum1, mwst1, sumgsout, sumauslagen ) VALUES "
        "( 60, " + StampLiteral(clock.now(), db.dialect()) + ", 12, 7, 3820, 'MIX', 1000, 160, 2500, 320 )");
    run("INSERT INTO kasspro ( bunr, pos, artnr, artbez, artgrp, menge, preis, posbetrag, mwstsatz, mwstproz ) VALUES "
        "( 60, 1, 'S1', 'Schnitzel', 10, 1, 1000, 1000, 1, 19 )");
    // The BAR and EC bookings (2000 + 1820) pay the 3820.
    run("INSERT INTO buch2 ( bunr, zahlart, betrag, txt ) VALUES ( 60, 'BAR', 2000, 'VERKAUF' ), "
        "( 60, 'EC', 1820, 'VERKAUF' ), ( 60, 'GUTSCH', 2500, 'VERKAUF' )");
    run("INSERT INTO gutscheine ( gsnr, betrag, bunr ) VALUES ( 'G-2001', 2500, 60 )");
    run("INSERT INTO auslagen ( bunr, txt, betrag ) VALUES ( 60, 'Zigaretten', 320 )");

    const QStringList lines = belt(60);
    // indexOf gives −1 when the heading is absent; the assert stops the test before mid is used.
    const qsizetype payments = lines.indexOf("Zahlungsmittel");
    ASSERT_GE(payments, 0) << lines.join('\n').toStdString();
    EXPECT_EQ(lines.mid(payments + 1, 2), (QStringList{"  BAR                 20,00", "  EC                  18,20"}));
    EXPECT_EQ(lines.filter("Gutschein-Ausgabe:"), QStringList{"Gutschein-Ausgabe:    25,00"});
    EXPECT_EQ(lines.filter("#G-2001").size(), 1);
    EXPECT_EQ(lines.filter("Zigaretten").size(), 1);
    // 20,00 + 18,20 = 38,20.
    EXPECT_EQ(lines.filter("SUMME Zahlungsbetrag:"), QStringList{"SUMME Zahlungsbetrag: 38,20"});
}

// The job goes to the handheld's printer inside one of its screens; a receipt that is not there
// prints nothing and says so.
TEST_P(BeltReceipt, PrintsTheJobOnTheHandheldsPrinter)
{
    const qint32 bunr = book({{12, "B1", 1, 450}}, "BAR");
    // Handheld 11 prints the receipt just booked.
    ASSERT_TRUE(PrintBeltReceipt(parts(), 11, bunr));
    const QList<QStringList> screens = station.screensOf(11);
    ASSERT_EQ(screens.size(), 1);
    EXPECT_EQ(screens[0].filter("SendRaw(1B AE").size(), 1);
    // The job ends by showing the screen that carries it.
    EXPECT_EQ(screens[0].last(), "SendScreen(11)");
    // The ESC inside the footer text reaches the printer as a blank.
    EXPECT_EQ(paperOf(screens[0]), belt(bunr).replaceInStrings("\x1B", " "));
    // No status line and no job in the engine's queue: the receipt went to the handheld only.
    EXPECT_TRUE(statusLines.isEmpty());
    EXPECT_TRUE(engine.jobs.empty());

    // Cleared so the failing attempt's calls are checked on their own.
    station.clearCalls();
    // Receipt 999 was never booked.
    EXPECT_FALSE(PrintBeltReceipt(parts(), 11, 999));
    EXPECT_TRUE(station.calls().isEmpty());
    EXPECT_EQ(statusLines, QStringList{"11: Beleg 999 nicht gedruckt: kein Beleg mit dieser Nummer"});
}

TEST_P(BeltReceipt, EcSlipCarriesTheShopsLines)
{
    // bon3 and bon5 are empty; the slip must skip them, giving three shop lines before the blank.
    run("UPDATE system SET bon1 = 'Gasthof Linde', bon2 = 'Dorfstr. 1', bon3 = '', bon4 = 'Tel. 12345', bon5 = ''");
    ASSERT_TRUE(PrintOManEcKartenBeleg(parts(), 11, "70050000", "1234567890", "6726000012345678901", "12/27", 4230));
    const QStringList paper = paperOf(station.calls());
    EXPECT_EQ(paper.mid(0, 5), (QStringList{"Gasthof Linde", "Dorfstr. 1", "Tel. 12345", " ", "05.03.2024  18:15"}));
    // The amount 4230 cents prints as 42,30.
    EXPECT_EQ(paper.filter("Betrag....:"), QStringList{"Betrag....: 42,30"});
    EXPECT_TRUE(statusLines.isEmpty());
}

GW_INSTANTIATE_FOR_ENGINES(BeltReceipt);

}  // namespace
