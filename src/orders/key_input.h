#pragma once
#include "common/status_line.h"
#include "orders/checkout_outcome.h"
#include "orders/send_order.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <optional>

class Database;
class HandheldScreens;
class OrderPad;
class StationControl;
struct HandheldSession;

// Hardware keys of the handhelds (the KeyString event).
//
// Touch handhelds (MAX, DON) press menu-card keys, one scancode each: omancodetab maps the
// scancode to an article ("GRP:n" for a group key). An unassigned key is learned on the spot: the
// handheld gets list "FULL", the key a placeholder row 'XXX', and FinishLearning assigns the
// article chosen there. Learning belongs to the session (HandheldSession::learningScancode), so
// two handhelds learning at once each assign only their own key.
//
// Keypad handhelds (LEO) type digits and a terminating key, which drives the keypad screens.
class KeyInput {
public:
    // The work the keypad keys hand on. Empty checkout callbacks make their keys answer
    // "Kassieren nicht verfügbar".
    struct Actions {
        std::function<SentOrder(HandheldSession&)> sendOrder = {};   // OK in the order screen
        std::function<bool(HandheldSession&)> payAllSeparately = {}; // scan 2 in the pay screen; false = failed
        // F4 in the pay screen, payment kind "BAR".
        std::function<CheckoutAtHandheld(HandheldSession&, const QString& paymentKind)> checkoutTable = {};
        // The table onto the pad, all marked, and the pay screen drawn: on entering it and after a
        // split, never on a mere redraw (that would undo the waiter's marks).
        std::function<void(HandheldSession&)> loadTableForCheckout = {};
        // A table entered: lines left unsent are shown first (true), with OK to send them to the
        // table and F2 to discard them (true = discarded).
        std::function<bool(HandheldSession&)> offerUnsent = {};
        std::function<bool(HandheldSession&)> discardUnsent = {};
    };
    struct Parts {
        Database& db;
        StationControl& station;
        HandheldScreens& screens;
        OrderPad& pad;
        StatusLine logStatus;
        Actions actions;
    };

    explicit KeyInput(Parts parts);

    // The KeyString event of a logged-on handheld. Always answers the handheld, except for the key
    // strings a touch handheld sends that are no menu-card key (those are ignored).
    void KeyString(HandheldSession& session, const QByteArray& scancodes, const QByteArray& keycodes);

    // An article number typed by the waiter (touch numpad "PLU", keypad order screen): the article
    // goes to the pad, or the handheld says " Artikel <number> nicht gefunden.".
    void ArticleNumberEntered(HandheldSession& session, const QString& input);

    // At start-up no handheld is learning: placeholder rows left by an earlier run (ended or cut
    // off while a key was being learned) would block their keys for good, so they go.
    void DropUnfinishedLearning();

    // The handheld logs on again while it was learning a key: the list it had open is gone, so the
    // key's placeholder goes too, or the key would stay dead until the next start.
    void DropLearning(HandheldSession& session);

    // After list "FULL" closed (and its choice went to the pad): the key this session is learning
    // gets the chosen article, or loses its placeholder when nothing was chosen (""). A key deleted
    // meanwhile is not learned again behind the operator's back: the handheld is told so.
    void FinishLearning(HandheldSession& session, const QString& chosenArticle);

private:
    void touchKey(HandheldSession& session, const QByteArray& scancodes, const QByteArray& keycodes);
    void keypadKey(HandheldSession& session, const QByteArray& scancodes, const QByteArray& keycodes);
    void startLearning(HandheldSession& session, const QString& scancode);
    void dropPlaceholder(const HandheldSession& session, const QString& scancode);
    void warn(const HandheldSession& session, const QString& text);  // a warning message on the handheld
    void openGroupList(HandheldSession& session, const QString& scancode, const QString& artnr);
    void articleKey(HandheldSession& session, const QString& scancode, const QString& artnr);

    // Keypad keys by the session's mode.
    void keypadEnter(HandheldSession& session, const QString& typed);
    void keypadOk(HandheldSession& session);
    void keypadPayAllSeparately(HandheldSession& session);
    void keypadCheckoutCash(HandheldSession& session);
    void keypadDiscardUnsent(HandheldSession& session);
    void showTableScreen(HandheldSession& session);  // the order or pay screen of a table just entered
    void keypadListCursor(HandheldSession& session, int step);
    void showKeypad(HandheldSession& session, const QString& message = {});

    // artbez of an article; nullopt when there is no such article.
    std::optional<QString> articleName(const QString& artnr, const HandheldSession& session);
    // artnr of an entry of omanlisttab; "" when there is none.
    QString listEntryNumber(const QString& list, qint32 index, const HandheldSession& session);
    bool listHasEntries(const QString& list, const HandheldSession& session);
    void log(const HandheldSession& session, const QString& text) const;

    Parts p_;
};
