#pragma once
#include "platform/database.h"
#include "platform/operator_port.h"

// The date probe: which date literal the database takes ("D" day-first, otherwise "E").
QString ProbeDateFlag(Database& db, OperatorPort& op);

// Whether the configured type gets the boolean probe at all (the server types).
bool NeedsBooleanProbe(const QString& dbType);

// The boolean probe: how a stored true reads back (1 or -1); 0 when neither could be found.
int ProbeTrueValue(Database& db, OperatorPort& op);
