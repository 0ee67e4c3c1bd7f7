#pragma once
#include <QString>

// Where the installation lives. The folder that stands for the Windows directory (it holds
// WIRTEX.INI and the single-instance lock) comes from KORVEX_WINDIR, default /etc/korvex.
struct InstallLocations {
    QString windowsDir;        // no trailing "/"
    QString executableFolder;  // folder of the running program, no trailing "/"
    QString workingFolder;     // current folder at start, no trailing "/"

    QString iniPath() const { return windowsDir + QStringLiteral("/WIRTEX.INI"); }

    static InstallLocations fromEnvironment(const QString& executableFolder);
};

inline constexpr char kDefaultWindowsDir[] = "/etc/korvex";
