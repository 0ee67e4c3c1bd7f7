#pragma once
#include "common/settings.h"
#include "platform/ini_file.h"
#include "startup/install_locations.h"

#include <optional>

// Reads the keys of WIRTEX.INI in their order (writing missing ones back with their defaults) and
// derives the folders. Fails only when KASSNR does not fit a 32-bit register number.
struct ConfigurationResult {
    std::optional<Settings> settings;
    QString error;  // the operator's message when settings is empty
    QStringList warnings;  // settings that run, but probably not as meant
};

ConfigurationResult ReadConfiguration(const IniFile& ini, const InstallLocations& where,
                                      const QDateTime& startedAt);
