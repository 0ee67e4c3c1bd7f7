// Order pad lines: adding articles, quantities, emptying, the cursor.
#include "orders/order_pad.h"

#include "common/sql_error_line.h"
#include "gateway/handheld_screens.h"
#include "gateway/handheld_rows.h"
#include "gateway/handheld_session.h"
#include "orders/pad_quantity.h"
#include "orders/unsent_lines.h"
#include "platform/database.h"
#include "wire/screen_scope.h"
#include "tables/articles.h"

#include <algorithm>

// Parts holds references to the database, station, screens and rows, so those must outlive the
// pad.
OrderPad::OrderPad(Parts parts) : p_(std::move(parts)) {}

void OrderPad::log(const HandheldSession& session, const QString& text) const
{
    // Without a StatusLine, messages are dropped silently.
    if (p_.logStatus)
        p_.logStatus(text, session.handheld);
}

bool OrderPad::AddPadArticle(HandheldSession& session, const QString& artnr, qint32 quantity)
{
    // The quantity is checked before any database read, so an invalid quantity costs no query.
    if (!PadQuantityAllowed(quantity)) {
        log(session, QStringLiteral("Menge %1 nicht erlaubt (1 bis %2).").arg(quantity).arg(kMaxPadQuantity));
        return false;
    }
    // The article must exist: a pad line of an unknown article would be sent to the table with
    // no name, group or price.
    Rows article = Articles::Read(p_.db, artnr, {Articles::Column::artbez, Articles::Column::hasbelag});
    // A failed read is logged as an SQL error, kept apart from the "not found" case below.
    if (!article.ok()) {
        log(session, SqlErrorLine(article.status()));
        return false;
    }
    // An empty article number counts as not found even if the read returned a row.
    if (artnr.isEmpty() || !article.next()) {
        log(session, QStringLiteral("Artikel ") + artnr + QStringLiteral(" nicht gefunden."));
        return false;
    }
    const QString name = article.text(Articles::Column::artbez);
    // Reading the column can fail after next() succeeded, so the status is checked again before
    // any position is taken.
    if (!article.ok()) {
        log(session, SqlErrorLine(article.status()));
        return false;
    }
    // nullopt means the MAX query failed and has already been logged.
    const std::optional<qint32> highest = highestPosition(session);
    if (!highest)
        return false;
    // The new line goes after the highest position, not after the line count: with positions 1, 2
    // and 5 it becomes 6.
    const qint32 position = *highest + 1;
    const Status inserted = p_.db.exec(
        QStringLiteral("INSERT INTO omanscr ( oman, pos, artnr, artbez, menge ) VALUES ( ? , ? , ? , ? , ? ) "),
        {session.handheld, position, artnr, name, quantity});
    if (!inserted.ok()) {
        log(session, SqlErrorLine(inserted));
        return false;
    }
    session.pad.cursor = position;
    session.pad.firstLine = std::max(1, position - (kVisibleLines - 1));
    return true;
}

bool OrderPad::AddPadArticleAndShow(HandheldSession& session, const QString& artnr, qint32 quantity)
{
    // AddPadArticle has already logged the reason; SignalError only gives the handheld its
    // feedback.
    if (!AddPadArticle(session, artnr, quantity)) {
        SignalError(session);
        return false;
    }
    ShowPad(session);
    return true;
}

void OrderPad::IncrementPadQuantity(HandheldSession& session)
{
    const std::optional<CursorLine> line = cursorLine(session);
    // The cursor may sit on a gap or on an empty pad, and then there is no line to change.
    if (!line || line->quantity >= kMaxPadQuantity) {
        SignalError(session);
        return;
    }
    const Status r =
        p_.db.exec(QStringLiteral("UPDATE omanscr SET menge = ? WHERE id = ?"), {line->quantity + 1, line->id});
    if (!r.ok())
        log(session, SqlErrorLine(r));
    ShowPad(session);
}

