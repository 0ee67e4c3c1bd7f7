#pragma once
#include "platform/sql_dialect.h"

#include <QString>

// The ODBC connection text the gateway opens: a DSN name or "KEY=value;..." as configured, with
// what the gateway needs of the driver added. For PostgreSQL that is psqlODBC's client-side
// parameter binding (UseServerSidePrepare=0): the connection keeps its prepared statements for
// reuse, and psqlODBC's server-side plans collide after a rolled-back savepoint ("prepared
// statement ... already exists"); with the values bound on the client each statement is also one
// round trip instead of four. A setting of the installer's for that key is replaced.
QString OdbcConnectionText(const QString& target, DbEngine engine);
