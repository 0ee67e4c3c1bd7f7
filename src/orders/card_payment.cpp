/*
 * Runs card payment at the handhelds, with one entry per handheld in waits_ whose step goes from
 * waiting for a card, to authorising, to booking. StartReader records the table and waiter, and
 * CardRead either looks up a customer ID card or charges a payment card. The checkout is
 * snapshotted and planned before the request is built, so the amount sent is the planned main
 * payment. The middleware's answer comes back through runInTurn. An approved charge is journaled
 * and then booked, and a failed booking raises an alarm instead of undoing the charge. While a
 * wait is past the card step the handheld's events are held, and end() releases them.
 */
#include "orders/card_payment.h"

#include "booking/customer_discount.h"
#include "common/card_mask.h"
#include "common/cents.h"
#include "common/sql_error_line.h"
#include "common/sys_log.h"
#include "gateway/handheld_screens.h"
#include "gateway/handheld_session.h"
#include "orders/card_journal.h"
#include "orders/customer_cards.h"
#include "payment/card_data_masking.h"
#include "payment/elpay_exchange.h"
#include "payment/elpay_request.h"
#include "platform/clock.h"

#include <algorithm>

namespace {

using Outcome = ExchangeOutcome::Kind;

const QString kAttention = QStringLiteral("ACHTUNG");
const QString kCardFailed = QStringLiteral("KARTEN-FEHLER. Zahlung NICHT erfolgt.");
const QString kUnclear = QStringLiteral("ZAHLUNG UNKLAR – am Terminal prüfen");

// An EC card is sent as a debit carrying tracks 2 and 3; any other kind goes as a credit request
// with track 2 only.
ElPayRequest requestFor(const SwipedCard& card, qint32 amount)
{
    if (card.kind == SwipedCard::Kind::Ec)
        return {ElPayRequest::Kind::Debit, amount, card.track2, card.track3, {}, {}};
    return {ElPayRequest::Kind::CreditTrack, amount, card.track2, {}, {}, {}};
}

// What ties a card payment to its receipt, for the status log and syslog.
QString paymentFacts(const SwipedCard& card, const ElPayResult& result, qint32 amount)
{
    // The card number here is the masked one; trace and receipt number pass through ScrubbedText
    // before they reach the logs.
    return QStringLiteral("%1 %2, Trace %3, Beleg-Nr %4, Betrag %5")
        .arg(card.paymentKind, card.maskedCard, ScrubbedText(result.trace), ScrubbedText(result.receiptNumber),
             MoneyText(amount));
}

}  // namespace

const QString CardPayment::kNotSetUp = QStringLiteral("Kartenzahlung nicht eingerichtet");

// Without a status logger the text is dropped.
void CardPayment::log(qint32 handheld, const QString& text) const
{
    if (p_.logStatus)
        p_.logStatus(text, handheld);
}

void CardPayment::StartReader(HandheldSession& session, const QString& prompt)
{
    // The reader is only switched on from the checkout screen; a key press on any other screen
    // changes nothing.
    if (session.screen != TouchScreen::Checkout)
        return;
    // With no exchange no wait is recorded, so a later swipe is logged as outside a payment.
    if (!p_.exchange) {
        log(session.handheld, kNotSetUp);
        p_.screens.ShowMessageScreen(session.handheld, QStringLiteral("Achtung"), kNotSetUp);
        return;
    }
    // A second press replaces the handheld's wait, taking the table and waiter the session has
    // now.
    waits_[session.handheld] = {Step::WaitingForCard, session.table, qint32(session.link.waiterNumber)};
    p_.screens.ShowCardWait(session, prompt);
}

void CardPayment::Cancel(HandheldSession& session)
{
    // The wait is erased directly, without end(), so held events are not released here.
    waits_.erase(session.handheld);
    p_.screens.SwitchOffCardReader(session.handheld);
    p_.screens.ShowMainMenu(session, QStringLiteral("Karte Abbruch"));
}

