// Keypad handhelds (LEO): digits, then a terminating key that acts by the session's keypad mode.
#include "orders/key_input.h"

#include "common/number_value.h"
#include "gateway/handheld_screens.h"
#include "gateway/handheld_session.h"
#include "orders/order_pad.h"
#include "orders/send_order.h"
#include "orders/selection_lists_names.h"
#include "wire/station_codes.h"

#include <algorithm>

namespace {

// Shown by the pay-separately and cash-checkout keys when their action was not supplied, so the
// operator reads why the key did nothing instead of getting only the bare error signal.
const QString kCheckoutUnavailable = QStringLiteral("Kassieren nicht verfügbar");

}  // namespace

// Every keypad screen change ends here, so each caller sets session.keypad.mode before calling, as
// the branches below do; the default message is passed on unchanged.
void KeyInput::showKeypad(HandheldSession& session, const QString& message)
{
    p_.screens.ShowKeypadScreen(session, message);
}

// Both arrays need at least one byte, because back() and chopped(1) take the last byte as the
// terminating key. Only the keycodes before it become the typed input; the scancodes before it are
// only logged.
void KeyInput::keypadKey(HandheldSession& session, const QByteArray& scancodes, const QByteArray& keycodes)
{
    // The quint8 cast keeps bytes from 0x80 to 0xFF positive (128 to 255) before they are compared
    // against KeypadKey.
    const int scan = quint8(scancodes.back());
    const int key = quint8(keycodes.back());
    const QString typed = QString::fromLatin1(keycodes.chopped(1));
    log(session, QStringLiteral("Abschluss-Taste:  Scancode=%1 / Keycode=%2").arg(scan).arg(key));
    log(session, QStringLiteral("Eingabe:  Scancodes=") + QString::fromLatin1(scancodes.chopped(1))
                     + QStringLiteral(" / Keycodes=") + typed);

    // The mode is read once, so every test in the switch sees the mode the key arrived in, even in
    // branches that change it.
    const KeypadMode mode = session.keypad.mode;
    const bool onPad = mode == KeypadMode::Order || mode == KeypadMode::Pay;
    const bool inChoice = mode == KeypadMode::GroupChoice || mode == KeypadMode::ArticleChoice;
    // Each case either acts and returns or breaks. A key that is not valid in the current mode
    // reaches the error display after the switch, and the mode stays as it was.
    switch (KeypadKey(scan)) {
    case KeypadKey::Menu:
        session.keypad.mode = KeypadMode::MainMenu;
        showKeypad(session);
        return;
    case KeypadKey::PaySeparately:
        if (mode == KeypadMode::Pay)
            return keypadPayAllSeparately(session);
        break;
    case KeypadKey::Minus:
    case KeypadKey::MinusToo:
        if (mode == KeypadMode::Order)
            return p_.pad.DecrementPadQuantity(session);
        break;
    case KeypadKey::CursorUp:
        if (onPad)
            return p_.pad.MoveCursorUp(session);
        if (inChoice)
            return keypadListCursor(session, -1);
        break;
    case KeypadKey::F2:
        if (mode == KeypadMode::Unsent)
            return keypadDiscardUnsent(session);
        if (mode == KeypadMode::MainMenu) {
            session.keypad.mode = KeypadMode::Checkout;
            return showKeypad(session);
        }
        // List cursors are 1-based, so group choice always starts on the first group.
        if (mode == KeypadMode::Order) {
            session.keypad.listCursor = 1;
            session.keypad.mode = KeypadMode::GroupChoice;
            return showKeypad(session);
        }
        break;
    case KeypadKey::F4:
        if (mode == KeypadMode::Pay)
            return keypadCheckoutCash(session);
        break;
    case KeypadKey::CursorDown:
        if (onPad)
            return p_.pad.MoveCursorDown(session);
        if (inChoice)
            return keypadListCursor(session, +1);
        break;
    case KeypadKey::Enter:
        // Enter is the only key whose typed digits are used.
        if (mode == KeypadMode::Order || mode == KeypadMode::NewOrder || mode == KeypadMode::Checkout)
            return keypadEnter(session, typed);
        break;
    case KeypadKey::Ok:
        if (mode == KeypadMode::MainMenu || mode == KeypadMode::Order || mode == KeypadMode::Unsent || inChoice)
            return keypadOk(session);
        break;
    case KeypadKey::Plus:
        if (mode == KeypadMode::Order)
            return p_.pad.IncrementPadQuantity(session);
        if (mode == KeypadMode::Pay)
            return p_.pad.TogglePadMark(session);
        break;
    default:
        break;
    }
    p_.screens.ShowKeypadError(session.handheld, {});
}

