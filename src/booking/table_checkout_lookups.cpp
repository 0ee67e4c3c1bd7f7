/*
 * Reads the facts a checkout needs before its transaction: the system settings, the customer, the
 * waiter, the table, each article, its two group levels and its purchase price. Each reader fills
 * its answer from the first matching row and returns the read's status, so a missing row leaves
 * the answer's defaults rather than failing. ReadCheckoutLookupsTogether runs ahead of the single
 * reads inside a ReadOnce scope and issues one IN statement per lookup kind built from the same
 * heads, so the later per-position reads find their rows already read. Stored amounts are checked
 * to fit 32-bit cents, and real-valued ones are rounded half to even first.
 */
#include "booking/table_checkout_lookups.h"

#include "booking/table_checkout_position.h"
#include "common/cents.h"
#include "platform/database.h"
#include "tables/articles.h"
#include "tables/system_row.h"
#include "tables/waiters.h"

namespace {

// Narrows a 64-bit cent amount to a 32-bit field, failing with AmountOutOfRange instead of
// wrapping; on failure `out` is left as it was.
Status fitted(qint64 value, qint32* out)
{
    const auto fitting = FitCents(value);
    if (!fitting)
        return AmountOutOfRange(value);
    *out = *fitting;
    return Status::success();
}

// The unrounded real is checked first, so an out-of-range value fails before it is rounded;
// rounding is half to even, e.g. 134.5 becomes 134 and 135.5 becomes 136.
Status fittedReal(double value, qint32* out)
{
    if (!FitCents(value))
        return AmountOutOfRange(value);
    return fitted(RoundHalfEven(value), out);
}

// Each lookup is `head = ?` (with a tail) alone, or a checkout's together with `head IN (...)`
// (ReadCheckoutLookupsTogether); each head selects its key.
const QString kGroupHead = QStringLiteral("SELECT artgrp, artgrp2, grpbez FROM artgrp WHERE artgrp");
const QString kGroup2Head = QStringLiteral("SELECT artgrp2, grpbez FROM artgrp2 WHERE artgrp2");
const QString kIngredientPriceHead = QStringLiteral("SELECT zutnr, ekpreis FROM zutaten WHERE zutnr");
const QString kRecipeCostHead = QStringLiteral("SELECT a.artnr AS artnr, z.ekpreis AS ekpreis, a.menge AS menge "
                                               "FROM artzut a JOIN zutaten z ON z.zutnr = a.zutnr WHERE a.artnr");
// Floating-point addition depends on its order, so the single and the batched recipe reads both
// add an article's rows in id order.
const QString kRecipeCostTail = QStringLiteral(" ORDER BY a.id");  // the same sum, to the last digit

// For example, alone(kRecipeCostHead, kRecipeCostTail) gives "… WHERE a.artnr = ? ORDER BY a.id".
QString alone(const QString& head, const QString& tail = {}) { return head + QStringLiteral(" = ?") + tail; }

}  // namespace

Status ReadCheckoutSystem(Database& db, CheckoutSystem* out)
{
    using namespace SystemRow::Column;
    // Only the two columns used are read; without a system row the defaults stay: waiter 0 not
    // blocked, voucher key 1.
    Rows rows = SystemRow::Read(db, {nokassi0, gstypeu1mwstschl});
    if (rows.next()) {
        out->waiterZeroBlocked = rows.flag(nokassi0);
        out->singlePurposeVoucherKey = qint32(rows.integer(gstypeu1mwstschl));
    }
    return rows.status();
}

Status ReadCustomerSnapshot(Database& db, qint32 kdnr, CustomerSnapshot* out)
{
    *out = CustomerSnapshot{};
    out->kdnr = kdnr;
    Rows rows = db.query(QStringLiteral("SELECT * FROM kunden WHERE kdnr = ?"), {kdnr});
    if (rows.next()) {
        out->kdgrp = qint32(rows.integer("kdgrp"));
        // Trimmed so that a customer without a first name gets no leading space.
        out->name1 = (rows.text("vname") + u' ' + rows.text("name")).trimmed();
        out->name2 = rows.text("name2");
        out->strasse = rows.text("strasse");
        out->plzort = rows.text("plz") + u' ' + rows.text("ort");
    }
    return rows.status();
}

Status ReadWaiterName(Database& db, qint32 kanr, QString* name)
{
    const Result<std::optional<Waiters::Waiter>> read = Waiters::Read(db, kanr);
    *name = read.ok() && read->has_value() ? (*read)->name : QString();
    return read.status();
}

Status ReadTableFacts(Database& db, qint32 tisch, TableFacts* out)
{
    *out = TableFacts{};
    Rows rows = db.query(QStringLiteral("SELECT * FROM tische WHERE tisch = ?"), {tisch});
    if (rows.next()) {
        out->bubemerk = rows.text("bubemerk");
        out->gaeste = qint32(rows.integer("gaeste"));
    }
    return rows.status();
}

Status ReadArticleFacts(Database& db, const QString& artnr, ArticleFacts* out)
{
    *out = ArticleFacts{};
    using namespace Articles::Column;
    Rows rows = Articles::Read(db, artnr, {typ, mwst, ausserhaus, ekpreis, lagfue, zutnr, ticket, kostenstelle});
    if (rows.next()) {
        out->found = true;
        out->typ = qint32(rows.integer(typ));
        out->mwst = qint32(rows.integer(mwst));
        out->ausserhaus = rows.flag(ausserhaus);
        out->lagfue = rows.flag(lagfue);
        out->zutnr = qint32(rows.integer(zutnr));
        out->ticket = qint32(rows.integer(ticket));
        out->kostenstelle = qint32(rows.integer(kostenstelle));
        // A purchase price beyond 32-bit cents fails the read, even though `found` is already set.
        if (Status r = fitted(rows.integer(ekpreis), &out->ekpreis); !r.ok())
            return r;
    }
    return rows.status();
}

