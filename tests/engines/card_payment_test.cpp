// Card payment at a handheld on every engine, with the exchange folder in a temporary folder and
// the exchange's timers run by the test: the charge is planned before the request, the approved
// snapshot is booked and journaled, and whatever the middleware says or fails to say, the waiter
// hears the truth and the table is booked at most once.
#include "handheld_checkout_fixture.h"
#include "orders/card_payment.h"
#include "payment/elpay_exchange.h"
#include "testsupport/fake_timers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <utility>
#include <vector>

namespace {

// Track texts as the reader decodes them: start sentinel, data, end sentinel.
const CardTracks kVisa{"%B4111111111111111^KARTE/TEST^2512101?", ";4111111111111111=2512101?", {}};
// A 15-digit card number that is booked as the payment type CC.
const CardTracks kAmex15{"%B378282246310005^KARTE/TEST^2512101?", ";378282246310005=2512101?", {}};
// A card with no first track. Its third track carries the bank code and account that an approved
// payment journals.
const CardTracks kEc{{}, ";6725000000000000001=2812?",
                     ";59123456=123456789012345678901234567890123456789012345678901234567890?"};

// Builds the middleware's answer file with the given error code and fixed fields. Code 0000 is
// approved; the other codes used here fail. The trace, document number, AID and masked card line
// are what the journal rows are checked against.
QByteArray answer(const char* code)
{
    return QByteArray("Fehlercode:") + code + "\r\nFehlertext:Text\r\nTerminal-ID:52001234\r\nAID:A0000000031010\r\n"
                                              "Trace-Nr:77\r\nBeleg-Nr:815\r\nDruckzeile1:Karte 411111******1111\r\n";
}

// Fixture for card payment. The exchange works in a temporary folder with fake timers. The payment
// records holds, alarms and terminal receipts, and runs gateway jobs immediately. The table holds
// 1 × 1290 + 2 × 450 = 2190, and the reader is left waiting for a card.
class CardPaymentTest : public HandheldCheckoutFixture {
protected:
    void SetUp() override
    {
        HandheldCheckoutFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The InOut folder must exist before the exchange uses it.
        ASSERT_TRUE(QDir().mkpath(inOut()));
        exchange = std::make_unique<ElPayExchange>(ElPayExchange::Parts{
            {inOut(), folder.path() + "/ARCHIV/"}, clock, timers.callAfter(), recordAlarm()});
        cards = std::make_unique<CardPayment>(CardPayment::Parts{
            db, clock, screens, *checkout, exchange.get(), *sysLog, operatorPort,
            [this](qint32 h, bool hold) { holds << QStringLiteral("%1:%2").arg(h).arg(hold ? "hold" : "release"); },
            [](std::function<void()> job) { job(); }, recordAlarm(),
            [this](const ElPayResponse& r, qint32) { terminalReceipts << r.field(u"Beleg-Nr"); },
            {}, record()});
        order("S1", 1, 1290);
        order("B1", 2, 450);
        max.link.cardReader = true;
        openCheckout(max);
        cards->StartReader(max, "Karte\rdurchziehen");
    }

    // The same alarm recorder serves both the exchange and the payment.
    CardPayment::Alarm recordAlarm()
    {
        return [this](const QString& text, qint32) { alarms << text; };
    }

