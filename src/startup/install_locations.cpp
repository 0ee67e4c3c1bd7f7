/*
 * Builds the installation's three folders from KORVEX_WINDIR, the given program folder and the
 * current folder, each stripped of trailing slashes.
 */
#include "startup/install_locations.h"

#include <QDir>

namespace {
QString withoutTrailingSlash(QString p)
{
    // Keeps a lone "/" so the root stays a path, while "/opt/korvex//" becomes "/opt/korvex".
    while (p.size() > 1 && p.endsWith(u'/'))
        p.chop(1);
    return p;
}
}  // namespace

InstallLocations InstallLocations::fromEnvironment(const QString& executableFolder)
{
    QString windows = qEnvironmentVariable("KORVEX_WINDIR");
    // A blank or whitespace-only variable falls back to the default folder.
    if (windows.trimmed().isEmpty())
        windows = QString::fromLatin1(kDefaultWindowsDir);
    return {withoutTrailingSlash(QDir::cleanPath(windows)), withoutTrailingSlash(executableFolder),
            withoutTrailingSlash(QDir::currentPath())};
}
