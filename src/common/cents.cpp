/*
 * Moves money between doubles, 64-bit intermediates and 32-bit cents. It rounds halves to even,
 * checks that a value fits the qint32 range, builds the out-of-range failure and writes cents with
 * a decimal comma.
 */
#include "common/cents.h"

#include <cmath>
#include <limits>

namespace {

constexpr qint64 kMin = std::numeric_limits<qint32>::min();
constexpr qint64 kMax = std::numeric_limits<qint32>::max();

const QString kOutOfRange = QStringLiteral("Betrag außerhalb des zulässigen Bereichs: %1");

}  // namespace

qint64 RoundHalfEven(double x)
{
    // floor keeps the split right for negatives: -2.5 gives below -3 and rest 0.5, and -3 is odd,
    // so r rises to -2.
    const double below = std::floor(x);
    const double rest = x - below;
    qint64 r = qint64(below);
    if (rest > 0.5 || (rest == 0.5 && (r & 1) != 0))
        ++r;
    return r;
}

std::optional<qint32> FitCents(qint64 value)
{
    if (value < kMin || value > kMax)
        return std::nullopt;
    return qint32(value);
}

std::optional<qint32> FitCents(double value)
{
    // A NaN compares false with both bounds, so isfinite must reject it first; otherwise it would
    // reach the cast to qint32.
    if (!std::isfinite(value) || value < double(kMin) || value > double(kMax))
        return std::nullopt;
    return qint32(value);
}

Status AmountOutOfRange(qint64 value) { return Status::outOfRange(kOutOfRange.arg(value)); }

Status AmountOutOfRange(double value) { return Status::sql(-1, kOutOfRange.arg(value, 0, 'f', 2)); }

QString MoneyText(qint64 cents)
{
    // Negating in unsigned arithmetic also covers the most negative value: -2147483648 gives
    // magnitude 2147483648, written "-21474836,48".
    const quint64 magnitude = cents < 0 ? quint64(0) - quint64(cents) : quint64(cents);
    return (cents < 0 ? QStringLiteral("-") : QString()) + QString::number(magnitude / 100) + u','
           + QStringLiteral("%1").arg(magnitude % 100, 2, 10, QChar(u'0'));
}
