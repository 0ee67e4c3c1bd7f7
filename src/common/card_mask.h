#pragma once
#include <QByteArray>
#include <QString>

// A card number as it may be shown or logged: the first six and last four digits, the rest "*".
// Numbers too short to keep anything hidden (under 11 digits) are masked whole.
QString MaskCardNumber(QStringView digits);

// A magnetic track as it may be logged: the card number in it masked, every other character
// replaced by "*" (names, expiry dates and check values stay out of logs), the length kept.
QString MaskedTrack(const QByteArray& track);
