/*
 * Finds an article's sale price in cents at the clock's current time. Price level 2 may replace
 * the base price, then a running offer, then exactly one of the person price, the take-away price
 * or the happy-hour prices, each only when non-zero. The last rule that applies wins. Happy hours
 * are read from `system` only for a normal sale.
 */
#include "booking/sale_price.h"

#include "booking/cents.h"
#include "platform/clock.h"
#include "platform/database.h"

namespace {

struct HappyHour {
    QString start;
    QString end;
};

// "HH:MM" texts, compared as texts. A window whose end lies before its start runs over midnight.
bool windowApplies(const HappyHour& w, const QString& now)
{
    // Equal start and end mean no window, which is also the case when `system` has no row.
    if (w.start == w.end)
        return false;
    if (w.start < w.end)
        return w.start <= now && now <= w.end;
    // Over midnight: a window from 22:00 to 02:00 applies at 23:15 and at 01:30, but not at 12:00.
    return now >= w.start || now <= w.end;
}

Status readHappyHours(Database& db, HappyHour* first, HappyHour* second)
{
    Rows rows = db.query(QStringLiteral("SELECT happy1start, happy1ende, happy2start, happy2ende FROM system"));
    if (!rows.ok())
        return rows.status();
    if (rows.next()) {
        *first = {rows.text("happy1start"), rows.text("happy1ende")};
        *second = {rows.text("happy2start"), rows.text("happy2ende")};
    }
    return rows.status();
}

}  // namespace

SalePrice GetVkPreis(Database& db, const Clock& clock, const QString& artnr, int preisstufe, bool person,
                     bool ausserhaus)
{
    SalePrice out;
    Rows rows = db.query(QStringLiteral("SELECT vkpreis, perspreis, vkpreis2, angbis, angpreis, ahpreis, happy1preis, "
                                        "happy2preis FROM artikel WHERE artnr = ?"),
                         {artnr});
    if (!rows.ok()) {
        out.result = rows.status();
        return out;
    }
    if (!rows.next()) {
        out.result = Status::notFound(QStringLiteral("Artikel %1 nicht gefunden.").arg(artnr));
        return out;
    }
    const QDateTime now = clock.now();
    qint64 price = rows.integer("vkpreis");
    if (preisstufe == 2 && rows.integer("vkpreis2") != 0)
        price = rows.integer("vkpreis2");
    // The offer holds only while today is before `angbis`, so on that day itself it no longer
    // applies.
    if (rows.integer("angpreis") > 0 && now.date() < rows.date("angbis"))
        price = rows.integer("angpreis");
    if (person) {
        if (rows.integer("perspreis") != 0)
            price = rows.integer("perspreis");
    } else if (ausserhaus) {
        if (rows.integer("ahpreis") != 0)
            price = rows.integer("ahpreis");
    } else {
        HappyHour first, second;
        if (const Status r = readHappyHours(db, &first, &second); !r.ok()) {
            out.result = r;
            return out;
        }
        // A happy-hour price of 0 means the article has none; it is not given away.
        const QString hhmm = now.time().toString(QStringLiteral("HH:mm"));
        if (windowApplies(first, hhmm) && rows.integer("happy1preis") != 0)
            price = rows.integer("happy1preis");
        // When both windows apply, the second happy-hour price wins.
        if (windowApplies(second, hhmm) && rows.integer("happy2preis") != 0)
            price = rows.integer("happy2preis");
    }
    if (!rows.ok()) {
        out.result = rows.status();
        return out;
    }
    // Stored prices are 64-bit; one outside 32 bits fails instead of being cut.
    const auto cents = FitCents(price);
    if (!cents) {
        out.result = AmountOutOfRange(price);
        return out;
    }
    out.price = *cents;
    return out;
}
