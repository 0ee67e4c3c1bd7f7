#pragma once
// Driving a checkout as a base station does, for the checkout and card-payment load drivers: a
// table of demo positions written as a till would, and the handheld's screens waited for.
#include "bench_station.h"

#include "platform/database.h"

#include <cstdio>

namespace bench {

// Positions of the demo menu as a handheld writes them: soups, mains, drinks, coffee.
inline bool fillTable(Database& db, qint32 table, int positions)
{
    struct Article {
        const char* artnr;
        const char* artbez;
        int artgrp;
        int epreis;
    };
    static const Article menu[] = {{"101", "Leberknödelsuppe", 1, 490},
                                   {"304", "Zwiebelrostbraten", 3, 3390},
                                   {"502", "Apfelschorle 0,5l", 5, 450},
                                   {"802", "Cappuccino", 8, 380}};
    if (!db.begin().ok())
        return false;
    for (int i = 0; i < positions; ++i) {
        const Article& a = menu[i % 4];
        const Status r = db.exec(QStringLiteral("INSERT INTO bestellung ( tisch, kanr, artnr, artbez, artgrp, menge, "
                                                "epreis, opreis, gast, haskuebon, payoman, mark ) "
                                                "VALUES ( ?, 3, ?, ?, ?, ?, ?, ?, ?, ?, ?, ? )"),
                                 {table, QString::fromUtf8(a.artnr), QString::fromUtf8(a.artbez), a.artgrp, 1 + i % 3,
                                  a.epreis, a.epreis, 1 + i % 4, true, false, false});
        if (!r.ok()) {
            std::fprintf(stderr, "insert failed: %s\n", qPrintable(r.text()));
            (void)db.rollback();
            return false;
        }
    }
    return db.commit().ok();
}

template <typename Op>
inline const Op* opOf(const wire::Screen& screen)
{
    for (const wire::ScreenOp& op : screen.ops)
        if (const auto* found = std::get_if<Op>(&op))
            return found;
    return nullptr;
}

// The next screen of handheld h that carries `Op`; nothing on silence.
template <typename Op>
std::optional<wire::Screen> awaitScreenWith(StationEnd& station, qint32 h)
{
    while (auto screen = station.nextScreen())
        if (screen->handheld == h && opOf<Op>(*screen))
            return screen;
    return std::nullopt;
}

// The table onto handheld h's checkout screen (keys 79, the table number); false on silence.
inline bool openCheckout(StationEnd& station, qint32 h, qint32 table)
{
    station.send(wire::TouchButtonPressed{h, 79});
    if (!awaitScreenWith<wire::OpenNumpad>(station, h))
        return false;
    station.send(wire::NumpadClosed{h, QString::number(table)});
    return awaitScreenWith<wire::SetTitle>(station, h) && station.nextScreen();  // the screen, then its pad
}

}  // namespace bench
