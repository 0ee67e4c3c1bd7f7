#pragma once
#include "platform/status.h"

#include <QString>
#include <QtGlobal>

class Clock;
class Database;
struct PadLine;

// Where an order goes and who places it: from the handheld's session.
struct OrderTable {
    qint32 table = 0;     // 0: take-away
    qint32 waiter = 0;    // kanr
    qint32 customer = 0;  // kdnr, 0: none
};

// The values of one `bestellung` row that an order writes.
struct OrderPosition {
    qint32 tisch = 0;
    qint32 kanr = 0;
    qint32 kdnr = 0;
    qint32 konto = 0;
    QString artnr;
    QString artbez;     // the article's name, not the pad's text
    qint32 artgrp = 0;
    qint32 menge = 0;
    qint32 epreis = 0;  // unit price with side dishes, cents; also the row's opreis
    qint32 kueprt = 0;
    QString kueinfo;
    QString belaginfo;
    QString belnrinfo;
};

struct PreparedPosition {
    Status result;
    OrderPosition position;
};

// The row for a pad line: article data from `artikel`, the sale price (take-away on table 0)
// plus the side dishes, the kitchen printer of the article group. An article that is no longer in
// `artikel` fails, as does a damaged side-dish list: nothing unknown reaches the table.
PreparedPosition PrepareOrderPosition(Database& db, const Clock& clock, const PadLine& line, const OrderTable& to);

// Writes the row, every value bound; the flags come from the literal routine.
Status InsertOrderPosition(Database& db, const OrderPosition& position);
