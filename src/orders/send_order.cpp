#include "orders/send_order.h"

#include "common/sql_error_line.h"
#include "gateway/handheld_session.h"
#include "orders/send_order_pad.h"
#include "orders/send_order_position.h"
#include "orders/unsent_lines.h"
#include "platform/database.h"
#include "platform/read_once.h"
#include "platform/transaction.h"
#include "tables/order_rows.h"
#include "tables/waiters.h"

namespace {

// The status line of a position: " Save 2x Schnitzel ; ohne Zwiebeln;Pommes frites, ".
QString positionLine(qint64 menge, const QString& artbez, const QString& kueinfo, const QString& belaginfo)
{
    return QStringLiteral(" Save ") + QString::number(menge) + QStringLiteral("x ") + artbez + QStringLiteral(" ; ")
           + kueinfo + QStringLiteral(";") + belaginfo;
}

QString notSent(const QString& reason) { return QStringLiteral(" - nicht gesendet, bleibt im Bestellblock: ") + reason; }

}  // namespace

QString SentOrder::ticketText() const
{
    return kitchen.failedNames.isEmpty() ? QString()
                                         : kTicketNotPrintedText + kitchen.failedNames.join(QStringLiteral(", "));
}

QString SentOrder::handheldText() const
{
    if (!allSent())
        return kOrderNotAllSentText;
    return kitchen.failedNames.isEmpty() ? kOrderSentText : ticketText();
}

OrderSender::OrderSender(Database& db, const Clock& clock, KitchenTickets& kitchenTickets, StatusLine status)
    : db_(db), clock_(clock), kitchenTickets_(kitchenTickets), status_(std::move(status))
{
}

SentOrder OrderSender::SendOrder(const HandheldSession& session)
{
    SentOrder out;
    const ReadOnce lookups(db_);
    const OrderTable to{session.table, qint32(session.link.waiterNumber), session.customerNumber};
    const QString label = waiterLabel(to.waiter, session.handheld);

    // One commit carries the pad's sending mark, the lines and what the kitchen tickets need before
    // printing; the tickets print after it.
    Transaction all(db_, QStringLiteral("gw_send"));
    if (all.begun().ok())
        markSending(session.handheld);
    const PadLinesRead pad = ReadPadLines(db_, session.handheld);
    out.padRead = pad.result;
    if (!pad.result.ok())
        logStatus(SqlErrorLine(pad.result, QStringLiteral("omanscr")), session.handheld);
    const QList<LineOutcome> lines = writeLines(pad.lines, to, all);
    // Also with nothing sent: positions that a till or an earlier run left unannounced go now.
    PreparedKitchenRun kitchen;
    if (all.begun().ok())
        kitchen = kitchenTickets_.PrepareKitchenTickets(to.table, label, to.waiter);
    const Status committed = all.begun().ok() ? all.commit() : all.begun();
    reportLines(lines, committed, session.handheld, &out);
    if (committed.ok()) {
        out.kitchen = kitchenTickets_.PrintPrepared(std::move(kitchen));
        return out;
    }
    all.rollback();
    // Whatever is still on the pad waits for the waiter's choice rather than the next order's pad.
    markSending(session.handheld);
    out.kitchen = kitchenTickets_.PrintKitchenTickets(to.table, label, to.waiter);
    return out;
}

// A line that does not reach the table, because it fails or the run ends under it, is offered
// again rather than emptied with the next order's pad (a run that ends marks every line at start).
void OrderSender::markSending(qint32 handheld)
{
    const Status marked = UndoableStatement(db_, QStringLiteral("gw_mark"),
                                            [&] { return UnsentLines::MarkSending(db_, handheld); });
    if (!marked.ok())
        logStatus(SqlErrorLine(marked, QStringLiteral("omanscr")), handheld);
}

struct OrderSender::PreparedLine {
    qsizetype outcome;  // its place among the outcomes
    qint64 padLineId;
    OrderRows::OrderRow position;
};

