#pragma once
#include "common/sql_literals.h"

#include <QDateTime>
#include <QString>

// Small pieces every booking statement needs.

// A null QString binds as SQL NULL; the suite's programs expect the empty text.
inline QString NonNullText(const QString& text) { return text.isNull() ? QStringLiteral("") : text; }

// The time of day as the booking writes and signs it.
inline QString TimeText(const QTime& time) { return time.toString(QStringLiteral("HH:mm:ss")); }

// The SqlDateTime literal of a moment, to the second.
inline QString StampLiteral(const QDateTime& moment, const SqlDialect& dialect)
{
    return SqlDateTime(moment.date(), TimeText(moment.time()), dialect);
}

inline const QString kCrLf = QStringLiteral("\r\n");
