/*
 * Builds and runs the SQL statements one checkout writes: receipt positions, bonus rows, voucher
 * sales and redemptions, outlays, open invoices and the customer's last visit. Positions are only
 * collected by queuePosition and reach the database when writeQueuedPositions hands the whole list
 * to InsertAllRows; every other method runs one statement at once. Each timestamp or date is
 * spliced into the statement text as a dialect literal, and every other value is bound to a "?"
 * placeholder. The writer keeps references to the context, plan and receipt numbers, so all three
 * must outlive it.
 */
#include "booking/table_checkout_writes.h"

#include "booking/booking_context.h"
#include "booking/table_checkout_plan.h"
#include "common/check_codes.h"
#include "common/fixed_text.h"
#include "common/sql_literals.h"
#include "common/sql_values.h"
#include "platform/database.h"
#include "platform/insert_rows.h"

namespace {

// Nothing in this program sets the program version number; the header writes 0 as well.
constexpr qint32 kVersion = 0;

// Joins n question marks with " , ", so marks(3) gives "? , ? , ?".
QString marks(int n)
{
    QStringList list;
    for (int i = 0; i < n; ++i)
        list << QStringLiteral("?");
    return list.join(QStringLiteral(" , "));
}

QString percentText(float rate) { return QString::number(double(rate), 'g', 7); }

}  // namespace

CheckoutWriter::CheckoutWriter(const BookingContext& ctx, const CheckoutPlan& plan, const ReceiptNumbers& numbers)
    : ctx_(ctx), plan_(plan), numbers_(numbers)
{
}

// The receipt's date and time as a literal in the database's own dialect, written into the
// statement text rather than bound.
QString CheckoutWriter::stamp() const { return SqlDateTime(numbers_.date, numbers_.timeText, ctx_.db.dialect()); }

namespace {

// Built once and reused for every batch. It names 32 columns, which match the 3 marks, the stamp
// and the 28 marks of each queued row.
const QString& positionHead()
{
    static const QString head = QStringLiteral(
        "INSERT INTO kasspro ( bunr, seqnr, pos, datumzeit, version, kdnr, kanr, filnr, kasse, artnr, artgrp, artgrp2, "
        "artbez, grpbez, grpbez2, ticket, konto, kostenstelle, menge, volgew, preis, posbetrag, ekpreis, rabatt, "
        "rabgrund, mwst, mwstproz, mwstsatz, mwstschl, info, crc, zahlart ) VALUES ");
    return head;
}

}  // namespace

// The bound values follow the column order of positionHead with datumzeit left out: 31 values for
// 3 + 28 marks. A new column must go in at the same place in both, and marks(28) must grow with
// it. mwst and mwstproz both receive the percent, and mwstsatz and mwstschl both receive the VAT
// key.
void CheckoutWriter::queuePosition(const PlannedPosition& p, int pos)
{
    const CheckoutPosition& s = p.source;
    const ReceiptHeader& h = plan_.header;
    const double percent = double(p.vatPercent);
    queued_ << InsertRow{
        QStringLiteral("( ? , ? , ? , ") + stamp() + QStringLiteral(" , ") + marks(28) + QStringLiteral(" ) "),
        {numbers_.bunr, numbers_.seqnr, pos, kVersion, h.customer.kdnr, h.kanr, ctx_.branch, ctx_.till,
         NonNullText(s.artnr), s.artgrp, p.groups.artgrp2, NonNullText(s.artbez), NonNullText(p.groups.grpbez),
         NonNullText(p.groups.grpbez2), p.article.ticket, s.konto, p.article.kostenstelle, s.menge, s.volgew,
         s.epreis, p.posbetrag, p.ekpreis, s.rabatt, NonNullText(s.rabgrund), percent, percent, p.vatKey, p.vatKey,
         NonNullText(p.infoText), CheckCode(numbers_.date, float(numbers_.bunr), float(p.posbetrag)),
         NonNullText(h.zahlart)}};
}

Status CheckoutWriter::writeQueuedPositions()
{
    // The queue is cleared whatever the result, so a later call never sends these rows a second
    // time.
    const Status r = InsertAllRows(ctx_.db, QStringLiteral("gw_kasspro"), positionHead(), queued_);
    queued_.clear();
    return r;
}

