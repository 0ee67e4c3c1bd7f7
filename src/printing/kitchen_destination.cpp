/*
 * Builds the destination for one kueprt value: its parameters from kueprtparam and the target it
 * prints to. Monitors return before any read and keep every default. The room printer takes its
 * target from the table's room, and its name too when it has none of its own. Printers 1-4 take
 * their target from the port and printer slots in the kitchen settings.
 * ReadKitchenDestinationsTogether may run first, so the per-destination reads can be answered by
 * one statement.
 */
#include "printing/kitchen_destination.h"

#include "platform/database.h"
#include "platform/operator_port.h"
#include "printing/kitchen_settings.h"
#include "printing/table_room.h"

namespace {

const QString kParamsHead = QStringLiteral("SELECT drucker, name, bonvorlauf, grupp, sort, split, kuesummer, kopien "
                                           "FROM kueprtparam WHERE drucker");

// False when the row is missing (or cannot be read): the destination keeps its defaults.
bool readPrinterParams(Database& db, KitchenDestination& d)
{
    Rows rows = db.lookup({QStringLiteral("kueprtparam")}, kParamsHead + QStringLiteral(" = ?"), {d.number});
    if (!rows.ok() || !rows.next())
        return false;
    d.name = rows.text(QStringLiteral("name"));
    d.paperLead = rows.flag(QStringLiteral("bonvorlauf"));
    d.grouping = int(rows.integer(QStringLiteral("grupp")));
    d.sort = int(rows.integer(QStringLiteral("sort")));
    d.split = rows.flag(QStringLiteral("split"));
    d.buzzer = rows.flag(QStringLiteral("kuesummer"));
    // A negative kopien counts as 0, so a ticket still prints once.
    d.copies = qMax(0, int(rows.integer(QStringLiteral("kopien"))));
    return rows.ok();
}

}  // namespace

// The result is discarded: each LoadKitchenDestination still runs its own lookup with the same
// statement head and handles a missing or unreadable row itself.
void ReadKitchenDestinationsTogether(Database& db, const QList<int>& numbers)
{
    (void)db.lookupTogether({QStringLiteral("kueprtparam")}, kParamsHead, QStringLiteral("drucker"),
                            QVariantList(numbers.cbegin(), numbers.cend()));
}

QString KitchenDestination::label() const
{
    const QString printer = QStringLiteral("Drucker %1").arg(number);
    return name.isEmpty() ? printer : name + QStringLiteral(" (") + printer + u')';
}

QString KitchenDestination::shortName() const
{
    return name.isEmpty() ? QStringLiteral("Drucker %1").arg(number) : name;
}

KitchenDestinationLookup LoadKitchenDestination(Database& db, OperatorPort& operatorPort,
                                                const KitchenSettings& settings, int number, qint32 table)
{
    KitchenDestinationLookup out;
    KitchenDestination& d = out.destination;
    d.number = number;
    if (d.isMonitor())
        return out;  // grouping 0, sort 0, no paper

    const bool hasParams = readPrinterParams(db, d);
    if (number == KitchenDestination::kRoomPrinter) {
        // The room printer keeps its lead, buzzer and copies from its parameter row when there is
        // one, but always sorts by article group on a single ticket of whole portions.
        d.grouping = 0;
        d.sort = 1;
        d.split = false;
        const TableRoom room = FindTableRoom(db, table);
        out.problem = room.problem;
        if (d.name.isEmpty())
            d.name = room.name;
        d.target = KitchenPrinterTarget(room.port, room.printer);
        return out;
    }
    if (!hasParams) {
        operatorPort.message(QStringLiteral("Keine Einstellungen für Drucker%1 gefunden.").arg(number),
                             OperatorPort::Icon::Critical);
    }
    // Printer n uses slot n - 1, so printer 1 reads ports[0] and printers[0]. A printer without
    // parameters still gets a target here and prints with the defaults after the message above.
    d.target = KitchenPrinterTarget(settings.ports[number - 1], settings.printers[number - 1]);
    return out;
}