void CardPayment::CardRead(HandheldSession& session, const CardTracks& tracks)
{
    const qint32 h = session.handheld;
    auto found = waits_.find(h);
    // A wait left through another screen than its own has ended too.
    if (found != waits_.end() && found->second.step == Step::WaitingForCard && session.screen != TouchScreen::Other) {
        waits_.erase(found);
        found = waits_.end();
    }
    if (found == waits_.end() || found->second.step != Step::WaitingForCard) {
        log(h, QStringLiteral("Kartenleser: Karte außerhalb einer Kartenzahlung gelesen, ignoriert"));
        return;
    }
    // Copied, because the wait entry can be erased or replaced before the charge uses it.
    const Wait wait = found->second;
    if (tracks.isCustomerCard()) {
        readCustomerCard(session, wait, tracks.track2);
        return;
    }
    const SwipedCard card = ReadSwipedCard(tracks);
    // An unreadable swipe keeps the wait at the card step and shows the card prompt again, so the
    // guest can swipe once more.
    if (card.kind == SwipedCard::Kind::Unreadable) {
        log(h, QStringLiteral("Kartenleser: LESEFEHLER"));
        p_.screens.ShowCardWait(session, QStringLiteral("LESEFEHLER\rKarte erneut\rdurchziehen"));
        return;
    }
    charge(session, wait, card);
}

// True while any handheld's wait is authorising or booking.
bool CardPayment::charging() const
{
    return std::any_of(waits_.begin(), waits_.end(),
                       [](const auto& wait) { return wait.second.step != Step::WaitingForCard; });
}

void CardPayment::charge(HandheldSession& session, const Wait& wait, const SwipedCard& card)
{
    const qint32 h = session.handheld;
    // The reader goes off before anything else, so no second swipe can start another charge for
    // this payment.
    p_.screens.SwitchOffCardReader(h);
    CheckoutAtHandheld refused;
    // A refused snapshot ends the payment with the refusal text before anything is sent to the
    // terminal.
    std::optional<CheckoutSnapshot> snapshot =
        p_.checkout.TakeSnapshot(session, wait.table, wait.waiter, card.paymentKind, &refused);
    if (!snapshot) {
        log(h, QStringLiteral("Kartenzahlung Tisch%1: %2, Karte NICHT belastet").arg(wait.table).arg(refused.text({})));
        fail(session, refused.text({}));
        return;
    }
    // Refused bookings are refused before the card is charged, and the charge is what is booked.
    const CheckoutPlan plan = p_.checkout.PlanSnapshot(*snapshot);
    // A failed plan and a request that cannot be built end up on the same path: logged, shown, and
    // the card not charged.
    const Result<QByteArray> request =
        plan.result.ok() ? ElPayRequestBytes(requestFor(card, plan.mainPayment)) : Result<QByteArray>(plan.result);
    if (!request.ok()) {
        log(h, QStringLiteral("Kartenzahlung Tisch%1 nicht möglich, Karte NICHT belastet: %2")
                   .arg(wait.table)
                   .arg(request.status().text()));
        fail(session, QStringLiteral("Buchung nicht möglich.\rKarte NICHT belastet."));
        return;
    }
    // From here on the handheld's own events are held; end() sees the step past the card and
    // releases them.
    waits_[h].step = Step::Authorising;
    p_.holdEvents(h, true);
    log(h, QStringLiteral("Kartenzahlung Tisch%1: %2 %3, Betrag %4 an ElPay")
               .arg(wait.table)
               .arg(card.paymentKind, card.maskedCard, MoneyText(plan.mainPayment)));
    p_.screens.ShowProgress(h, QStringLiteral("Kartenzahlung\rläuft..."));
    // The charge carries its own copy of the snapshot, card and amount, so the answer is booked
    // with exactly what was sent.
    const Charge running{&session, card, std::move(*snapshot), plan.mainPayment};
    p_.exchange->submit(*request, {card.maskedCard, plan.mainPayment, wait.table, h},
                        [this, running](const ExchangeOutcome& outcome) {
                            // The answer is handed to runInTurn, and answered() runs there instead
                            // of inside the exchange's callback.
                            p_.runInTurn([this, running, outcome] { answered(running, outcome); });
                        });
}

