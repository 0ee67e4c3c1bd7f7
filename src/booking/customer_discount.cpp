/*
 * Applies a customer's discount rate to the open order positions of a table. It reads the rate,
 * collects the eligible positions in full, then for each one looks up whether its article allows a
 * discount and writes the new unit price and discount. A failed read stops the whole run. A failed
 * position is counted and reported to the operator, and the loop goes on with the next.
 */
#include "booking/customer_discount.h"

#include "booking/table_checkout_totals.h"
#include "common/cents.h"
#include "common/sql_values.h"
#include "platform/database.h"
#include "platform/operator_port.h"
#include "tables/articles.h"
#include "tables/order_rows.h"

#include <vector>

namespace {

// The reason stamped on positions this code discounts; it also lets a rerun recompute them instead
// of skipping them.
const QString kReason = QStringLiteral("Kundenrabatt");

struct OpenPosition {
    qint64 id;
    QString artnr;
    qint64 opreis;
};

// A customer who is not found leaves the rate at 0, so positions are rewritten with no discount.
Status readRate(Database& db, qint32 kdnr, double* rate)
{
    *rate = 0;
    Rows rows = db.query(QStringLiteral("SELECT rabsatz FROM kunden WHERE kdnr = ?"), {kdnr});
    if (!rows.ok())
        return rows.status();
    if (rows.next())
        *rate = rows.number("rabsatz");
    return rows.status();
}

// Read whole before any update: an engine may not keep a result open beside a second statement.
Status readPositions(Database& db, qint32 tisch, qint32 gast, std::vector<OpenPosition>* out)
{
    namespace column = OrderRows::Column;
    Rows rows = OrderRows::ReadOpenPositions(db, tisch, gast);
    if (!rows.ok())
        return rows.status();
    while (rows.next()) {
        const QString artnr = rows.text(column::artnr);
        // Payments, payouts and vouchers are no sale and keep their amount.
        if (ClassOf(artnr) != ArticleClass::Sale)
            continue;
        // A position that already carries this customer discount is taken again, so a changed rate
        // replaces it.
        if (rows.integer(column::rabatt) != 0 && rows.text(column::rabgrund) != kReason)
            continue;
        out->push_back({rows.integer(column::id), artnr, rows.integer(column::opreis)});
    }
    return rows.status();
}

// An article that is not found counts as discountable.
Status isDiscountable(Database& db, const QString& artnr, bool* discountable)
{
    *discountable = true;
    Rows rows = Articles::Read(db, artnr, {Articles::Column::rabatt});
    if (!rows.ok())
        return rows.status();
    if (rows.next())
        *discountable = rows.flag(Articles::Column::rabatt);
    return rows.status();
}

Status setDiscount(Database& db, const OpenPosition& p, double rate, bool discountable, qint32 kdnr)
{
    // Example: opreis 1250 at rate 10 gives 125.0, so discount 125 and epreis 1125. At rate 2.5 it
    // gives 31.25, which rounds to 31. A discount of 0 clears the reason.
    const qint64 discount = discountable ? RoundHalfEven(double(p.opreis) * rate / 100.0) : 0;
    const qint64 epreis = p.opreis - discount;
    const auto discountCents = FitCents(discount);
    const auto epreisCents = FitCents(epreis);
    if (!discountCents)
        return AmountOutOfRange(discount);
    if (!epreisCents)
        return AmountOutOfRange(epreis);
    return OrderRows::SetDiscount(db, p.id, *epreisCents, *discountCents, discount != 0 ? kReason : QString(), kdnr);
}

}  // namespace

CustomerDiscountOutcome KundenRabattSetzen(Database& db, OperatorPort& operatorPort, qint32 tisch, qint32 gast,
                                           qint32 kdnr)
{
    CustomerDiscountOutcome out;
    double rate = 0;
    std::vector<OpenPosition> positions;
    // A failed rate read returns before any position is read.
    if (out.result = readRate(db, kdnr, &rate); !out.result.ok())
        return out;
    if (out.result = readPositions(db, tisch, gast, &positions); !out.result.ok())
        return out;
    for (const OpenPosition& p : positions) {
        bool discountable = true;
        // A failed article lookup skips the update, but the position still counts as failed.
        Status r = isDiscountable(db, p.artnr, &discountable);
        if (r.ok())
            r = setDiscount(db, p, rate, discountable, kdnr);
        if (r.ok()) {
            ++out.positionsSet;
            continue;
        }
        ++out.positionsFailed;
        operatorPort.message(QStringLiteral("Kundenrabatt nicht zur Position gespeichert.") + kCrLf + r.text(),
                             OperatorPort::Icon::Critical);
    }
    return out;
}
