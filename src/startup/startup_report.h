#pragma once
#include "common/settings.h"
#include "platform/database.h"
#include "startup/status_log.h"

// The status-log lines that close a successful start: engine, probed literal forms, VAT rates.
// Says nothing of passwords.
void ReportStart(const Settings& settings, const Database& db, StatusLog& log);
