#pragma once
#include "platform/sql_dialect.h"

#include <QString>
#include <QStringList>

// The reference DDL of each engine, embedded in the program as a Qt resource.
// Returns false when the engine has no reference schema (MS-SQL, plain ODBC).
bool readSchemaScript(DbEngine engine, QString* script);

// Splits a script into its statements: "--" comments dropped, split at ";" outside quotes,
// empty statements left out.
QStringList splitSqlScript(const QString& script);

// The first non-empty line of a statement, to name it in an error message.
QString statementHeadline(const QString& statement);
