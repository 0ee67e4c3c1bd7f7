#pragma once
#include "platform/sql_dialect.h"

#include <QDate>
#include <QString>

// Date, date-time and boolean literals in the form the configured database type takes, by the
// literal forms the connection's dialect holds (db.dialect()). The text is the suite's own; the
// dialect turns the date forms into ISO where an engine needs it.

// `dbType` empty: the configured type. Types are compared exactly as written.
QString SqlDate(const QDate& date, const SqlDialect& dialect, const QString& dbType = {});

// `timeText` is the time of day as the caller has it ("14:05:09") and goes in unchanged.
QString SqlDateTime(const QDate& date, const QString& timeText, const SqlDialect& dialect,
                    const QString& dbType = {});

// " -1 ", " 0 ", " TRUE ", ... with one blank on each side; the type is compared in any letter case.
QString SqlBool(bool value, const SqlDialect& dialect);
