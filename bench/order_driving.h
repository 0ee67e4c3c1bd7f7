#pragma once
// Ordering at a handheld as the load drivers do it: the learned menu-card keys with the pad line
// each gives, and what the gateway's screens carry.
#include "orders/order_pad.h"
#include "platform/database.h"
#include "wire/station_codec.h"

#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <vector>

namespace bench {

// The main menu's message after an order went out.
inline const QString kSentText = QStringLiteral("Bestellung gesendet");

// A learned menu-card key and the start of the pad line its article gives on the cursor.
struct MenuKey {
    quint8 scancode = 0;
    QString artnr;
    QString cursorLine;
    qint32 kitchenPrinter = 0;  // artgrp.kueprt; 0: no ticket
};

// The learned keys with their articles; nothing when one is not learned (pressing it would start
// learning, which is not the road measured here).
inline std::optional<std::vector<MenuKey>> readMenuKeys(Database& db, const QList<quint8>& scancodes)
{
    std::vector<MenuKey> keys;
    for (quint8 scancode : scancodes) {
        Rows r = db.query(QStringLiteral("SELECT a.artnr, a.artbez, g.kueprt FROM omancodetab c "
                                         "JOIN artikel a ON a.artnr = c.artnr LEFT JOIN artgrp g ON g.artgrp = a.artgrp "
                                         "WHERE c.scancode = ?"),
                          {QString::number(scancode)});
        if (!r.next()) {
            std::fprintf(stderr, "menu-card key %d has no article in omancodetab%s%s\n", scancode,
                         r.ok() ? "" : ": ", qPrintable(r.status().text()));
            return std::nullopt;
        }
        keys.push_back({scancode, r.text(QStringLiteral("artnr")),
                        (QStringLiteral(">1x") + r.text(QStringLiteral("artbez"))).left(OrderPad::kLineWidth),
                        qint32(r.integer(QStringLiteral("kueprt")))});
        if (!r.ok()) {
            std::fprintf(stderr, "menu-card key %d: %s\n", scancode, qPrintable(r.status().text()));
            return std::nullopt;
        }
    }
    return keys;
}

inline bool hasButton(const wire::Screen& s, qint32 code)
{
    return std::any_of(s.ops.cbegin(), s.ops.cend(), [code](const wire::ScreenOp& op) {
        const auto* b = std::get_if<wire::AddTouchButton>(&op);
        return b && b->code == code;
    });
}

template <typename Op>
inline bool hasOp(const wire::Screen& s, const std::function<bool(const Op&)>& holds = [](const Op&) { return true; })
{
    return std::any_of(s.ops.cbegin(), s.ops.cend(), [&](const wire::ScreenOp& op) {
        const auto* o = std::get_if<Op>(&op);
        return o && holds(*o);
    });
}

inline bool hasText(const wire::Screen& s, const QString& text)
{
    return hasOp<wire::AddText>(s, [&](const wire::AddText& t) { return t.text.contains(text); });
}

// The texts of a screen, for a fault report.
inline QString describe(const wire::Screen& s)
{
    QStringList parts;
    for (const wire::ScreenOp& op : s.ops) {
        if (const auto* t = std::get_if<wire::AddText>(&op))
            parts << QStringLiteral("text \"%1\"").arg(t->text.simplified());
        else if (const auto* t = std::get_if<wire::SetTitle>(&op))
            parts << QStringLiteral("title \"%1\"").arg(t->text);
        else if (const auto* m = std::get_if<wire::ShowMessage>(&op))
            parts << QStringLiteral("message \"%1: %2\"").arg(m->title, m->text);
        else if (const auto* l = std::get_if<wire::OpenList>(&op))
            parts << QStringLiteral("list %1").arg(l->list);
        else if (std::holds_alternative<wire::OpenNumpad>(op))
            parts << QStringLiteral("numpad");
    }
    return parts.isEmpty() ? QStringLiteral("a screen without texts (%1 operations)").arg(s.ops.size())
                           : parts.join(QStringLiteral(", "));
}

}  // namespace bench
