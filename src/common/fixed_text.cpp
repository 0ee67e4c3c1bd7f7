#include "common/fixed_text.h"

#include <charconv>
#include <cmath>

namespace {

// Indexes up to 255 are accepted, but only the first 200 fields are ever taken.
constexpr int kMaxFields = 200;

// Leading zeros up to `width`, or the last `width` characters; a negative number keeps its sign in
// front of `width`-1 characters of its absolute value.
QString zeroPadded(bool negative, const QString& digits, int width)
{
    if (width <= 0)
        return {};
    if (negative)
        return u'-' + zeroPadded(false, digits, width - 1);
    if (digits.size() >= width)
        return digits.right(width);
    return QString(width - digits.size(), u'0') + digits;
}

QString shortestFixed(float magnitude)
{
    char buffer[64];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::fixed);
    return QString::fromLatin1(buffer, r.ec == std::errc() ? r.ptr - buffer : 0);
}

}  // namespace

QString PadLeft(QStringView text, int width)
{
    if (width <= 0)
        return {};
    if (text.size() >= width)
        return text.right(width).toString();
    return QString(width - text.size(), u' ').append(text);
}

QString PadRight(QStringView text, int width)
{
    if (width <= 0)
        return {};
    if (text.size() >= width)
        return text.left(width).toString();
    return text.toString().append(QString(width - text.size(), u' '));
}

QString ZeroPad(float number, int width)
{
    // Written with a point by construction: to_chars does not use the locale.
    return zeroPadded(number < 0, shortestFixed(std::fabs(number)), width);
}

QString ZeroPadLong(qint32 number, int width)
{
    const qint64 magnitude = number < 0 ? -qint64(number) : qint64(number);
    return zeroPadded(number < 0, QString::number(magnitude), width);
}

QString SplitField(QStringView text, int index, QStringView separator)
{
    if (index < 1 || index > kMaxFields)
        return {};
    if (separator.isEmpty())
        separator = u";";
    qsizetype start = 0;
    for (int field = 1; field < index; ++field) {
        const qsizetype at = text.indexOf(separator, start);
        if (at < 0)
            return {};
        start = at + separator.size();
    }
    qsizetype end = text.indexOf(separator, start);
    if (end < 0)
        end = text.size();
    while (end > start && text[end - 1] == u' ')
        --end;
    return text.mid(start, end - start).toString();
}
