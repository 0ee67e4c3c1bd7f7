/*
 * Builds a demo installation in a temporary folder. The constructor creates the configuration
 * folder and the log folder for the current year, runs gwoman-dbinit to write the demo database
 * and the menu card, and then points WIRTEX.INI at the program folder. A dbinit failure is kept in
 * error_ instead of being thrown, so tests check error() before anything else. setStationPort
 * writes the base station setting straight into the database file.
 */
#include "demo_installation.h"

#include "platform/database.h"
#include "platform/ini_file.h"

#include <QDate>
#include <QDir>
#include <QProcess>

DemoInstallation::DemoInstallation()
{
    QDir().mkpath(windowsDir());
    QDir().mkpath(programDir() + "/LOG/" + QString::number(QDate::currentDate().year()) + "/OMAN");
    QProcess dbinit;
    dbinit.start(QStringLiteral(GW_DBINIT_EXE),
                 {"--sqlite", databasePath(), "--demo", "--menu-card", programDir() + "/oman.bly"});
    // After a timeout or a nonzero exit, none of the INI keys below are written.
    if (!dbinit.waitForFinished(60000) || dbinit.exitCode() != 0) {
        error_ = QStringLiteral("gwoman-dbinit failed: ") + QString::fromUtf8(dbinit.readAllStandardError());
        return;
    }
    setIni("DATABASE", "TYP", "MS-JET");
    setIni("PFADE", "DATENBANK", programDir());
    setIni("PFADE", "EXE", programDir());
}

void DemoInstallation::setIni(const QString& section, const QString& key, const QString& value) const
{
    IniFile(iniPath()).write(section, key, value);
}

Status DemoInstallation::setStationPort(const QString& comoman) const
{
    ConnectionSpec file;
    file.target = databasePath();
    Database db;
    if (const Status opened = db.open(file); !opened.ok())
        return opened;
    const Status result = db.exec(QStringLiteral("UPDATE system SET comoman = ?"), {comoman});
    db.close();
    return result;
}
