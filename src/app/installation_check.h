#pragma once
#include "startup/check_report.h"
#include "startup/install_locations.h"

class Clock;

// gwoman --check: what an installer runs before starting the service. Reads the configuration,
// opens the database and probes it as a start would, and tries every kitchen and receipt printer
// without printing; creates no receipt key and serves nobody. Returns 0 or kExitConfiguration.
int RunInstallationCheck(const InstallLocations& where, const Clock& clock, CheckReport& report);
