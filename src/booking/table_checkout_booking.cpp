/*
 * Writes one planned receipt: it draws receipt numbers, inserts the header, books each planned
 * position by its article class, then writes the gathered stock log and queued position rows, and
 * last the account bookings and payments. The first failing step stops the rest, and its status,
 * with a prefix naming the step, becomes the result. Operator messages and log notes gathered on
 * the way go back in the BookedReceipt.
 */
#include "booking/table_checkout_booking.h"

#include "booking/bonus_ledger.h"
#include "booking/booking_context.h"
#include "booking/customer_account_ledger.h"
#include "booking/payment_ledger.h"
#include "booking/receipt_header.h"
#include "booking/stock_movements.h"
#include "booking/table_checkout_plan.h"
#include "booking/table_checkout_writes.h"
#include "common/cents.h"
#include "common/fixed_text.h"
#include "common/number_value.h"
#include "common/sql_values.h"

namespace {

Status prefixed(const Status& r, const QString& prefix) { return r.withText(prefix + r.text()); }

StockPosition stockOf(const CheckoutPosition& s) { return {s.artnr, s.artbez, s.menge, s.volgew, s.belnrinfo}; }

// The prefixes followed by a line break before the database's text.
QString linePrefix(const char* prefix) { return QString::fromUtf8(prefix) + kCrLf; }

class ReceiptBooking {
public:
    ReceiptBooking(const BookingContext& ctx, const CheckoutPlan& plan) : ctx_(ctx), plan_(plan) {}

    BookedReceipt run()
    {
        out_.result = book();
        // out_ is moved out, so each ReceiptBooking gives one result; BookPlannedReceipt builds a
        // new one per receipt.
        return std::move(out_);
    }

private:
    Status book()
    {
        // The numbers come first: the header, each position and each payment carry this bunr and
        // seqnr.
        out_.numbers = DrawReceiptNumbers(ctx_.db, ctx_.clock);
        if (!out_.numbers.result.ok())
            return out_.numbers.result;
        ReceiptHeader header = plan_.header;
        header.bunr = out_.numbers.bunr;
        header.seqnr = out_.numbers.seqnr;
        header.date = out_.numbers.date;
        header.timeText = out_.numbers.timeText;
        if (Status r = InsKass(ctx_, header); !r.ok())
            return r;

        CheckoutWriter writer(ctx_, plan_, out_.numbers);
        // Only Sale positions are batched; single-purpose vouchers also book stock through
        // bookSale, but their lookups are made one at a time.
        QList<StockPosition> sold;
        for (const PlannedPosition& p : plan_.positions) {
            if (p.articleClass == ArticleClass::Sale)
                sold << stockOf(p.source);
        }
        ReadSaleStockTogether(ctx_.db, sold);
        // Line numbers of the receipt: the first sale is 1, and single-purpose vouchers and bonus
        // rows take the next number too.
        int pos = 0;
        bool bonusRowsWritten = false;
        for (const PlannedPosition& p : plan_.positions) {
            Status r;
            switch (p.articleClass) {
            case ArticleClass::Voucher:
                r = bookVoucher(writer, p);
                break;
            case ArticleClass::SinglePurposeVoucher:
                r = bookVoucher(writer, p);
                if (r.ok())
                    r = bookSale(writer, p, ++pos);
                break;
            case ArticleClass::Outlay:
                r = writer.insertOutlay(p);
                if (!r.ok())
                    r = prefixed(r, linePrefix("SaveData: Tabelle 'auslage':"));
                break;
            case ArticleClass::BonusRedemption:
                r = bookBonusRedemption(writer, p, &pos, &bonusRowsWritten);
                break;
            case ArticleClass::Sale:
                r = bookSale(writer, p, ++pos);
                break;
            // Foreign vouchers and cash parts write no row here; their money shows among the
            // payments at the end.
            case ArticleClass::ForeignVoucher:
            case ArticleClass::CashPart:
                break;
            }
            if (!r.ok())
                return r;
        }
        // The stock takes and log rows of every sale go in after the last position, before the
        // queued position rows.
        if (Status r = stockLog_.write(ctx_.db); !r.ok())
            return r;
        if (Status r = writer.writeQueuedPositions(); !r.ok())
            return prefixed(r, linePrefix("kasspro:"));
        return bookAccountsAndPayments(writer);
    }

    // The position row is queued, then stock is booked; bookedAt is rebuilt from the receipt's
    // date and time text so stock rows carry the receipt's stamp. Stock operator messages are kept
    // even when the stock result fails.
    Status bookSale(CheckoutWriter& writer, const PlannedPosition& p, int pos)
    {
        writer.queuePosition(p, pos);
        const CheckoutPosition& s = p.source;
        const QDateTime bookedAt(out_.numbers.date,
                                 QTime::fromString(out_.numbers.timeText, QStringLiteral("HH:mm:ss")));
        StockOutcome stock = BookSaleStock(ctx_, out_.numbers.bunr, bookedAt, stockOf(s), stockLog_);
        out_.operatorMessages << stock.operatorMessages;
        return stock.result;
    }

