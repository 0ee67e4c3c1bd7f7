#pragma once
#include "common/settings.h"
#include "platform/database.h"
#include "startup/status_log.h"

#include <QStringList>

// The status-log lines that close a successful start: engine, probed literal forms, VAT rates.
// Says nothing of passwords.
void ReportStart(const Settings& settings, const Database& db, StatusLog& log);
// The same lines, for a report of its own (gwoman --check).
QStringList StartFacts(const Settings& settings, const Database& db);
