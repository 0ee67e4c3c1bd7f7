/*
 * Gathers the printer targets the database sets for one till into one list, each with a label and
 * the column it comes from. A settings group that cannot be read adds a text to `problems` and the
 * other groups are still read. Entries go in the order kitchen printers, room printers, receipt
 * printer, and TargetOrigin searches the list in that same order.
 */
#include "startup/configured_printers.h"

#include "printing/kitchen_settings.h"
#include "printing/table_room.h"
#include "receipt/receipt_printer_choice.h"
#include "receipt/receipt_record.h"
#include "receipt/receipt_setup_reading.h"

ConfiguredPrinters ReadConfiguredPrinters(Database& db, qint32 branch, qint32 till)
{
    ConfiguredPrinters out;
    const KitchenSettingsRead kitchen = ReadKitchenSettings(db, branch, till);
    if (!kitchen.result.ok()) {
        out.problems << QStringLiteral("Küchendrucker nicht lesbar: ") + kitchen.result.text();
    } else {
        // The label and column number are i + 1, and a blank port is skipped without renumbering.
        // If port 2 is blank, the list holds "Küchendrucker 1" and "Küchendrucker 3". `printers`
        // is indexed with the same i, so it needs an entry for each port.
        for (int i = 0; i < int(kitchen.settings.ports.size()); ++i) {
            const QString port = kitchen.settings.ports[size_t(i)].trimmed();
            if (!port.isEmpty())
                out.printers.append({QStringLiteral("Küchendrucker %1").arg(i + 1),
                                     QStringLiteral("%1.kuebonport%2").arg(kitchen.settings.printersTable).arg(i + 1),
                                     KitchenPrinterTarget(port, kitchen.settings.printers[size_t(i)])});
        }
    }
    // Whatever rooms the read returns are listed, even when it also reports a failure.
    const RoomPrinters rooms = ReadRoomPrinters(db);
    if (!rooms.result.ok())
        out.problems << QStringLiteral("Raumdrucker nicht lesbar: ") + rooms.result.text();
    for (const TableRoom& room : rooms.rooms)
        out.printers.append({QStringLiteral("Raumdrucker %1").arg(room.name),
                             QStringLiteral("rauminfo.kuebonport, Raum %1").arg(room.name),
                             KitchenPrinterTarget(room.port.trimmed(), room.printer)});
    ReceiptSettings receipt;
    // The receipt printer is listed only when its settings were read and its port is not blank.
    if (const Status read = ReadReceiptSettings(db, branch, till, receipt); !read.ok())
        out.problems << QStringLiteral("Bondrucker nicht lesbar: ") + read.text();
    else if (!receipt.printerPort.trimmed().isEmpty())
        out.printers.append({QStringLiteral("Bondrucker"), receipt.printerTable + QStringLiteral(".bondruckport"),
                             ReceiptPrinterTarget(receipt.printerPort, receipt.printerName)});
    return out;
}

QString TargetOrigin(const ConfiguredPrinters& printers, const QString& target)
{
    // The first entry whose target matches wins, so a target set in two columns reports the one
    // listed first.
    for (const ConfiguredPrinter& p : printers.printers) {
        if (p.target == target)
            return p.column;
    }
    return {};
}
