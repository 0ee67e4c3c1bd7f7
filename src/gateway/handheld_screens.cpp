#include "gateway/handheld_screens.h"

#include "common/fixed_text.h"
#include "gateway/handheld_rows.h"
#include "gateway/handheld_work.h"
#include "gateway/station_control.h"

namespace {

const QString kCr = QStringLiteral("\r");
constexpr qint32 kScreenMode = 16;
constexpr qint32 kFont = 65;
constexpr qint32 kTouchKind = 8;  // fires TouchButtonPressed(code)
constexpr qint32 kListKind = 4;   // opens its list on the handheld
constexpr qint32 kMessageKind = 68;
constexpr int kSignedOnWidth = 25;

}  // namespace

HandheldScreens::HandheldScreens(StationControl& station, HandheldRows& rows, HandheldWork& work)
    : station_(station), rows_(rows), work_(work)
{
}

QString HandheldScreens::signedOnText(const HandheldSession& session) const
{
    const QString waiter = session.row >= 1 ? rows_.waiterText(session.row) : QString();
    return QStringLiteral("Angemeldet: ") + waiter;
}

void HandheldScreens::addButton(qint32 column, qint32 row, qint32 code, const QString& caption, const QString& list)
{
    station_.SetPos(column, row);
    addButton(code, caption, list);
}

void HandheldScreens::addButton(qint32 code, const QString& caption, const QString& list)
{
    station_.AddTouchButton(0, code, list.isEmpty() ? kTouchKind : kListKind, 0, list, caption);
}

void HandheldScreens::ShowMainMenu(HandheldSession& session, const QString& message)
{
    const qint32 h = session.handheld;
    if (session.row >= 1)
        rows_.setPadText(session.row, {});
    session.table = 0;
    session.customerCard.clear();
    session.customerNumber = 0;

    station_.BeginScreen(h, kScreenMode);
    station_.SetWindow(0, 0, 160, 160);
    station_.ClearWindow();
    station_.SetFont(kFont, 0, 0);
    station_.SetPos(0, session.ordercardReader ? 13 : 9);
    station_.AddText(message + kCr + kCr);
    station_.SetPos(0, 14);
    station_.AddText(signedOnText(session).left(kSignedOnWidth) + kCr + kCr + QStringLiteral(" Korvex-Kassensoftware")
                     + kCr + QStringLiteral("Orderman-Gateway " GW_VERSION));
    station_.SetFont(kFont, 1, 0);
    station_.EndTextBlock();
    station_.EndTitleBlock();
    if (session.ordercardReader) {
        addButton(1, 1, 70, QStringLiteral("Tisch: Bestellen"));
        addButton(1, 2, 79, QStringLiteral("Tisch: Kassieren"));
        addButton(1, 4, 89, QStringLiteral("Karte: Bestellen"));
        addButton(1, 5, 90, QStringLiteral("Karte: Kassieren"));
    } else {
        addButton(4, 1, 70, QStringLiteral("Bestellen"));
        addButton(4, 3, 79, QStringLiteral("Kassieren"));
    }
    station_.EndButtons();
    station_.SetIndicator(255, 255, 0);
    station_.SendScreen(h);
}

// The order and checkout screens: an empty pad under the title, their buttons in rows 8 and 9.
void HandheldScreens::beginPadScreen(HandheldSession& session, const QString& title)
{
    station_.BeginScreen(session.handheld, kScreenMode);
    work_.ClearPad(session);
    station_.SetTitle(title);
    station_.EndTitleBlock();
    station_.SetPos(0, 8);
}

// The close button and the empty pad window end both pad screens.
void HandheldScreens::endPadScreen(qint32 h)
{
    addButton(18, 0, 72, QStringLiteral("X"));
    station_.EndButtons();
    station_.SetWindow(0, 20, 140, 92);
    station_.ClearWindow();
    station_.SetIndicator(255, 255, 0);
    station_.SendScreen(h);
}

void HandheldScreens::ShowOrderScreen(HandheldSession& session)
{
    beginPadScreen(session, session.customerCard.isEmpty()
                                ? QStringLiteral("T:") + PadRight(QString::number(session.table), 3) + QStringLiteral(" ORDER")
                                : QStringLiteral("KARTE: ORDER"));
    addButton(73, QStringLiteral("+"));
    addButton(74, QStringLiteral("-"));
    addButton(77, QStringLiteral("Nr"));
    addButton(78, QStringLiteral(".."), QStringLiteral("GRP1"));
    addButton(75, QString(QChar(24)));
    addButton(76, QString(QChar(25)));
    addButton(0, 9, 71, QStringLiteral(" Bestellen "));
    addButton(14, 9, 84, QStringLiteral("I"), QStringLiteral("KUEI"));
    addButton(85, QStringLiteral("B"), QStringLiteral("BELA"));
    endPadScreen(session.handheld);
}

void HandheldScreens::ShowCheckoutScreen(HandheldSession& session)
{
    beginPadScreen(session, QStringLiteral("T:") + PadRight(QString::number(session.table), 3) + QStringLiteral("KASSE"));
    addButton(75, QString(QChar(24)));
    addButton(76, QString(QChar(25)));
    addButton(88, QStringLiteral("0"));
    addButton(87, QStringLiteral("$"));
    addButton(0, 9, 81, QStringLiteral("  BAR  "));
    addButton(82, QStringLiteral("KARTE"));
    endPadScreen(session.handheld);
    work_.LoadTableForCheckout(session);
}

void HandheldScreens::ShowProgress(qint32 h, const QString& text)
{
    station_.BeginScreen(h, kScreenMode);
    station_.SetWindow(0, 0, 160, 160);
    station_.ClearWindow();
    station_.AddText(text);
    station_.SendScreen(h);
}

void HandheldScreens::ShowMessageScreen(qint32 h, const QString& title, const QString& text)
{
    station_.BeginScreen(h, kScreenMode);
    station_.ShowMessage(kMessageKind, title, text);
    station_.SendScreen(h);
}

void HandheldScreens::ShowKeypadError(qint32 h, const QString& message)
{
    station_.BeginScreen(h, kScreenMode);
    if (!message.isEmpty()) {
        station_.SetPos(0, 9);
        station_.AddText(message);
    }
    station_.EndTextBlock();
    station_.SetIndicator(80, 127, h);
    station_.SendScreen(h);
}

void HandheldScreens::RefreshScreen(qint32 h)
{
    station_.BeginScreen(h, kScreenMode);
    station_.SetIndicator(255, 255, 0);
    station_.SendScreen(h);
}
