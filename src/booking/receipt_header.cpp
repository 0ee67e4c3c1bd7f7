/*
 * Writes the header row of one receipt to `kass`. It checks the date and time text, advances the
 * turnover counter, refuses a receipt timed before the previous one, enciphers the signature and
 * then inserts. Each check returns before the insert, and a failed insert returns its error text
 * with the statement appended.
 */
#include "booking/receipt_header.h"

#include "booking/booking_context.h"
#include "booking/receipt_chronology.h"
#include "booking/receipt_signature.h"
#include "booking/turnover_counter.h"
#include "common/check_codes.h"
#include "common/sql_values.h"
#include "platform/database.h"

#include <QRegularExpression>

namespace {

// Column list only; the values part is built in InsKass and must follow these columns in this
// order.
const QString kInsert = QStringLiteral(
    "INSERT INTO kass ( bunr, seqnr, datumzeit, doy, version, staid, kdnr, cardno, kdgrp, kanr, kaname, filnr, kasse, tisch, "
    " betrag, umsatzzaehler, umszaehlcrypt, mwst1, mwst2, mwst3, sum0, sum1, sum2, sum3, "
    " rabatt, zahlart, bargegeben, barzurueck, sumgsin, sumgsout, sumgsfremd, sumauslagen, bonus, gaeste, pcatransid, "
    " crc, signatur0, sigver, payload, depline, sigsernr,  "
    " info, txt ) VALUES ( ");

// The time text goes into the statement inside a literal, so only this exact form is taken.
bool isTimeText(const QString& text)
{
    // Built once; it accepts 00:00:00 to 23:59:59 only, so 24:00:00 or 9:05:00 is refused.
    static const QRegularExpression form(QStringLiteral("^([01]\\d|2[0-3]):[0-5]\\d:[0-5]\\d$"));
    return form.match(text).hasMatch();
}

}  // namespace

// Example: 31 December 2024 is day 366 of a leap year, giving 24366.
qint32 DayOfYearCode(const QDate& date) { return (date.year() % 100) * 1000 + date.dayOfYear(); }

Status InsKass(const BookingContext& ctx, const ReceiptHeader& h)
{
    if (!h.date.isValid() || !isTimeText(h.timeText))
        return Status::outOfRange(QStringLiteral("kass: ungültiges Belegdatum ")
                                  + h.date.toString(QStringLiteral("dd.MM.yyyy")) + u' ' + h.timeText);

    // The counter step comes before the chronology check because it also returns the previous
    // receipt's time.
    const TurnoverStep turnover = NextTurnover(ctx.db, h.bunr, h.betrag);
    if (!turnover.result.ok())
        return turnover.result;

    // The same date and time text go to the chronology check, the signature and the stored stamp,
    // so all three agree.
    const QDateTime receiptTime(h.date, QTime::fromString(h.timeText, QStringLiteral("HH:mm:ss")));
    if (!InChronologicalOrder(turnover.previousTime, receiptTime, ctx.zone))
        return Status::refused(QStringLiteral("Chronologische Abfolge nicht gegeben! ")
                               + h.date.toString(QStringLiteral("dd.MM.yyyy")) + u' ' + h.timeText + u'<'
                               + turnover.previousTime.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")));

    const SignedFigures figures{h.bunr, h.date, h.timeText, h.sum0, h.sum1, h.sum2, h.sum3, turnover.counter, h.zahlart};
    // A cipher failure refuses the receipt before anything is inserted.
    const CipherResult<QString> signatur0 = Signatur0Text(figures, ctx.receiptKey);
    if (!signatur0)
        return Status::refused(QStringLiteral("kass: ") + signatur0.errorText);

    // The stamp is built from the date and time text in the engine's dialect, not bound like the
    // other values.
    const QString statement = kInsert + QStringLiteral("? , ? , ") + SqlDateTime(h.date, h.timeText, ctx.db.dialect())
                              + QStringLiteral(" , ? , ? , ? , ? , ? , ? , ? , ? , ? , ? , ? , ? , ? , ? , ? , ? , ? , "
                                               "? , ? , ? , ? , ? , ? , ? , ? , ? , ? , ? , ? , ? , ? , ? , ? , ? , 1 , "
                                               "? , ? , ? , ? , ? ) ");
    const QString empty = QStringLiteral("");
    const QVariantList binds{
        h.bunr, h.seqnr, DayOfYearCode(h.date), 0, empty, h.customer.kdnr, NonNullText(h.customer.cardno),
        h.customer.kdgrp, h.kanr, NonNullText(h.kaname.left(30)), ctx.branch, ctx.till, h.tisch, h.betrag,
        turnover.counter, empty, h.mwst1, h.mwst2, h.mwst3, h.sum0, h.sum1, h.sum2, h.sum3, h.rabatt,
        NonNullText(h.zahlart), h.bargegeben, h.barzurueck, h.sumgsin, h.sumgsout, h.sumgsfremd, h.sumauslagen,
        h.bonus, h.gaeste, h.pcatransid, CheckCode(h.date, float(h.bunr), float(h.betrag)), signatur0.value, empty,
        empty, empty, NonNullText(h.info), NonNullText(h.txt)};
    const Status inserted = ctx.db.exec(statement, binds);
    if (inserted.ok())
        return inserted;
    // The statement holds only placeholders and the stamp literal, so appending it shows no bound
    // values.
    return inserted.withText(QStringLiteral("kass:") + kCrLf + inserted.text() + kCrLf + kCrLf + statement);
}
