/*
 * Gathers the facts a kitchen ticket header prints for a run, reading the table name or the
 * customer name only when the settings show it.
 */
#include "printing/kitchen_header_facts.h"

#include "platform/database.h"
#include "printing/kitchen_settings.h"

namespace {

QString nameOf(Database& db, const QString& sql, qint32 key)
{
    Rows rows = db.query(sql, {key});
    const QString name = rows.next() ? rows.text(QStringLiteral("name")) : QString();
    // No row and a failed read both give the empty name; for a customer, that empty name falls
    // back to the number below.
    return rows.ok() ? name : QString();
}

}  // namespace

KitchenHeaderFacts ReadKitchenHeaderFacts(Database& db, const KitchenSettings& settings, qint32 table,
                                          qint32 customer, const QDateTime& now, const QString& waiter)
{
    KitchenHeaderFacts facts;
    facts.table = table;
    facts.printedAt = now;
    facts.waiter = waiter;
    if (table != 0 && settings.showTableName)
        facts.tableName = nameOf(db, QStringLiteral("SELECT name FROM tischnamen WHERE tisch = ?"), table);
    if (settings.customerMode > 0 && customer > 0) {
        facts.customer = nameOf(db, QStringLiteral("SELECT name FROM kunden WHERE kdnr = ?"), customer);
        if (facts.customer.isEmpty())
            facts.customer = QString::number(customer);
    }
    return facts;
}
