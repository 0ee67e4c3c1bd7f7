/*
 * Draws the touch screens of a handheld and the displays shared by all models. Each screen is one
 * ScreenScope frame. The tests show it opening with BeginScreen and ending with SendScreen when
 * the scope closes. Session fields are updated alongside the drawing: the main menu resets the
 * table and card data, and each screen records itself in session.screen. Pad content comes from
 * HandheldWork, which may take over with an offer of unsent lines before the order or checkout
 * screen is drawn.
 */
#include "gateway/handheld_screens.h"

#include "common/fixed_text.h"
#include "gateway/handheld_rows.h"
#include "gateway/handheld_work.h"
#include "wire/screen_scope.h"
#include "wire/station_text.h"

namespace {

// The line break used inside AddText.
const QString kCr = QStringLiteral("\r");
// For example, "Angemeldet: 17-Maximiliane Mustermann" is cut to "Angemeldet: 17-Maximilian",
// which is 25 characters.
constexpr int kSignedOnWidth = 25;

}  // namespace

HandheldScreens::HandheldScreens(StationControl& station, HandheldRows& rows, HandheldWork& work)
    : station_(station), rows_(rows), work_(work)
{
}

QString HandheldScreens::signedOnText(const HandheldSession& session) const
{
    // A session without a row (row 0) shows no waiter. StationText keeps the name on one line: the
    // tests show a CR LF turning into a space and control characters being dropped.
    const QString waiter = session.row >= 1 ? rows_.waiterText(session.row) : QString();
    return QStringLiteral("Angemeldet: ") + StationText(waiter);
}

void HandheldScreens::addButton(qint32 column, qint32 row, TouchCode code, const QString& caption, const QString& list)
{
    station_.SetPos(column, row);
    addButton(code, caption, list);
}

void HandheldScreens::addButton(TouchCode code, const QString& caption, const QString& list)
{
    // A list name makes a button that opens that list. Without one, it is a plain touch button.
    station_.AddTouchButton(0, code, list.isEmpty() ? ButtonKind::Touch : ButtonKind::OpensList, 0, list, caption);
}

void HandheldScreens::ShowMainMenu(HandheldSession& session, const QString& message)
{
    const qint32 h = session.handheld;
    if (session.row >= 1)
        rows_.setPadText(session.row, {});
    session.table = 0;
    session.customerCard.clear();
    session.customerNumber = 0;
    session.screen = TouchScreen::MainMenu;

    ScreenScope screen(station_, h);
    station_.SetWindow(0, 0, 160, 160);
    station_.ClearWindow();
    station_.SetFont(Font::Standard, FontStyle::Normal, 0);
    // The message row depends on the layout: row 13 with the four card buttons, row 9 with the two
    // plain buttons.
    station_.SetPos(0, session.link.ordercardReader ? 13 : 9);
    station_.AddText(message + kCr + kCr);
    station_.SetPos(0, 14);
    // Only the signed-on line is truncated. The message above it and the product lines are not.
    station_.AddText(signedOnText(session).left(kSignedOnWidth) + kCr + kCr + QStringLiteral(" Korvex-Kassensoftware")
                     + kCr + QStringLiteral("Orderman-Gateway " GW_VERSION));
    station_.SetFont(Font::Standard, FontStyle::Emphasised, 0);
    station_.EndTextBlock();
    station_.EndTitleBlock();
    if (session.link.ordercardReader) {
        addButton(1, 1, TouchCode::OrderTable, QStringLiteral("Tisch: Bestellen"));
        addButton(1, 2, TouchCode::CheckoutTable, QStringLiteral("Tisch: Kassieren"));
        addButton(1, 4, TouchCode::OrderByCard, QStringLiteral("Karte: Bestellen"));
        addButton(1, 5, TouchCode::CheckoutByCard, QStringLiteral("Karte: Kassieren"));
    } else {
        addButton(4, 1, TouchCode::OrderTable, QStringLiteral("Bestellen"));
        addButton(4, 3, TouchCode::CheckoutTable, QStringLiteral("Kassieren"));
    }
    station_.EndButtons();
    station_.SetIndicator(Indicator::Ready());
}

// The order and checkout screens (inside their ScreenScope): an empty pad under the title, their
// buttons in rows 8 and 9.
void HandheldScreens::beginPadScreen(HandheldSession& session, const QString& title)
{
    work_.ClearPad(session);
    station_.SetTitle(title);
    station_.EndTitleBlock();
    station_.SetPos(0, 8);
}

// The close button and the empty pad window end both pad screens.
void HandheldScreens::endPadScreen()
{
    addButton(18, 0, TouchCode::CloseScreen, QStringLiteral("X"));
    station_.EndButtons();
    station_.SetWindow(0, 20, 140, 92);
    station_.ClearWindow();
    station_.SetIndicator(Indicator::Ready());
}