// Each line in a savepoint of its own within `all`: a line that fails is undone alone and stays on
// the pad, and the others reach the table with the one commit. Where the server takes several
// statements as one text, every line is prepared (its reads) first and the lines' writes then go
// in one round trip, each behind its savepoint; only when that fails do they go one by one.
QList<OrderSender::LineOutcome> OrderSender::writeLines(const QList<PadLine>& lines, const OrderTable& to,
                                                        const Transaction& all)
{
    QList<LineOutcome> outcomes;
    if (all.begun().ok())
        ReadLinesTogether(db_, lines);
    const bool together = db_.sendsStatementsTogether();
    QList<PreparedLine> waiting;
    for (const PadLine& line : lines) {
        const QString padText = positionLine(line.menge, line.artbez, line.kueinfo, line.belaginfo);
        if (!all.begun().ok()) {
            outcomes << LineOutcome{padText + notSent(SqlErrorLine(all.begun()))};
            continue;
        }
        Transaction one(db_, QStringLiteral("gw_line"));
        if (!one.begun().ok()) {
            outcomes << LineOutcome{padText + notSent(SqlErrorLine(one.begun()))};
            continue;
        }
        const PreparedPosition prepared = PrepareOrderPosition(db_, clock_, line, to);
        if (!prepared.result.ok()) {
            outcomes << LineOutcome{padText + notSent(prepared.result.text())};
            continue;  // `one` rolls back
        }
        const OrderRows::OrderRow& p = prepared.position;
        const QString text = positionLine(p.menge, p.artbez, p.kueinfo, p.belaginfo);
        const PreparedLine ready{outcomes.size(), line.id, p};
        Status moved = together ? Status::success() : writeLine(ready);
        if (moved.ok())
            moved = one.commit();  // a savepoint that saw no statement is never sent
        if (moved.ok() && together)
            waiting << ready;
        outcomes << (moved.ok() ? LineOutcome{text, !together} : LineOutcome{text + notSent(SqlErrorLine(moved))});
    }
    const bool wentTogether = writeLinesTogether(waiting);
    for (const PreparedLine& line : waiting) {
        LineOutcome& o = outcomes[line.outcome];
        const Status moved = wentTogether ? Status::success() : writeLineAlone(line);
        o.saved = moved.ok();
        if (!moved.ok())
            o.text += notSent(SqlErrorLine(moved));
    }
    return outcomes;
}

// The position reaches the table and its line leaves the pad together: one round trip.
QList<SqlWrite> OrderSender::lineWrites(const PreparedLine& line) const
{
    return {OrderRows::InsertWrite(db_.dialect(), line.position), PadLineRemoval(line.padLineId)};
}

Status OrderSender::writeLine(const PreparedLine& line) { return db_.execTogether(lineWrites(line)); }

// A prepared line in a savepoint of its own, after its lines could not go together.
Status OrderSender::writeLineAlone(const PreparedLine& line)
{
    Transaction one(db_, QStringLiteral("gw_line"));
    const Status written = one.begun().ok() ? writeLine(line) : one.begun();
    return written.ok() ? one.commit() : written;
}

// Every prepared line's writes as one text, each behind a savepoint of its own. False when nothing
// was written: then nothing of it stays, and the lines go one by one.
bool OrderSender::writeLinesTogether(const QList<PreparedLine>& lines)
{
    if (lines.isEmpty())
        return true;
    QList<SqlWrite> writes;
    for (const PreparedLine& line : lines)
        writes << SqlWrite{QStringLiteral("SAVEPOINT gw_line"), {}} << lineWrites(line);
    return Undoable(db_, QStringLiteral("gw_lines"), [&] { return db_.execTogether(writes); }).ok();
}

// The status lines wait for the commit, in the pad's order, so none says "Save" for a position the
// commit lost.
void OrderSender::reportLines(const QList<LineOutcome>& lines, const Status& committed, qint32 handheld, SentOrder* out)
{
    for (const LineOutcome& o : lines) {
        const bool sent = o.saved && committed.ok();
        ++(sent ? out->positionsSent : out->positionsFailed);
        logStatus(o.saved && !sent ? o.text + notSent(SqlErrorLine(committed)) : o.text, handheld);
    }
}

// "3 - Vroni"; "3 - unbekannt" for a waiter without a `kassi` row.
QString OrderSender::waiterLabel(qint32 waiter, qint32 handheld)
{
    const Result<std::optional<Waiters::Waiter>> read = Waiters::Read(db_, waiter);
    if (!read.ok())
        logStatus(SqlErrorLine(read.status(), QStringLiteral("kassi")), handheld);
    const bool found = read.ok() && read->has_value();
    return QString::number(waiter) + QStringLiteral(" - ") + (found ? (*read)->name : QStringLiteral("unbekannt"));
}

void OrderSender::logStatus(const QString& text, qint32 handheld) const
{
    if (status_)
        status_(text, handheld);
}
