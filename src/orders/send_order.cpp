#include "orders/send_order.h"

#include "gateway/handheld_session.h"
#include "orders/send_order_pad.h"
#include "orders/send_order_position.h"
#include "platform/database.h"
#include "tables/order_rows.h"
#include "tables/waiters.h"

namespace {

// The status line of a position: " Save 2x Schnitzel ; ohne Zwiebeln;Pommes frites, ".
QString positionLine(qint32 menge, const QString& artbez, const QString& kueinfo, const QString& belaginfo)
{
    return QStringLiteral(" Save ") + QString::number(menge) + QStringLiteral("x ") + artbez + QStringLiteral(" ; ")
           + kueinfo + QStringLiteral(";") + belaginfo;
}

QString notSent(const QString& reason) { return QStringLiteral(" - nicht gesendet, bleibt im Bestellblock: ") + reason; }

}  // namespace

OrderSender::OrderSender(Database& db, const Clock& clock, KitchenTickets& kitchenTickets, StatusLine status)
    : db_(db), clock_(clock), kitchenTickets_(kitchenTickets), status_(std::move(status))
{
}

SentOrder OrderSender::SendOrder(const HandheldSession& session)
{
    SentOrder out;
    const OrderTable to{session.table, qint32(session.waiterNumber), session.customerNumber};
    const PadLinesRead pad = ReadPadLines(db_, session.handheld);
    out.padRead = pad.result;
    if (!pad.result.ok())
        logStatus(QStringLiteral("SQL-FEHLER (omanscr): ") + pad.result.text(), session.handheld);

    for (const PadLine& line : pad.lines) {
        const PreparedPosition prepared = PrepareOrderPosition(db_, clock_, line, to);
        if (!prepared.result.ok()) {
            ++out.positionsFailed;
            logStatus(positionLine(line.menge, line.artbez, line.kueinfo, line.belaginfo)
                          + notSent(prepared.result.text()),
                      session.handheld);
            continue;
        }
        const OrderRows::OrderRow& p = prepared.position;
        const QString text = positionLine(p.menge, p.artbez, p.kueinfo, p.belaginfo);
        if (const Status moved = moveToTable(line, p); !moved.ok()) {
            ++out.positionsFailed;
            logStatus(text + notSent(QStringLiteral("SQL-FEHLER: ") + moved.text()), session.handheld);
            continue;
        }
        ++out.positionsSent;
        logStatus(text, session.handheld);
    }

    // Also with nothing sent: positions that a till or an earlier run left unannounced go now.
    out.kitchen = kitchenTickets_.PrintKitchenTickets(to.table, waiterLabel(to.waiter), to.waiter);
    return out;
}

// The position reaches the table and its line leaves the pad together, or neither happens.
Status OrderSender::moveToTable(const PadLine& line, const OrderRows::OrderRow& position)
{
    if (const Status begun = db_.begin(); !begun.ok())
        return begun;
    Status r = OrderRows::Insert(db_, position);
    if (r.ok())
        r = RemovePadLine(db_, line.id);
    if (r.ok())
        r = db_.commit();
    if (!r.ok())
        (void)db_.rollback();  // the failure that led here is the one reported
    return r;
}

// "3 - Vroni"; "3 - unbekannt" for a waiter without a `kassi` row.
QString OrderSender::waiterLabel(qint32 waiter)
{
    const Waiters::WaiterRead read = Waiters::Read(db_, waiter);
    const QString name = read.waiter ? read.waiter->name : QStringLiteral("unbekannt");
    return QString::number(waiter) + QStringLiteral(" - ") + name;
}

void OrderSender::logStatus(const QString& text, qint32 handheld) const
{
    if (status_)
        status_(text, handheld);
}
