#pragma once
#include <QString>

// A text for a bound value of a kitchen table: a null QString would bind as SQL NULL, and the
// suite's programs expect the empty text in these columns.
inline QString KitchenBoundText(const QString& text) { return text.isNull() ? QStringLiteral("") : text; }
