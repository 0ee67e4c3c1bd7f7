/*
 * Reads ELPAY_TIMEOUT from section PFADE as whole seconds and returns milliseconds. When the value
 * cannot be used, it also returns a status text.
 */
#include "payment/elpay_timeout.h"

#include "platform/ini_file.h"

ElPayTimeout ReadElPayTimeout(const IniFile& ini)
{
    const QString value = ini.read(QStringLiteral("PFADE"), QStringLiteral("ELPAY_TIMEOUT"));
    // A missing or empty key is no problem: the 90-second default stands.
    if (value.isEmpty())
        return {};
    bool number = false;
    const int seconds = value.toInt(&number);
    // The bounds are inclusive, e.g. "120" gives 120000 ms.
    if (number && seconds >= ElPayTimeout::kMinSeconds && seconds <= ElPayTimeout::kMaxSeconds)
        return {seconds * 1000, {}};
    // A value out of range or not a number falls back to 90 s. The message names the value and the
    // allowed range.
    return {ElPayTimeout::kDefaultSeconds * 1000,
            QStringLiteral("WIRTEX.INI [PFADE] ELPAY_TIMEOUT=%1 ungültig (%2 bis %3 Sekunden): es gelten %4 Sekunden")
                .arg(value)
                .arg(ElPayTimeout::kMinSeconds)
                .arg(ElPayTimeout::kMaxSeconds)
                .arg(ElPayTimeout::kDefaultSeconds)};
}
