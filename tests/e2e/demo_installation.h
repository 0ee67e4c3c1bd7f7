#pragma once
#include "platform/status.h"

#include <QString>
#include <QTemporaryDir>

// A demo installation in a temporary folder, as the suite's installer and gwoman-dbinit leave it:
// configuration folder `windows/` with WIRTEX.INI, program folder `korvex/` with its log folder,
// the demo database WIRTEX.MDB on the embedded engine and the menu card oman.bly.
class DemoInstallation {
public:
    DemoInstallation();

    // Empty when the installation is complete; otherwise what went wrong.
    const QString& error() const { return error_; }
    QString windowsDir() const { return path(QStringLiteral("windows")); }
    QString programDir() const { return path(QStringLiteral("korvex")); }
    QString iniPath() const { return windowsDir() + QStringLiteral("/WIRTEX.INI"); }
    QString databasePath() const { return programDir() + QStringLiteral("/WIRTEX.MDB"); }
    // A path in the installation's temporary folder, for what a test adds beside it.
    QString path(const QString& name) const { return root_.filePath(name); }

    void setIni(const QString& section, const QString& key, const QString& value) const;
    // Where the gateway finds the base station: system.comoman ("L", "1".."9", "0").
    Status setStationPort(const QString& comoman) const;

private:
    QTemporaryDir root_;
    QString error_;
};
