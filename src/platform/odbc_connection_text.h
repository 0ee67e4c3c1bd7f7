#pragma once
#include "platform/sql_dialect.h"

#include <QString>

// The ODBC connection text the gateway opens: a DSN name or "KEY=value;..." as configured, with
// what the gateway needs of the driver added; the installer's own setting of those keys is
// replaced. For PostgreSQL (psqlODBC):
// - UseServerSidePrepare=0, values bound on the client: the connection keeps its prepared
//   statements for reuse, and psqlODBC's server-side plans collide after a rolled-back savepoint
//   ("prepared statement ... already exists"); each statement is also one round trip, not four.
// - Protocol=7.4-0, no rollback of the driver's own on an error: the gateway sets its savepoints
//   where a statement may fail alone, and the driver's default wraps every statement of a
//   transaction in one more savepoint, which doubles the server's work for each.
QString OdbcConnectionText(const QString& target, DbEngine engine);
