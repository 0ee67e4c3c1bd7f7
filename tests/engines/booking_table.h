#pragma once
// The restaurant a table checkout books in, shared by the checkout tests and the booking figures
// (bench/): waiter 7, table 12, a dish that keeps its stock through its recipe, a beer that keeps
// its own, a customer; and order positions as a handheld writes them.
#include "platform/database.h"

// The forms the start-up probes find on each engine (docs/engines.md).
inline DbLiteralForms literalFormsOf(DbEngine engine)
{
    switch (engine) {
    case DbEngine::PostgreSql: return {"PostgreSql", "E", -1};
    case DbEngine::MariaDb: return {"MYSQL", "D", -1};
    default: return {"MS-JET", "D", 0};
    }
}

// Master data on a fresh reference schema whose `system` row exists.
inline Status insertCheckoutRestaurant(Database& db)
{
    const struct {
        const char* sql;
        QVariantList binds;
    } statements[] = {
        {"INSERT INTO kassi ( kanr, name ) VALUES ( 7 , 'Anna' )", {}},
        {"INSERT INTO tische ( tisch, bubemerk, gaeste ) VALUES ( 12 , 'Fenster' , 0 )", {}},
        {"INSERT INTO artgrp ( artgrp, grpbez, artgrp2 ) VALUES ( 10 , 'Speisen' , 1 ), ( 20 , 'Bier' , 2 )", {}},
        {"INSERT INTO artgrp2 ( artgrp2, grpbez ) VALUES ( 1 , 'Küche' ), ( 2 , 'Schank' )", {}},
        {"INSERT INTO artikel ( artnr, artbez, artgrp, mwst, ekpreis, lagfue, bestand, ticket, kostenstelle ) "
         "VALUES ( 'S1' , 'Schnitzel' , 10 , 1 , 400 , ? , 0 , 2 , 5 ), ( 'B1' , 'Bier' , 20 , 2 , 90 , ? , 50 , 0 , 6 )",
         {false, true}},
        {"INSERT INTO kunden ( kdnr, name, vname, kdgrp ) VALUES ( 42 , 'Gast' , 'Eva' , 3 )", {}},
        // The schnitzel keeps no stock of its own: its recipe gives its purchase price and stock.
        {"INSERT INTO zutaten ( zutnr, zutbez, ekpreis, bestand ) VALUES ( 1 , 'Kalb' , 1000 , 10 )", {}},
        {"INSERT INTO artzut ( artnr, zutnr, menge ) VALUES ( 'S1' , 1 , 0.25 )", {}},
    };
    for (const auto& s : statements)
        if (Status r = db.exec(s.sql, s.binds); !r.ok())
            return r;
    return Status::success();
}

struct OrderLine {
    qint32 tisch;
    QString artnr;
    qint32 menge;
    qint32 epreis;
    qint32 gast = 1;
    QString info;
    qint32 kdnr = 0;
};

// One `bestellung` row, marked for payment.
inline Status insertOrderLine(Database& db, const OrderLine& line)
{
    const bool dish = line.artnr == "S1";
    return db.exec("INSERT INTO bestellung ( tisch, artnr, artbez, artgrp, menge, epreis, gast, info, kdnr, payoman ) "
                   "VALUES ( ? , ? , ? , ? , ? , ? , ? , ? , ? , ? )",
                   {line.tisch, line.artnr, dish ? "Schnitzel" : line.artnr == "B1" ? "Bier" : "", dish ? 10 : 0,
                    line.menge, line.epreis, line.gast, line.info, line.kdnr, true});
}
