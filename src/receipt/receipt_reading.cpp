/*
 * Builds a ReceiptRecord for one receipt number from the booking tables and then from the setup
 * tables. ReadReceipt runs the readers in a fixed order over one shared record, and each reader
 * fills its own fields. The first failing status ends the read, and the partly filled record is
 * dropped. Later steps use fields that earlier ones set: the balances need kdnr and the payments,
 * and the names need the settings and the header's waiter name.
 */
#include "receipt/receipt_reading.h"

#include "booking/bonus_ledger.h"
#include "booking/running_balance.h"
#include "platform/database.h"
#include "receipt/receipt_setup_reading.h"

#include <algorithm>
#include <functional>

namespace {

// Reads any integer column narrowed to qint32. It is used for numbers such as tisch and kanr as
// well as for amounts.
qint32 cents(const Rows& rows, const QString& column) { return qint32(rows.integer(column)); }

// NotFound when the receipt has no header.
Status readHeader(Database& db, qint32 bunr, ReceiptRecord& r)
{
    Rows rows = db.query(QStringLiteral("SELECT * FROM kass WHERE bunr = ?"), {bunr});
    // No row after a clean read is NotFound; no row because the query failed passes that failure
    // on.
    if (!rows.next())
        return rows.ok() ? Status::notFound(QStringLiteral("Beleg %1 nicht gefunden").arg(bunr)) : rows.status();
    r.bunr = bunr;
    r.bookedAt = rows.dateTime(QStringLiteral("datumzeit"));
    r.tisch = cents(rows, QStringLiteral("tisch"));
    r.kanr = cents(rows, QStringLiteral("kanr"));
    r.waiterName = rows.text(QStringLiteral("kaname"));
    r.kdnr = cents(rows, QStringLiteral("kdnr"));
    r.zahlart = rows.text(QStringLiteral("zahlart"));
    r.betrag = cents(rows, QStringLiteral("betrag"));
    for (int key = 0; key < 4; ++key)
        r.sums[size_t(key)] = cents(rows, QStringLiteral("sum%1").arg(key));
    // Key 0 has no VAT column, so vat[0] keeps its 0.
    for (int key = 1; key < 4; ++key)
        r.vat[size_t(key)] = cents(rows, QStringLiteral("mwst%1").arg(key));
    r.rabatt = cents(rows, QStringLiteral("rabatt"));
    r.bargegeben = cents(rows, QStringLiteral("bargegeben"));
    r.barzurueck = cents(rows, QStringLiteral("barzurueck"));
    r.sumgsin = cents(rows, QStringLiteral("sumgsin"));
    r.sumgsout = cents(rows, QStringLiteral("sumgsout"));
    r.sumgsfremd = cents(rows, QStringLiteral("sumgsfremd"));
    r.sumauslagen = cents(rows, QStringLiteral("sumauslagen"));
    r.bonusPoints = cents(rows, QStringLiteral("bonus"));
    r.info = rows.text(QStringLiteral("info"));
    return rows.status();
}

// The positions by article group, in booking order within a group; each key's rate as booked.
Status readPositions(Database& db, ReceiptRecord& r)
{
    Rows rows = db.query(QStringLiteral("SELECT artnr, artbez, artgrp, menge, preis, posbetrag, rabatt, mwstsatz, "
                                        "mwstproz, info FROM kasspro WHERE bunr = ? ORDER BY artgrp, pos, id"),
                         {r.bunr});
    std::array<bool, 4> rateSeen{};
    // The fields are taken in the SELECT's column order; mwstproz is read only for the rate below.
    while (rows.next()) {
        ReceiptPosition p{rows.text(QStringLiteral("artnr")), rows.text(QStringLiteral("artbez")),
                          cents(rows, QStringLiteral("artgrp")), cents(rows, QStringLiteral("menge")),
                          cents(rows, QStringLiteral("preis")), cents(rows, QStringLiteral("posbetrag")),
                          cents(rows, QStringLiteral("rabatt")), cents(rows, QStringLiteral("mwstsatz")),
                          rows.text(QStringLiteral("info"))};
        // The first position of each key 1 to 3, in the query's group order, sets that key's rate
        // and overrides the rate table from the source. For example, key 2 booked at 19 in group 1
        // and at 7 in group 5 gives rates[2] = 19. Key 0 and out-of-range keys never set a rate.
        if (p.vatKey >= 1 && p.vatKey <= 3 && !rateSeen[size_t(p.vatKey)]) {
            rateSeen[size_t(p.vatKey)] = true;
            r.rates[size_t(p.vatKey)] = float(rows.number(QStringLiteral("mwstproz")));
        }
        r.positions << p;
    }
    return rows.status();
}

Status readPayments(Database& db, ReceiptRecord& r)
{
    // Reads only sale bookings, leaving out the two voucher payment kinds, in booking order.
    Rows rows = db.query(QStringLiteral("SELECT zahlart, betrag FROM buch2 WHERE bunr = ? AND txt = 'VERKAUF' "
                                        "AND zahlart <> 'GUTSCH' AND zahlart <> 'FR-GUT' ORDER BY id"),
                         {r.bunr});
    while (rows.next())
        r.payments << ReceiptPayment{rows.text(QStringLiteral("zahlart")), cents(rows, QStringLiteral("betrag"))};
    return rows.status();
}

Status readVouchersAndOutlays(Database& db, ReceiptRecord& r)
{
    Rows redeemed = db.query(QStringLiteral("SELECT gsnr FROM gutscheine WHERE bunr_einl = ? ORDER BY id"), {r.bunr});
    while (redeemed.next())
        r.redeemedVouchers << redeemed.text(QStringLiteral("gsnr"));
    // Each query's status is checked before the next one starts, so a failure stops the later
    // reads.
    if (!redeemed.ok())
        return redeemed.status();
    Rows sold = db.query(QStringLiteral("SELECT gsnr, betrag FROM gutscheine WHERE bunr = ? ORDER BY id"), {r.bunr});
    while (sold.next())
        r.soldVouchers << ReceiptVoucher{sold.text(QStringLiteral("gsnr")), cents(sold, QStringLiteral("betrag"))};
    if (!sold.ok())
        return sold.status();
    Rows outlays = db.query(QStringLiteral("SELECT txt, betrag FROM auslagen WHERE bunr = ? ORDER BY id"), {r.bunr});
    while (outlays.next())
        r.outlays << ReceiptOutlay{outlays.text(QStringLiteral("txt")), cents(outlays, QStringLiteral("betrag"))};
    return outlays.status();
}

// The customer's account balance for a payment on account, and the bonus balance as it stood at
// the receipt's time when the receipt earned points.
Status readBalances(Database& db, ReceiptRecord& r)
{
    // Without a customer number neither balance is read, and both stay empty.
    if (r.kdnr <= 0)
        return Status::success();
    const bool onAccount = std::any_of(r.payments.cbegin(), r.payments.cend(),
                                       [](const ReceiptPayment& p) { return p.zahlart == u"KDKTO"; });
    if (onAccount) {
        // Newest first; rows of the same second follow their insertion (id), as the ledger writes.
        const Balance balance = LastBalance(
            db, QStringLiteral("saldo FROM kdkto WHERE kdnr = ? ORDER BY kdnr, datumzeit DESC, id DESC"), {r.kdnr});
        if (!balance.result.ok())
            return balance.result;
        r.customerBalance = balance.saldo;
    }
    // A receipt without earned points leaves bonusBalance empty, even when it has a customer.
    if (r.bonusPoints > 0) {
        const BonusBalance bonus = BonusSaldoAm(db, r.kdnr, r.bookedAt);
        if (!bonus.result.ok())
            return bonus.result;
        r.bonusBalance = bonus.saldo;
    }
    return Status::success();
}

}  // namespace

Result<ReceiptRecord> ReadReceipt(Database& db, const ReceiptSource& source)
{
    ReceiptRecord r;
    // The rates are preset before the positions are read, so keys that no position carries keep
    // the source's rate.
    r.rates = source.rates;
    // In this order: the names depend on the settings, the balances on the payments.
    const std::function<Status()> steps[] = {
        [&] { return readHeader(db, source.bunr, r); },
        [&] { return readPositions(db, r); },
        [&] { return readPayments(db, r); },
        [&] { return readVouchersAndOutlays(db, r); },
        [&] { return readBalances(db, r); },
        [&] { return ReadReceiptSettings(db, source.branch, source.till, r.settings); },
        [&] { return ReadReceiptTexts(db, r); },
        [&] { return ReadReceiptNames(db, r); },
        [&] { return ReadReceiptCustomer(db, r); },
    };
    // Runs the steps in array order and returns the first failure, so r is never handed back
    // half-filled.
    for (const auto& step : steps)
        if (Status done = step(); !done.ok())
            return done;
    return r;
}
