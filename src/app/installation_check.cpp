/*
 * The check runs the start sequence in check mode, with the report standing in as operator, then
 * adds the start facts. After that it probes every printer target through channels built from the
 * printer-code file, as the gateway builds them, without building a gateway.
 */
#include "installation_check.h"

#include "platform/database.h"
#include "platform/ini_file.h"
#include "printing/customer_display.h"
#include "printing/device_printer_channels.h"
#include "printing/print_target_probe.h"
#include "printing/printer_code_table.h"
#include "startup/printer_check.h"
#include "startup/start_sequence.h"
#include "startup/startup_report.h"

#include <QDir>

namespace {

// The code table, customer display and channels are built here as the core builds them, so a probe
// takes the same routes a real print would.
void checkPrinters(Database& db, const Settings& settings, CheckReport& report)
{
    const IniFile codes(PrinterCodeFilePath(settings));
    CustomerDisplay display(ReadCustomerDisplayConfig(codes));
    DevicePrinterChannels channels(codes, display);
    CheckPrinters(
        db, settings,
        [&](const QString& target) { return ProbePrintTarget(target, settings.programFolder, channels); }, report);
}

}  // namespace

int RunInstallationCheck(const InstallLocations& where, const Clock& clock, CheckReport& report)
{
    // This is the same folder test as a normal start, written as a report line instead of a
    // message box.
    if (!QDir(where.windowsDir).exists()) {
        report.add(CheckReport::Level::Error,
                   QStringLiteral("Das Konfigurationsverzeichnis %1 existiert nicht (KORVEX_WINDIR).").arg(where.windowsDir));
        return kExitConfiguration;
    }
    report.add(CheckReport::Level::Ok, QStringLiteral("Konfiguration ") + where.iniPath());
    Database db;
    // In check mode, the report collects the findings that a normal start would show to the
    // operator.
    const StartResult started = RunStartSequence(where, report, clock, db, StartPurpose::Check);
    if (started.settings) {
        for (const QString& fact : StartFacts(*started.settings, db))
            report.add(CheckReport::Level::Ok, fact);
        checkPrinters(db, *started.settings, report);
        db.close();
    }
    // An error from any step, printer probes included, fails the check even when the settings were
    // read.
    if (report.hasErrors() || !started.settings) {
        report.add(CheckReport::Level::Error, QStringLiteral("Die Installation ist nicht startbereit."));
        return kExitConfiguration;
    }
    report.add(CheckReport::Level::Ok, QStringLiteral("Die Installation ist startbereit."));
    return kExitOk;
}
