#pragma once
#include "common/status_line.h"
#include "orders/handheld_checkout.h"
#include "orders/swiped_card.h"
#include "payment/elpay_response.h"

#include <QString>
#include <functional>
#include <map>

class Clock;
class Database;
class ElPayExchange;
class HandheldScreens;
class OperatorPort;
class SystemLog;
struct ExchangeOutcome;
struct HandheldSession;

// What the terminal approved, as the journals, the alarm and the EC slip need it.
struct ApprovedCardPayment {
    SwipedCard card;
    ElPayResult result;
    qint32 amount = 0;
    qint32 table = 0;
};

// Card payment at a handheld with a card reader. The payment keys switch the reader on for the
// table and waiter of that moment; a card swiped then is charged for exactly the lines that will
// be booked (planned first, so a refusal comes before the charge), through the middleware on
// timers, so the other handhelds are served meanwhile while this handheld's own events wait.
// Reader data at any other time is logged masked and ignored.
class CardPayment {
public:
    using HoldEvents = std::function<void(qint32 handheld, bool hold)>;
    using RunInTurn = std::function<void(std::function<void()> job)>;
    using Alarm = std::function<void(const QString& text, qint32 handheld)>;
    using PrintTerminalReceipt = std::function<void(const ElPayResponse& response, qint32 handheld)>;
    using EcSlip = std::function<void(const HandheldSession& session, const ApprovedCardPayment& payment)>;

    struct Parts {
        Database& db;
        const Clock& clock;
        HandheldScreens& screens;
        HandheldCheckout& checkout;
        ElPayExchange* exchange;  // null: card payment is not set up
        SystemLog& sysLog;
        OperatorPort& op;
        HoldEvents holdEvents;
        RunInTurn runInTurn;
        Alarm alarm;
        PrintTerminalReceipt printTerminalReceipt;
        EcSlip ecSlip;  // the EC slip on the handheld's belt printer; may be empty
        StatusLine logStatus;
    };

    static const QString kNotSetUp;

    explicit CardPayment(Parts parts) : p_(std::move(parts)) {}

    // The payment keys of the checkout screen: the reader on under `prompt`.
    void StartReader(HandheldSession& session, const QString& prompt);
    // The cancel key of the card wait: the reader off, back to the main menu.
    void Cancel(HandheldSession& session);
    // A card swiped through this handheld's reader.
    void CardRead(HandheldSession& session, const CardTracks& tracks);
    // A swiped card's payment has not ended yet (with the middleware, or its answer still to be
    // booked): the guest may be charged.
    bool charging() const;

private:
    enum class Step { WaitingForCard, Authorising, Booking };
    struct Wait {
        Step step = Step::WaitingForCard;
        qint32 table = 0;
        qint32 waiter = 0;
    };
    struct Charge {
        HandheldSession* session = nullptr;
        SwipedCard card;
        CheckoutSnapshot snapshot;
        qint32 amount = 0;
    };

    void charge(HandheldSession& session, const Wait& wait, const SwipedCard& card);
    void answered(const Charge& charge, const ExchangeOutcome& outcome);
    void approved(const Charge& charge, const ElPayResult& result);
    void journal(const Charge& charge, const ElPayResult& result);
    void readCustomerCard(HandheldSession& session, const Wait& wait, const QByteArray& track2);
    void fail(HandheldSession& session, const QString& text);
    void end(HandheldSession& session);
    void log(qint32 handheld, const QString& text) const;

    Parts p_;
    std::map<qint32, Wait> waits_;
};
