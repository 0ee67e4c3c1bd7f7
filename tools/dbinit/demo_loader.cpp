/*
 * Loads lists of DemoTable into a database, one row at a time. Each table gets one INSERT text
 * with a ? for every column, and every row is bound to it, all inside a single Transaction.
 * writeTables stops at the first bad row, and rowFailure puts the table and the 1-based row in
 * front of the cause. loadDemoTables then skips the commit and reports zero rows.
 */
#include "demo_loader.h"

#include "platform/transaction.h"

namespace {

// For table t with columns {a, b} this gives "INSERT INTO t ( a, b ) VALUES ( ?, ? )". Table and
// column names go into the text unquoted, and values go in only through binding.
QString insertStatement(const DemoTable& table)
{
    QStringList marks;
    for (qsizetype i = 0; i < table.columns.size(); ++i)
        marks << QStringLiteral("?");
    return QStringLiteral("INSERT INTO %1 ( %2 ) VALUES ( %3 )")
        .arg(table.name, table.columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
}

Status rowFailure(const DemoTable& table, qsizetype row, const Status& cause)
{
    return cause.withText(QStringLiteral("Demodaten: Tabelle %1, Zeile %2: %3").arg(table.name).arg(row + 1).arg(cause.text()));
}

Status writeTables(Database& db, const QList<DemoTable>& tables, int* rowsWritten)
{
    for (const DemoTable& table : tables) {
        const QString sql = insertStatement(table);
        for (qsizetype row = 0; row < table.rows.size(); ++row) {
            const QVariantList& values = table.rows.at(row);
            // A row of the wrong width is refused before exec and reported as out of range, for
            // example "2 Werte für 3 Spalten".
            if (values.size() != table.columns.size()) {
                return rowFailure(table, row,
                                  Status::outOfRange(QStringLiteral("%1 Werte für %2 Spalten")
                                                             .arg(values.size())
                                                             .arg(table.columns.size())));
            }
            const Status r = db.exec(sql, values);
            if (!r)
                return rowFailure(table, row, r);
            ++*rowsWritten;
        }
    }
    return Status::success();
}

}  // namespace

Status loadDemoTables(Database& db, const QList<DemoTable>& tables, int* rowsWritten)
{
    int written = 0;
    Transaction load(db);
    // Each step runs only if the one before it succeeded, so a failed begin or a failed row skips
    // the commit.
    Status r = load.begun();
    if (r)
        r = writeTables(db, tables, &written);
    if (r)
        r = load.commit();
    // Rows written before a failure are not kept, so the count is reset to 0. A null rowsWritten
    // is allowed and simply gets no count.
    if (!r)
        written = 0;
    if (rowsWritten)
        *rowsWritten = written;
    return r;
}

Status loadDemoData(Database& db, int* rowsWritten) { return loadDemoTables(db, demoRestaurant(), rowsWritten); }
