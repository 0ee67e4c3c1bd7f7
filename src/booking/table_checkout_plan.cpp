/*
 * Works out a whole receipt from reads alone, before anything is written. PlanCheckout builds a
 * Planner holding the request, the plan being filled, running 64-bit totals, the system settings
 * and a per-group cache. run reads system, customer, waiter and table, batches the article
 * lookups, plans each position in order, finishes the totals, checks each figure against 32-bit
 * cents, then adds bonus points and the remaining header fields. A failure at any step returns a
 * plan holding only that status, so callers must check `result` before using anything else in it.
 */
#include "booking/table_checkout_plan.h"

#include "booking/bonus_points.h"
#include "common/account_number.h"
#include "common/cents.h"
#include "common/fixed_text.h"
#include "common/number_value.h"
#include "platform/database.h"

#include <map>

namespace {

// Reports AmountOutOfRange instead of wrapping when a 64-bit figure does not fit its 32-bit
// column.
Status fit(qint64 value, qint32* out)
{
    const auto fitting = FitCents(value);
    if (!fitting)
        return AmountOutOfRange(value);
    *out = *fitting;
    return Status::success();
}

// The leading digits of a card number, kept as text: a number would lose digits.
QString leadingDigits(const QString& text)
{
    // Example: " 04711x9" gives "04711", leading zero kept; text starting with no digit gives an
    // empty number.
    const QString trimmed = text.trimmed();
    qsizetype n = 0;
    while (n < trimmed.size() && trimmed[n].isDigit())
        ++n;
    return trimmed.left(n);
}

class Planner {
public:
    // The rates are kept in the plan so that writing uses the percentages planning used.
    // `request_` is a reference, so the request must outlive the Planner, as it does in
    // PlanCheckout.
    Planner(Database& db, const VatRates& rates, const CheckoutRequest& request) : db_(db), request_(request)
    {
        plan_.rates = rates;
    }

    CheckoutPlan run(const std::vector<CheckoutPosition>& positions)
    {
        // Refused before any read is made.
        if (positions.empty())
            return failed(Status::refused(QStringLiteral("Keine Positionen zum Abrechnen.")));
        // Runs before the customer read because it puts the PCA card number into header.customer,
        // which that read then replaces.
        takePaymentType();
        ReceiptHeader& h = plan_.header;
        if (Status r = ReadCheckoutSystem(db_, &system_); !r.ok())
            return failed(r);
        CustomerSnapshot customer;
        // The receipt's customer is that of the first position.
        if (Status r = ReadCustomerSnapshot(db_, positions.front().kdnr, &customer); !r.ok())
            return failed(r);
        // Saved and put back because the snapshot carries no PCA card number.
        const QString card = h.customer.cardno;  // from a PCA list
        h.customer = customer;
        h.customer.cardno = card;
        if (Status r = ReadWaiterName(db_, request_.kanr, &h.kaname); !r.ok())
            return failed(r);
        TableFacts table;
        if (Status r = ReadTableFacts(db_, request_.tisch, &table); !r.ok())
            return failed(r);
        h.info = table.bubemerk;

        // Made before the loop so that planPosition's reads find their rows already read; its
        // failures surface in those reads.
        ReadCheckoutLookupsTogether(db_, positions);
        for (const CheckoutPosition& p : positions)
            if (Status r = planPosition(p); !r.ok())
                return failed(r);
        // VAT is formed on each key's total only once every position is added, and the bonus
        // spread needs the full sums.
        FinishTotals(totals_, plan_.rates);
        h.gaeste = GuestCount(table.gaeste, totals_.guests);
        // Checked after FinishTotals, since the redemption changes betrag, the sums and the VAT.
        if (Status r = fitTotals(); !r.ok())
            return failed(r);

        // The points are taken from betrag after the redemption is deducted.
        const BonusPoints bonus = GetBonusPunkte(db_, h.betrag);
        if (!bonus.result.ok())
            return failed(bonus.result);
        h.bonus = bonus.points;
        if (totals_.bonusRedemption != 0) {
            // Points are taken from a customer's account; without one they would leave customer 0's.
            if (h.customer.kdnr <= 0)
                return failed(Status::refused(QStringLiteral("Bonus-Einlösung ohne Kunde nicht möglich.")));
            // The BONUS account is read only when the receipt redeems points.
            const AccountNumberResult konto = AccountNumber(db_, QStringLiteral("BONUS"));
            if (!konto.result.ok())
                return failed(konto.result);
            plan_.bonusKonto = konto.konto;
        }
        h.tisch = request_.tisch;
        h.txt = QStringLiteral("VERKAUF");
        h.kanr = request_.kanr;
        // Only the header shows "MIX"; plan_.zahlart keeps the requested type.
        h.zahlart = totals_.mixed ? QStringLiteral("MIX") : plan_.zahlart;
        h.bargegeben = request_.bargegeben;
        h.barzurueck = request_.barzurueck;
        // plan_ is moved out, so a Planner runs once.
        return std::move(plan_);
    }

private:
    // Whatever was planned before the failure is dropped.
    CheckoutPlan failed(Status r)
    {
        CheckoutPlan out;
        out.result = std::move(r);
        return out;
    }

    void takePaymentType()
    {
        const QString& zahlart = request_.zahlart;
        // Example: "PCA;123;4711 x" leaves "123;4711 x" after mid(4); field 1 gives the
        // transaction 123 and field 2 the card number "4711".
        if (zahlart.left(3) != u"PCA") {
            plan_.zahlart = zahlart;
            return;
        }
        const QString list = zahlart.mid(4);
        plan_.zahlart = QStringLiteral("PCA");
        plan_.header.pcatransid = NumberValue(SplitField(list, 1));
        plan_.header.customer.cardno = leadingDigits(SplitField(list, 2));
    }

