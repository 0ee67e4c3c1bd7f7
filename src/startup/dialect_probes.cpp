/*
 * Works out, by trial writes to the system table, which date literal and which stored value for
 * true the database takes. Both probes update every row of `system` (moddate, booltest) and leave
 * the probe values there, so the table must accept writes. storeAndReadBack is the shared step: it
 * writes one literal, reads it back as an integer, and reports a failure through the Status
 * pointer.
 */
#include "startup/dialect_probes.h"

#include <optional>

namespace {

// Stores `literal` in system.booltest and reads it back as a number.
std::optional<qint64> storeAndReadBack(Database& db, const QString& literal, Status* error)
{
    *error = db.exec(QStringLiteral("UPDATE system SET booltest = ") + literal);
    if (!error->ok())
        return std::nullopt;
    Rows rows = db.query(QStringLiteral("SELECT booltest FROM system"));
    // A table with no rows reads back 0, so neither 1 nor -1 is recognised.
    if (!rows.next())
        return qint64(0);
    // A boolean column reads back as 1 or 0, so storing -1 there reads back as 1, not -1.
    const qint64 stored = rows.value("booltest").typeId() == QMetaType::Bool ? qint64(rows.flag("booltest") ? 1 : 0)
                                                                            : rows.integer("booltest");
    if (!rows.ok()) {
        *error = rows.status();
        return std::nullopt;
    }
    return stored;
}

}  // namespace

QString ProbeDateFlag(Database& db, OperatorPort& op)
{
    // "E" is returned even when the month-first form fails too; the operator only gets a message.
    if (db.exec(QStringLiteral("UPDATE system SET moddate = '31.12.2000'")).ok())
        return QStringLiteral("D");
    if (!db.exec(QStringLiteral("UPDATE system SET moddate = '12/31/2000'")).ok())
        op.message(QStringLiteral("Unbekanntes Datumsformat !"), OperatorPort::Icon::Critical);
    return QStringLiteral("E");
}

bool NeedsBooleanProbe(const QString& dbType)
{
    return dbType == u"MS-SQL" || dbType == u"ODBC" || dbType == u"MYSQL" || dbType == u"PostgreSql";
}

int ProbeTrueValue(Database& db, OperatorPort& op)
{
    Status error;
    if (!db.exec(QStringLiteral("UPDATE system SET booltest = 0")).ok()) {
        // A suite database may keep booltest as a real boolean column, which takes no integers.
        // Then true reads back as the driver's 1.
        if (db.exec(QStringLiteral("UPDATE system SET booltest = FALSE")).ok()) {
            const auto back = storeAndReadBack(db, QStringLiteral("TRUE"), &error);
            if (back && *back != 0)
                return 1;
        }
        // Run again only to get an error text for the "(1)" message.
        error = db.exec(QStringLiteral("UPDATE system SET booltest = 0"));
        op.message(QStringLiteral("BoolTest-Fehler (1): ") + error.text(), OperatorPort::Icon::Critical);
    }

    int trueValue = 0;
    if (const auto one = storeAndReadBack(db, QStringLiteral("1"), &error); !one)
        op.message(QStringLiteral("BoolTest-Fehler (2): ") + error.text(), OperatorPort::Icon::Critical);
    else if (*one == 1)
        trueValue = 1;

    // Checked after 1, so a column that keeps -1 gives -1 even though it also kept 1.
    if (const auto minusOne = storeAndReadBack(db, QStringLiteral("-1"), &error); !minusOne)
        op.message(QStringLiteral("BoolTest-Fehler (3): ") + error.text(), OperatorPort::Icon::Critical);
    else if (*minusOne == -1)
        trueValue = -1;
    return trueValue;
}
