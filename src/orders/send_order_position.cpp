/*
 * Turns one pad line into the order row for a table. It checks the quantity, reads the article,
 * prices it with its side dishes and finds the kitchen printer of its group, stopping at the first
 * failure with a Status that names it. The article and printer reads take one statement per line;
 * ReadLinesTogether issues them for all lines of a send beforehand, using the same printer
 * statement head, and ignores what they return.
 */
#include "orders/send_order_position.h"

#include "booking/sale_price.h"
#include "common/cents.h"
#include "common/sql_literals.h"
#include "common/sql_values.h"
#include "orders/pad_quantity.h"
#include "orders/send_order_pad.h"
#include "orders/send_order_side_dishes.h"
#include "platform/database.h"
#include "tables/articles.h"

namespace {

struct Article {
    Status result;
    bool found = false;
    QString artbez;
    qint32 artgrp = 0;
    qint32 konto = 0;
    qint64 belpreis = 0;
};

// found is set only when a row comes back, so a failed read and a missing article stay apart:
// result carries the first, found the second.
Article readArticle(Database& db, const QString& artnr)
{
    using namespace Articles::Column;
    Article a;
    Rows rows = Articles::Read(db, artnr, {artbez, artgrp, konto, belpreis});
    if (rows.next()) {
        a.found = true;
        a.artbez = rows.text(artbez);
        a.artgrp = qint32(rows.integer(artgrp));
        a.konto = qint32(rows.integer(konto));
        a.belpreis = rows.integer(belpreis);
    }
    a.result = rows.status();
    return a;
}

const QString kKitchenPrinterHead = QStringLiteral("SELECT artgrp, kueprt FROM artgrp WHERE artgrp");

// The group's kitchen printer; a group without a row announces nothing (0).
Status readKitchenPrinter(Database& db, qint32 artgrp, qint32* kueprt)
{
    // A failed read or a missing row both give printer 0; the caller still tells them apart by the
    // returned status.
    Rows rows = db.lookup({QStringLiteral("artgrp")}, kKitchenPrinterHead + QStringLiteral(" = ?"), {artgrp});
    *kueprt = rows.ok() && rows.next() ? qint32(rows.integer(QStringLiteral("kueprt"))) : 0;
    return rows.status();
}

}  // namespace

PreparedPosition PrepareOrderPosition(Database& db, const Clock& clock, const PadLine& line, const OrderTable& to)
{
    const auto failed = [](Status r) { return PreparedPosition{std::move(r), {}}; };
    // The quantity is checked before any read, so a line out of range costs no round trip.
    if (!PadQuantityAllowed(line.menge))
        return failed(Status::outOfRange(
            QStringLiteral("Menge %1 nicht erlaubt (1 bis %2).").arg(line.menge).arg(kMaxPadQuantity)));
    const Article article = readArticle(db, line.artnr);
    if (!article.result.ok())
        return failed(article.result);
    if (!article.found)
        return failed(Status::notFound(QStringLiteral("Artikel %1 nicht gefunden.").arg(line.artnr)));
    const SalePrice price = GetVkPreis(db, clock, line.artnr, 1, false, to.table == 0);
    if (!price.result.ok())
        return failed(price.result);
    const OrderSideDishes sides = RebuildSideDishes(db, line.belnrinfo, article.belpreis);
    if (!sides.result.ok())
        return failed(sides.result);
    // Example: a sale price of 450 cents and side dishes adding 100 give a unit price of 550; with
    // menge 3 the amount 1650 must fit as well.
    const qint64 unitPrice = qint64(price.price) + sides.surcharge;
    const auto epreis = FitCents(unitPrice);
    if (!epreis)
        return failed(AmountOutOfRange(unitPrice));
    // The line's amount is what the tills add up; it must fit as well as the unit price.
    if (const qint64 amount = line.menge * unitPrice; !FitCents(amount))
        return failed(AmountOutOfRange(amount));

    PreparedPosition out;
    OrderRows::OrderRow& p = out.position;
    if (const Status r = readKitchenPrinter(db, article.artgrp, &p.kueprt); !r.ok())
        return failed(r);
    p.tisch = to.table;
    p.kanr = to.waiter;
    p.kdnr = to.customer;
    p.konto = article.konto;
    p.artnr = line.artnr;
    // The name comes from the article rather than the pad, and the side-dish columns from the
    // rebuilt list, so the row carries current names.
    p.artbez = article.artbez;
    p.artgrp = article.artgrp;
    p.menge = qint32(line.menge);
    p.epreis = *epreis;
    p.kueinfo = line.kueinfo;
    p.belaginfo = sides.readable;
    p.belnrinfo = sides.machine;
    return out;
}

void ReadLinesTogether(Database& db, const QList<PadLine>& lines)
{
    QStringList artnrs;
    for (const PadLine& line : lines)
        artnrs << line.artnr;
    // Its result is not used here; PrepareOrderPosition still reads each article itself.
    Articles::ReadTogether(db, artnrs);
    // Only groups of articles now in memory: a read here that failed would spoil the transaction.
    QVariantList groups;
    for (const QString& artnr : std::as_const(artnrs)) {
        if (!Articles::InMemory(db, artnr))
            continue;
        Rows article = Articles::Read(db, artnr, {Articles::Column::artgrp});
        if (article.next())
            groups << qint32(article.integer(Articles::Column::artgrp));
    }
    (void)db.lookupTogether({QStringLiteral("artgrp")}, kKitchenPrinterHead, QStringLiteral("artgrp"), groups);
}
