#pragma once
#include "booking/customer_snapshot.h"
#include "platform/status.h"

#include <QString>
#include <vector>

class Database;
struct CheckoutPosition;

// The reads a checkout makes before its transaction. Each fills its answer and reports a failed read.

struct CheckoutSystem {
    bool waiterZeroBlocked = false;  // system.nokassi0
    qint32 singlePurposeVoucherKey = 1;  // system.gstypeu1mwstschl
};
Status ReadCheckoutSystem(Database& db, CheckoutSystem* out);

// Customer `kdnr`; a customer who is not there leaves everything empty and kdgrp 0.
Status ReadCustomerSnapshot(Database& db, qint32 kdnr, CustomerSnapshot* out);

Status ReadWaiterName(Database& db, qint32 kanr, QString* name);

struct TableFacts {
    QString bubemerk;
    qint32 gaeste = 0;
};
Status ReadTableFacts(Database& db, qint32 tisch, TableFacts* out);

struct ArticleFacts {
    bool found = false;
    qint32 typ = 0;  // 1: the article is one stock ingredient
    qint32 mwst = 0;
    bool ausserhaus = false;
    qint32 ekpreis = 0;
    bool lagfue = false;  // keeps stock of its own
    qint32 zutnr = 0;
    qint32 ticket = 0;
    qint32 kostenstelle = 0;
};
Status ReadArticleFacts(Database& db, const QString& artnr, ArticleFacts* out);

struct GroupNames {
    qint32 artgrp2 = 0;
    QString grpbez;
    QString grpbez2;
};
Status ReadGroupNames(Database& db, qint32 artgrp, GroupNames* out);

// The purchase price of a position: the ingredient's price scaled by the position's volume for an
// ingredient article, the recipe's ingredients for an article without own stock, else the article's.
Status ReadPurchasePrice(Database& db, const ArticleFacts& article, const CheckoutPosition& position,
                         qint32* ekpreis);

// Within one operation's ReadOnce scope, the articles, groups and purchase-price lookups the reads
// above will make for `positions`, read with one statement a kind instead of one an article.
// Outside such a scope it does nothing.
void ReadCheckoutLookupsTogether(Database& db, const std::vector<CheckoutPosition>& positions);
