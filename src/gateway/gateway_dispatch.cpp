// Events of logged-on handhelds: the session is looked up, the screens and session state of the
// gateway are handled here, and the work on pads, orders and payments goes to HandheldWork.
#include "gateway/gateway.h"

#include "common/number_value.h"
#include "gateway/handheld_work.h"

namespace {

// Card reader data: status at the fourth byte, start value at the fifth.
constexpr int kCardDataMinimum = 5;
// Belt-printer result: status at the seventh byte, error codes at the ninth and tenth.
constexpr int kBeltResultMinimum = 10;
constexpr qint32 kCardReaderData = 34;
constexpr qint32 kBeltPrinterData = 36;

QString hexByte(char c) { return QStringLiteral("%1").arg(quint8(c), 2, 16, QLatin1Char('0')).toUpper(); }

}  // namespace

// An event of a handheld that never logged on has no session to act on: say so and drop it.
HandheldSession* Gateway::sessionOrIgnore(qint32 h, const char* event)
{
    if (HandheldSession* found = session(h))
        return found;
    logStatus(QStringLiteral("%1 von nicht angemeldetem Orderman %2 ignoriert").arg(QLatin1String(event)).arg(h), h);
    return nullptr;
}

void Gateway::openNumpad(HandheldSession& session, NumpadPurpose purpose, const QString& prompt)
{
    session.numpadPurpose = purpose;
    s_.station.BeginScreen(session.handheld, 16);
    s_.station.OpenNumpad(4, prompt);
    s_.station.SetIndicator(255, 255, 0);
    s_.station.SendScreen(session.handheld);
}

void Gateway::awaitOrdercard(HandheldSession& session, NumpadPurpose purpose)
{
    session.numpadPurpose = purpose;
    s_.station.BeginScreen(session.handheld, 16);
    s_.station.SetWindow(0, 0, 160, 160);
    s_.station.ClearWindow();
    s_.station.AddText(QStringLiteral("\r    Ordercard\r    berühren"));
    s_.station.ExpectCard(133);
    s_.station.SendScreen(session.handheld);
}

void Gateway::handleTouchButton(qint32 h, qint32 code)
{
    HandheldSession* session = sessionOrIgnore(h, "TouchButtonPressed");
    if (!session)
        return;
    logStatus(QStringLiteral("[TouchButtonPressed]:  Keycode %1").arg(code), h);
    const auto refresh = [this, h] { s_.screens.RefreshScreen(h); };
    switch (code) {
    case 70: openNumpad(*session, NumpadPurpose::Table, QStringLiteral("Tischnummer eingeben")); break;
    case 79: openNumpad(*session, NumpadPurpose::Checkout, QStringLiteral("Tischnummer eingeben")); break;
    case 77: openNumpad(*session, NumpadPurpose::Plu, QStringLiteral("Artikelnr. eingeben")); break;
    case 89: awaitOrdercard(*session, NumpadPurpose::Table); break;
    case 90: awaitOrdercard(*session, NumpadPurpose::Checkout); break;
    case 72:
        s_.screens.ShowMainMenu(*session, QStringLiteral("Eingabe abgebrochen"));
        break;
    case 86:
        s_.station.BeginScreen(h, 16);
        s_.station.SendRaw(QByteArray("\x1b" "0", 2) + char(0));  // card reader off
        s_.station.SendScreen(h);
        s_.screens.ShowMainMenu(*session, QStringLiteral("Karte Abbruch"));
        break;
    case 78:
    case 84:
    case 85:
        break;  // list buttons: the handheld opens their list itself
    case 71:  // send the order
    case 73:  // pad quantity +
    case 74:  // pad quantity -
    case 75:  // pad cursor up
    case 76:  // pad cursor down
    case 81:  // pay cash
    case 82:  // pay by card
    case 83:  // card reader start
    case 87:  // toggle the mark of the cursor line
    case 88:  // unmark all
        s_.work.TouchKey(*session, code, refresh);
        break;
    default: refresh(); break;
    }
}

void Gateway::handleNumpadClosed(qint32 h, const QString& input)
{
    HandheldSession* session = sessionOrIgnore(h, "NumpadClosed");
    if (!session)
        return;
    logStatus(QStringLiteral("[NumpadClosed]: Eingabe=") + input, h);
    switch (session->numpadPurpose) {
    case NumpadPurpose::Table:
        session->table = NumberValue(input);
        s_.screens.ShowOrderScreen(*session);
        break;
    case NumpadPurpose::Checkout:
        session->table = NumberValue(input);
        s_.screens.ShowCheckoutScreen(*session);
        break;
    case NumpadPurpose::Plu:
        s_.work.PluEntered(*session, input, [this, h] { s_.screens.RefreshScreen(h); });
        break;
    case NumpadPurpose::None:
        logStatus(QStringLiteral("Nummernblock ohne offene Eingabe geschlossen, ignoriert"), h);
        s_.screens.RefreshScreen(h);
        break;
    }
}

void Gateway::handleListClosed(qint32 h, const ListSelection& selection)
{
    HandheldSession* session = sessionOrIgnore(h, "ListClosed");
    if (!session)
        return;
    logStatus(QStringLiteral("[ListClosed]:"), h);
    s_.work.ListClosed(*session, selection, [this, h] { s_.screens.RefreshScreen(h); });
}

void Gateway::handleDeviceData(const QByteArray& data, qint32 h, qint32 kind)
{
    HandheldSession* session = sessionOrIgnore(h, "DeviceData");
    if (!session)
        return;
    if (kind == kCardReaderData) {
        if (data.size() < kCardDataMinimum) {
            logStatus(QStringLiteral("Kartenleser: unvollständige Daten (%1 Bytes), ignoriert").arg(data.size()), h);
            return;
        }
        s_.work.CardData(*session, data);
    } else if (kind == kBeltPrinterData) {
        if (data.size() < kBeltResultMinimum) {
            logStatus(QStringLiteral("Belegdruck: unvollständige Rückmeldung (%1 Bytes), ignoriert").arg(data.size()), h);
            return;
        }
        if (data[6] == 0)
            logStatus(QStringLiteral("Belegdruck:OK"), h);
        else
            logStatus(QStringLiteral("Belegdruck:FEHLER ") + hexByte(data[9]) + hexByte(data[8]), h);
    }
}

void Gateway::handleKeyString(qint32 h, const QByteArray& scancodes, const QByteArray& keycodes)
{
    HandheldSession* session = sessionOrIgnore(h, "KeyString");
    if (!session)
        return;
    // A keypad entry ends with its terminating key; without one there is nothing to act on.
    if (session->isKeypad() && (scancodes.isEmpty() || keycodes.isEmpty())) {
        logStatus(QStringLiteral("Tasteneingabe ohne Abschluss-Taste ignoriert"), h);
        s_.screens.ShowKeypadError(h, {});
        return;
    }
    s_.work.KeyString(*session, scancodes, keycodes, [this, session] {
        if (session->isKeypad())
            s_.screens.ShowKeypadScreen(*session, {});
        else
            s_.screens.RefreshScreen(session->handheld);
    });
}
