/*
 * Sets up a demo installation on a chosen engine. DemoInstallation always creates the folders and
 * the embedded file. For a server engine, a scratch database is also created, filled by
 * gwoman-dbinit over ODBC and named in WIRTEX.INI. database_ follows wherever the data really is,
 * so the test and setStationPort read the same database the gateway uses.
 */
#include "engine_installation.h"

#include <QFile>
#include <QProcess>

namespace {

// gwoman-dbinit's engine name and the configured database type that selects the engine's ODBC path.
struct ServerEngine {
    const char* dbinitName;
    const char* iniType;
};

ServerEngine serverEngine(DbEngine engine)
{
    // Every engine other than PostgreSql maps to the mariadb names. The embedded engine never
    // reaches this, because the constructor only creates a server database for other engines.
    return engine == DbEngine::PostgreSql ? ServerEngine{"postgresql", "PostgreSql"} : ServerEngine{"mariadb", "MYSQL"};
}

}  // namespace

EngineInstallation::EngineInstallation(DbEngine engine, const QString& adminConnection)
{
    // database_ starts on the embedded file; a failed DemoInstallation stops here, and no server
    // database is created.
    error_ = files_.error();
    database_.engine = DbEngine::Sqlite;
    database_.target = files_.databasePath();
    if (error_.isEmpty() && engine != DbEngine::Sqlite)
        error_ = createServerDatabase(engine, adminConnection);
}

QString EngineInstallation::createServerDatabase(DbEngine engine, const QString& adminConnection)
{
    // Held in a member, so the scratch database is not destroyed when this method returns.
    scratch_ = std::make_unique<ScratchDatabase>(engine, adminConnection);
    if (!scratch_->created())
        return QStringLiteral("scratch database: ") + scratch_->created().text();
    // From here on, database_ names the server database and no longer the embedded file.
    database_ = scratch_->connectionSpec();

    QProcess dbinit;
    dbinit.start(QStringLiteral(GW_DBINIT_EXE), {"--odbc", database_.target, "--engine",
                                                 QString::fromLatin1(serverEngine(engine).dbinitName), "--demo"});
    if (!dbinit.waitForFinished(120000) || dbinit.exitCode() != 0)
        return QStringLiteral("gwoman-dbinit failed: ") + QString::fromUtf8(dbinit.readAllStandardError());

    files_.setIni("DATABASE", "TYP", QString::fromLatin1(serverEngine(engine).iniType));
    files_.setIni("DATABASE", "DSN(ODBC)", database_.target);
    // Without the file, a gateway that fell back to the embedded engine could not start unnoticed.
    QFile::remove(files_.databasePath());
    return {};
}

Status EngineInstallation::setStationPort(const QString& comoman) const
{
    Database db;
    if (const Status opened = db.open(database_); !opened.ok())
        return opened;
    return db.exec(QStringLiteral("UPDATE system SET comoman = ?"), {comoman});
}
