#pragma once
#include "platform/status.h"

#include <QByteArray>
#include <QString>

// One card payment as the middleware is asked for it.
struct ElPayRequest {
    enum class Kind {
        CreditTrack,  // credit card swiped: track 2 is sent
        CreditTyped,  // credit card typed in: number and expiry are sent
        Debit,        // EC card: tracks 2 and 3 are sent
    };
    Kind kind = Kind::CreditTrack;
    qint32 amount = 0;  // cents, above 0
    QByteArray track2;  // without start character; digits and "="
    QByteArray track3;
    QString cardNumber;  // typed credit card only
    QString expiry;      // typed credit card only, "YYMM"
};

// The request file: one "key:value" line per field, CR LF, ANSI. Refused (nothing to write) when
// the amount is 0 or below, or a field holds something that would break the file's lines.
Result<QByteArray> ElPayRequestBytes(const ElPayRequest& request);

// Tracks 2 and 3 carry digits and the field separator "=" only; track 1 printable characters.
bool IsCleanTrack(const QByteArray& track, int trackNumber);
