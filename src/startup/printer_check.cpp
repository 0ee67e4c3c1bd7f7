/*
 * Reads the printers configured for the settings' branch and register, reports each configuration
 * problem as an error, then probes every printer and adds one Ok or Error line for it.
 */
#include "startup/printer_check.h"

#include "startup/configured_printers.h"

void CheckPrinters(Database& db, const Settings& settings, const TargetProbe& probe, CheckReport& report)
{
    const ConfiguredPrinters configured = ReadConfiguredPrinters(db, settings.branchNumber, settings.registerNumber);
    for (const QString& problem : configured.problems)
        report.add(CheckReport::Level::Error, OneLine(problem));
    for (const ConfiguredPrinter& p : configured.printers) {
        // For column "system.kuebonport2" this gives "label (system.kuebonport2 = target)".
        const QString where = QStringLiteral("%1 (%2 = %3)").arg(p.label, p.column, p.target);
        const QString problem = probe(p.target);
        if (problem.isEmpty())
            report.add(CheckReport::Level::Ok, where + QStringLiteral(" erreichbar"));
        else
            report.add(CheckReport::Level::Error, where + QStringLiteral(": ") + OneLine(problem));
    }
}
