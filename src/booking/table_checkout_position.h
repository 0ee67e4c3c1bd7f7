#pragma once
#include "platform/status.h"

#include <QList>
#include <QString>
#include <optional>
#include <vector>

class Database;

// One open order position (table bestellung) as a checkout books it. Amounts in cents.
struct CheckoutPosition {
    qint64 id = 0;
    QString artnr;   // a "_ZEIT…" number already without its first character
    QString artbez;
    qint32 artgrp = 0;
    qint32 menge = 0;
    qint32 epreis = 0;
    qint64 gpreis = 0;  // menge × epreis, formed in 64 bits
    qint32 rabatt = 0;  // per unit
    QString rabgrund;
    qint32 gast = 0;
    qint32 kdnr = 0;
    std::optional<qint32> mwst;  // none when the position carries no VAT key
    qint32 konto = 0;
    qint32 volgew = 0;
    QString info;
    QString belaginfo;
    QString belnrinfo;
};

struct CheckoutPositions {
    Status result;
    std::vector<CheckoutPosition> rows;
};

// The positions of table `tisch` marked for payment at a handheld, in the order they were written.
// A stored number that does not fit 32 bits fails rather than wrapping.
CheckoutPositions ReadCheckoutPositions(Database& db, qint32 tisch);
// Those of `ids` that are positions of table `tisch`, by id.
CheckoutPositions ReadCheckoutPositions(Database& db, qint32 tisch, const QList<qint64>& ids);

// "_ZEIT…" articles are booked under their number without the leading character.
QString BookedArticleNumber(const QString& artnr);