    QString inOut() const { return folder.path() + "/InOut/"; }
    bool triggered() const { return QFileInfo::exists(inOut() + "INFILE.001"); }
    QByteArray trigger() const
    {
        QFile f(inOut() + "INFILE.001");
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // The middleware takes the request and, unless `response` is empty, answers it.
    void middleware(const QByteArray& response)
    {
        ASSERT_TRUE(QFile::remove(inOut() + "INFILE.001"));
        if (!response.isEmpty()) {
            QFile f(inOut() + "OUTFILE.001");
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(response);
        }
    }

    // Advances the fake timers by a full exchange time-out.
    void waitOut() { timers.advance(ElPayExchange::kTimeoutMs); }

    QTemporaryDir folder;
    FakeTimers timers;
    std::unique_ptr<ElPayExchange> exchange;
    std::unique_ptr<CardPayment> cards;
    QStringList holds;
    QStringList alarms;
    QStringList terminalReceipts;
};

// The request carries the planned 2190 and the second track without its sentinels. After approval,
// exactly one kass row of 2190 is written and only the line added after the request is left on the
// table. The card is journaled masked, the hold is released and the handheld returns to the main
// menu.
TEST_P(CardPaymentTest, ApprovedChargesThePlannedAmountAndBooksTheSnapshotOnce)
{
    cards->CardRead(max, kVisa);
    EXPECT_EQ(trigger(), "Funktion:00\r\nBetrag:2190\r\nValuta:2\r\nSpur2:4111111111111111=2512101\r\n");
    EXPECT_EQ(holds, QStringList{"21:hold"});
    // A line added meanwhile is not what the card pays for.
    order("B1", 1, 450);
    middleware(answer("0000"));
    waitOut();

    EXPECT_EQ(scalar("SELECT COUNT(*) AS v FROM kass"), 1);
    EXPECT_EQ(scalar("SELECT COUNT(*) AS v FROM kass WHERE betrag = 2190 AND zahlart = 'VISA' AND kanr = 7"), 1);
    EXPECT_EQ(scalar("SELECT COUNT(*) AS v FROM bestellung WHERE tisch = 12"), 1);
    EXPECT_EQ(scalar("SELECT COUNT(*) AS v FROM cconl WHERE cardno = '411111******1111' AND betrag = 2190 "
                     "AND verfall = '2512' AND trace = '77' AND belnr = '815' AND aid2 = 'A0000000031010'"),
              1);
    EXPECT_EQ(scalar("SELECT COUNT(*) AS v FROM syslog WHERE txt LIKE '%Kartenzahlung Beleg 1:%VISA 411111******1111%'"), 1);
    EXPECT_EQ(holds, QStringList({"21:hold", "21:release"}));
    EXPECT_EQ(terminalReceipts, QStringList{"815"});
    EXPECT_EQ(max.screen, TouchScreen::MainMenu);
    EXPECT_TRUE(alarms.isEmpty()) << alarms.join('\n').toStdString();
    // The wait is over: the same card again books nothing.
    cards->CardRead(max, kVisa);
    EXPECT_FALSE(triggered());
}

// What the end of the program waits for: a payment is over once its answer is booked, which the
// gateway does in its turn after the exchange is done, not when the exchange is done.
TEST_P(CardPaymentTest, AChargeLastsUntilItsAnswerIsBookedInTheGatewaysTurn)
{
    // The job runner here queues jobs instead of running them. After one poll the exchange is no
    // longer busy, yet the charge still lasts and nothing is booked. Only running the single
    // queued job books the answer and ends the charge.
    std::vector<std::function<void()>> turns;
    CardPayment inTurns({db, clock, screens, *checkout, exchange.get(), *sysLog, operatorPort, [](qint32, bool) {},
                         [&turns](std::function<void()> job) { turns.push_back(std::move(job)); }, recordAlarm(),
                         {}, {}, record()});
    openCheckout(max);
    inTurns.StartReader(max, "Karte\rdurchziehen");
    EXPECT_FALSE(inTurns.charging());  // waiting for a card charges nothing
    inTurns.CardRead(max, kVisa);
    EXPECT_TRUE(inTurns.charging());
    middleware(answer("0000"));
    timers.advance(ElPayExchange::kPollMs);
    EXPECT_FALSE(exchange->busy());
    EXPECT_TRUE(inTurns.charging());
    EXPECT_EQ(scalar("SELECT COUNT(*) AS v FROM kass"), 0);
    ASSERT_EQ(turns.size(), 1u);
    // std::exchange empties the queue before its one job runs.
    std::exchange(turns, {})[0]();
    EXPECT_FALSE(inTurns.charging());
    EXPECT_EQ(scalar("SELECT COUNT(*) AS v FROM kass"), 1);
}

struct FailedAnswer {
    const char* name;
    QByteArray response;  // empty: taken, never answered
    const char* handheldText;
};

class CardPaymentFailureTest : public CardPaymentTest {};

TEST_P(CardPaymentFailureTest, DeclinedOrUnansweredBooksNothingAndSaysSo)
{
    // Both failing codes give the same message. A request taken without an answer is reported as
    // unclear. In each case the hold is released and both order lines stay.
    const FailedAnswer cases[] = {
        {"declined", answer("0005"), "KARTEN-FEHLER. Zahlung NICHT erfolgt."},
        {"issuer text", answer("3085"), "KARTEN-FEHLER. Zahlung NICHT erfolgt."},
        {"taken, no answer", {}, "ZAHLUNG UNKLAR – am Terminal prüfen"},
    };
    for (const FailedAnswer& c : cases) {
        SCOPED_TRACE(c.name);
        openCheckout(max);
        cards->StartReader(max, "Karte\rdurchziehen");
        cards->CardRead(max, kVisa);
        middleware(c.response);
        waitOut();
        EXPECT_EQ(lastMessageOf(max), QStringLiteral("ShowMessage(68, \"ACHTUNG\", \"%1\")").arg(c.handheldText));
        EXPECT_EQ(holds.last(), "21:release");
        EXPECT_EQ(scalar("SELECT COUNT(*) AS v FROM kass"), 0);
        EXPECT_EQ(scalar("SELECT COUNT(*) AS v FROM cconl"), 0);
        EXPECT_EQ(scalar("SELECT COUNT(*) AS v FROM bestellung WHERE tisch = 12"), 2);
    }
}

// The request file is never taken, so at the time-out it is removed and the charge is reported as
// not made.
TEST_P(CardPaymentFailureTest, ATriggerNeverTakenIsWithdrawnAtTheTimeOut)
{
    cards->CardRead(max, kVisa);
    waitOut();
    EXPECT_FALSE(triggered());
    EXPECT_EQ(lastMessageOf(max), "ShowMessage(68, \"ACHTUNG\", \"KARTEN-FEHLER. Zahlung NICHT erfolgt.\")");
    EXPECT_EQ(scalar("SELECT COUNT(*) AS v FROM kass"), 0);
}

// With nokassi0 set and waiter 0, the booking would be refused. This is found before any request
// or hold, and both order lines stay.
TEST_P(CardPaymentFailureTest, ABookingThatWouldBeRefusedIsRefusedBeforeTheCardIsCharged)
{
    run("UPDATE system SET nokassi0 = ?", {true});
    max.link.waiterNumber = 0;
    openCheckout(max);
    cards->StartReader(max, "Karte\rdurchziehen");
    cards->CardRead(max, kVisa);
    EXPECT_FALSE(triggered());
    EXPECT_TRUE(holds.isEmpty());
    EXPECT_EQ(lastMessageOf(max), "ShowMessage(68, \"ACHTUNG\", \"Buchung nicht möglich.\\rKarte NICHT belastet.\")");
    EXPECT_EQ(scalar("SELECT COUNT(*) AS v FROM bestellung WHERE tisch = 12"), 2);
}

TEST_P(CardPaymentTest, ReaderDataOutsideTheWaitIsIgnored)
{
    // After Cancel, both a valid card and a malformed track are ignored. No customer is set and
    // one log line is written.
    cards->Cancel(max);
    for (const CardTracks& tracks : {kVisa, CardTracks{{}, ";12345?", {}}})
        cards->CardRead(max, tracks);
    EXPECT_FALSE(triggered());
    EXPECT_EQ(scalar("SELECT COUNT(*) AS v FROM bestellung WHERE tisch = 12 AND kdnr <> 0"), 0);
    EXPECT_TRUE(lines.contains("Kartenleser: Karte außerhalb einer Kartenzahlung gelesen, ignoriert"));
}

TEST_P(CardPaymentTest, ACardWithoutSchemeIsBookedAsCc)
{
    cards->CardRead(max, kAmex15);
    middleware(answer("0000"));
    waitOut();
    EXPECT_EQ(scalar("SELECT COUNT(*) AS v FROM kass WHERE zahlart = 'CC' AND betrag = 2190"), 1);
}

// The EC journal table is dropped. The payment is still booked as EC, and one alarm names the
// failed journal and trace 77.
TEST_P(CardPaymentTest, AnEcPaymentWhoseJournalFailsIsStillBookedAndRaised)
{
    run("DROP TABLE econl");
    cards->CardRead(max, kEc);
    EXPECT_TRUE(trigger().contains("Spur3:59123456=1234567890"));
    middleware(answer("0000"));
    waitOut();
    EXPECT_EQ(scalar("SELECT COUNT(*) AS v FROM kass WHERE zahlart = 'EC' AND betrag = 2190"), 1);
    ASSERT_EQ(alarms.size(), 1);
    EXPECT_TRUE(alarms[0].contains("Fehler beim Speichern der Kartendaten")) << alarms[0].toStdString();
    EXPECT_TRUE(alarms[0].contains("Trace 77")) << alarms[0].toStdString();
}

TEST_P(CardPaymentTest, AnApprovedEcPaymentIsJournaledWithItsBankData)
{
    cards->CardRead(max, kEc);
    middleware(answer("0000"));
    waitOut();
    EXPECT_EQ(scalar("SELECT COUNT(*) AS v FROM econl WHERE blz = '59123456' AND kto = '1234567890' AND verfall = '2812' "
                     "AND ktoinh = 'ELV 59123456 1234567890' AND betrag = 2190 AND trace = '77' AND belnr = '815'"),
              1);
}

TEST_P(CardPaymentTest, AnUnreadableCardKeepsTheReaderWaiting)
{
    // A malformed first track and a second track broken by a line break show a read error. The
    // wait goes on, so the next valid card sends a request.
    cards->CardRead(max, {"%BX?", ";4111111111111111=25\r\n12?", {}});
    EXPECT_FALSE(triggered());
    EXPECT_TRUE(station.screensOf(21).last().join(' ').contains("LESEFEHLER")) << station.screensOf(21).last().join(' ').toStdString();
    cards->CardRead(max, kVisa);
    EXPECT_TRUE(triggered());
}

// A card matching a customer's cardno puts customer 42 on both lines and masks the middle digits
// of the number. No charge is made, and the handheld goes to the main menu.
TEST_P(CardPaymentTest, ACustomerCardInTheWaitDiscountsTheTableAndShowsTheNumberMasked)
{
    run("UPDATE kunden SET cardno = '700012345678', rabsatz = 10 WHERE kdnr = 42");
    cards->CardRead(max, {{}, ";700012345678?", {}});
    EXPECT_EQ(scalar("SELECT COUNT(*) AS v FROM bestellung WHERE tisch = 12 AND kdnr = 42"), 2);
    EXPECT_EQ(lastMessageOf(max), "ShowMessage(68, \"KUNDE\", \"Gast Karte:700012**5678\")");
    EXPECT_FALSE(triggered());
    EXPECT_EQ(max.screen, TouchScreen::MainMenu);
}

// Each fixture is run once for each database engine.
GW_INSTANTIATE_FOR_ENGINES(CardPaymentTest);
GW_INSTANTIATE_FOR_ENGINES(CardPaymentFailureTest);

}  // namespace
