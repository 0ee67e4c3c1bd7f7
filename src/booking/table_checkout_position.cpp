/*
 * Turns open order rows into checkout positions. The two readers differ only in which rows
 * OrderRows returns; positionsFrom maps each row, checks that every 32-bit field fits, and forms
 * the line total in 64 bits. Any misfit or failed read clears all rows, so callers get either
 * every position or none along with the failing status.
 */
#include "booking/table_checkout_position.h"

#include "common/cents.h"
#include "common/field_value.h"
#include "platform/database.h"
#include "tables/order_rows.h"

QString BookedArticleNumber(const QString& artnr)
{
    // Example: "_ZEIT12" becomes "ZEIT12"; other numbers stay as they are.
    return artnr.startsWith(QStringLiteral("_ZEIT")) ? artnr.mid(1) : artnr;
}

namespace {

// A 32-bit column read; false when the stored value does not fit.
bool read32(const Rows& rows, const QString& field, qint32* out)
{
    // Read as 64 bits and then narrowed, so a stored value beyond 32 bits fails instead of
    // wrapping.
    const auto fitting = FitCents(FieldValue(rows, field).toLongLong());
    if (!fitting)
        return false;
    *out = *fitting;
    return true;
}

CheckoutPositions positionsFrom(Rows rows)
{
    CheckoutPositions out;
    using namespace OrderRows::Column;
    // gpreis is formed here in 64 bits, not by the engine: its 32-bit product would wrap or fail.
    while (rows.next()) {
        CheckoutPosition p;
        p.id = rows.integer(id);
        p.artnr = BookedArticleNumber(rows.text(artnr));
        p.artbez = rows.text(artbez);
        p.rabgrund = rows.text(rabgrund);
        p.info = rows.text(info);
        p.belaginfo = rows.text(belaginfo);
        p.belnrinfo = rows.text(belnrinfo);
        // A null key leaves mwst empty, letting the planner fall back to the article's key; a
        // stored 0 stays key 0.
        if (!rows.isNull(mwst))
            p.mwst = qint32(rows.integer(mwst));
        // The && chain stops at the first field that does not fit.
        const bool fits = read32(rows, artgrp, &p.artgrp) && read32(rows, menge, &p.menge)
                          && read32(rows, epreis, &p.epreis) && read32(rows, rabatt, &p.rabatt)
                          && read32(rows, gast, &p.gast) && read32(rows, kdnr, &p.kdnr)
                          && read32(rows, konto, &p.konto) && read32(rows, volgew, &p.volgew);
        if (!fits) {
            out.result = Status::outOfRange(QStringLiteral("Bestellposition %1: Wert außerhalb des zulässigen Bereichs")
                                                    .arg(p.id));
            out.rows.clear();
            return out;
        }
        // Example: 3 × 1250 = 3750; 100000 × 50000 = 5000000000 would not fit 32 bits but does fit
        // here.
        p.gpreis = qint64(p.menge) * p.epreis;
        out.rows.push_back(std::move(p));
    }
    // A read failing after some rows discards the rows already mapped as well.
    if (!rows.ok()) {
        out.result = rows.status();
        out.rows.clear();
    }
    return out;
}

}  // namespace

CheckoutPositions ReadCheckoutPositions(Database& db, qint32 tisch)
{
    return positionsFrom(OrderRows::ReadMarkedForPayment(db, tisch));
}

CheckoutPositions ReadCheckoutPositions(Database& db, qint32 tisch, const QList<qint64>& ids)
{
    return positionsFrom(OrderRows::ReadByIds(db, tisch, ids));
}
