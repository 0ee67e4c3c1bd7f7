/*
 * Settles a table from a handheld. CheckoutTable brackets the booking with status lines. book
 * takes a snapshot of the pad's marked lines checked against the database, fixes the cash amount
 * for BAR, and BookSnapshot books it through TischAbrechnen and prints the receipt. PayAtTouch
 * maps the outcome to the next screen, and AllesEinzelnAbrechnen splits rows of quantity above 1
 * into single rows. Status lines go through the optional logStatus callback.
 */
#include "orders/handheld_checkout.h"

#include "booking/booking_context.h"
#include "booking/table_checkout.h"
#include "common/cents.h"
#include "common/sql_error_line.h"
#include "common/sys_log.h"
#include "gateway/handheld_screens.h"
#include "gateway/handheld_session.h"
#include "orders/order_pad.h"
#include "platform/database.h"
#include "platform/transaction.h"
#include "tables/order_rows.h"
#include "tables/system_row.h"
#include "tables/waiters.h"

#include <map>

namespace {

using Kind = CheckoutAtHandheld::Kind;

QString tableText(const HandheldSession& session) { return QString::number(session.table); }

}  // namespace

void HandheldCheckout::log(qint32 handheld, const QString& text) const
{
    if (p_.logStatus)
        p_.logStatus(text, handheld);
}

void HandheldCheckout::LoadTableForCheckout(HandheldSession& session)
{
    p_.pad.LoadTable(session);
    session.pad.allPreMarked = session.isKeypad();
    p_.pad.ShowPad(session);
}

CheckoutAtHandheld HandheldCheckout::CheckoutTable(HandheldSession& session, const QString& paymentKind)
{
    log(session.handheld, QStringLiteral("Starte Abrechnung Tisch") + tableText(session));
    const CheckoutAtHandheld outcome = book(session, paymentKind);
    log(session.handheld, QStringLiteral("Tisch-Abrechnung beendet ") + tableText(session));
    return outcome;
}

std::optional<CheckoutSnapshot> HandheldCheckout::TakeSnapshot(const HandheldSession& session, qint32 table,
                                                               qint32 waiter, const QString& paymentKind,
                                                               CheckoutAtHandheld* refused)
{
    // refused starts as Failed, so any path that returns no snapshot without naming a reason
    // reports a failure.
    const qint32 h = session.handheld;
    *refused = {Kind::Failed};
    CheckoutSnapshot snap;
    snap.cashier = {waiter, {}};
    const Result<std::optional<Waiters::Waiter>> named = Waiters::Read(p_.db, waiter);
    // A failed waiter read is only logged; the receipt is then booked with an empty cashier name.
    if (!named.ok())
        log(h, SqlErrorLine(named.status(), QStringLiteral("sel kassi")));
    else if (named.value())
        snap.cashier.name = named.value()->name;

    {
        Rows system = SystemRow::Read(p_.db, {SystemRow::Column::bewdruck});
        if (system.next())
            snap.hospitalityForm = system.integer(SystemRow::Column::bewdruck) == 1;
        if (!system.ok())
            log(h, SqlErrorLine(system.status(), QStringLiteral("sel system")));
    }

    // Exactly the lines marked on this handheld's pad, each still as the waiter saw it.
    const std::optional<std::vector<OrderPad::MarkedLine>> marked = p_.pad.MarkedLines(session);
    if (!marked)
        return std::nullopt;
    if (marked->empty()) {
        *refused = {Kind::NothingMarked};
        return std::nullopt;
    }
    QList<qint64> ids;
    std::map<qint64, OrderPad::MarkedLine> seen;
    for (const OrderPad::MarkedLine& line : *marked) {
        ids << line.orderRow;
        // Keyed by order row: a row marked twice collapses to one entry, which the size check
        // below turns into TableChanged.
        seen[line.orderRow] = line;
    }
    CheckoutPositions positions = ReadCheckoutPositions(p_.db, table, ids);
    if (!positions.result.ok()) {
        log(h, SqlErrorLine(positions.result, QStringLiteral("sel best")));
        return std::nullopt;
    }
    snap.request = {table, waiter, paymentKind, 0, 0};
    for (const CheckoutPosition& p : positions.rows) {
        // operator[] adds an entry for a row that was not marked, which also makes the size check
        // fail.
        const OrderPad::MarkedLine& line = seen[p.id];
        // Stops at the first line whose quantity or unit price differs from the pad, leaving
        // paidRows short.
        if (line.menge != p.menge || line.preis != p.epreis)
            break;
        snap.request.paidRows.push_back({p.id, p.menge, p.epreis});
        snap.sum += p.gpreis;
    }
    // Example: three lines are marked and one is no longer among the table's positions. Only two
    // positions come back, paidRows holds two, and the table counts as changed.
    if (snap.request.paidRows.size() != marked->size() || seen.size() != marked->size()) {
        log(h, QStringLiteral("Tisch%1 wurde geändert: neu geladen.").arg(table));
        *refused = {Kind::TableChanged};
        return std::nullopt;
    }
    snap.positions = std::move(positions.rows);
    return snap;
}

CheckoutPlan HandheldCheckout::PlanSnapshot(const CheckoutSnapshot& snapshot)
{
    return PlanBookableCheckout(p_.db, p_.vatRates, snapshot.positions, snapshot.request);
}

