#pragma once
#include "common/status_line.h"
#include "gateway/handheld_work.h"

class CardPayment;
class Database;
class HandheldCheckout;
class HandheldMessages;
class HandheldScreens;
class KeyInput;
class OperatorPort;
class OrderPad;
class OrderSender;
struct OrdercardReading;
class StationControl;
class TouchRoutes;
class UnsentChoice;

// The road of an order behind the handhelds' events, once the gateway has found the session: the
// order pad, menu-card and keypad keys, lists, article numbers, the send key and the checkout;
// notes and control errors go to the handheld messages, card reads to the card payment.
class OrderWork final : public HandheldWork {
public:
    struct Parts {
        Database& db;
        HandheldScreens& screens;
        OrderPad& pad;
        KeyInput& keys;
        OrderSender& sender;
        HandheldCheckout& checkout;
        CardPayment& cards;
        const OrdercardReading& ordercards;
        UnsentChoice& unsent;
        HandheldMessages& messages;
        StationControl& station;
        OperatorPort& op;
        QString programFolder;  // ends in "/"; the menu card "oman.bly" lives there
        StatusLine logStatus;
    };

    explicit OrderWork(Parts parts) : p_(std::move(parts)) {}

    void ClearPad(HandheldSession& session) override;
    void LoadTableForCheckout(HandheldSession& session) override;
    QStringList KeypadPadLines(const HandheldSession& session, int maxLines) override;
    bool OfferUnsentLines(HandheldSession& session) override;
    QStringList ListEntryTexts(const QString& listName) override;
    // Rebuilds omanlisttab; the menu card and the lists from it go out at every touch log-on.
    void PrepareLists() override;
    void SendLogonContent(qint32 handheld) override;
    // The key the handheld was learning loses its placeholder: the list it had open is gone.
    void LogonAgain(HandheldSession& session) override;

    void PluEntered(HandheldSession& session, const QString& input, const std::function<void()>& refresh) override;
    void KeyString(HandheldSession& session, const QByteArray& scancodes, const QByteArray& keycodes,
                   const std::function<void()>& refresh) override;
    void ListClosed(HandheldSession& session, const ListSelection& selection,
                    const std::function<void()>& refresh) override;
    // The swiped card's tracks, masked in the status log, then to the card payment.
    void CardData(HandheldSession& session, const QByteArray& data) override;
    void OrdercardRead(HandheldSession& session, qint32 resultCode, const QString& cardNumber) override;
    void MessageReceived(HandheldSession& session, const Note& note, qint32 pointCount) override;
    void ControlError(qint32 errorNumber) override;

    // The send key, the pad keys, the choice for lines left unsent and the checkout keys; the marks
    // and payment keys act only on the checkout screen.
    void addTouchRoutes(TouchRoutes& routes);

    // The send key: the pad goes to the table. All sent: the main menu says so. Lines left on the
    // pad (their rows could not be written): the handheld says so and keeps showing them.
    void SendOrder(HandheldSession& session);

private:
    Parts p_;
};
