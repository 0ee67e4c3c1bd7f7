/*
 * OrderWork passes the handheld events on to its parts: pad, key input, sender, checkout, card
 * payment, ordercard reading, unsent choice and messages. Its own logic is small. addTouchRoutes
 * ties touch codes to pad keys and checkout actions, and limits the mark keys to the checkout
 * screen. SendOrder picks the screen from the send result. ListClosed ends key learning after the
 * FULL list, and CardData logs the masked tracks before the card payment sees them.
 */
#include "orders/order_work.h"

#include "common/card_mask.h"
#include "gateway/handheld_screens.h"
#include "gateway/handheld_session.h"
#include "gateway/touch_routes.h"
#include "orders/card_payment.h"
#include "orders/card_tracks.h"
#include "orders/handheld_checkout.h"
#include "orders/handheld_messages.h"
#include "orders/key_input.h"
#include "orders/order_pad.h"
#include "orders/ordercard.h"
#include "orders/selection_lists.h"
#include "orders/send_order.h"
#include "orders/unsent_choice.h"

namespace {

// Closing this list, and only this one, passes the chosen article to key learning.
const QString kFullList = QStringLiteral("FULL");

}  // namespace

void OrderWork::ClearPad(HandheldSession& session) { p_.pad.ClearPad(session); }

void OrderWork::LoadTableForCheckout(HandheldSession& session) { p_.checkout.LoadTableForCheckout(session); }

QStringList OrderWork::KeypadPadLines(const HandheldSession& session, int maxLines)
{
    return p_.pad.KeypadPadLines(session, maxLines);
}

bool OrderWork::OfferUnsentLines(HandheldSession& session) { return p_.unsent.Offer(session); }

QStringList OrderWork::ListEntryTexts(const QString& listName) { return SelectionListEntryTexts(p_.db, listName); }

void OrderWork::PrepareLists() { BuildSelectionLists(p_.db, p_.op); }

void OrderWork::SendLogonContent(qint32 handheld)
{
    ::SendLogonContent(p_.station, p_.db, p_.programFolder, handheld, p_.logStatus);
}

void OrderWork::addTouchRoutes(TouchRoutes& routes)
{
    // This turns a pad key member into a route. p_.pad is looked up at each call, so the route
    // calls the pad held in Parts.
    const auto onPad = [this](void (OrderPad::*key)(HandheldSession&)) {
        return [this, key](HandheldSession& session) { (p_.pad.*key)(session); };
    };
    routes.add(TouchCode::SendOrder, [this](HandheldSession& session) { SendOrder(session); });
    // Lines left unsent go to the table just opened like any order, or away; then the screen the
    // table was opened for.
    routes.add(TouchCode::SendUnsent, [this](HandheldSession& session) { SendOrder(session); });
    routes.add(TouchCode::DiscardUnsent, [this](HandheldSession& session) {
        // When discarding fails, the handheld gets the error signal. When it succeeds, the screen
        // follows the numpad purpose: checkout or order.
        if (!p_.unsent.Discard(session))
            p_.pad.SignalError(session);
        else if (session.numpadPurpose == NumpadPurpose::Checkout)
            p_.screens.ShowCheckoutScreen(session);
        else
            p_.screens.ShowOrderScreen(session);
    });
    routes.add(TouchCode::QuantityUp, onPad(&OrderPad::IncrementPadQuantity));
    routes.add(TouchCode::QuantityDown, onPad(&OrderPad::DecrementPadQuantity));
    routes.add(TouchCode::CursorUp, onPad(&OrderPad::MoveCursorUp));
    routes.add(TouchCode::CursorDown, onPad(&OrderPad::MoveCursorDown));
    const auto onCheckoutPad = [this](void (OrderPad::*key)(HandheldSession&)) {
        return [this, key](HandheldSession& session) {
            // Mark keys pressed outside the checkout screen are ignored without any answer.
            if (session.screen == TouchScreen::Checkout)
                (p_.pad.*key)(session);
        };
    };
    routes.add(TouchCode::ToggleMark, onCheckoutPad(&OrderPad::TogglePadMark));
    routes.add(TouchCode::UnmarkAll, onCheckoutPad(&OrderPad::UnmarkAllPad));
    routes.add(TouchCode::PayCash, [this](HandheldSession& session) {
        p_.checkout.PayAtTouch(session, QStringLiteral("BAR"), QStringLiteral("BAR-Zahlung"));
    });
    // Without a card reader the card is paid at a separate terminal: the receipt says "Karte".
    routes.add(TouchCode::PayByCard, [this](HandheldSession& session) {
        // With a card reader the reader is started and the payment waits for the card. Without
        // one, the payment is booked at once as KARTE.
        if (session.link.cardReader)
            return p_.cards.StartReader(session, QStringLiteral("Karte\rdurchziehen"));
        p_.checkout.PayAtTouch(session, QStringLiteral("KARTE"), QStringLiteral("Kartenzahlung"));
    });
    routes.add(TouchCode::StartCardReader, [this](HandheldSession& session) {
        p_.cards.StartReader(session, QStringLiteral("EC-Karte oder\rKreditkarte\rdurchziehen"));
    });
    routes.add(TouchCode::CancelCard, [this](HandheldSession& session) { p_.cards.Cancel(session); });
}

