/*
 * Works out the turnover counter for receipt `bunr` from its predecessor's header, which is read
 * with a locking query, by adding this receipt's amount to it. A predecessor counter of 0 is first
 * replaced by the sum of all amounts from the fixed start date onward.
 */
#include "booking/turnover_counter.h"

#include "common/sql_literals.h"
#include "platform/database.h"

namespace {

Status sumSince2017(Database& db, qint64* sum)
{
    Rows rows = db.query(QStringLiteral("SELECT SUM(betrag) AS umsatz FROM kass WHERE datumzeit >= ")
                         + SqlDateTime(QDate(2017, 1, 1), QStringLiteral("00:00:00"), db.dialect()));
    *sum = rows.next() ? rows.integer("umsatz") : 0;
    return rows.status();
}

}  // namespace

TurnoverStep NextTurnover(Database& db, qint32 bunr, qint32 betrag)
{
    TurnoverStep out;
    out.previousTime = QDateTime(QDate(100, 1, 1), QTime(0, 0));
    Rows previous = db.query(
        db.dialect().forUpdate(QStringLiteral("SELECT datumzeit, umsatzzaehler, depline FROM kass WHERE bunr = ?")),
        {qint64(bunr) - 1});
    if (!previous.ok()) {
        out.result = previous.status();
        return out;
    }
    if (!previous.next())
        return out;
    out.previousTime = previous.dateTime("datumzeit");
    qint64 counter = previous.integer("umsatzzaehler");
    if (!previous.ok()) {
        out.result = previous.status();
        return out;
    }
    // Drops the predecessor's result set before sumSince2017 runs a second query on the same
    // database.
    previous = Rows();
    if (counter == 0) {
        if (out.result = sumSince2017(db, &counter); !out.result.ok())
            return out;
    }
    // For example, a predecessor counter of 10000 and an amount of 250 give 10250.
    out.counter = counter + betrag;
    return out;
}
