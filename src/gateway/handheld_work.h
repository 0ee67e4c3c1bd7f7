#pragma once
#include "gateway/handheld_session.h"
#include "wire/station_control.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

// The work the gateway hands on once it has found a handheld's session: the order pad, key input,
// sending orders, checkout and card payment. The gateway and its screens call these at the points
// where that work belongs; each override owns its SQL and its status lines.
//
// The defaults stand in until that work is wired: the pad stays empty, and a key that would book
// or send something only refreshes the handheld's screen, so nothing is ever reported as done that
// was not done.
class HandheldWork {
public:
    virtual ~HandheldWork() = default;

    // Order pad: empty it (order and checkout screens), load the table's open positions all marked
    // (checkout screens), and the lines a keypad screen shows of it.
    virtual void ClearPad(HandheldSession& session) {}
    virtual void LoadTableForCheckout(HandheldSession& session) {}
    virtual QStringList KeypadPadLines(const HandheldSession& session, int maxLines) { return {}; }
    // Opening a table (order or checkout screen): lines a failed send or an interrupted run left on
    // the pad come first. True: the handheld was shown them, with the choice to send them to the
    // session's table or discard them, instead of the screen it asked for.
    virtual bool OfferUnsentLines(HandheldSession& session) { return false; }
    // The entry texts of a selection list (keypad group and article choice), in index order.
    virtual QStringList ListEntryTexts(const QString& listName) { return {}; }

    // The main window has loaded: prepare what log-ons send (the selection lists).
    virtual void PrepareLists() {}
    // Inside the welcome screen of a touch handheld's log-on, between its BeginScreen and
    // SendScreen: what the handheld needs before its first order (menu card, selection lists).
    virtual void SendLogonContent(qint32 handheld) {}
    // A handheld logs on again while its session is still held, just before that session starts
    // afresh: what the session left unfinished (a menu-card key being learned) is given up.
    virtual void LogonAgain(HandheldSession& session) {}

    // Events of a logged-on handheld (touch buttons go through TouchRoutes). `refresh` re-sends
    // the current screen unchanged, the answer to a key the handheld must not be left waiting on.
    virtual void PluEntered(HandheldSession& session, const QString& input, const std::function<void()>& refresh)
    {
        refresh();
    }
    virtual void KeyString(HandheldSession& session, const QByteArray& scancodes, const QByteArray& keycodes,
                           const std::function<void()>& refresh)
    {
        refresh();
    }
    virtual void ListClosed(HandheldSession& session, const ListSelection& selection,
                            const std::function<void()>& refresh)
    {
        refresh();
    }
    // Card reader data of at least five bytes (status and start value present).
    virtual void CardData(HandheldSession& session, const QByteArray& data) {}
    virtual void OrdercardRead(HandheldSession& session, qint32 resultCode, const QString& cardNumber) {}
    virtual void MessageReceived(HandheldSession& session, const Note& note, qint32 pointCount) {}
    virtual void ControlError(qint32 errorNumber) {}
};