void OrderWork::SendOrder(HandheldSession& session)
{
    const SentOrder sent = p_.sender.SendOrder(session);
    // Only a fully sent order leads back to the main menu; otherwise the pad stays in view.
    if (sent.allSent()) {
        p_.screens.ShowMainMenu(session, sent.handheldText());
        return;
    }
    const QString ticket = sent.ticketText();
    p_.screens.ShowMessageScreen(session.handheld, QStringLiteral("Achtung"),
                                 sent.handheldText() + (ticket.isEmpty() ? QString() : u'\r' + ticket));
    // The pad is drawn again so the lines left on it stay visible.
    p_.pad.ShowPad(session);
}

void OrderWork::PluEntered(HandheldSession& session, const QString& input, const std::function<void()>&)
{
    p_.keys.ArticleNumberEntered(session, input);
}

void OrderWork::KeyString(HandheldSession& session, const QByteArray& scancodes, const QByteArray& keycodes,
                          const std::function<void()>&)
{
    p_.keys.KeyString(session, scancodes, keycodes);
}

void OrderWork::LogonAgain(HandheldSession& session) { p_.keys.DropLearning(session); }

void OrderWork::ListClosed(HandheldSession& session, const ListSelection& selection, const std::function<void()>&)
{
    const ListApplied applied = p_.pad.ApplyListSelection(session, selection);
    if (selection.listName == kFullList)
        p_.keys.FinishLearning(session, applied.chosenArticle);
}

void OrderWork::CardData(HandheldSession& session, const QByteArray& data)
{
    const std::optional<CardTracks> tracks = DecodeCardTracks(data);
    // Data that cannot be decoded is dropped with no log line and no answer to the handheld.
    if (!tracks)
        return;
    const qint32 h = session.handheld;
    int number = 0;
    // The tracks are logged as track1 to track3, each masked.
    for (const QByteArray* track : {&tracks->track1, &tracks->track2, &tracks->track3})
        p_.logStatus(QStringLiteral("   track%1 = >").arg(++number) + MaskedTrack(*track) + u'<', h);
    // The card payment gets the decoded tracks only after all three are logged.
    p_.cards.CardRead(session, *tracks);
}

void OrderWork::OrdercardRead(HandheldSession& session, qint32 resultCode, const QString& cardNumber)
{
    p_.ordercards.Read(session, resultCode, cardNumber);
}

void OrderWork::MessageReceived(HandheldSession& session, const Note& note, qint32 pointCount)
{
    p_.messages.MessageReceived(session, note, pointCount);
}

void OrderWork::ControlError(qint32 errorNumber) { p_.messages.ControlError(errorNumber); }
