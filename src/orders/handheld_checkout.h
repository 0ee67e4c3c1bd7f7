#pragma once
#include "booking/table_checkout_plan.h"
#include "booking/table_checkout_totals.h"
#include "common/sys_log.h"
#include "common/status_line.h"
#include "orders/checkout_outcome.h"

#include <QString>
#include <functional>
#include <optional>

class CipherKey;
class Clock;
class Database;
class HandheldScreens;
class OrderPad;
struct HandheldSession;

// The lines marked on a handheld's pad for one table, read as they will be booked.
struct CheckoutSnapshot {
    std::vector<CheckoutPosition> positions;
    CheckoutRequest request;
    Cashier cashier;
    bool hospitalityForm = false;
    qint64 sum = 0;  // of the lines' totals
};

// Settling a table at the handheld. The waiter marks lines on the pad; exactly those lines are
// booked as one receipt, and leave the table's open positions in the booking's transaction, while
// they are still what the waiter saw. Then the receipt is printed and the handheld told the outcome.
class HandheldCheckout {
public:
    // Prints receipt `bunr` for the handheld's checkout; true when it reached its printer.
    using ReceiptPrint = std::function<bool(const HandheldSession& session, qint32 bunr, bool hospitalityForm)>;

    struct Parts {
        Database& db;
        const Clock& clock;
        const CipherKey& receiptKey;
        qint32 branch = 1;
        qint32 till = 0;
        VatRates vatRates{};
        SystemLog& sysLog;
        OrderPad& pad;
        HandheldScreens& screens;
        ReceiptPrint printReceipt;   // the till's receipt printer
        StatusLine logStatus;
        ReceiptPrint printOnBelt = {};  // the handheld's belt printer, for handhelds that use theirs
    };

    explicit HandheldCheckout(Parts parts) : p_(std::move(parts)) {}

    // The session's table onto the pad, every line marked, and the pad shown. A keypad handheld's
    // first mark toggle then picks single lines.
    void LoadTableForCheckout(HandheldSession& session);

    // Books the lines marked on this handheld's pad with payment kind "BAR" (the amount given is
    // their sum) or "KARTE" (paid at a separate terminal), prints the receipt: on the handheld's
    // belt printer when it uses one, else on the till's. The status log gets
    // the lines of every step; the outcome says what the handheld shows.
    CheckoutAtHandheld CheckoutTable(HandheldSession& session, const QString& paymentKind);

    // The lines this handheld marked for `table`, to be booked for `waiter` with `paymentKind`.
    // Without a snapshot, the outcome says why (nothing marked, the table changed, a failure).
    std::optional<CheckoutSnapshot> TakeSnapshot(const HandheldSession& session, qint32 table, qint32 waiter,
                                                 const QString& paymentKind, CheckoutAtHandheld* refused);
    // The receipt the snapshot would book, or why it would be refused; nothing is written.
    CheckoutPlan PlanSnapshot(const CheckoutSnapshot& snapshot);
    // Books exactly the snapshot's lines, or nothing when one of them changed meanwhile.
    CheckoutAtHandheld BookSnapshot(const HandheldSession& session, const CheckoutSnapshot& snapshot);

    // The touch checkout screen's payment keys: book, tell the waiter, and return to the main menu
    // once booked. Acts only while this handheld shows its checkout screen, so a second tap of a
    // key books nothing.
    void PayAtTouch(HandheldSession& session, const QString& paymentKind, const QString& paidWith);

    // AllesEinzelnAbrechnen: every position of the session's table with a quantity above 1
    // becomes that many positions of quantity 1, each row in its own transaction; "$$" rows
    // (payments, vouchers) stay whole. False when a row could not be split (logged, rolled back).
    bool AllesEinzelnAbrechnen(const HandheldSession& session);

private:
    void log(qint32 handheld, const QString& text) const;
    CheckoutAtHandheld book(HandheldSession& session, const QString& paymentKind);

    Parts p_;
};
