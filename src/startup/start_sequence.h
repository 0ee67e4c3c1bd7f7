#pragma once
#include "cipher/cipher_key.h"
#include "common/settings.h"
#include "platform/clock.h"
#include "platform/database.h"
#include "platform/operator_port.h"
#include "startup/install_locations.h"

#include <optional>

// From reading WIRTEX.INI to the probed, open database: everything before the main window.
// On success the settings are complete and the connection is open; otherwise every message has
// been given, the connection is closed and `exitCode` says how the program ends.
struct StartResult {
    std::optional<Settings> settings;
    int exitCode = 0;
    CipherKey receiptKey;      // valid whenever settings are: no receipt is booked without it
    bool receiptKeyCreated = false;
};

// Serve: the gateway's start. Check: `gwoman --check`, which creates no receipt key and no folder.
enum class StartPurpose { Serve, Check };
StartResult RunStartSequence(const InstallLocations& where, OperatorPort& op, const Clock& clock, Database& db,
                             StartPurpose purpose = StartPurpose::Serve);

// Creates the log folder of the start's year (with its OMAN folder) when it is missing.
void PrepareLogFolder(const QString& logFolder, OperatorPort& op);

// Exit codes of the gateway. A service manager restarts after kExitStartFailed (a database server
// that is not up yet) but not after kExitConfiguration (sysexits.h's EX_CONFIG): only an edit helps.
enum ExitCode : int {
    kExitOk = 0,
    kExitStartFailed = 1,
    kExitAlreadyRunning = 2,
    kExitUsage = 64,
    kExitConfiguration = 78
};