    Status planPosition(const CheckoutPosition& p)
    {
        PlannedPosition planned;
        planned.source = p;
        // The class decides the rest: sales and single-purpose vouchers read their article and
        // VAT, $$$GS vouchers book at key 0 with 0 percent, and other classes keep key 0.
        planned.articleClass = ClassOf(p.artnr);
        planned.infoText = p.info.isEmpty() ? p.belaginfo.left(80) : p.info;
        // posbetrag is the 64-bit gpreis, checked to fit.
        if (Status r = fit(p.gpreis, &planned.posbetrag); !r.ok())
            return r;
        const bool sold = planned.articleClass == ArticleClass::Sale
                          || planned.articleClass == ArticleClass::SinglePurposeVoucher;
        if (sold) {
            if (Status r = planSoldPosition(planned); !r.ok())
                return r;
        } else if (planned.articleClass == ArticleClass::Voucher) {
            planned.vatKey = 0;
            planned.vatPercent = 0;
        }
        // Every position of every class enters the totals and the plan, in the order given.
        AddToTotals(totals_, p, planned.articleClass, planned.vatKey);
        plan_.positions.push_back(std::move(planned));
        return Status::success();
    }

    Status planSoldPosition(PlannedPosition& planned)
    {
        const CheckoutPosition& p = planned.source;
        // Checked here because AddToTotals marks the guest in a set of 100.
        if (p.gast < 0 || p.gast > 99)
            return Status::outOfRange(
                QStringLiteral("Gastnummer außerhalb 0..99: %1 (Artikel %2)").arg(p.gast).arg(p.artnr));
        if (Status r = ReadArticleFacts(db_, p.artnr, &planned.article); !r.ok())
            return r;
        // A single-purpose voucher takes its key from the system settings and need not be a known
        // article.
        if (planned.articleClass == ArticleClass::SinglePurposeVoucher) {
            planned.vatKey = system_.singlePurposeVoucherKey;
        } else {
            if (!planned.article.found)
                return Status::notFound(QStringLiteral("Artikel nicht gefunden: ") + p.artnr);
            // Orders from handhelds carry no key of their own; the article's then counts as theirs.
            const qint32 positionKey = p.mwst.value_or(planned.article.mwst);
            // The key is the article's; the position's key only decides the take-away switch.
            // Example: table 0, no position key, article key 1 marked ausserhaus: positionKey is
            // 1, so the key becomes 2.
            planned.vatKey = planned.article.mwst;
            if (request_.tisch == 0 && positionKey == 1 && planned.article.ausserhaus)
                planned.vatKey = 2;
        }
        // Checked before the key indexes the rates here and the sums in AddToTotals.
        if (planned.vatKey < 0 || planned.vatKey > 3)
            return Status::outOfRange(
                QStringLiteral("MwSt-Schlüssel außerhalb 0..3: %1 (Artikel %2)").arg(planned.vatKey).arg(p.artnr));
        planned.vatPercent = plan_.rates[size_t(planned.vatKey)];
        if (Status r = ReadPurchasePrice(db_, planned.article, p, &planned.ekpreis); !r.ok())
            return r;
        // Group names are read once per group for the whole receipt; a failed read is not cached.
        auto cached = groups_.find(p.artgrp);
        if (cached == groups_.end()) {
            GroupNames names;
            if (Status r = ReadGroupNames(db_, p.artgrp, &names); !r.ok())
                return r;
            cached = groups_.emplace(p.artgrp, names).first;
        }
        planned.groups = cached->second;
        return Status::success();
    }

    Status fitTotals()
    {
        ReceiptHeader& h = plan_.header;
        // Each figure is narrowed in one pass and the first that does not fit fails the plan;
        // entries without a target are only checked, because they are booked too.
        const std::pair<qint64, qint32*> figures[] = {
            {totals_.betrag, &h.betrag},       {totals_.sum[0], &h.sum0},          {totals_.sum[1], &h.sum1},
            {totals_.sum[2], &h.sum2},         {totals_.sum[3], &h.sum3},          {totals_.mwst[1], &h.mwst1},
            {totals_.mwst[2], &h.mwst2},       {totals_.mwst[3], &h.mwst3},        {totals_.rabatt, &h.rabatt},
            {totals_.sumgsin, &h.sumgsin},     {totals_.sumgsout, &h.sumgsout},    {totals_.sumgsfremd, &h.sumgsfremd},
            {totals_.sumauslagen, &h.sumauslagen}, {totals_.cashPart, &plan_.cashPart},
            {totals_.mainPayment(), &plan_.mainPayment}, {totals_.bonusSlot[0], &plan_.bonusSlot[0]},
            {totals_.bonusSlot[1], &plan_.bonusSlot[1]}, {totals_.bonusSlot[2], &plan_.bonusSlot[2]},
            {totals_.bonusRedemption, nullptr},
            // booked negated as well
            {-totals_.mainPayment(), nullptr}, {-totals_.sumauslagen, nullptr},
        };
        for (const auto& [value, target] : figures) {
            qint32 fitted = 0;
            if (Status r = fit(value, &fitted); !r.ok())
                return r;
            if (target)
                *target = fitted;
        }
        return Status::success();
    }

    Database& db_;
    const CheckoutRequest& request_;
    CheckoutPlan plan_;
    CheckoutTotals totals_;
    CheckoutSystem system_;
    std::map<qint32, GroupNames> groups_;
};

}  // namespace

CheckoutPlan PlanCheckout(Database& db, const VatRates& rates, const std::vector<CheckoutPosition>& positions,
                          const CheckoutRequest& request)
{
    return Planner(db, rates, request).run(positions);
}
