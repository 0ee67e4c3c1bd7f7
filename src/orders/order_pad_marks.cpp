// Payment marks of the pad lines in checkout. A mark lives twice: omanscr.mark for the handheld and
// bestellung.payoman for the booking, so every change writes both in one transaction.
#include "orders/order_pad.h"

#include "common/sql_error_line.h"
#include "common/sql_literals.h"
#include "gateway/handheld_session.h"
#include "platform/database.h"
#include "platform/transaction.h"

#include <vector>

namespace {

struct MarkedRow {
    qint64 id = 0;
    qint64 orderRow = 0;
};

}  // namespace

bool OrderPad::setMark(const HandheldSession& session, qint64 id, qint64 orderRow, bool marked)
{
    Transaction both(p_.db);
    if (!both.begun().ok()) {
        log(session, SqlErrorLine(both.begun()));
        return false;
    }
    const QString value = SqlBool(marked, p_.db.dialect());
    Status r = p_.db.exec(QStringLiteral("UPDATE omanscr SET mark = ") + value + QStringLiteral(" WHERE id = ?"), {id});
    if (r.ok())
        r = p_.db.exec(QStringLiteral("UPDATE bestellung SET payoman = ") + value + QStringLiteral(" WHERE id = ?"),
                       {orderRow});
    if (r.ok())
        r = both.commit();
    if (!r.ok()) {
        both.rollback();
        log(session, SqlErrorLine(r));
    }
    return r.ok();
}

void OrderPad::TogglePadMark(HandheldSession& session)
{
    std::optional<CursorLine> line = cursorLine(session);
    if (!line) {
        SignalError(session);
        return;
    }
    // A keypad handheld loads the table with every line marked; its first toggle picks one line.
    if (session.allPreMarked) {
        ClearPadMarks(session);
        session.allPreMarked = false;
        line = cursorLine(session);
        if (!line) {
            SignalError(session);
            return;
        }
    }
    setMark(session, line->id, line->orderRow, !line->marked);
    ShowPad(session);
}

int OrderPad::unmarkAll(const HandheldSession& session)
{
    // Read first, write afterwards: no row is changed under an open read.
    std::vector<MarkedRow> rows;
    {
        Rows read = p_.db.query(QStringLiteral("SELECT id, bestrecid FROM omanscr WHERE oman = ? ORDER BY pos"),
                                {session.handheld});
        while (read.next())
            rows.push_back({read.integer(QStringLiteral("id")), read.integer(QStringLiteral("bestrecid"))});
        if (!read.ok())
            log(session, SqlErrorLine(read.status()));
    }
    for (const MarkedRow& row : rows)
        setMark(session, row.id, row.orderRow, false);
    return int(rows.size());
}

void OrderPad::ClearPadMarks(const HandheldSession& session) { unmarkAll(session); }

void OrderPad::UnmarkAllPad(HandheldSession& session)
{
    if (unmarkAll(session) == 0) {
        SignalError(session);
        return;
    }
    ShowPad(session);
}
