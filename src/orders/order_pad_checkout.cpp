// Checkout on the pad: the table's open positions loaded onto it, every one marked, and the marked
// lines read back for the booking.
#include "orders/order_pad.h"

#include "common/sql_error_line.h"
#include "common/sql_literals.h"
#include "gateway/handheld_session.h"
#include "platform/database.h"
#include "platform/transaction.h"
#include "tables/order_rows.h"

#include <vector>

namespace {

struct OpenPosition {
    qint64 id = 0;
    QString artnr;
    QString artbez;
    qint64 menge = 0;
    qint64 epreis = 0;
};

}  // namespace

int OrderPad::LoadTable(HandheldSession& session)
{
    ClearPad(session);
    std::vector<OpenPosition> positions;
    {
        using namespace OrderRows::Column;
        Rows rows = OrderRows::ReadForCheckoutPad(p_.db, session.table);
        while (rows.next())
            positions.push_back({rows.integer(id), rows.text(artnr), rows.text(artbez), rows.integer(menge),
                                 rows.integer(epreis)});
        if (!rows.ok()) {
            log(session, SqlErrorLine(rows.status(), QStringLiteral("sel best")));
            positions.clear();
        }
    }

    // One transaction for the whole load; a row that cannot go on the pad is undone on its own and
    // stays unmarked, so exactly the rows the waiter sees are marked for payment.
    Transaction load(p_.db);
    if (!load.begun().ok()) {
        log(session, SqlErrorLine(load.begun(), QStringLiteral("ins omanscr")));
        return 0;
    }
    const QString marked = SqlBool(true, p_.db.dialect());
    QList<qint64> onPad;
    // After any line the pad keeps (lines left unsent stay until the waiter decides on them).
    const qint32 first = highestPosition(session).value_or(0);
    qint32 pos = first;
    for (const OpenPosition& p : positions) {
        Transaction line(p_.db, QStringLiteral("gw_pad_line"));
        Status r = line.begun();
        if (r.ok())
            r = p_.db.exec(QStringLiteral("INSERT INTO omanscr ( oman, pos, mark, artnr, artbez, menge, preis, bestrecid ) "
                                          "VALUES ( ? , ? , ")
                               + marked + QStringLiteral(" , ? , ? , ? , ? , ? ) "),
                           {session.handheld, pos + 1, p.artnr, p.artbez, p.menge, p.epreis, p.id});
        if (r.ok())
            r = line.commit();
        if (!r.ok()) {
            line.rollback();
            log(session, SqlErrorLine(r, QStringLiteral("ins omanscr")));
            continue;
        }
        ++pos;
        onPad << p.id;
    }
    Status r = OrderRows::SetPayMarks(p_.db, onPad, true);
    if (!r.ok())
        log(session, SqlErrorLine(r, QStringLiteral("upd best")));
    if (r.ok())
        r = load.commit();
    if (!r.ok()) {
        load.rollback();
        log(session, SqlErrorLine(r, QStringLiteral("ins omanscr")));
        pos = first;
    }
    session.pad.cursor = 1;
    session.pad.firstLine = 1;
    return pos - first;
}

std::optional<std::vector<OrderPad::MarkedLine>> OrderPad::MarkedLines(const HandheldSession& session)
{
    std::vector<MarkedLine> lines;
    // Only checkout lines: an order line's mark says it was left unsent, not that it is paid.
    Rows rows = p_.db.query(QStringLiteral("SELECT bestrecid, menge, preis FROM omanscr WHERE oman = ? AND bestrecid > 0 "
                                           "AND mark = ")
                                + SqlBool(true, p_.db.dialect()) + QStringLiteral(" ORDER BY pos"),
                            {session.handheld});
    while (rows.next())
        lines.push_back({rows.integer(QStringLiteral("bestrecid")), rows.integer(QStringLiteral("menge")),
                         rows.integer(QStringLiteral("preis"))});
    if (!rows.ok()) {
        log(session, SqlErrorLine(rows.status()));
        return std::nullopt;
    }
    return lines;
}
