#pragma once
#include "common/settings.h"
#include "startup/check_report.h"

#include <functional>

class Database;

// Empty when a print target could take a printout now, otherwise what stands in the way.
using TargetProbe = std::function<QString(const QString& target)>;

// Every kitchen printer and the till's receipt printer, each named by the column it comes from
// ("system.kuebonport2"), probed without printing.
void CheckPrinters(Database& db, const Settings& settings, const TargetProbe& probe, CheckReport& report);
