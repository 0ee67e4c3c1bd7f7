/*
 * Lays out the money that changed hands after the VAT block. First come the voucher and outlay
 * sums with their detail lines and the total paid, then the payment lines and any bonus points.
 * Both builders read only the receipt, the shape and the print options.
 */
#include "common/cents.h"
#include "receipt/receipt_layout_parts.h"

#include <QHash>
#include <numeric>

namespace {

// The line of a single payment; empty for kinds that print none.
QString paymentText(const QString& zahlart)
{
    static const QHash<QString, QString> texts{
        {QStringLiteral("BAR"), QStringLiteral("BAR-Zahlung")},
        {QStringLiteral("CC"), QStringLiteral("Zahlung mit Kreditkarte")},
        {QStringLiteral("EC"), QStringLiteral("Zahlung mit EC-Karte")},
        {QStringLiteral("GIRO"), QStringLiteral("Zahlung mit girocard")},
        {QStringLiteral("MASTER"), QStringLiteral("Zahlung mit Mastercard")},
        {QStringLiteral("VISA"), QStringLiteral("Zahlung mit VISA-Karte")},
        {QStringLiteral("AMEX"), QStringLiteral("Zahlung mit American Express")},
        {QStringLiteral("DINERS"), QStringLiteral("Zahlung mit Diners Club")},
        {QStringLiteral("POSTFI"), QStringLiteral("Zahlung mit Postfinance-Card")},
        {QStringLiteral("PAYCAS"), QStringLiteral("Zahlung per Handy mit PayCash")},
        {QStringLiteral("RECH"), QStringLiteral("Zahlung per Rechnung")},
        {QStringLiteral("PCA"), QStringLiteral("Zahlung per PCA-Konto")},
        {QStringLiteral("KDKTO"), QStringLiteral("Zahlung per Kundenkonto")},
        {QStringLiteral("HS3"), QStringLiteral("Buchung auf Zimmer")},
        // Paid at a separate card terminal, not through this program's card reader.
        {QStringLiteral("KARTE"), QStringLiteral("Zahlung mit Karte")},
    };
    // value() returns an empty string for a kind not in the table, such as XYZ, and the caller
    // then prints no payment line at all.
    return texts.value(zahlart);
}

void addSinglePayment(const ReceiptLayout& l, const ReceiptPayment& payment)
{
    const ReceiptRecord& r = l.receipt;
    const QString text = paymentText(payment.zahlart);
    if (text.isEmpty())
        return;
    l.lines.add(text);
    // Given and change appear only under a cash payment, only with the setting on, and only when
    // at least one of them is nonzero; given 5000 and change 770 print both lines.
    if (payment.zahlart == u"BAR" && r.settings.showGivenAndChange && (r.bargegeben != 0 || r.barzurueck != 0)) {
        l.addAmount(QStringLiteral("Gegeben:"), r.bargegeben);
        l.addAmount(QStringLiteral("Zurück :"), r.barzurueck);
    }
    // The balance is today's: on a later day it would not be the one this receipt left.
    if (payment.zahlart == u"KDKTO" && l.options.showCustomerBalance && r.customerBalance
        && l.options.printedAt.date() == r.bookedAt.date())
        l.addAmount(QStringLiteral("Aktueller Saldo:"), *r.customerBalance);
}

void addBonus(const ReceiptLayout& l)
{
    const ReceiptRecord& r = l.receipt;
    // Zero or negative points print nothing, not even the bonus balance.
    if (r.bonusPoints <= 0)
        return;
    l.lines.addBlank();
    l.lines.add(QStringLiteral("Sie erhalten"));
    l.lines.add(QStringLiteral("*** %1 Bonuspunkte ***").arg(r.bonusPoints));
    if (r.bonusBalance)
        l.lines.add(AmountLine(l.shape, QStringLiteral("Aktueller Bonusstand:"), QString::number(*r.bonusBalance)));
}

}  // namespace

void AddVouchersAndOutlays(const ReceiptLayout& l)
{
    const ReceiptRecord& r = l.receipt;
    // The whole block, including its blank line and the total paid, appears only when at least one
    // of the four sums is nonzero.
    if (r.sumgsin == 0 && r.sumgsout == 0 && r.sumgsfremd == 0 && r.sumauslagen == 0)
        return;
    l.lines.addBlank();
    if (r.sumgsin != 0) {
        l.addAmount(QStringLiteral("Gutschein-Einlösung:"), r.sumgsin);
        // Redeemed vouchers list only their numbers; sold vouchers below also carry each amount.
        for (const QString& gsnr : r.redeemedVouchers)
            l.lines.add(QStringLiteral("  #") + gsnr);
    }
    if (r.sumgsout != 0) {
        l.addAmount(QStringLiteral("Gutschein-Ausgabe:"), r.sumgsout);
        for (const ReceiptVoucher& v : r.soldVouchers)
            l.addAmount(QStringLiteral("  #") + v.gsnr, v.betrag);
    }
    if (r.sumgsfremd != 0)
        l.addAmount(QStringLiteral("Fremd-Gutscheine:"), r.sumgsfremd);
    if (r.sumauslagen != 0) {
        l.addAmount(QStringLiteral("Auslagen:"), r.sumauslagen);
        for (const ReceiptOutlay& o : r.outlays)
            l.addAmount(QStringLiteral("  ") + o.txt, o.betrag);
    }
    // The total paid adds the amount of every payment: BAR 3000 and EC 2550 give 5550.
    const qint64 paid = std::accumulate(r.payments.cbegin(), r.payments.cend(), qint64(0),
                                        [](qint64 sum, const ReceiptPayment& p) { return sum + p.betrag; });
    l.addAmount(QStringLiteral("SUMME Zahlungsbetrag:"), paid);
}

void AddPayments(const ReceiptLayout& l)
{
    const ReceiptRecord& r = l.receipt;
    if (!r.payments.isEmpty())
        l.lines.addBlank();
    // A single payment gets its descriptive line. Several payments are listed under Zahlungsmittel
    // by their raw kind code with their amounts, so their descriptive texts never appear.
    if (r.payments.size() == 1) {
        addSinglePayment(l, r.payments.front());
    } else if (r.payments.size() > 1) {
        l.lines.add(QStringLiteral("Zahlungsmittel"));
        for (const ReceiptPayment& p : r.payments)
            l.addAmount(QStringLiteral("  ") + p.zahlart, p.betrag);
    }
    // Bonus points are printed even when there is no payment.
    addBonus(l);
}
