#include "startup/printer_check.h"

#include "printing/kitchen_settings.h"
#include "receipt/receipt_printer_choice.h"
#include "receipt/receipt_record.h"
#include "receipt/receipt_setup_reading.h"

namespace {

void checkTarget(const QString& label, const QString& column, const QString& target, const TargetProbe& probe,
                 CheckReport& report)
{
    const QString where = QStringLiteral("%1 (%2 = %3)").arg(label, column, target);
    const QString problem = probe(target);
    if (problem.isEmpty())
        report.add(CheckReport::Level::Ok, where + QStringLiteral(" erreichbar"));
    else
        report.add(CheckReport::Level::Error, where + QStringLiteral(": ") + OneLine(problem));
}

}  // namespace

void CheckPrinters(Database& db, const Settings& settings, const TargetProbe& probe, CheckReport& report)
{
    const KitchenSettingsRead kitchen = ReadKitchenSettings(db, settings.branchNumber, settings.registerNumber);
    if (!kitchen.result.ok()) {
        report.add(CheckReport::Level::Error,
                   QStringLiteral("Küchendrucker nicht lesbar: ") + OneLine(kitchen.result.text()));
    } else {
        for (int i = 0; i < int(kitchen.settings.ports.size()); ++i) {
            const QString port = kitchen.settings.ports[size_t(i)].trimmed();
            if (port.isEmpty())
                continue;
            checkTarget(QStringLiteral("Küchendrucker %1").arg(i + 1),
                        QStringLiteral("%1.kuebonport%2").arg(kitchen.settings.printersTable).arg(i + 1),
                        KitchenPrinterTarget(port, kitchen.settings.printers[size_t(i)]), probe, report);
        }
    }

    ReceiptSettings receipt;
    if (const Status read = ReadReceiptSettings(db, settings.branchNumber, settings.registerNumber, receipt);
        !read.ok()) {
        report.add(CheckReport::Level::Error, QStringLiteral("Bondrucker nicht lesbar: ") + OneLine(read.text()));
        return;
    }
    if (!receipt.printerPort.trimmed().isEmpty())
        checkTarget(QStringLiteral("Bondrucker"), receipt.printerTable + QStringLiteral(".bondruckport"),
                    ReceiptPrinterTarget(receipt.printerPort, receipt.printerName), probe, report);
}
