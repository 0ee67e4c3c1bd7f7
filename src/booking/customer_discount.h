#pragma once
#include "platform/status.h"

#include <QtGlobal>

class Database;
class OperatorPort;

struct CustomerDiscountOutcome {
    Status result;          // a failed read; failed position updates are told to the operator
    int positionsSet = 0;
    int positionsFailed = 0;
};

// KundenRabattSetzen: gives the open positions of table `tisch` (of guest `gast` only, unless it is
// 0) the discount rate of customer `kdnr` and marks them with the customer. Sold articles only:
// positions carrying a discount of another reason, payments, payouts and vouchers keep theirs. Rounds each unit
// discount to the cent, a half to the even neighbour.
CustomerDiscountOutcome KundenRabattSetzen(Database& db, OperatorPort& operatorPort, qint32 tisch, qint32 gast,
                                           qint32 kdnr);