void CardPayment::answered(const Charge& charge, const ExchangeOutcome& outcome)
{
    HandheldSession& session = *charge.session;
    const qint32 h = session.handheld;
    // Marked as booking before the outcome is read, so charging() stays true until end() removes
    // the wait.
    waits_[h].step = Step::Booking;
    switch (outcome.kind) {
    case Outcome::NotSent:
        log(h, outcome.problem);
        fail(session, kCardFailed);
        return;
    case Outcome::NotTaken:
        log(h, QStringLiteral("Keine Antwort empfangen. ElPay hat den Auftrag nicht abgeholt: ZAHLUNG NICHT ERFOLGT"));
        fail(session, kCardFailed);
        return;
    // An unclear outcome logs the table, card and amount, so the payment can be checked at the
    // terminal.
    case Outcome::Unclear:
        log(h, QStringLiteral("Keine Antwort empfangen: %1 (Tisch%2, %3 %4, Betrag %5)")
                   .arg(kUnclear)
                   .arg(charge.snapshot.request.tisch)
                   .arg(charge.card.paymentKind, charge.card.maskedCard, MoneyText(charge.amount)));
        fail(session, kUnclear);
        return;
    case Outcome::Answered:
        break;
    }
    const bool ec = charge.card.kind == SwipedCard::Kind::Ec;
    // The response is read as a debit or a credit answer according to the kind of card swiped.
    const ElPayResult result = ec ? DebitResult(outcome.response) : CreditResult(outcome.response);
    // The terminal receipt is printed for every answered response, declined ones included.
    if (p_.printTerminalReceipt)
        p_.printTerminalReceipt(outcome.response, h);
    if (!result.approved()) {
        // For EC the decline log carries the code and the text, for credit cards only the text.
        log(h, ec ? QStringLiteral("ZAHLUNG NICHT ERFOLGT. ElPay-Fehler: ") + ScrubbedText(result.code) + QStringLiteral("  ")
                        + ScrubbedText(result.text)
                  : QStringLiteral("ZAHLUNG NICHT ERFOLGT") + ScrubbedText(result.text));
        fail(session, kCardFailed);
        return;
    }
    approved(charge, result);
}

void CardPayment::approved(const Charge& charge, const ElPayResult& result)
{
    HandheldSession& session = *charge.session;
    const qint32 h = session.handheld;
    const ApprovedCardPayment payment{charge.card, result, charge.amount, charge.snapshot.request.tisch};
    // The journal row is written before booking, so the card's record exists even when the booking
    // fails.
    journal(charge, result);
    const CheckoutAtHandheld booked = p_.checkout.BookSnapshot(session, charge.snapshot);
    // After the receipt, and also when the booking failed: the debit was made and the guest's
    // signature on the slip is what authorises it.
    if (charge.card.kind == SwipedCard::Kind::Ec && p_.ecSlip)
        p_.ecSlip(session, payment);
    const QString facts = paymentFacts(charge.card, result, charge.amount);
    // When the booking fails the card has still been charged, so the alarm names the table to
    // settle at the till, the payment facts and the handheld.
    if (booked.kind != CheckoutAtHandheld::Kind::Booked) {
        p_.alarm(QStringLiteral("ALARM Kartenzahlung: Karte belastet, Buchung fehlgeschlagen – Tisch%1 an der Kasse "
                                "abrechnen. %2, Orderman %3")
                     .arg(payment.table)
                     .arg(facts)
                     .arg(h),
                 h);
        p_.screens.ShowMessageScreen(h, kAttention, QStringLiteral("Karte belastet,\rBuchung FEHLT:\rKasse informieren"));
        end(session);
        p_.screens.ShowMainMenu(session, {});
        return;
    }
    const QString tie = QStringLiteral("Kartenzahlung Beleg %1: %2").arg(booked.bunr).arg(facts);
    log(h, tie);
    (void)p_.sysLog.WriteSysLog(QStringLiteral("I"), tie, charge.snapshot.cashier);
    end(session);
    p_.screens.ShowMainMenu(session, booked.printed ? QStringLiteral("Tisch abgerechnet")
                                                    : QStringLiteral("Tisch abgerechnet, Beleg nicht gedruckt"));
}

