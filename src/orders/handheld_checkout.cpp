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

void HandheldCheckout::log(const HandheldSession& session, const QString& text) const
{
    if (p_.logStatus)
        p_.logStatus(text, session.handheld);
}

void HandheldCheckout::LoadTableForCheckout(HandheldSession& session)
{
    p_.pad.LoadTable(session);
    session.pad.allPreMarked = session.isKeypad();
    p_.pad.ShowPad(session);
}

CheckoutAtHandheld HandheldCheckout::CheckoutTable(HandheldSession& session, const QString& paymentKind)
{
    log(session, QStringLiteral("Starte Abrechnung Tisch") + tableText(session));
    const CheckoutAtHandheld outcome = book(session, paymentKind);
    log(session, QStringLiteral("Tisch-Abrechnung beendet ") + tableText(session));
    return outcome;
}

CheckoutAtHandheld HandheldCheckout::book(HandheldSession& session, const QString& paymentKind)
{
    const CheckoutAtHandheld failed{Kind::Failed};
    const qint32 waiter = qint32(session.link.waiterNumber);
    Cashier cashier{waiter, {}};
    const Result<std::optional<Waiters::Waiter>> named = Waiters::Read(p_.db, waiter);
    if (!named.ok())
        log(session, SqlErrorLine(named.status(), QStringLiteral("sel kassi")));
    else if (named.value())
        cashier.name = named.value()->name;

    bool hospitalityForm = false;
    {
        Rows system = SystemRow::Read(p_.db, {SystemRow::Column::bewdruck});
        if (system.next())
            hospitalityForm = system.integer(SystemRow::Column::bewdruck) == 1;
        if (!system.ok())
            log(session, SqlErrorLine(system.status(), QStringLiteral("sel system")));
    }

    // Exactly the lines marked on this handheld's pad, each still as the waiter saw it.
    const std::optional<std::vector<OrderPad::MarkedLine>> marked = p_.pad.MarkedLines(session);
    if (!marked)
        return failed;
    if (marked->empty())
        return {Kind::NothingMarked};
    QList<qint64> ids;
    std::map<qint64, OrderPad::MarkedLine> seen;
    for (const OrderPad::MarkedLine& line : *marked) {
        ids << line.orderRow;
        seen[line.orderRow] = line;
    }
    const CheckoutPositions positions = ReadCheckoutPositions(p_.db, session.table, ids);
    if (!positions.result.ok()) {
        log(session, SqlErrorLine(positions.result, QStringLiteral("sel best")));
        return failed;
    }
    CheckoutRequest request{session.table, waiter, paymentKind, 0, 0};
    qint64 sum = 0;
    for (const CheckoutPosition& p : positions.rows) {
        const OrderPad::MarkedLine& line = seen[p.id];
        if (line.menge != p.menge || line.preis != p.epreis)
            break;
        request.paidRows.push_back({p.id, p.menge, p.epreis});
        sum += p.gpreis;
    }
    if (request.paidRows.size() != marked->size() || seen.size() != marked->size()) {
        log(session, QStringLiteral("Tisch") + tableText(session) + QStringLiteral(" wurde geändert: neu geladen."));
        return {Kind::TableChanged};
    }
    if (paymentKind == u"BAR") {
        const std::optional<qint32> given = FitCents(sum);
        if (!given) {
            log(session, AmountOutOfRange(sum).text());
            return failed;
        }
        request.bargegeben = *given;
    }

    const BookingContext ctx{p_.db, p_.clock, p_.receiptKey, p_.branch, p_.till, cashier};
    const CheckoutOutcome booked = TischAbrechnen(ctx, p_.sysLog, p_.vatRates, positions.rows, request);
    for (const QString& message : booked.operatorMessages)
        log(session, message);
    if (!booked.ok()) {
        log(session, QStringLiteral("FEHLER: Tischabrechnung fehlgeschlagen. Tisch") + tableText(session));
        if (!booked.errorText.isEmpty())
            log(session, booked.errorText);
        return {booked.tableChanged ? Kind::TableChanged : Kind::Failed};
    }
    log(session, QStringLiteral("Tisch") + tableText(session) + QStringLiteral(" am Orderman abgerechnet (") + paymentKind
                     + QStringLiteral(")."));
    const ReceiptPrint& print = session.link.beltPrinterInUse && p_.printOnBelt ? p_.printOnBelt : p_.printReceipt;
    const bool printed = print && print(session, booked.bunr, hospitalityForm);
    if (!printed)
        log(session, QStringLiteral("Beleg %1 nicht gedruckt.").arg(booked.bunr));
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
        LoadTableForCheckout(session);
        return;
    case Kind::NothingMarked:
    case Kind::Failed:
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
        while (read.next())
            if (read.integer(menge) > 1 && !read.text(artnr).startsWith(QStringLiteral("$$")))
                rows.push_back({read.integer(id), read.integer(menge)});
        if (!read.ok()) {
            log(session, SqlErrorLine(read.status(), QStringLiteral("sel best")));
            return false;
        }
    }
    bool all = true;
    for (const Whole& row : rows) {
        Transaction split(p_.db);
        Status r = split.begun();
        if (r.ok())
            r = OrderRows::InsertSingleCopies(p_.db, row.id, qint32(row.menge));
        if (r.ok())
            r = OrderRows::Delete(p_.db, row.id);
        if (r.ok())
            r = split.commit();
        if (!r.ok()) {
            split.rollback();
            log(session, QStringLiteral("AllesEinzelnAbrechnen Tisch") + tableText(session) + QStringLiteral(": ") + r.text()
                             + QStringLiteral(" Transaction Rollback"));
            all = false;
        }
    }
    return all;
}
