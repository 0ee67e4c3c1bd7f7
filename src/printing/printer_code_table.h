#pragma once
#include "platform/ini_file.h"

#include <QString>

struct Settings;

// The printer codes: ESC/POS defaults per token, overridden per installation in section CODES of
// KASSEPRTCODES.INI. The file is read on every call, so an installer's edit counts at once, and
// every token ever asked for is left in the file (empty when it was missing).
class PrinterCodeTable {
public:
    static constexpr const char* kFileName = "KASSEPRTCODES.INI";
    static constexpr const char* kSection = "CODES";

    explicit PrinterCodeTable(IniFile file) : file_(std::move(file)) {}

    const IniFile& file() const { return file_; }

    // The code for `token`: the plain text for BAUD, FONTSIZE, FORCE_EPSON, FONTBOLD and HANDSHAKE,
    // otherwise the bytes of the comma list (see printer_bytes.h for how they sit in a line).
    QString PrinterCode(const QString& token) const;

private:
    IniFile file_;
};

// KASSEPRTCODES.INI sits beside WIRTEX.INI, as the suite's programs look for both by bare name.
QString PrinterCodeFilePath(const Settings& settings);