Status ReadGroupNames(Database& db, qint32 artgrp, GroupNames* out)
{
    *out = GroupNames{};
    // A group number of 0 or below means no group: nothing is read and the names stay empty.
    if (artgrp <= 0)
        return Status::success();
    Rows group = db.lookup({QStringLiteral("artgrp")}, alone(kGroupHead), {artgrp});
    if (group.next()) {
        out->artgrp2 = qint32(group.integer("artgrp2"));
        out->grpbez = group.text("grpbez");
    }
    // The second level is read only after a successful first read that named a positive artgrp2; a
    // failed read returns its failure, and a missing second group returns success.
    if (!group.ok() || out->artgrp2 <= 0)
        return group.status();
    Rows group2 = db.lookup({QStringLiteral("artgrp2")}, alone(kGroup2Head), {out->artgrp2});
    if (group2.next())
        out->grpbez2 = group2.text("grpbez");
    return group2.status();
}

Status ReadPurchasePrice(Database& db, const ArticleFacts& article, const CheckoutPosition& position,
                         qint32* ekpreis)
{
    *ekpreis = article.ekpreis;
    if (article.typ == 1) {
        Rows rows = db.lookup({QStringLiteral("zutaten")}, alone(kIngredientPriceHead), {article.zutnr});
        // A missing ingredient counts as price 0. Example: price 840 per stock unit and volgew 250
        // give 840 × 250 / 1000 = 210.
        const double price = rows.next() ? rows.number("ekpreis") : 0.0;
        if (!rows.ok())
            return rows.status();
        // volgew is thousandths of the ingredient's stock unit
        return fittedReal(price * position.volgew / 1000.0, ekpreis);
    }
    if (article.lagfue)
        return Status::success();
    // An article without own stock costs the sum of its recipe rows, price × quantity; e.g. 120 ×
    // 0.5 + 300 × 0.25 = 135. An empty recipe gives 0.
    Rows rows = db.lookup({QStringLiteral("artzut"), QStringLiteral("zutaten")}, alone(kRecipeCostHead, kRecipeCostTail),
                          {position.artnr});
    double sum = 0;
    while (rows.next())
        sum += rows.number("ekpreis") * rows.number("menge");
    if (!rows.ok())
        return rows.status();
    return fittedReal(sum, ekpreis);
}

void ReadCheckoutLookupsTogether(Database& db, const std::vector<CheckoutPosition>& positions)
{
    // Outside a ReadOnce scope nothing would keep the batched rows for the later reads.
    if (!db.readsOnce())
        return;
    QStringList artnrs;
    QVariantList groups;
    // Collects the distinct article numbers and the distinct positive groups, in the order they
    // first appear.
    for (const CheckoutPosition& p : positions) {
        if (!artnrs.contains(p.artnr))
            artnrs << p.artnr;
        if (p.artgrp > 0 && !groups.contains(QVariant(p.artgrp)))
            groups << QVariant(p.artgrp);
    }
    // Each read unchecked: what it missed is read alone later, with its own failure. The reads
    // after one go from memory where it went through, so none is made twice.
    Articles::ReadTogether(db, artnrs);
    (void)db.lookupTogether({QStringLiteral("artgrp")}, kGroupHead, QStringLiteral("artgrp"), groups);
    // The second-level groups are known only from the first-level rows, so each group is looked up
    // singly here from what the batch just read, and the distinct positive artgrp2 values are
    // gathered.
    QVariantList groups2;
    for (const QVariant& artgrp : std::as_const(groups)) {
        Rows group = db.lookup({QStringLiteral("artgrp")}, alone(kGroupHead), {artgrp});
        const QVariant artgrp2 = group.next() ? QVariant(qint32(group.integer("artgrp2"))) : QVariant(0);
        if (artgrp2.toInt() > 0 && !groups2.contains(artgrp2))
            groups2 << artgrp2;
    }
    (void)db.lookupTogether({QStringLiteral("artgrp2")}, kGroup2Head, QStringLiteral("artgrp2"), groups2);
    // Articles are split as ReadPurchasePrice splits them: typ 1 needs its ingredient's price,
    // others without own stock need their recipe, and stocked ones need nothing; unknown or
    // unreadable articles are skipped.
    QVariantList ingredients;
    QVariantList recipes;
    for (const QString& artnr : std::as_const(artnrs)) {
        ArticleFacts article;
        if (!ReadArticleFacts(db, artnr, &article).ok() || !article.found)
            continue;
        if (article.typ == 1 && !ingredients.contains(QVariant(article.zutnr)))
            ingredients << QVariant(article.zutnr);
        else if (article.typ != 1 && !article.lagfue)
            recipes << artnr;
    }
    (void)db.lookupTogether({QStringLiteral("zutaten")}, kIngredientPriceHead, QStringLiteral("zutnr"), ingredients);
    (void)db.lookupTogether({QStringLiteral("artzut"), QStringLiteral("zutaten")}, kRecipeCostHead,
                            QStringLiteral("artnr"), recipes, kRecipeCostTail);
}