// `slot` indexes plan_.rates and must lie within it. A positive `amount` is written as a negative
// price and posbetrag; for example, 119 from key 1 becomes a row of −119 labelled with 19 %.
Status CheckoutWriter::insertBonusPosition(int slot, qint32 amount, const QString& info, int pos)
{
    const ReceiptHeader& h = plan_.header;
    const float rate = plan_.rates[size_t(slot)];
    const QString empty = QStringLiteral("");
    const QString statement =
        QStringLiteral("INSERT INTO kasspro ( bunr, seqnr, pos, datumzeit, version, kdnr, kanr, filnr, kasse, "
                       "artnr, artgrp, artgrp2, artbez, grpbez, grpbez2, menge, volgew, preis, "
                       "ekpreis, posbetrag, rabatt, rabgrund, mwst, mwstproz, mwstsatz, mwstschl, konto, info, crc, "
                       "zahlart ) VALUES ( ? , ? , ? , ")
        + stamp() + QStringLiteral(" , ") + marks(26) + QStringLiteral(" ) ");
    // The 29 bound values follow the column list with datumzeit left out. The artnr is fixed,
    // menge is 1, and the rate and slot each fill two columns.
    const Status r = ctx_.db.exec(
        statement,
        {numbers_.bunr, numbers_.seqnr, pos, kVersion, h.customer.kdnr, h.kanr, ctx_.branch, ctx_.till,
         QStringLiteral("BONUS"), 0, 0, QStringLiteral("Bonus-Rabatt (") + percentText(rate) + QStringLiteral("%)"),
         empty, empty, 1, 0, -amount, 0, -amount, 0, empty, double(rate), double(rate), slot, slot, plan_.bonusKonto,
         NonNullText(info), CheckCode(numbers_.date, float(numbers_.bunr), float(-amount)), NonNullText(h.zahlart)});
    // The statement goes into the error text with its placeholders, so no value reaches the log.
    return r.ok() ? r : r.withText(r.text() + kCrLf + u'>' + statement + u'<');
}

Status CheckoutWriter::insertVoucher(const PlannedPosition& p, const QString& gsnr)
{
    // Single-purpose vouchers are stored with typ 1 and every other voucher with typ 0. The row
    // starts with status 0, and the redemption later sets it to 1.
    const int typ = p.articleClass == ArticleClass::SinglePurposeVoucher ? 1 : 0;
    return ctx_.db.exec(
        QStringLiteral("INSERT INTO gutscheine ( status, gsnr, typ, mwstschl, mwstproz, bunr, datum, betrag, filnr, "
                       "kasse, zahlart, bemerk ) VALUES ( 0 , ? , ? , ? , ? , ? , ")
            + SqlDate(numbers_.date, ctx_.db.dialect()) + QStringLiteral(" , ? , ? , ? , ? , ? ) "),
        {gsnr, typ, p.vatKey, double(p.vatPercent), numbers_.bunr, p.posbetrag, ctx_.branch, ctx_.till,
         NonNullText(plan_.header.zahlart), NonNullText(SplitField(p.source.info, 2))});
}

// Sets status 1 and records the redemption date, branch, till and receipt number; `changed`
// receives the number of rows the update matched.
Status CheckoutWriter::redeemVoucher(const QString& gsnr, int* changed)
{
    // The number is compared as it stands: as a LIKE pattern "%" or "_" would redeem others too.
    return ctx_.db.exec(QStringLiteral("UPDATE gutscheine SET  status = 1 ,  datum_einl = ")
                            + SqlDate(numbers_.date, ctx_.db.dialect())
                            + QStringLiteral(" ,  filnr_einl = ? ,  kasse_einl = ? ,  bunr_einl = ? WHERE gsnr = ? "),
                        {ctx_.branch, ctx_.till, numbers_.bunr, gsnr}, changed);
}

// The customer's name and address are written into the outlay row from the plan's snapshot. There
// are 2 marks, the stamp and 8 more marks, for 11 columns.
Status CheckoutWriter::insertOutlay(const PlannedPosition& p)
{
    const CustomerSnapshot& c = plan_.header.customer;
    return ctx_.db.exec(QStringLiteral("INSERT INTO auslagen ( bunr, kasse, datumzeit, betrag, zahlart, txt, kdnr, "
                                       "name1, name2, strasse, plzort ) VALUES ( ? , ? , ")
                            + stamp() + QStringLiteral(" , ") + marks(8) + QStringLiteral(" ) "),
                        {numbers_.bunr, ctx_.till, p.posbetrag, NonNullText(plan_.header.zahlart),
                         NonNullText(p.infoText), c.kdnr, NonNullText(c.name1), NonNullText(c.name2),
                         NonNullText(c.strasse), NonNullText(c.plzort)});
}

// The open amount is the plan's main payment, not the receipt total.
Status CheckoutWriter::insertOpenInvoice()
{
    return ctx_.db.exec(QStringLiteral("INSERT INTO offrech ( datumzeit, bunr, kdnr, betrag, filnr ) VALUES ( ")
                            + stamp() + QStringLiteral(" , ? , ? , ? , ? ) "),
                        {numbers_.bunr, plan_.header.customer.kdnr, plan_.mainPayment, ctx_.branch});
}

// Stores only the date of the visit, without a time.
Status CheckoutWriter::markCustomerVisit()
{
    return ctx_.db.exec(QStringLiteral("UPDATE kunden SET letztbes = ") + SqlDate(numbers_.date, ctx_.db.dialect())
                            + QStringLiteral(" WHERE kdnr = ? "),
                        {plan_.header.customer.kdnr});
}