CheckoutAtHandheld HandheldCheckout::book(HandheldSession& session, const QString& paymentKind)
{
    CheckoutAtHandheld refused;
    std::optional<CheckoutSnapshot> snap =
        TakeSnapshot(session, session.table, qint32(session.link.waiterNumber), paymentKind, &refused);
    if (!snap)
        return refused;
    if (paymentKind == u"BAR") {
        // Cash is taken as exactly the sum, so no change is due; the sum must fit a qint32.
        const std::optional<qint32> given = FitCents(snap->sum);
        if (!given) {
            log(session.handheld, AmountOutOfRange(snap->sum).text());
            return {Kind::Failed};
        }
        snap->request.bargegeben = *given;
    }
    return BookSnapshot(session, *snap);
}

CheckoutAtHandheld HandheldCheckout::BookSnapshot(const HandheldSession& session, const CheckoutSnapshot& snap)
{
    const qint32 h = session.handheld;
    const QString table = QString::number(snap.request.tisch);
    const BookingContext ctx{p_.db, p_.clock, p_.receiptKey, p_.branch, p_.till, snap.cashier};
    const CheckoutOutcome booked = TischAbrechnen(ctx, p_.sysLog, p_.vatRates, snap.positions, snap.request);
    // The booking's own messages reach the status line whether or not it succeeded.
    for (const QString& message : booked.operatorMessages)
        log(h, message);
    if (!booked.ok()) {
        log(h, QStringLiteral("FEHLER: Tischabrechnung fehlgeschlagen. Tisch") + table);
        if (!booked.errorText.isEmpty())
            log(h, booked.errorText);
        // The tableChanged flag lets PayAtTouch reload the pad instead of only showing it again.
        return {booked.tableChanged ? Kind::TableChanged : Kind::Failed};
    }
    log(h, QStringLiteral("Tisch") + table + QStringLiteral(" am Orderman abgerechnet (") + snap.request.zahlart
               + QStringLiteral(")."));
    // The belt printer is used only when the handheld has one in use and a belt print callback is
    // set; otherwise the till's printer is used.
    const ReceiptPrint& print = session.link.beltPrinterInUse && p_.printOnBelt ? p_.printOnBelt : p_.printReceipt;
    // An unset callback counts as not printed. The receipt stays booked either way, and the
    // message text then adds that it was not printed.
    const bool printed = print && print(session, booked.bunr, snap.hospitalityForm);
    if (!printed)
        log(h, QStringLiteral("Beleg %1 nicht gedruckt.").arg(booked.bunr));
    return {Kind::Booked, booked.bunr, printed};
}

void HandheldCheckout::PayAtTouch(HandheldSession& session, const QString& paymentKind, const QString& paidWith)
{
    if (session.screen != TouchScreen::Checkout)
        return;
    const CheckoutAtHandheld outcome = CheckoutTable(session, paymentKind);
    p_.screens.ShowMessageScreen(session.handheld, outcome.title(), outcome.text(paidWith));
    switch (outcome.kind) {
    case Kind::Booked:
        p_.screens.ShowMainMenu(session, {});
        return;
    case Kind::TableChanged:
        // A changed table is reloaded, so the waiter marks against the current lines.
        LoadTableForCheckout(session);
        return;
    case Kind::NothingMarked:
    case Kind::Failed:
        // Nothing was booked, so the pad is shown again without reloading the table.
        p_.pad.ShowPad(session);
        return;
    }
}

bool HandheldCheckout::AllesEinzelnAbrechnen(const HandheldSession& session)
{
    struct Whole {
        qint64 id = 0;
        qint64 menge = 0;
    };
    std::vector<Whole> rows;
    {
        using namespace OrderRows::Column;
        Rows read = OrderRows::ReadForCheckoutPad(p_.db, session.table);
        // "$$" rows are skipped, and rows of quantity 1 or less need no split.
        while (read.next())
            if (read.integer(menge) > 1 && !read.text(artnr).startsWith(QStringLiteral("$$")))
                rows.push_back({read.integer(id), read.integer(menge)});
        if (!read.ok()) {
            log(session.handheld, SqlErrorLine(read.status(), QStringLiteral("sel best")));
            return false;
        }
    }
    // The read is finished before any row is split, so no write runs while its result set is open.
    bool all = true;
    for (const Whole& row : rows) {
        Transaction split(p_.db);
        Status r = split.begun();
        // A row of quantity 3 becomes three rows of quantity 1 before the original is deleted, all
        // in one transaction.
        if (r.ok())
            r = OrderRows::InsertSingleCopies(p_.db, row.id, qint32(row.menge));
        if (r.ok())
            r = OrderRows::Delete(p_.db, row.id);
        if (r.ok())
            r = split.commit();
        if (!r.ok()) {
            // A failed row is rolled back and the loop goes on with the next, so the other rows
            // still get split.
            split.rollback();
            log(session.handheld, QStringLiteral("AllesEinzelnAbrechnen Tisch") + tableText(session) + QStringLiteral(": ") + r.text()
                             + QStringLiteral(" Transaction Rollback"));
            all = false;
        }
    }
    return all;
}
