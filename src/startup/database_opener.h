#pragma once
#include "common/settings.h"
#include "platform/database.h"
#include "platform/ini_file.h"
#include "platform/operator_port.h"
#include "startup/install_locations.h"

#include <functional>

// Opens the shared connection on the engine the configured type selects: the embedded file
// (after looking for it where the suite may have put it), an ODBC data source, or an MS-SQL
// server through FreeTDS (creating the database `wirtex` when the server lacks it).
// Returns false when the program must end; every message has been given by then.
class DatabaseOpener {
public:
    // How a connection is opened: Database::open, unless a test stands in for a server.
    using Connect = std::function<Status(Database& db, const ConnectionSpec& connectionSpec)>;

    DatabaseOpener(OperatorPort& op, const IniFile& ini, const InstallLocations& where, Connect connect = {});

    bool open(Settings& settings, Database& db);
    // After a failed open: whether only a changed configuration helps (no database file, a login
    // refused), rather than waiting for a server.
    bool failedOnConfiguration() const { return configurationFault_; }

private:
    bool findEmbeddedFile(Settings& settings);
    bool openEmbedded(const Settings& settings, Database& db);
    bool openOdbc(const Settings& settings, Database& db);
    bool openMsSql(const Settings& settings, Database& db);
    bool createMsSqlDatabase(const Settings& settings);
    void fatalOpenError(const Status& error, const Settings& settings);

    OperatorPort& op_;
    const IniFile& ini_;
    InstallLocations where_;
    Connect connect_;
    bool configurationFault_ = false;
};

// Which engine a configured database type selects (exact comparison, as the suite does).
DbEngine EngineForDbType(const QString& dbType);
// The server type `dbType` names when letters' case is ignored ("postgresql": "PostgreSql");
// empty when it names none.
QString KnownDbTypeIgnoringCase(const QString& dbType);

// FreeTDS connection text for a server given as "host", "host,port", "host\instance" or "(local)".
// The password part is left out when `password` is empty.
QString MsSqlConnectionText(const QString& server, const QString& database, const QString& user,
                            const QString& password);
