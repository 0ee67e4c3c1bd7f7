#pragma once
#include "platform/database.h"

// Creates the reference schema of the connection's engine, one statement at a time. Stops at the
// first failing statement; its error text names the statement by its first line. The statements
// already run stay (MariaDB cannot roll back DDL), so a failed run is repeated on an empty database.
Status createSchema(Database& db, int* statementsRun = nullptr);
