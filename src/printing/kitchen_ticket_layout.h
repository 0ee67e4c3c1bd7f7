#pragma once
#include "printing/kitchen_articles.h"

#include <QDateTime>
#include <QStringList>

class PrinterCodeTable;
struct KitchenDestination;
struct KitchenSettings;

// The size codes of a ticket: the printer's codes on large tickets, empty texts otherwise, so a
// normal ticket is the same lines without codes.
struct KitchenSizeCodes {
    QString high;      // DOPPELT_HOCH
    QString normal;    // DOPPELT_HOCH_BREIT_AUS
    QString highWide;  // DOPPELT_HOCH_BREIT
    QString wide;      // DOPPELT_BREIT

    static KitchenSizeCodes For(const PrinterCodeTable& codes, bool large);
    bool large() const { return !highWide.isEmpty(); }
};

// What the header says besides the destination.
struct KitchenHeaderFacts {
    qint32 table = 0;        // 0: take-away
    QString tableName;       // from `tischnamen`, when the settings want it and there is one
    QDateTime printedAt;
    QString waiter;          // the waiter label of the order
    QString customer;        // when the settings want it and the table has a customer
};

// One position as it goes on the ticket.
struct KitchenTicketPosition {
    qint32 quantity = 0;
    QString text;        // kitchen name or order text
    QString note;        // kueinfo
    QString sideDishes;  // belaginfo, comma-separated
    qint32 guest = 0;
    QString artnr;
    qint32 price = 0;    // cents
    const KitchenArticle* article = nullptr;  // recipe
};

// The lines of a kitchen ticket, in print order.
class KitchenTicketLayout {
public:
    KitchenTicketLayout(const KitchenSettings& settings, KitchenSizeCodes sizes)
        : settings_(settings), sizes_(std::move(sizes)) {}

    QStringList header(const KitchenDestination& destination, const KitchenHeaderFacts& facts,
                       qint32 ticketNumber) const;
    QStringList courseHeading(qint32 course) const;
    QStringList position(const KitchenTicketPosition& position) const;
    // Blank lines before the cut, then the buzzer code on a line of its own when wanted.
    QStringList end(const QString& buzzerCode) const;

private:
    QString sized(int mode, const QString& text) const;
    void appendText(qint32 quantity, const QString& text, QStringList& out) const;

    const KitchenSettings& settings_;
    KitchenSizeCodes sizes_;
};

