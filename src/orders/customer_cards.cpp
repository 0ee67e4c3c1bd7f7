#include "orders/customer_cards.h"

#include "platform/database.h"

Result<std::optional<CardCustomer>> FindCustomerByCard(Database& db, const QString& cardNumber)
{
    Rows rows = db.query(QStringLiteral("SELECT kdnr, name FROM kunden WHERE cardno = ?"), {cardNumber});
    std::optional<CardCustomer> found;
    if (rows.next())
        found = CardCustomer{qint32(rows.integer(QStringLiteral("kdnr"))), rows.text(QStringLiteral("name"))};
    if (!rows.ok())
        return rows.status();
    return found;
}
