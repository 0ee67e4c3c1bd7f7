/*
 * Picks the engine target a receipt prints on. Paged receipt types get an operating-system printer
 * target ("WIN" or "WIN:" plus the name) unless their port already starts with WIN, in which case
 * they go through ReceiptPrinterTarget. Roll types always go through ReceiptPrinterTarget. When
 * the room-printer setting is on, the table room's printer replaces that target for any type. If
 * the room cannot be used, its problem is recorded and the till's target stays.
 */
#include "receipt/receipt_printer_choice.h"

#include "printing/kitchen_settings.h"
#include "printing/table_room.h"
#include "receipt/receipt_shape.h"

QString ReceiptPrinterTarget(const QString& port, const QString& printer)
{
    const QString trimmed = port.trimmed();
    // Only a port of exactly "WIN:" (any case, blanks trimmed) is handled here. For example, port
    // " win: " with printer "Bar" gives "WIN:Bar", and with a blank printer it gives just "WIN".
    if (trimmed.compare(u"WIN:", Qt::CaseInsensitive) == 0)
        return printer.trimmed().isEmpty() ? QStringLiteral("WIN") : QStringLiteral("WIN:") + printer.trimmed();
    return KitchenPrinterTarget(trimmed, printer);
}

ReceiptPrinterChoice ChooseReceiptPrinter(Database& db, const ReceiptRecord& receipt)
{
    const ReceiptSettings& s = receipt.settings;
    ReceiptPrinterChoice choice;
    if (ShapeOf(receipt).paged) {
        // Page types print on an office printer of the operating system.
        const QString port = s.printerPort.trimmed();
        choice.target = port.startsWith(u"WIN", Qt::CaseInsensitive) ? ReceiptPrinterTarget(port, s.printerName)
                        : s.printerName.trimmed().isEmpty()        ? QStringLiteral("WIN")
                                                                   : QStringLiteral("WIN:") + s.printerName.trimmed();
    } else {
        choice.target = ReceiptPrinterTarget(s.printerPort, s.printerName);
    }
    if (!s.roomPrinter)
        return choice;
    const TableRoom room = FindTableRoom(db, receipt.tisch);
    if (!room.problem.isEmpty())
        choice.problem = room.problem;
    else
        choice.target = ReceiptPrinterTarget(room.port, room.printer);
    return choice;
}