// In Order mode the digits are an article number. In NewOrder or Checkout they are a table number.
// For example, "12" in NewOrder sets table 12, clears the pad, logs "Tisch 12" and switches to
// Order.
void KeyInput::keypadEnter(HandheldSession& session, const QString& typed)
{
    if (session.keypad.mode == KeypadMode::Order)
        return ArticleNumberEntered(session, typed);
    // A table number, for a new order or for checkout.
    session.table = NumberValue(typed);
    // The pad is cleared before the new table's screen appears, so nothing from the previous table
    // carries over; the tests expect an empty pad and cursor and first line at 1.
    p_.pad.ClearPadForTable(session);
    log(session, QStringLiteral("Tisch ") + QString::number(session.table));
    // Only NewOrder and Checkout reach this line, so anything that is not NewOrder maps to Pay.
    session.keypad.mode = session.keypad.mode == KeypadMode::NewOrder ? KeypadMode::Order : KeypadMode::Pay;
    // offerUnsent is optional. If it is set and returns true, the table screen is not drawn here.
    // If it is unset or returns false, the table screen is shown.
    if (p_.actions.offerUnsent && p_.actions.offerUnsent(session))
        return;
    showTableScreen(session);
}

// Both table entry and a successful discard come through here, so entering Pay always goes through
// the loader when one is set.
void KeyInput::showTableScreen(HandheldSession& session)
{
    // The pay screen loads the table when it is entered, never on a mere redraw.
    if (session.keypad.mode == KeypadMode::Pay && p_.actions.loadTableForCheckout)
        return p_.actions.loadTableForCheckout(session);
    showKeypad(session);
}

// If the action is unset or returns false, the handheld gets the error display and the mode is
// left unchanged.
void KeyInput::keypadDiscardUnsent(HandheldSession& session)
{
    if (!p_.actions.discardUnsent || !p_.actions.discardUnsent(session)) {
        p_.screens.ShowKeypadError(session.handheld, {});
        return;
    }
    // The mode saved in keypad.resume is restored before showTableScreen, so a resumed Pay mode
    // reloads the table.
    session.keypad.mode = session.keypad.resume;
    showTableScreen(session);
}

