#pragma once
// The proof after an order load run that nothing was lost or doubled: what the handhelds sent
// against what the database holds, per table and article.
// - `bestellung`: one row per pad line; the sum of `menge` must equal the key presses sent.
// - Kitchen: `kuebonlog` has one row per ticket line, and a line sums the positions of one article
//   (kitchen-tickets.md), so its rows are no count of positions; the sum of its `menge` is. Every
//   position must be announced (`haskuebon`), and every send prints one ticket per destination it
//   touched, all with the number of that run: the distinct (drucker, kuebonnr) pairs must equal
//   the tickets expected. A ticket printed twice or a position announced twice breaks the sums.
// - The `FILE:` archive of a destination holds its last ticket only (each print replaces it); its
//   number must be the highest that `kuebonlog` has for that printer, and its check line must hold.
#include "printing/kitchen_settings.h"
#include "printing/print_archive.h"
#include "platform/database.h"

#include <QDir>
#include <QFile>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <utility>

namespace order_load {

using TableArticle = std::pair<qint32, QString>;  // tisch, artnr

struct SentLedger {
    QList<qint32> tables;                      // every table the handhelds ordered on
    std::map<TableArticle, qint64> positions;  // key presses of the orders answered "Bestellung gesendet"
    qint64 ticketsExpected = 0;                // per order: the kitchen destinations its articles go to
};

struct StoredLedger {
    std::map<TableArticle, qint64> ordered;  // bestellung: sum of menge
    std::map<TableArticle, qint64> onTickets;  // kuebonlog: sum of menge
    qint64 rows = 0;
    qint64 unannounced = 0;                  // haskuebon false
    std::set<std::pair<qint64, qint64>> tickets;  // drucker, kuebonnr
    std::map<qint64, qint64> lastTicket;     // drucker -> highest kuebonnr
};

inline qint64 total(const std::map<TableArticle, qint64>& counts)
{
    qint64 sum = 0;
    for (const auto& [key, n] : counts)
        sum += n;
    return sum;
}

// "tisch IN ( ? , ? , ... )" for the tables, bound.
inline QString tablesCondition(const QList<qint32>& tables, QVariantList& binds)
{
    QStringList marks;
    for (qint32 t : tables) {
        marks << QStringLiteral("?");
        binds << t;
    }
    return QStringLiteral("tisch IN ( ") + marks.join(QStringLiteral(" , ")) + QStringLiteral(" )");
}

inline std::optional<StoredLedger> readStoredLedger(Database& db, const QList<qint32>& tables)
{
    StoredLedger stored;
    QVariantList binds;
    const QString where = tablesCondition(tables, binds);
    Rows orders = db.query(QStringLiteral("SELECT tisch, artnr, menge, haskuebon FROM bestellung WHERE ") + where, binds);
    while (orders.next()) {
        stored.ordered[{qint32(orders.integer(QStringLiteral("tisch"))), orders.text(QStringLiteral("artnr"))}] +=
            orders.integer(QStringLiteral("menge"));
        ++stored.rows;
        if (!orders.flag(QStringLiteral("haskuebon")))
            ++stored.unannounced;
    }
    Rows lines = db.query(QStringLiteral("SELECT drucker, kuebonnr, tisch, artnr, menge FROM kuebonlog WHERE ") + where,
                          binds);
    while (lines.next()) {
        stored.onTickets[{qint32(lines.integer(QStringLiteral("tisch"))), lines.text(QStringLiteral("artnr"))}] +=
            lines.integer(QStringLiteral("menge"));
        const qint64 printer = lines.integer(QStringLiteral("drucker"));
        const qint64 number = lines.integer(QStringLiteral("kuebonnr"));
        stored.tickets.insert({printer, number});
        stored.lastTicket[printer] = std::max(stored.lastTicket[printer], number);
    }
    for (const Rows* r : {&orders, &lines}) {
        if (!r->ok()) {
            std::printf("reading the ledger failed: %s\n", qPrintable(r->status().text()));
            return std::nullopt;
        }
    }
    return stored;
}

// Prints the first few (table, article) pairs whose counts differ; true when none does.
inline bool samePerTableArticle(const char* what, const std::map<TableArticle, qint64>& expected,
                                const std::map<TableArticle, qint64>& found)
{
    std::set<TableArticle> keys;
    for (const auto& [key, n] : expected)
        keys.insert(key);
    for (const auto& [key, n] : found)
        keys.insert(key);
    int shown = 0;
    for (const TableArticle& key : keys) {
        const qint64 e = expected.contains(key) ? expected.at(key) : 0;
        const qint64 f = found.contains(key) ? found.at(key) : 0;
        if (e != f && shown++ < 5)
            std::printf("  MISMATCH %s: table %d article %s: sent %lld, found %lld\n", what, key.first,
                        qPrintable(key.second), qlonglong(e), qlonglong(f));
    }
    return shown == 0;
}

// The last ticket of each `FILE:` destination against kuebonlog. `programDir` is gwoman's working
// folder, where relative archive paths land.
inline bool lastTicketsArchived(Database& db, const StoredLedger& stored, const QString& programDir)
{
    // The demo installation's till: branch 1, register 1.
    const KitchenSettingsRead read = ReadKitchenSettings(db, 1, 1);
    if (!read.result.ok()) {
        std::printf("reading the kitchen settings failed: %s\n", qPrintable(read.result.text()));
        return false;
    }
    bool holds = true;
    for (const auto& [printer, last] : stored.lastTicket) {
        if (printer < 1 || printer > 4 || !read.settings.ports[std::size_t(printer - 1)].startsWith(u"FILE:"))
            continue;
        const QString port = read.settings.ports[std::size_t(printer - 1)];
        QFile file(QDir(programDir).filePath(port.mid(5)));
        const PrintArchiveLines archive =
            file.open(QIODevice::ReadOnly) ? SplitPrintArchive(file.readAll()) : PrintArchiveLines{};
        const QByteArray expectedLine = "Nr." + QByteArray::number(last);
        const bool found = archive.lines.contains(expectedLine);
        std::printf("last ticket of printer %lld in %s: %s (kuebonlog's last: Nr.%lld), check line %s\n", printer,
                    qPrintable(port), found ? qPrintable(QString::fromLatin1(expectedLine)) : "NOT FOUND",
                    last, archive.checkHolds() ? "holds" : "BROKEN");
        holds = holds && found && archive.checkHolds();
    }
    return holds;
}

// Prints the comparison; true when nothing was lost or doubled.
inline bool checkLedger(Database& db, const SentLedger& sent, const QString& programDir)
{
    const std::optional<StoredLedger> stored = readStoredLedger(db, sent.tables);
    if (!stored)
        return false;
    const qint64 positions = total(sent.positions);
    std::printf("\nledger on %lld tables\n", qlonglong(sent.tables.size()));
    std::printf("positions sent (key presses):        %lld\n", qlonglong(positions));
    std::printf("bestellung rows / sum of menge:      %lld / %lld\n", qlonglong(stored->rows),
                qlonglong(total(stored->ordered)));
    std::printf("positions not announced (haskuebon): %lld\n", qlonglong(stored->unannounced));
    std::printf("kuebonlog sum of menge:              %lld\n", qlonglong(total(stored->onTickets)));
    std::printf("kitchen tickets (printer, number):   %lld, expected %lld\n", qlonglong(stored->tickets.size()),
                qlonglong(sent.ticketsExpected));
    const bool ordered = samePerTableArticle("bestellung", sent.positions, stored->ordered);
    const bool announced = samePerTableArticle("kuebonlog", sent.positions, stored->onTickets);
    const bool archived = programDir.isEmpty() || lastTicketsArchived(db, *stored, programDir);
    const bool holds = ordered && announced && archived && stored->unannounced == 0
                       && qint64(stored->tickets.size()) == sent.ticketsExpected;
    std::printf("%s\n", holds ? "ledger holds: every position once in bestellung and once on a kitchen ticket"
                              : "LEDGER BROKEN: positions lost or doubled (see above)");
    return holds;
}

}  // namespace order_load
