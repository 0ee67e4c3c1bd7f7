#pragma once
#include <QStringView>
#include <QtGlobal>

#include <optional>

// The leading number of a text, read the way the suite's older programs read it: leading blanks
// and blanks (also tabs and line feeds) between the digits are skipped, an optional sign is taken,
// and reading stops at the first other character. "12-Hans" → 12, "abc" → 0, "" → 0, " - 4 2x" → -42.
// No exponent and no &H/&O forms.

// The whole-number part ("12.7" → 12); nullopt when it does not fit 32 bits.
std::optional<qint32> NumberValueChecked(QStringView text);
// As NumberValueChecked, but 0 when the number does not fit 32 bits.
qint32 NumberValue(QStringView text);
// With the decimal part after a point: "12.7" → 12.7; a comma ends the number ("1,5" → 1).
double NumberValueReal(QStringView text);
