/*
 * Handles pad lines a send left behind: a report at startup, the offer shown to a handheld, and
 * discarding them. ReportAtStart marks every line left on a pad and logs the unsent lines per
 * handheld; Offer clears the session's pad and, when lines wait, shows the choice on a touch
 * screen or switches a keypad handheld into its Unsent mode; Discard drops them and logs what
 * went. Database failures are logged with the table name `omanscr`, startup messages under
 * handheld 0.
 */
#include "orders/unsent_choice.h"

#include "common/sql_error_line.h"
#include "gateway/handheld_screens.h"
#include "gateway/handheld_session.h"
#include "orders/order_pad.h"
#include "orders/unsent_lines.h"
#include "common/fixed_text.h"
#include "wire/screen_scope.h"
#include "wire/station_text.h"

#include <QMap>

namespace {

const QString kTitle = QStringLiteral("Nicht gesendete Positionen");

QString listed(const QList<UnsentLine>& lines)
{
    QStringList texts;
    for (const UnsentLine& line : lines)
        texts << line.text();
    return texts.join(QStringLiteral(", "));
}

}  // namespace

void UnsentChoice::ReportAtStart()
{
    // A failed mark is only logged; the read below still runs.
    if (const Status marked = UnsentLines::MarkAllLeft(p_.db); !marked.ok())
        p_.logStatus(SqlErrorLine(marked, QStringLiteral("omanscr")), 0);
    const Result<QList<UnsentLine>> read = UnsentLines::Read(p_.db);
    if (!read.ok()) {
        p_.logStatus(SqlErrorLine(read.status(), QStringLiteral("omanscr")), 0);
        return;
    }
    // QMap keeps handhelds in ascending number, so the log has one line per handheld in that
    // order.
    QMap<qint32, QList<UnsentLine>> byHandheld;
    for (const UnsentLine& line : *read)
        byHandheld[line.handheld] << line;
    for (auto it = byHandheld.cbegin(); it != byHandheld.cend(); ++it)
        p_.logStatus(kTitle + QStringLiteral(": ") + listed(*it), it.key());
}

bool UnsentChoice::Offer(HandheldSession& session)
{
    // The pad is cleared before the read, whether or not anything is offered.
    p_.pad.ClearPad(session);
    const Result<QList<UnsentLine>> read = UnsentLines::Read(p_.db, session.handheld);
    if (!read.ok())
        p_.logStatus(SqlErrorLine(read.status(), QStringLiteral("omanscr")), session.handheld);
    if (!read.ok() || read->isEmpty())
        return false;
    p_.logStatus(kTitle + QStringLiteral(" angezeigt (Tisch %1): ").arg(session.table) + listed(*read),
                 session.handheld);
    if (!session.isKeypad()) {
        showTouch(session, *read);
        return true;
    }
    // The mode in force is saved in resume before Unsent replaces it.
    session.keypad.resume = session.keypad.mode;
    session.keypad.mode = KeypadMode::Unsent;
    p_.screens.ShowKeypadScreen(session, {});
    return true;
}

bool UnsentChoice::Discard(HandheldSession& session)
{
    const Result<QList<UnsentLine>> read = UnsentLines::Read(p_.db, session.handheld);
    // The lines are read before they are dropped so the log can name them; a failed read skips the
    // discard.
    Status r = read.status();
    if (r.ok())
        r = UnsentLines::Discard(p_.db, session.handheld);
    if (!r.ok()) {
        p_.logStatus(SqlErrorLine(r, QStringLiteral("omanscr")), session.handheld);
        return false;
    }
    if (!read->isEmpty())
        p_.logStatus(kTitle + QStringLiteral(" verworfen: ") + listed(*read), session.handheld);
    return true;
}

// Like the order screen, with the lines in the pad window (without payment marks, whatever the
// table was opened for) and the two choices.
void UnsentChoice::showTouch(const HandheldSession& session, const QList<UnsentLine>& lines)
{
    QStringList shown;
    for (const UnsentLine& line : lines.mid(0, OrderPad::kVisibleLines))
        shown << PadRight(u' ' + QString::number(line.menge) + u'x' + StationText(line.artbez), OrderPad::kLineWidth);
    // The last visible row is replaced by the count of lines not shown, hence the added one: with
    // room for N rows and N+2 lines, row N reads "+3 weitere".
    if (lines.size() > OrderPad::kVisibleLines)
        shown.last() = QStringLiteral(" +%1 weitere").arg(lines.size() - OrderPad::kVisibleLines + 1);

    ScreenScope screen(p_.station, session.handheld);
    p_.station.SetTitle(kTitle);
    p_.station.EndTitleBlock();
    const auto button = [this](qint32 column, qint32 row, TouchCode code, const QString& caption) {
        p_.station.SetPos(column, row);
        p_.station.AddTouchButton(0, code, ButtonKind::Touch, 0, {}, caption);
    };
    button(0, 9, TouchCode::SendUnsent, QStringLiteral("Senden"));
    button(10, 9, TouchCode::DiscardUnsent, QStringLiteral("Verwerfen"));
    button(18, 0, TouchCode::CloseScreen, QStringLiteral("X"));
    p_.station.EndButtons();
    p_.station.SetWindow(0, 20, 140, 92);
    p_.station.ClearWindow();
    p_.station.SetPos(0, 0);
    p_.station.AddText(shown.join(u'\r'));  // CR is the station's line break
    p_.station.SetIndicator(Indicator::Ready());
}
