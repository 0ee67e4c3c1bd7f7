// The keypad (LEO) screens: one text screen per keypad mode.
#include "gateway/handheld_screens.h"

#include "common/fixed_text.h"
#include "gateway/handheld_work.h"
#include "wire/screen_scope.h"

#include <algorithm>

namespace {

// Rows on the 10-row keypad screen. Row 8 is used by no mode, so a message never collides with
// mode text.
constexpr qint32 kMessageRow = 8;
constexpr qint32 kFootRow = 9;
constexpr qint32 kListFirstRow = 2;
// The list window spans rows 2..6. Row 7 takes the "..." marker.
constexpr int kListRows = 5;  // list entries shown around the cursor
constexpr int kOrderPadRows = 5;
constexpr int kPayPadRows = 7;

const QString kChoose = QStringLiteral("OK=Auswählen");

}  // namespace

void HandheldScreens::keypadLine(qint32 row, const QString& text)
{
    station_.SetPos(0, row);
    station_.AddText(text);
}

// The entries of a list around the session's cursor, the cursor entry marked ">". A cursor beyond
// the list is brought back to its last entry, so OK always picks the entry that is shown.
void HandheldScreens::keypadList(HandheldSession& session, const QString& listName, bool showMore)
{
    const QStringList entries = work_.ListEntryTexts(listName);
    const int count = int(entries.size());
    // The cursor is written back into the session. With an empty list it becomes 1 and nothing is
    // drawn.
    session.keypad.listCursor = std::clamp(session.keypad.listCursor, 1, std::max(1, count));
    // The window centres on the cursor but stays inside the list. For 8 entries and cursor 8:
    // 8-2=6 is clamped to 8-5+1=4, so entries 4..8 are shown. Cursor 1 gives -1, clamped to 1, so
    // entries 1..5.
    const int first = std::clamp(session.keypad.listCursor - kListRows / 2, 1, std::max(1, count - kListRows + 1));
    // Short lists end early. For 3 entries: first 1, last 3.
    const int last = std::min(count, first + kListRows - 1);
    for (int index = first; index <= last; ++index) {
        const QString mark = index == session.keypad.listCursor ? QStringLiteral(">") : QStringLiteral(" ");
        keypadLine(kListFirstRow + (index - first), mark + entries[index - 1]);
    }
    // Only the article list asks for the marker, and only when entries follow the last one shown.
    if (showMore && last < count)
        keypadLine(kListFirstRow + kListRows, QStringLiteral("..."));
}

void HandheldScreens::ShowKeypadScreen(HandheldSession& session, const QString& message)
{
    const qint32 h = session.handheld;
    const QString table = QString::number(session.table);

    ScreenScope screen(station_, h);
    // Unlike the touch screens, no window is set. The whole screen is cleared.
    station_.ClearWindow();
    switch (session.keypad.mode) {
    case KeypadMode::MainMenu:
        keypadLine(0, QStringLiteral("Hauptmenü"));
        keypadLine(2, signedOnText(session));
        keypadLine(3, QStringLiteral(" Korvex(R)-Kassensoftware"));
        keypadLine(5, QStringLiteral("OK = Bestellen"));
        keypadLine(6, QStringLiteral("F2 = Kassieren"));
        break;
    case KeypadMode::NewOrder:
        keypadLine(0, QStringLiteral("- NEUE BESTELLUNG -"));
        keypadLine(3, QStringLiteral("Tisch >"));
        break;
    case KeypadMode::Order:
    case KeypadMode::Unsent: {
        // Lines left unsent show as a pad of their own, with the table they would go to.
        const bool unsent = session.keypad.mode == KeypadMode::Unsent;
        keypadLine(0, unsent ? QStringLiteral("Nicht gesendete Positionen")
                             : QStringLiteral("T:") + table + QStringLiteral("   BESTELLUNG"));
        // The work layer is asked for this many rows, and the loop also caps what it returns.
        const QStringList pad = work_.KeypadPadLines(session, kOrderPadRows);
        for (int i = 0; i < std::min(int(pad.size()), kOrderPadRows); ++i)
            keypadLine(1 + i, pad[i]);
        // Row 6, right under the pad.
        keypadLine(1 + kOrderPadRows, unsent ? QStringLiteral("an Tisch ") + table : QStringLiteral("Artikel >"));
        keypadLine(kFootRow,
                   unsent ? QStringLiteral("OK=Senden F2=Verwerfen") : QStringLiteral("=Menge F2=Such OK=Best"));
        break;
    }
    case KeypadMode::Checkout:
        keypadLine(0, QStringLiteral("- KASSIEREN -"));
        keypadLine(3, QStringLiteral("Tisch >"));
        break;
    case KeypadMode::Pay: {
        keypadLine(0, QStringLiteral("T:") + table + QStringLiteral(" KASSE"));
        const QStringList pad = work_.KeypadPadLines(session, kPayPadRows);
        for (int i = 0; i < std::min(int(pad.size()), kPayPadRows); ++i)
            keypadLine(1 + i, pad[i]);
        // Drawing the pay screen loads nothing. It shows the pad as it already is.
        keypadLine(kFootRow, QStringLiteral("=Zahlen J/N   F4=BAR"));
        break;
    }
    case KeypadMode::GroupChoice:
        keypadLine(0, QStringLiteral("WARENGRUPPE WÄHLEN"));
        keypadList(session, QStringLiteral("AGRP"), false);
        keypadLine(kFootRow, kChoose);
        break;
    case KeypadMode::ArticleChoice:
        keypadLine(0, QStringLiteral("ARTIKEL WÄHLEN"));
        // The article list of a group is named by its number padded to four digits. For example,
        // group 3 gives "0003".
        keypadList(session, ZeroPadLong(session.keypad.chosenGroup, 4), true);
        keypadLine(kFootRow, kChoose);
        break;
    }
    if (!message.isEmpty())
        keypadLine(kMessageRow, message);
    station_.EndTextBlock();
    // Every mode ends with the ready indicator, including after a message.
    station_.SetIndicator(Indicator::Ready());
}
