#pragma once
#include "platform/database.h"
#include "platform/insert_rows.h"
#include "platform/status.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

struct BookingContext;
class Database;

// The fields of a sold position that move stock.
struct StockPosition {
    QString artnr;
    QString artbez;
    qint32 menge = 0;
    qint32 volgew = 0;   // thousandths of the stock unit (ingredient articles)
    QString belnrinfo;   // side-dish list, see side_dish_list.h
};

struct StockOutcome {
    Status result;                 // a fatal failure: errorText carries the failing step's prefix
    QStringList operatorMessages;  // for the operator once the transaction has ended
};

// The ingredient stock taken by a booking's recipes and side dishes, and the stock-log rows
// ('VERKAUF') of its positions. BookSaleStock adds to it, and write takes the stock (on PostgreSQL
// in one round trip for the recipes and one for the side dishes) and puts the rows in with one
// statement a table, once every position is through (a failure carries the prefix it would alone).
struct SaleStockLog {
    QList<SqlWrite> recipeTakes;      // zutaten
    QList<SqlWrite> sideDishTakes;    // zutaten
    QList<InsertRow> articleRows;     // lagio
    QList<InsertRow> ingredientRows;  // lagiozut
    QStringList ingredientFailurePrefixes;
    Status write(Database& db);
};

// The stock movements of one sold position of receipt `bunr`, stamped `bookedAt`: the article's
// own stock, its recipe and its side dishes, their stock-log rows into `log`. Runs inside the
// booking's transaction. A failing decrement of the article's own stock does not stop the booking:
// it is undone to a savepoint (so it cannot spoil the transaction) and reported in
// `operatorMessages`, which must not be shown while the transaction is open.
StockOutcome BookSaleStock(const BookingContext& ctx, qint32 bunr, const QDateTime& bookedAt,
                           const StockPosition& position, SaleStockLog& log);

// Within one operation's ReadOnce scope, the articles, recipes, side-dish lists, ingredients and
// suppliers that BookSaleStock will look up for `positions`, read with one statement each instead
// of one a position and ingredient. Outside such a scope it does nothing.
void ReadSaleStockTogether(Database& db, const QList<StockPosition>& positions);