// The journal row is the till's record of the card; its failure does not undo a charge the
// terminal made, so the table is booked all the same and the failure raised.
void CardPayment::journal(const Charge& charge, const ElPayResult& result)
{
    const SwipedCard& card = charge.card;
    // One entry holds both the EC and the credit fields; each insert uses only the fields of its
    // own table.
    CardJournalEntry entry;
    entry.date = p_.clock.now().date();
    entry.amount = charge.amount;
    entry.expiry = card.expiry;
    entry.trace = result.trace;
    entry.receiptNumber = result.receiptNumber;
    entry.bankCode = card.bankCode;
    entry.account = card.account;
    entry.sequenceNumber = card.sequenceNumber;
    entry.maskedCard = card.maskedCard;
    entry.aid = result.aid;
    const bool ec = card.kind == SwipedCard::Kind::Ec;
    const Status written = ec ? InsertEcJournal(p_.db, entry) : InsertCreditJournal(p_.db, entry);
    if (written.ok())
        return;
    // The two kinds give differently worded texts; either one goes into the alarm together with
    // the payment facts and the table.
    const QString text = ec ? QStringLiteral("Fehler beim Speichern der Kartendaten: ") + written.text()
                            : QStringLiteral("cconl: Fehler beim Speichern der Kartendaten. ") + written.text();
    const qint32 h = charge.session->handheld;
    p_.alarm(QStringLiteral("ALARM Kartenzahlung: %1 – Zahlung genehmigt und gebucht: %2, Tisch%3")
                 .arg(text, paymentFacts(card, result, charge.amount))
                 .arg(charge.snapshot.request.tisch),
             h);
}

void CardPayment::readCustomerCard(HandheldSession& session, const Wait& wait, const QByteArray& track2)
{
    const qint32 h = session.handheld;
    const QString number = CustomerCardNumber(track2);
    const QString shown = MaskCardNumber(number);
    // The wait is still at the card step, so ending it holds nothing back, and the reader is
    // switched off.
    end(session);
    p_.screens.SwitchOffCardReader(h);
    p_.screens.ShowProgress(h, QStringLiteral("Kunden-ID-Karte"));
    const Result<std::optional<CardCustomer>> customer = FindCustomerByCard(p_.db, number);
    if (!customer.ok()) {
        log(h, SqlErrorLine(customer.status(), QStringLiteral("sel kunden")));
        fail(session, QStringLiteral("Kundenkarte nicht gelesen"));
        return;
    }
    // An unknown card shows its masked number and returns to the main menu without the failure
    // text.
    if (!customer.value()) {
        p_.screens.ShowMessageScreen(h, kAttention, QStringLiteral("KARTE UNBEKANNT: ") + shown);
        p_.screens.ShowMainMenu(session, {});
        return;
    }
    const CardCustomer& c = **customer;
    // The name is cut to 15 characters for the progress screen.
    p_.screens.ShowProgress(h, QStringLiteral("Kunden-ID-Karte\r") + shown + u'\r' + c.name.left(15));
    const CustomerDiscountOutcome discount = KundenRabattSetzen(p_.db, p_.op, wait.table, 0, c.kdnr);
    // A failed discount is only logged; the customer message is still shown.
    if (!discount.result.ok())
        log(h, SqlErrorLine(discount.result, QStringLiteral("KundenRabattSetzen")));
    p_.screens.ShowMessageScreen(h, QStringLiteral("KUNDE"), c.name + QStringLiteral(" Karte:") + shown);
    p_.screens.ShowMainMenu(session, {});
}

// Every failure ends the wait before the message, so held events are released before the handheld
// shows it.
void CardPayment::fail(HandheldSession& session, const QString& text)
{
    end(session);
    p_.screens.ShowMessageScreen(session.handheld, kAttention, text);
    p_.screens.ShowMainMenu(session, {});
}

void CardPayment::end(HandheldSession& session)
{
    const auto found = waits_.find(session.handheld);
    if (found == waits_.end())
        return;
    // Only waits past the card step had their events held, so only those are released; a handheld
    // with no wait is left as it is.
    const bool held = found->second.step != Step::WaitingForCard;
    waits_.erase(found);
    if (held)
        p_.holdEvents(session.handheld, false);
}
