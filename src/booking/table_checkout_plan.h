#pragma once
#include "booking/receipt_header.h"
#include "booking/table_checkout_lookups.h"
#include "booking/table_checkout_position.h"
#include "booking/table_checkout_totals.h"
#include "platform/status.h"
#include "tables/order_rows.h"

#include <array>
#include <vector>

class Database;

// An order position as the waiter saw it when choosing it for payment.
using PaidOrderRow = OrderRows::BookedRow;

// What the handheld asks to book.
struct CheckoutRequest {
    qint32 tisch = 0;  // 0: a take-away sale
    qint32 kanr = 0;
    QString zahlart;   // "BAR", "EC", "KDKTO", "RECH", or "PCA;<transaction>;<card>"
    qint32 bargegeben = 0;
    qint32 barzurueck = 0;
    // Removed from the table's open positions in the booking's transaction, each exactly once and
    // only while unchanged; otherwise nothing is booked. Empty: the caller removes them itself.
    std::vector<PaidOrderRow> paidRows = {};
};

// A position with everything its rows need, read before the transaction.
struct PlannedPosition {
    CheckoutPosition source;
    ArticleClass articleClass = ArticleClass::Sale;
    int vatKey = 0;
    float vatPercent = 0;
    ArticleFacts article;
    GroupNames groups;
    qint32 ekpreis = 0;
    qint32 posbetrag = 0;
    QString infoText;  // info, else the first 80 characters of the side-dish text
};

// A receipt worked out in full from reads alone; the transaction only writes it.
struct CheckoutPlan {
    Status result;
    QString zahlart;            // the payment type after the PCA rewrite (never "MIX")
    ReceiptHeader header;       // all but the numbers and the moment
    std::vector<PlannedPosition> positions;
    VatRates rates{};
    std::array<qint32, 3> bonusSlot{};
    qint32 bonusKonto = 0;      // ledger account "BONUS", read when there is a redemption
    qint32 cashPart = 0;
    qint32 mainPayment = 0;
};

// Classifies the positions, reads customer, waiter, table and articles, and forms the totals, VAT
// per key, guests, bonus spread and bonus points. Writes nothing. A VAT key outside 0..3, a guest
// outside 0..99, an unknown article or an amount beyond 32-bit cents fails with a clear text.
CheckoutPlan PlanCheckout(Database& db, const VatRates& rates, const std::vector<CheckoutPosition>& positions,
                          const CheckoutRequest& request);
