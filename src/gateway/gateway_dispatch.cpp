// Events of logged-on handhelds: the session is looked up, the screens and session state of the
// gateway are handled here, and the work on pads, orders and payments goes to HandheldWork.
#include "gateway/gateway.h"

#include "common/number_value.h"
#include "gateway/handheld_work.h"
#include "wire/screen_scope.h"

namespace {

// Card reader data: status at the fourth byte, start value at the fifth.
constexpr int kCardDataMinimum = 5;
// Belt-printer result: status at the seventh byte, error codes at the ninth and tenth. A result
// that ends before the codes still tells by its status whether the receipt printed.
constexpr int kBeltStatusAt = 6;
constexpr int kBeltLowCodeAt = 8;
constexpr int kBeltHighCodeAt = 9;
const QString kTablePrompt = QStringLiteral("Tischnummer eingeben");

QString hexByte(char c) { return QStringLiteral("%1").arg(quint8(c), 2, 16, QLatin1Char('0')).toUpper(); }

// An error code of the belt-printer result, "??" when the result ends before it.
QString beltCode(const QByteArray& data, int at) { return at < data.size() ? hexByte(data[at]) : QStringLiteral("??"); }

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
    ScreenScope screen(s_.station, session.handheld);
    s_.station.OpenNumpad(NumpadMode::Digits, prompt);
    s_.station.SetIndicator(Indicator::Ready());
}

void Gateway::awaitOrdercard(HandheldSession& session, NumpadPurpose purpose)
{
    session.numpadPurpose = purpose;
    ScreenScope screen(s_.station, session.handheld);
    s_.station.SetWindow(0, 0, 160, 160);
    s_.station.ClearWindow();
    s_.station.AddText(QStringLiteral("\r    Ordercard\r    berühren"));
    s_.station.ExpectCard(CardMode::Ordercard);
}

void Gateway::cancelCard(HandheldSession& session)
{
    s_.screens.SwitchOffCardReader(session.handheld);
    s_.screens.ShowMainMenu(session, QStringLiteral("Karte Abbruch"));
}

void Gateway::addTouchRoutes(TouchRoutes& routes)
{
    const auto numpad = [this](NumpadPurpose purpose, const QString& prompt) {
        return [this, purpose, prompt](HandheldSession& session) { openNumpad(session, purpose, prompt); };
    };
    const auto ordercard = [this](NumpadPurpose purpose) {
        return [this, purpose](HandheldSession& session) { awaitOrdercard(session, purpose); };
    };
    routes.add(TouchCode::OrderTable, numpad(NumpadPurpose::Table, kTablePrompt));
    routes.add(TouchCode::CheckoutTable, numpad(NumpadPurpose::Checkout, kTablePrompt));
    routes.add(TouchCode::ArticleNumber, numpad(NumpadPurpose::Plu, QStringLiteral("Artikelnr. eingeben")));
    routes.add(TouchCode::OrderByCard, ordercard(NumpadPurpose::Table));
    routes.add(TouchCode::CheckoutByCard, ordercard(NumpadPurpose::Checkout));
    routes.add(TouchCode::CloseScreen, [this](HandheldSession& session) {
        s_.screens.ShowMainMenu(session, QStringLiteral("Eingabe abgebrochen"));
    });
    routes.add(TouchCode::CancelCard, [this](HandheldSession& session) { cancelCard(session); });
    // List buttons: the handheld opens their list itself.
    for (const TouchCode list : {TouchCode::GroupList, TouchCode::KitchenInfoList, TouchCode::SideDishList})
        routes.add(list, [](HandheldSession&) {});
}

void Gateway::handleTouchButton(qint32 h, qint32 code)
{
    HandheldSession* session = sessionOrIgnore(h, "TouchButtonPressed");
    if (!session)
        return;
    logStatus(QStringLiteral("[TouchButtonPressed]:  Keycode %1").arg(code), h);
    if (const TouchRoutes::Handler* handler = touchRoutes_.find(TouchCode(code)))
        (*handler)(*session);
    else
        s_.screens.RefreshScreen(h);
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
        // A cancelled numpad is no table 0 (take-away) to settle.
        if (input.trimmed().isEmpty()) {
            s_.screens.ShowMainMenu(*session, {});
            break;
        }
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
    if (DeviceDataKind(kind) == DeviceDataKind::CardReader) {
        if (data.size() < kCardDataMinimum) {
            logStatus(QStringLiteral("Kartenleser: unvollständige Daten (%1 Bytes), ignoriert").arg(data.size()), h);
            return;
        }
        s_.work.CardData(*session, data);
    } else if (DeviceDataKind(kind) == DeviceDataKind::BeltPrinter) {
        if (data.size() <= kBeltStatusAt) {
            logStatus(QStringLiteral("Belegdruck: unvollständige Rückmeldung (%1 Bytes), ignoriert").arg(data.size()), h);
            return;
        }
        if (data[kBeltStatusAt] == 0)
            logStatus(QStringLiteral("Belegdruck:OK"), h);
        else
            logStatus(QStringLiteral("Belegdruck:FEHLER ") + beltCode(data, kBeltHighCodeAt) + beltCode(data, kBeltLowCodeAt), h);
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
