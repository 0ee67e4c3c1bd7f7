#include "common/number_ranges.h"

#include "platform/transaction.h"

#include <optional>

namespace {

constexpr qint32 kDefaultStart = 1;
constexpr qint32 kDefaultMax = 999999999;
const QString kSavepoint = QStringLiteral("gw_uniquenr_create");
constexpr int kDrawAttempts = 3;

// The first receipt number of the till-booking counter continues the receipts already there.
Status firstValueFor(Database& db, const QString& name, qint32 startValue, qint32* first)
{
    *first = startValue;
    if (name != u"KABUBUNR")
        return Status::success();
    Rows rows = db.query(QStringLiteral("SELECT MAX(bunr) AS nummer FROM kassea"));
    if (!rows.ok())
        return rows.status();
    *first = rows.next() ? qint32(rows.integer("nummer")) + 1 : 1;
    return rows.status();
}

// Advances an existing counter and reads back what it handed out; `found` is false when the
// counter does not exist yet. Whether it exists is told by the UPDATE itself: a row another till
// is creating right now is invisible to it, and a read after it could see that till's numbers.
// Only on the retry (after the creator committed) may an unchanged row be taken as found, for the
// one restart that writes the value the row already has.
Status advance(Database& db, const QString& name, bool retry, bool* found, qint32* value)
{
    *found = false;
    // A Null `wert` or `startwert` (left by another program or a manual insert) counts as 0, so the
    // counter recovers instead of staying Null; a Null `maxwert` sets no maximum.
    static const QString update = QStringLiteral("UPDATE uniquenr SET wert = CASE WHEN wert > maxwert "
                                                 "THEN COALESCE(startwert, 0) + 1 ELSE COALESCE(wert, 0) + 1 END "
                                                 "WHERE name = ?");
    std::optional<Rows> rows;
    if (db.dialect().updateReturns() && !retry) {
        rows.emplace(db.query(update + QStringLiteral(" RETURNING wert"), {name}));
    } else {
        int changed = -1;
        const Status r = db.exec(update, {name}, &changed);
        if (!r.ok() || (changed == 0 && !retry))
            return r;
        rows.emplace(db.query(QStringLiteral("SELECT wert FROM uniquenr WHERE name = ?"), {name}));
    }
    if (!rows->ok())
        return rows->status();
    if (rows->next()) {
        *found = true;
        *value = qint32(rows->integer("wert") - 1);
    }
    return rows->status();
}

Status drawInTransaction(Database& db, const QString& name, qint32 start, qint32 max, qint32* value)
{
    // Two attempts: when another till creates the same counter at the same moment, our insert
    // fails on the key and the second advance finds its row.
    for (int attempt = 0; attempt < 2; ++attempt) {
        bool found = false;
        if (Status r = advance(db, name, attempt > 0, &found, value); !r.ok() || found)
            return r;
        qint32 first = start;
        if (Status r = firstValueFor(db, name, start, &first); !r.ok())
            return r;
        Transaction create(db, kSavepoint);
        if (!create.begun().ok())
            return create.begun();
        const Status inserted = db.exec(
            QStringLiteral("INSERT INTO uniquenr (name, wert, startwert, maxwert) VALUES (?, ?, ?, ?)"),
            {name, first + 1, start, max});
        if (inserted.ok()) {
            *value = first;
            return create.commit();
        }
        create.rollback();
        if (attempt == 1)
            return inserted;
    }
    return Status::refused(QStringLiteral("Nummernkreis %1 konnte nicht angelegt werden.").arg(name));
}

}  // namespace

NumberDraw NextNumber(Database& db, const QString& name, qint32 startValue, qint32 maxValue)
{
    const qint32 start = startValue ? startValue : kDefaultStart;
    const qint32 max = maxValue ? maxValue : kDefaultMax;
    NumberDraw draw;
    if (db.inTransaction()) {
        // Inside the caller's transaction the draw is part of it, and only the caller can start over.
        draw.result = drawInTransaction(db, name, start, max, &draw.value);
    } else {
        // On its own it takes a transaction, and may start it again when the draw failed: MariaDB
        // ends the whole transaction of a deadlock's victim (two tills creating the same counter at
        // once) and asks for exactly that. A failed draw wrote nothing; a failed commit is not
        // repeated, so no number is handed out twice.
        for (int attempt = 0; attempt < kDrawAttempts; ++attempt) {
            Transaction own(db);
            draw.result = own.begun();
            if (!draw.result.ok())
                break;
            draw.result = drawInTransaction(db, name, start, max, &draw.value);
            if (draw.result.ok()) {
                draw.result = own.commit();
                break;
            }
        }  // each attempt rolls back what it did not commit
    }
    if (!draw.result.ok())
        draw.value = 0;
    return draw;
}