void OrderPad::DecrementPadQuantity(HandheldSession& session)
{
    const std::optional<CursorLine> line = cursorLine(session);
    if (!line) {
        SignalError(session);
        return;
    }
    // The last one goes with its line; the other lines keep their positions and the cursor stays.
    const qint32 remaining = line->quantity - 1;
    // A quantity of 1 gives remaining 0, so the row is deleted instead of updated.
    const Status r = remaining >= 1
                            ? p_.db.exec(QStringLiteral("UPDATE omanscr SET menge = ? WHERE id = ?"), {remaining, line->id})
                            : p_.db.exec(QStringLiteral("DELETE FROM omanscr WHERE id = ?"), {line->id});
    if (!r.ok())
        log(session, SqlErrorLine(r));
    ShowPad(session);
}

void OrderPad::ClearPadForTable(HandheldSession& session)
{
    // The cursor is reset before ClearPad, which returns early on failure and would otherwise
    // leave the old cursor in place.
    session.pad.cursor = 1;
    session.pad.firstLine = 1;
    ClearPad(session);
}

void OrderPad::ClearPad(HandheldSession& session)
{
    // Lines a failed send or an interrupted run left stay for the waiter's choice.
    const Status r = UnsentLines::ClearAllButUnsent(p_.db, session.handheld);
    if (!r.ok()) {
        // On failure the cursor and the row text are left as they were.
        log(session, SqlErrorLine(r, QStringLiteral("del omanscr")));
        return;
    }
    session.pad.cursor = 1;
    session.pad.firstLine = 1;
    // An empty mirror blanks the main window's row text; the handheld is not drawn here.
    mirror(session, {});
}

void OrderPad::MoveCursorUp(HandheldSession& session)
{
    // A cursor at 1 stays at 1; the first visible line follows it upward when it leaves the
    // window.
    session.pad.cursor = std::max(1, session.pad.cursor - 1);
    if (session.pad.cursor < session.pad.firstLine)
        session.pad.firstLine = session.pad.cursor;
    ShowPad(session);
}

void OrderPad::MoveCursorDown(HandheldSession& session)
{
    // Bounded by the highest position, not by the number of lines: the pad can have gaps.
    if (const std::optional<qint32> highest = highestPosition(session))
        session.pad.cursor = std::max(1, std::min(session.pad.cursor + 1, *highest));
    // For example, cursor 7 with firstLine 2 gives 5 > 4, so firstLine becomes 3 and the cursor is
    // the fifth visible line.
    if (session.pad.cursor - session.pad.firstLine > kVisibleLines - 1)
        session.pad.firstLine = session.pad.cursor - (kVisibleLines - 1);
    ShowPad(session);
}

void OrderPad::SignalError(const HandheldSession& session)
{
    // On a keypad handheld the error goes through its keypad screen; on the others, ScreenScope
    // frames the indicator in a screen of its own for this handheld.
    if (session.isKeypad()) {
        p_.screens.ShowKeypadError(session.handheld, {});
        return;
    }
    ScreenScope screen(p_.station, session.handheld);
    p_.station.SetIndicator(Indicator::Ready());
}

std::optional<OrderPad::CursorLine> OrderPad::cursorLine(const HandheldSession& session)
{
    Rows rows = p_.db.query(QStringLiteral("SELECT * FROM omanscr WHERE oman = ? AND pos = ?"),
                            {session.handheld, session.pad.cursor});
    if (!rows.ok()) {
        log(session, SqlErrorLine(rows.status()));
        return std::nullopt;
    }
    if (!rows.next())
        return std::nullopt;
    // The columns are read first and the status is checked afterwards, so a failed column read
    // also yields nullopt.
    const CursorLine line{rows.integer(QStringLiteral("id")), qint32(rows.integer(QStringLiteral("menge"))),
                          rows.integer(QStringLiteral("bestrecid")), rows.flag(QStringLiteral("mark"))};
    if (!rows.ok()) {
        log(session, SqlErrorLine(rows.status()));
        return std::nullopt;
    }
    return line;
}

std::optional<qint32> OrderPad::highestPosition(const HandheldSession& session)
{
    Rows rows = p_.db.query(QStringLiteral("SELECT MAX(pos) AS maxpos FROM omanscr WHERE oman = ?"), {session.handheld});
    // When no row comes back, the value is 0, the header's value for an empty pad.
    const qint32 highest = rows.next() ? qint32(rows.integer(QStringLiteral("maxpos"))) : 0;
    // The status is checked after reading, so a failed query and a failed read both give nullopt.
    if (!rows.ok()) {
        log(session, SqlErrorLine(rows.status()));
        return std::nullopt;
    }
    return highest;
}
