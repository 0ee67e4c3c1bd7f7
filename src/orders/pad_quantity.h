#pragma once
#include <QtGlobal>

// The most of one article a pad line holds. Three digits is what a pad line has room for before
// the "x", and the bound keeps the "+" key from wrapping the quantity into a negative one.
inline constexpr qint32 kMaxPadQuantity = 999;

inline bool PadQuantityAllowed(qint64 quantity) { return quantity >= 1 && quantity <= kMaxPadQuantity; }