// Every successful branch returns. Failures break out to the error display at the end, and the
// mode is left as it was.
void KeyInput::keypadOk(HandheldSession& session)
{
    const qint32 h = session.handheld;
    switch (session.keypad.mode) {
    case KeypadMode::MainMenu:
        session.keypad.mode = KeypadMode::NewOrder;
        showKeypad(session);
        return;
    case KeypadMode::Order:
    case KeypadMode::Unsent: {
        if (!p_.actions.sendOrder)
            break;
        // What was not sent stays on the pad, and so does the order screen.
        const SentOrder sent = p_.actions.sendOrder(session);
        // The SentOrder text is shown in both cases, for example "Nicht alles gesendet!" when a
        // position failed. Only a complete send returns to the main menu.
        if (sent.allSent())
            session.keypad.mode = KeypadMode::MainMenu;
        showKeypad(session, sent.handheldText());
        return;
    }
    case KeypadMode::GroupChoice: {
        // An empty number means the cursor is past the list's end. A group whose own list has no
        // entries is refused as well, so the article choice never opens on an empty list.
        const QString number = listEntryNumber(kGroupChooserList, session.keypad.listCursor, session);
        const qint32 group = NumberValue(number);
        if (number.isEmpty() || !listHasEntries(GroupListName(group), session))
            break;
        session.keypad.chosenGroup = group;
        // The cursor is reset to 1 so that the article list starts at its first entry.
        session.keypad.listCursor = 1;
        log(session, QStringLiteral("Auswahl Gruppe ") + QString::number(group));
        session.keypad.mode = KeypadMode::ArticleChoice;
        showKeypad(session);
        return;
    }
    case KeypadMode::ArticleChoice: {
        const QString article = listEntryNumber(GroupListName(session.keypad.chosenGroup), session.keypad.listCursor, session);
        if (article.isEmpty())
            break;
        log(session, QStringLiteral("Auswahl Artikel ") + article);
        // If the article cannot be added, for example because it was deleted after the lists were
        // built, the mode stays ArticleChoice and the error display is shown.
        if (!p_.pad.AddPadArticle(session, article, 1))
            break;
        session.keypad.mode = KeypadMode::Order;
        showKeypad(session);
        return;
    }
    default:
        break;
    }
    p_.screens.ShowKeypadError(h, {});
}

void KeyInput::keypadListCursor(HandheldSession& session, int step)
{
    // The screen brings a cursor beyond the list's end back to its last entry.
    session.keypad.listCursor = std::max(1, session.keypad.listCursor + step);
    showKeypad(session);
}

void KeyInput::keypadPayAllSeparately(HandheldSession& session)
{
    if (!p_.actions.payAllSeparately) {
        p_.screens.ShowKeypadError(session.handheld, kCheckoutUnavailable);
        return;
    }
    // The screen is redrawn whether or not the split succeeded. On failure the error signal is
    // sent after the redraw, so it is the last thing the handheld receives.
    const bool split = p_.actions.payAllSeparately(session);
    if (p_.actions.loadTableForCheckout)
        p_.actions.loadTableForCheckout(session);  // shows what was split
    else
        showKeypad(session);
    if (!split)
        p_.screens.ShowKeypadError(session.handheld, {});
}

void KeyInput::keypadCheckoutCash(HandheldSession& session)
{
    if (!p_.actions.checkoutTable) {
        p_.screens.ShowKeypadError(session.handheld, kCheckoutUnavailable);
        return;
    }
    using Kind = CheckoutAtHandheld::Kind;
    // The cash payment is booked as kind "BAR". Only Booked leaves Pay. It shows the outcome's
    // title, or "Beleg nicht gedruckt" when the receipt did not print.
    const CheckoutAtHandheld outcome = p_.actions.checkoutTable(session, QStringLiteral("BAR"));
    switch (outcome.kind) {
    case Kind::Booked:
        // There is no space after "Tisch", so table 5 logs "Tisch5 abgerechnet", which is the
        // exact line the tests look for.
        log(session, QStringLiteral("Tisch") + QString::number(session.table) + QStringLiteral(" abgerechnet"));
        session.keypad.mode = KeypadMode::MainMenu;
        showKeypad(session, outcome.printed ? outcome.title() : QStringLiteral("Beleg nicht gedruckt"));
        return;
    case Kind::TableChanged:
        // The table is reloaded first, so the changed table is on screen underneath the error
        // text.
        if (p_.actions.loadTableForCheckout)
            p_.actions.loadTableForCheckout(session);
        break;
    case Kind::NothingMarked:
    case Kind::Failed:
        break;
    }
    // outcome.text({}) supplies the message for the case, for example "Keine Position markiert" or
    // "Tisch wurde geändert".
    p_.screens.ShowKeypadError(session.handheld, outcome.text({}));
}
