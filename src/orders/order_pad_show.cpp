// Drawing the pad: the visible lines from omanscr, the sum of the marked lines in checkout, the
// handheld's pad window or keypad screen, and the main window's row text.
#include "orders/order_pad.h"

#include "common/cents.h"
#include "common/fixed_text.h"
#include "common/sql_error_line.h"
#include "common/sql_literals.h"
#include "gateway/handheld_rows.h"
#include "gateway/handheld_screens.h"
#include "gateway/handheld_session.h"
#include "platform/database.h"
#include "wire/screen_scope.h"
#include "wire/station_text.h"

#include <algorithm>

namespace {

// The sum is right-aligned in seven columns. For example, 4000 cents become "  40,00", as the
// checkout tests expect.
constexpr int kTotalWidth = 7;
// Pad lines take rows 0 to kVisibleLines - 1, so row kVisibleLines stays empty and the sum goes
// one row further down.
constexpr qint32 kTotalRow = OrderPad::kVisibleLines + 1;  // in the pad window, below the lines

// Mark (checkout only), cursor, quantity, "x", name; always exactly one line wide, so a long name
// never pushes the quantity off the line.
QString padLineText(bool checkout, bool marked, bool onCursor, qint64 quantity, const QString& name)
{
    QString text;
    // In checkout the mark takes the first column, which moves the cursor sign to the second. For
    // example, a marked line with quantity 2 that is not on the cursor starts "$ 2x".
    if (checkout)
        text += marked ? u'$' : u' ';
    text += onCursor ? u'>' : u' ';
    text += QString::number(quantity) + u'x' + StationText(name);
    // PadRight brings the text to kLineWidth. The tests show a long name cut off, so the quantity,
    // which comes first, is always kept.
    return PadRight(text, OrderPad::kLineWidth);
}

}  // namespace

bool OrderPad::checkoutMode(const HandheldSession& session) const
{
    // A keypad handheld is in checkout through its keypad mode, a touch handheld through its
    // numpad purpose. Each kind ignores the other's field.
    return session.isKeypad() ? session.keypad.mode == KeypadMode::Pay
                              : session.numpadPurpose == NumpadPurpose::Checkout;
}

OrderPad::PadView OrderPad::readView(const HandheldSession& session)
{
    PadView view;
    const bool checkout = checkoutMode(session);
    // The sum of the marked lines is read only in checkout, so view.total stays empty otherwise
    // and no sum is drawn.
    if (checkout) {
        Rows sum = p_.db.query(QStringLiteral("SELECT SUM(menge*preis) AS summe FROM omanscr WHERE oman = ? AND mark = ")
                                   + SqlBool(true, p_.db.dialect()),
                               {session.handheld});
        // With no marked line the tests expect "   0,00".
        const qint64 cents = sum.next() ? sum.integer(QStringLiteral("summe")) : 0;
        if (!sum.ok())
            log(session, SqlErrorLine(sum.status()));
        view.total = PadLeft(MoneyText(cents), kTotalWidth);
    }
    // The window covers the positions firstLine to firstLine + kVisibleLines - 1. Positions can
    // have gaps, so fewer lines than kVisibleLines may come back.
    Rows rows = p_.db.query(
        QStringLiteral("SELECT * FROM omanscr WHERE oman = ? AND pos >= ? AND pos <= ? ORDER BY pos"),
        {session.handheld, session.pad.firstLine, session.pad.firstLine + kVisibleLines - 1});
    while (rows.next()) {
        // The cursor is compared with the stored position, not with the line's index in the
        // window.
        view.lines << padLineText(checkout, rows.flag(QStringLiteral("mark")),
                                  rows.integer(QStringLiteral("pos")) == session.pad.cursor,
                                  rows.integer(QStringLiteral("menge")), rows.text(QStringLiteral("artbez")));
    }
    if (!rows.ok())
        log(session, SqlErrorLine(rows.status()));
    return view;
}

void OrderPad::mirror(const HandheldSession& session, const QStringList& lines)
{
    // A session whose row lies outside the main window's rows gets no mirror text.
    if (session.row >= 1 && session.row <= HandheldRows::kRows)
        p_.rows.setPadText(session.row, lines.join(QStringLiteral("\r\n")));
}

void OrderPad::ShowPad(HandheldSession& session)
{
    // The keypad screen does its own drawing; only the main window's row text comes from here.
    if (session.isKeypad()) {
        p_.screens.ShowKeypadScreen(session, {});
        mirror(session, readView(session).lines);
        return;
    }
    const PadView view = readView(session);
    {
        // The scope brackets the drawing: the tests see BeginScreen first and SendScreen last.
        ScreenScope screen(p_.station, session.handheld);
        p_.station.SetWindow(0, 20, 140, 92);
        p_.station.ClearWindow();
        if (!view.lines.isEmpty()) {
            // CR is the station's line break.
            p_.station.SetPos(0, 0);
            p_.station.AddText(view.lines.join(u'\r'));
        }
        if (view.total) {
            // The sum starts at kLineWidth - kTotalWidth, so it ends at the right edge of the pad
            // lines.
            p_.station.SetPos(kLineWidth - kTotalWidth, kTotalRow);
            p_.station.AddText(*view.total);
        }
        p_.station.SetIndicator(Indicator::Ready());
    }
    // The mirror is written after the scope closes, once the screen has been sent.
    mirror(session, view.lines);
}

QStringList OrderPad::KeypadPadLines(const HandheldSession& session, int maxLines)
{
    const PadView view = readView(session);
    // A negative maxLines is treated as 0, so an empty list comes back.
    QStringList lines = view.lines.mid(0, std::max(0, maxLines));
    // The sum is added only when there is room below the visible lines. Blank lines fill up to the
    // last row. For example, with maxLines 7 and three lines: three lines, three blanks, then the
    // sum right-aligned to kLineWidth.
    if (view.total && maxLines > kVisibleLines) {
        while (lines.size() < maxLines - 1)
            lines << QString();
        lines << PadLeft(*view.total, kLineWidth);
    }
    return lines;
}
