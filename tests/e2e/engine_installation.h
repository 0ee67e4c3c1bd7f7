#pragma once
#include "demo_installation.h"
#include "platform/database.h"
#include "testsupport/scratch_database.h"

#include <memory>

// A demo installation whose database is the embedded file or a scratch database on a test server
// (created through the server's admin connection text, schema and demo data from gwoman-dbinit).
// WIRTEX.INI selects that engine; the folders and the menu card are those of DemoInstallation.
class EngineInstallation {
public:
    // adminConnection: empty for the embedded file.
    EngineInstallation(DbEngine engine, const QString& adminConnection);

    // Empty when the installation is complete; otherwise what went wrong.
    const QString& error() const { return error_; }
    const DemoInstallation& files() const { return files_; }
    // Where the test reads what the gateway wrote: the same database the gateway uses.
    const ConnectionSpec& database() const { return database_; }
    // Where the gateway finds the base station: system.comoman ("L", "1".."9", "0").
    Status setStationPort(const QString& comoman) const;

private:
    QString createServerDatabase(DbEngine engine, const QString& adminConnection);

    DemoInstallation files_;
    std::unique_ptr<ScratchDatabase> scratch_;
    ConnectionSpec database_;
    QString error_;
};