    Status bookVoucher(CheckoutWriter& writer, const PlannedPosition& p)
    {
        // The voucher number is the first field of info; without it the position books no voucher.
        const QString gsnr = SplitField(p.source.info, 1);
        if (gsnr.isEmpty())
            return Status::success();
        // A positive amount sells a new voucher, a negative one redeems gsnr, and zero does
        // neither.
        if (p.posbetrag > 0) {
            const Status r = writer.insertVoucher(p, gsnr);
            return r.ok() ? r : prefixed(r, QStringLiteral("Gutschein NICHT angelegt. "));
        }
        if (p.posbetrag < 0) {
            int changed = -1;
            const Status r = writer.redeemVoucher(gsnr, &changed);
            if (!r.ok())
                return prefixed(r, QStringLiteral("Gutschein konnte nicht als eingelöst markiert werden. "));
            // A count other than one, such as 0 or 2, becomes a log note rather than a failure; a
            // count left at -1 is not noted.
            if (changed >= 0 && changed != 1)
                out_.logNotes << QStringLiteral("Gutschein %1 eingelöst (Beleg %2): %3 Gutscheine markiert.")
                                     .arg(gsnr)
                                     .arg(out_.numbers.bunr)
                                     .arg(changed);
        }
        return Status::success();
    }

    Status bookBonusRedemption(CheckoutWriter& writer, const PlannedPosition& p, int* pos, bool* rowsWritten)
    {
        // Points are rounded half to even and negated, so 12.5 points book -12 on the bonus
        // account.
        const double points = NumberValueReal(p.source.info);
        const auto fitting = FitCents(-double(RoundHalfEven(points)));
        if (!fitting)
            return prefixed(AmountOutOfRange(points), QStringLiteral("Bonus-Konto nicht aktualisiert."));
        if (Status r = BktoBuchen(ctx_, plan_.header.customer.kdnr, *fitting,
                                  QStringLiteral("Bonus-Ausschüttung Kasse"));
            !r.ok())
            return prefixed(r, QStringLiteral("Bonus-Konto nicht aktualisiert."));
        // The slots hold the whole receipt's redemption: a second bonus position adds no rows.
        if (*rowsWritten)
            return Status::success();
        *rowsWritten = true;
        // The positions before go first: the rows stay in the order of their numbers.
        if (Status r = writer.writeQueuedPositions(); !r.ok())
            return prefixed(r, linePrefix("kasspro:"));
        // Up to three slots, each with a non-zero amount, become rows numbered after the positions
        // before.
        for (int slot = 0; slot < 3; ++slot) {
            const qint32 amount = plan_.bonusSlot[size_t(slot)];
            if (amount == 0)
                continue;
            if (Status r = writer.insertBonusPosition(slot, amount, p.infoText, ++*pos); !r.ok())
                return prefixed(r, linePrefix("kasspro:"));
        }
        return Status::success();
    }

    // Order: bonus credit, open invoice for RECH, customer account for KDKTO, the payment rows,
    // then the customer's visit.
    Status bookAccountsAndPayments(CheckoutWriter& writer)
    {
        const ReceiptHeader& h = plan_.header;
        const qint32 kdnr = h.customer.kdnr;
        const qint32 bunr = out_.numbers.bunr;
        const QString day = out_.numbers.date.toString(QStringLiteral("dd.MM.yyyy"));
        if (kdnr > 0 && h.bonus > 0) {
            if (Status r = BktoBuchen(ctx_, kdnr, h.bonus, QStringLiteral("Besuch am ") + day); !r.ok())
                return prefixed(r, QStringLiteral("BKTO: "));
        }
        // RECH and KDKTO exclude each other, so at most one of these two branches runs.
        if (plan_.zahlart == u"RECH") {
            if (Status r = writer.insertOpenInvoice(); !r.ok())
                return prefixed(r, linePrefix("offrech:"));
        }
        if (plan_.zahlart == u"KDKTO") {
            // The customer account is charged with the main payment negated.
            if (Status r = KdktoBuchen(ctx_, kdnr, -plan_.mainPayment, QStringLiteral("Besuch vom ") + day, bunr);
                !r.ok())
                return prefixed(r, QStringLiteral("KDKTO: "));
        }
        struct Payment {
            bool due;
            qint32 betrag;
            QString zahlart;
            QString txt;
            QString failure;
        };
        // Only due payments are booked and the main one always is; sumgsout and sumauslagen go in
        // negated.
        const Payment payments[] = {
            {true, plan_.mainPayment, plan_.zahlart, "VERKAUF", "buch2: "},
            {h.sumgsin > 0, h.sumgsin, "GUTSCH", "Gutschein", "buch2gsi: "},
            {h.sumgsout > 0, -h.sumgsout, "GUTSCH", "Gutschein", "savedata_buch2gso: "},
            {h.sumgsfremd != 0, h.sumgsfremd, "FR-GUT", "Fremdgutschein", "savedata_buch2gsf: "},
            {h.sumauslagen != 0, -h.sumauslagen, "BAR", "Auszahlung Gast", "savedata_buch2ausl: "},
            {plan_.cashPart > 0, plan_.cashPart, "BAR", "VERKAUF", "buch2teilbar: "},
        };
        for (const Payment& p : payments) {
            if (!p.due)
                continue;
            if (Status r = Buch2Buchen(ctx_, 0, bunr, out_.numbers.seqnr, p.zahlart, p.betrag, p.txt, kdnr); !r.ok())
                return prefixed(r, p.failure);
        }
        // Visit data changes only for a known customer, kdnr above 0.
        if (kdnr > 0) {
            if (Status r = writer.markCustomerVisit(); !r.ok())
                return prefixed(r, linePrefix("Kunden-Besuchsdaten nicht aktualisiert:"));
        }
        return Status::success();
    }

    const BookingContext& ctx_;
    const CheckoutPlan& plan_;
    BookedReceipt out_;
    SaleStockLog stockLog_;  // every position's, written together after the last
};

}  // namespace

BookedReceipt BookPlannedReceipt(const BookingContext& ctx, const CheckoutPlan& plan)
{
    return ReceiptBooking(ctx, plan).run();
}
