/*
 * Looks customers up by card number in `kunden`. For an unknown Ordercard it draws a new customer
 * number from range KDNR and inserts the customer before returning that number; a known card
 * returns its existing number without writing.
 */
#include "orders/customer_cards.h"

#include "common/number_ranges.h"
#include "common/sql_literals.h"
#include "platform/clock.h"
#include "platform/database.h"

Result<std::optional<CardCustomer>> FindCustomerByCard(Database& db, const QString& cardNumber)
{
    Rows rows = db.query(QStringLiteral("SELECT kdnr, name FROM kunden WHERE cardno = ?"), {cardNumber});
    std::optional<CardCustomer> found;
    if (rows.next())
        found = CardCustomer{qint32(rows.integer(QStringLiteral("kdnr"))), rows.text(QStringLiteral("name"))};
    // Checked after reading, so a failed read reports its error even when a row came back.
    if (!rows.ok())
        return rows.status();
    return found;
}

Result<qint32> CreateOrdercardCustomer(Database& db, const Clock& clock, const QString& cardNumber)
{
    const Result<std::optional<CardCustomer>> known = FindCustomerByCard(db, cardNumber);
    if (!known.ok())
        return known.status();
    if (known.value())
        return known.value()->kdnr;
    const NumberDraw kdnr = NextNumber(db, QStringLiteral("KDNR"));
    if (!kdnr.ok())
        return kdnr.result;
    const QDateTime now = clock.now();
    // Creation date and modification date get the same literal, written in the database's dialect
    // rather than bound as a parameter.
    const QString when = SqlDateTime(now.date(), now.time().toString(QStringLiteral("HH:mm:ss")), db.dialect());
    const Status inserted =
        db.exec(QStringLiteral("INSERT INTO kunden ( kdnr, name, cardno, kundeseit, moddate ) VALUES ( ? , ? , ? , ")
                    + when + QStringLiteral(" , ") + when + QStringLiteral(" )"),
                {kdnr.value, QStringLiteral("Ordercard ") + cardNumber, cardNumber});
    if (!inserted.ok())
        return inserted;
    return kdnr.value;
}
