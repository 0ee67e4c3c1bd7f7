/*
 * Reads and writes the single settings row of the system table. Columns() gathers every column the
 * gateway relies on. Read serves named columns either from one shared read of all of those
 * columns, when the database is inside a read-once scope, or from a query of its own. The write
 * helpers set the base-station port, optionally with a moddate stamp, and let the start probes
 * write a raw literal.
 */
#include "tables/system_row.h"

#include "common/sql_literals.h"
#include <algorithm>

namespace SystemRow {

// Example: printer 3 gives "kuebonport3"; KitchenPrinterColumn(3) gives "kuebonprt3".
QString KitchenPortColumn(int printer) { return QStringLiteral("kuebonport%1").arg(printer); }

QString KitchenPrinterColumn(int printer) { return QStringLiteral("kuebonprt%1").arg(printer); }

const QStringList& Columns()
{
    // The lambda runs once, on the first call, and the list is reused after that.
    static const QStringList all = [] {
        using namespace Column;
        QStringList c{moddate,     booltest,    mwst1,       mwst2,       comoman,       nokassi0,    gstypeu1mwstschl,
                      bonvor,      bonshowtischname, kuebonpreis, kuebonartnr, kuebongast, kuebonnr,
                      kueartbez,   kuebongross, kuebonkellner, kuebonkunde, happy1start, happy1ende,
                      happy2start, happy2ende,  bonussystem, bonusminums,   bonusprodm,  bonuspunkte, bewdruck};
        // Adds eight columns: a port column and a printer column for each of printers 1 to 4.
        for (int printer = 1; printer <= 4; ++printer)
            c << KitchenPortColumn(printer) << KitchenPrinterColumn(printer);
        // The receipt layout's settings.
        c << QStringLiteral("waehrung, slowbon, bonshowartnr, bonshowtitel, bonshowrabatt, bonshowzeit, bonshowbed, "
                            "bonshowrueck, printbubemerk, bonsumgross, bondruckport, bondrucker, bontyp, logo, "
                            "logolrand, logoorand, a4top, a4left, a4lpp, fremdwaeh, waehkurs, bonlrand, bonmemlogo, "
                            "bonmemlogo2, omanuseraumprt, bewjanein, belkoprech, bon1, bon2, bon3, bon4, "
                            "bon5, blgdruckport")
                 .split(QStringLiteral(", "));
        return c;
    }();
    return all;
}

namespace {

// Every column the gateway relies on, read once for a whole operation. A table without one of them
// fails the read, and each reader then reads its own.
Rows readWholeRow(Database& db)
{
    // Built once from Columns(); the query text stays the same for the life of the process.
    static const QString whole = QStringLiteral("SELECT ") + Columns().join(QStringLiteral(", ")) + QStringLiteral(" FROM system");
    return db.tryLookup({QStringLiteral("system")}, whole);
}

}  // namespace

Rows Read(Database& db, const QStringList& columns)
{
    // Within one operation (ReadOnce) the readers of the row share one read.
    const bool shared = db.readsOnce() && !columns.isEmpty()
                        && std::all_of(columns.cbegin(), columns.cend(),
                                       [](const QString& c) { return Columns().contains(c); });
    if (shared) {
        Rows row = readWholeRow(db);
        // When the whole-row read fails, for instance because the table lacks one of the columns,
        // the caller's own columns are read instead.
        if (row.ok())
            return row;
    }
    const QString list = columns.isEmpty() ? QStringLiteral("*") : columns.join(QStringLiteral(", "));
    return db.lookup({QStringLiteral("system")}, QStringLiteral("SELECT ") + list + QStringLiteral(" FROM system"));
}

Status CountRows(Database& db, qint64* count)
{
    // The count is -1 when the query fails or returns no row; the Status tells which.
    Rows rows = db.query(QStringLiteral("SELECT COUNT(*) AS anzahl FROM system"));
    *count = rows.ok() && rows.next() ? rows.integer(QStringLiteral("anzahl")) : -1;
    return rows.status();
}

Status StoreProbe(Database& db, const QString& column, const QString& literal)
{
    // column and literal go into the SQL text as they are, unbound, so that the engine sees
    // exactly the literal form being probed.
    return db.exec(QStringLiteral("UPDATE system SET ") + column + QStringLiteral(" = ") + literal);
}

Status SetStationPort(Database& db, const QString& comoman)
{
    return db.exec(QStringLiteral("UPDATE system SET comoman = ?"), {comoman});
}

Status SetStationPortAt(Database& db, const QString& comoman, const QDateTime& when,
                           int* changed)
{
    // comoman is bound. The time is formatted to whole seconds and written into the statement as a
    // dialect literal via SqlDateTime.
    return db.exec(QStringLiteral("UPDATE system SET  comoman = ? ,  moddate = ")
                       + SqlDateTime(when.date(), when.time().toString(QStringLiteral("HH:mm:ss")), db.dialect())
                       + QStringLiteral(" "),
                   {comoman}, changed);
}

}  // namespace SystemRow
