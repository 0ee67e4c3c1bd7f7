#pragma once
// The tables the gateway shares with the tills, each with the columns its owner module names.
#include "tables/articles.h"
#include "tables/menu_card_keys.h"
#include "tables/order_rows.h"
#include "tables/params.h"
#include "tables/system_row.h"
#include "tables/waiters.h"

#include <QList>
#include <QString>
#include <QStringList>

struct OwnedTable {
    QString table;
    QStringList columns;
};

inline QList<OwnedTable> OwnedTables()
{
    return {{"bestellung", OrderRows::Columns()}, {"artikel", Articles::Columns()},
            {"system", SystemRow::Columns()},     {"kassi", Waiters::Columns()},
            {"omancodetab", MenuCardKeys::Columns()}, {"params", Params::Columns()}};
}
