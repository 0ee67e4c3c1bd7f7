#pragma once
#include "common/status_line.h"
#include "platform/status.h"
#include "printing/kitchen_tickets.h"

#include <QList>
#include <QString>
#include <functional>

class Clock;
class Database;
struct HandheldSession;
struct OrderTable;
struct PadLine;
struct SqlWrite;
class Transaction;

// What the handheld shows after the send key.
inline const QString kOrderSentText = QStringLiteral("Bestellung gesendet");
inline const QString kOrderNotAllSentText = QStringLiteral("Nicht alles gesendet!");
inline const QString kTicketNotPrintedText = QStringLiteral("Bon nicht gedruckt: ");

// What one send did.
struct SentOrder {
    int positionsSent = 0;    // rows written to `bestellung`; their lines are off the pad
    int positionsFailed = 0;  // lines still on the pad
    Status padRead;           // failure to read the pad: nothing was sent
    KitchenRun kitchen;

    bool allSent() const { return padRead.ok() && positionsFailed == 0; }
    // "Bon nicht gedruckt: KÜCHE, BAR" when a kitchen ticket did not print, else "".
    QString ticketText() const;
    // One line: kOrderNotAllSentText when lines stayed on the pad, else ticketText() when a ticket
    // did not print (the positions are at the table; the ticket follows when the printer is back),
    // else kOrderSentText.
    QString handheldText() const;
};

// The send key of a handheld: every line of its order pad becomes a position of the session's
// table, then the kitchen tickets of all unannounced positions of that table print.
// A line leaves the pad in the same transaction that writes its position, so a position is never
// written twice and a line that could not be written (article gone, damaged side-dish list,
// refused insert) stays on the pad for the waiter to see and send again.
class OrderSender {
public:
    // One status-log line for a handheld.

    OrderSender(Database& db, const Clock& clock, KitchenTickets& kitchenTickets, StatusLine status);

    SentOrder SendOrder(const HandheldSession& session);

private:
    struct LineOutcome {
        QString text;  // the line's status line
        bool saved = false;
    };
    struct PreparedLine;

    void markSending(qint32 handheld);
    QList<LineOutcome> writeLines(const QList<PadLine>& lines, const OrderTable& to, const Transaction& all);
    QList<SqlWrite> lineWrites(const PreparedLine& line) const;
    Status writeLine(const PreparedLine& line);
    Status writeLineAlone(const PreparedLine& line);
    bool writeLinesTogether(const QList<PreparedLine>& lines);
    void reportLines(const QList<LineOutcome>& lines, const Status& committed, qint32 handheld, SentOrder* out);
    QString waiterLabel(qint32 waiter, qint32 handheld);
    void logStatus(const QString& text, qint32 handheld) const;

    Database& db_;
    const Clock& clock_;
    KitchenTickets& kitchenTickets_;
    StatusLine status_;
};
