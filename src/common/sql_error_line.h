#pragma once
#include "platform/status.h"

#include <QString>

// The status-log line of a failed statement: "SQL-FEHLER: <text>", or, naming what was read or
// written, "SQL-FEHLER (<purpose>): <text>".
QString SqlErrorLine(const Status& failure, const QString& purpose = {});