void HandheldScreens::ShowOrderScreen(HandheldSession& session)
{
    // If the work layer is offering unsent lines instead, nothing is drawn here and session.screen
    // keeps its old value.
    if (work_.OfferUnsentLines(session))
        return;
    session.screen = TouchScreen::Order;
    ScreenScope screen(station_, session.handheld);
    // The table number is padded to three places. For example, table 7 gives "T:7   ORDER". Card
    // orders show no table.
    beginPadScreen(session, session.customerCard.isEmpty()
                                ? QStringLiteral("T:") + PadRight(QString::number(session.table), 3) + QStringLiteral(" ORDER")
                                : QStringLiteral("KARTE: ORDER"));
    // Buttons without a position follow on from the last SetPos, which is row 8 after
    // beginPadScreen.
    addButton(TouchCode::QuantityUp, QStringLiteral("+"));
    addButton(TouchCode::QuantityDown, QStringLiteral("-"));
    addButton(TouchCode::ArticleNumber, QStringLiteral("Nr"));
    addButton(TouchCode::GroupList, QStringLiteral(".."), QStringLiteral("GRP1"));
    addButton(TouchCode::CursorUp, QString(QChar(24)));
    addButton(TouchCode::CursorDown, QString(QChar(25)));
    addButton(0, 9, TouchCode::SendOrder, QStringLiteral(" Bestellen "));
    addButton(14, 9, TouchCode::KitchenInfoList, QStringLiteral("I"), QStringLiteral("KUEI"));
    addButton(TouchCode::SideDishList, QStringLiteral("B"), QStringLiteral("BELA"));
    endPadScreen();
}

void HandheldScreens::ShowCheckoutScreen(HandheldSession& session)
{
    if (work_.OfferUnsentLines(session))
        return;
    session.screen = TouchScreen::Checkout;
    {
        ScreenScope screen(station_, session.handheld);
        // There is no space before KASSE, so table 123 gives "T:123KASSE".
        beginPadScreen(session, QStringLiteral("T:") + PadRight(QString::number(session.table), 3) + QStringLiteral("KASSE"));
        addButton(TouchCode::CursorUp, QString(QChar(24)));
        addButton(TouchCode::CursorDown, QString(QChar(25)));
        addButton(TouchCode::UnmarkAll, QStringLiteral("0"));
        addButton(TouchCode::ToggleMark, QStringLiteral("$"));
        addButton(0, 9, TouchCode::PayCash, QStringLiteral("  BAR  "));
        addButton(TouchCode::PayByCard, QStringLiteral("KARTE"));
        endPadScreen();
    }
    work_.LoadTableForCheckout(session);
}

void HandheldScreens::ShowProgress(qint32 h, const QString& text)
{
    ScreenScope screen(station_, h);
    station_.SetWindow(0, 0, 160, 160);
    station_.ClearWindow();
    station_.AddText(text);
}

void HandheldScreens::ShowCardWait(HandheldSession& session, const QString& text)
{
    ScreenScope screen(station_, session.handheld);
    station_.SetWindow(0, 0, 160, 160);
    station_.ClearWindow();
    station_.AddText(text);
    addButton(1, 9, TouchCode::CancelCard, QStringLiteral("Abbruch"));
    station_.EndButtons();
    station_.SendRaw(QByteArray("\x1b" "0", 2) + char(quint8(128)));  // card reader on
    // The card wait counts as neither menu nor pad screen.
    session.screen = TouchScreen::Other;
}

void HandheldScreens::SwitchOffCardReader(qint32 h)
{
    ScreenScope screen(station_, h);
    // The same raw sequence as in ShowCardWait, with 0 in place of 128.
    station_.SendRaw(QByteArray("\x1b" "0", 2) + char(0));
}

void HandheldScreens::ShowMessageScreen(qint32 h, const QString& title, const QString& text)
{
    ScreenScope screen(station_, h);
    station_.ShowMessage(MessageKind::Warning, title, text);
}

void HandheldScreens::ShowKeypadError(qint32 h, const QString& message)
{
    ScreenScope screen(station_, h);
    // An empty message skips the text but still ends the text block and sets the error indicator.
    if (!message.isEmpty()) {
        station_.SetPos(0, 9);
        station_.AddText(message);
    }
    station_.EndTextBlock();
    station_.SetIndicator(Indicator::KeypadError(h));
}

void HandheldScreens::RefreshScreen(qint32 h)
{
    // An empty frame with only the ready indicator, so the handheld redraws what it had.
    ScreenScope screen(station_, h);
    station_.SetIndicator(Indicator::Ready());
}
