#pragma once
#include "platform/sql_dialect.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <chrono>

// A statement time-out the way each engine offers one, so a statement waiting for another
// session's lock fails with the engine's error instead of stopping the gateway.

// The embedded file's busy time-out, as the connect option it must be opened with.
QString SqliteBusyTimeoutOption(std::chrono::milliseconds timeout);

// Sets the time-out on an open server connection. Returns the error of the statement that
// failed; an invalid QSqlError when all is set.
QSqlError ApplyStatementTimeout(const QSqlDatabase& db, DbEngine engine, std::chrono::milliseconds timeout);
