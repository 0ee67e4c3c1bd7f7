#include "orders/send_order_position.h"

#include "booking/cents.h"
#include "booking/sale_price.h"
#include "booking/sql_values.h"
#include "common/sql_literals.h"
#include "orders/send_order_pad.h"
#include "orders/send_order_side_dishes.h"
#include "platform/database.h"

namespace {

struct Article {
    Status result;
    bool found = false;
    QString artbez;
    qint32 artgrp = 0;
    qint32 konto = 0;
    qint64 belpreis = 0;
};

Article readArticle(Database& db, const QString& artnr)
{
    Article a;
    Rows rows = db.query(QStringLiteral("SELECT artbez, artgrp, konto, belpreis FROM artikel WHERE artnr = ?"), {artnr});
    if (rows.next()) {
        a.found = true;
        a.artbez = rows.text(QStringLiteral("artbez"));
        a.artgrp = qint32(rows.integer(QStringLiteral("artgrp")));
        a.konto = qint32(rows.integer(QStringLiteral("konto")));
        a.belpreis = rows.integer(QStringLiteral("belpreis"));
    }
    a.result = rows.status();
    return a;
}

// The group's kitchen printer; a group without a row announces nothing (0).
Status readKitchenPrinter(Database& db, qint32 artgrp, qint32* kueprt)
{
    Rows rows = db.query(QStringLiteral("SELECT kueprt FROM artgrp WHERE artgrp = ?"), {artgrp});
    *kueprt = rows.ok() && rows.next() ? qint32(rows.integer(QStringLiteral("kueprt"))) : 0;
    return rows.status();
}

}  // namespace

PreparedPosition PrepareOrderPosition(Database& db, const Clock& clock, const PadLine& line, const OrderTable& to)
{
    const auto failed = [](Status r) { return PreparedPosition{std::move(r), {}}; };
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
    const qint64 unitPrice = qint64(price.price) + sides.surcharge;
    const auto epreis = FitCents(unitPrice);
    if (!epreis)
        return failed(AmountOutOfRange(unitPrice));

    PreparedPosition out;
    OrderPosition& p = out.position;
    if (const Status r = readKitchenPrinter(db, article.artgrp, &p.kueprt); !r.ok())
        return failed(r);
    p.tisch = to.table;
    p.kanr = to.waiter;
    p.kdnr = to.customer;
    p.konto = article.konto;
    p.artnr = line.artnr;
    p.artbez = article.artbez;
    p.artgrp = article.artgrp;
    p.menge = line.menge;
    p.epreis = *epreis;
    p.kueinfo = line.kueinfo;
    p.belaginfo = sides.readable;
    p.belnrinfo = sides.machine;
    return out;
}

Status InsertOrderPosition(Database& db, const OrderPosition& p)
{
    // kompri true; gast, rabatt 0 and rabgrund '': no guest, no discount yet; haskuebon false: the
    // kitchen has not been told; mark false.
    const QString sql = QStringLiteral("INSERT INTO bestellung ( tisch, kompri, kanr, kdnr, konto, gast, "
                                       "artnr, artbez, artgrp, menge, epreis, opreis, rabatt, rabgrund, kueprt, "
                                       "haskuebon, mark, kueinfo, belaginfo, belnrinfo ) VALUES ( "
                                       "?,%1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?,%2,%2, ?, ?, ? )")
                            .arg(SqlBool(true, db.dialect()), SqlBool(false, db.dialect()));
    return db.exec(sql, {p.tisch, p.kanr, p.kdnr, p.konto, 0, NonNullText(p.artnr), NonNullText(p.artbez), p.artgrp,
                         p.menge, p.epreis, p.epreis, 0, QStringLiteral(""), p.kueprt, NonNullText(p.kueinfo),
                         NonNullText(p.belaginfo), NonNullText(p.belnrinfo)});
}
