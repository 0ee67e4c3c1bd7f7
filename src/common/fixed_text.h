#pragma once
#include <QString>
#include <QStringView>

// Fixed-width text for printouts, keys and check codes. A width of 0 or less gives the empty text.

// `text` right-aligned in exactly `width` characters: blanks in front, cut from the left when longer.
QString PadLeft(QStringView text, int width);
// `text` left-aligned in exactly `width` characters: blanks behind, cut on the right when longer.
QString PadRight(QStringView text, int width);

// A single-precision number in exactly `width` characters with leading zeros: 1.5 → "0001.5",
// -5 → "-00005" (the sign takes the first place). The number is written in its shortest
// single-precision decimal form, never in exponent notation and always with a point, whatever the
// locale. A number longer than the width is cut from the left, as PadLeft does.
QString ZeroPad(float number, int width);
// The same for a whole number.
QString ZeroPadLong(qint32 number, int width);

// The `index`-th field of `text` split at `separator` (";" when empty), trailing blanks removed.
// Fields count from 1; index 0, a field that does not exist, an index beyond 200 fields and an
// index outside 0..255 all give the empty text.
QString SplitField(QStringView text, int index, QStringView separator = u";");
