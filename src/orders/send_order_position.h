#pragma once
#include "platform/status.h"
#include "tables/order_rows.h"

#include <QList>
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

struct PreparedPosition {
    Status result;
    OrderRows::OrderRow position;
};

// The row for a pad line: article data from `artikel`, the sale price (take-away on table 0)
// plus the side dishes, the kitchen printer of the article group. An article that is no longer in
// `artikel` fails, as does a damaged side-dish list: nothing unknown reaches the table. A quantity
// outside the pad's range, or a line amount (quantity × unit price) beyond 32-bit cents, fails too.
PreparedPosition PrepareOrderPosition(Database& db, const Clock& clock, const PadLine& line, const OrderTable& to);

// Within one send, the articles of the lines and their groups' kitchen printers read with one
// statement each before the first line is prepared; what they miss is read line by line.
void ReadLinesTogether(Database& db, const QList<PadLine>& lines);
