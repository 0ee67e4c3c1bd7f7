#pragma once
#include "platform/status.h"

#include <QString>
#include <QtGlobal>
#include <optional>

// Money is whole cents in 32 bits; products and sums are formed in 64 bits and checked before they
// are stored, so an amount out of range fails instead of wrapping.

// x rounded to the nearest whole number, a half going to the even neighbour (45.5 → 46, 44.5 → 44).
qint64 RoundHalfEven(double x);

// The value when it fits 32 bits.
std::optional<qint32> FitCents(qint64 value);
std::optional<qint32> FitCents(double value);

// The failure for an amount that does not fit 32-bit cents.
Status AmountOutOfRange(qint64 value);
Status AmountOutOfRange(double value);

// Money as people read it on printouts and handheld screens: euros with a decimal comma and two
// places, no grouping ("1234,50", "-0,05"), as the suite's "0.00" format gave under its German
// locale. SQL literals keep the point; they never go through here.
QString MoneyText(qint64 cents);
