/*
 * Reads the leading number of a text: leadingNumber copies the sign, ASCII digits and, for the
 * real form, one point into an ASCII string, skipping blanks, tabs and line feeds, and the public
 * functions convert it. NumberValueChecked stops once the magnitude passes the 32-bit bound for
 * its sign.
 */
#include "common/number_value.h"

#include <QByteArray>

#include <limits>

namespace {

bool isSkipped(QChar c) { return c == u' ' || c == u'\t' || c == u'\n'; }
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// The sign and the digits of the number at the start of `text`, blanks removed, as ASCII
// ("-12.7"). With `withFraction` false, reading stops at the point.
QByteArray leadingNumber(QStringView text, bool withFraction)
{
    QByteArray out;
    qsizetype i = 0;
    while (i < text.size() && isSkipped(text[i]))
        ++i;
    // Only one sign is taken: in "--3" the second '-' ends the number, leaving "-", which reads as
    // 0.
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        out.append(char(text[i++].unicode()));
    bool pointSeen = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (isSkipped(c))
            continue;
        if (isDigit(c)) {
            out.append(char(c.unicode()));
        } else if (c == u'.' && withFraction && !pointSeen) {
            pointSeen = true;
            out.append('.');
        } else {
            break;
        }
    }
    return out;
}

}  // namespace

std::optional<qint32> NumberValueChecked(QStringView text)
{
    const QByteArray number = leadingNumber(text, false);
    const bool negative = number.startsWith('-');
    qint64 magnitude = 0;
    // The negative bound is one larger, so "-2147483648" fits and "2147483648" does not.
    const qint64 limit = negative ? -qint64(std::numeric_limits<qint32>::min())
                                  : qint64(std::numeric_limits<qint32>::max());
    for (char c : number) {
        if (c < '0' || c > '9')
            continue;  // the sign
        magnitude = magnitude * 10 + (c - '0');
        // Checking after each digit means "99999999999999999999" fails at its eleventh digit, long
        // before 64 bits could overflow.
        if (magnitude > limit)
            return std::nullopt;
    }
    return qint32(negative ? -magnitude : magnitude);
}

qint32 NumberValue(QStringView text) { return NumberValueChecked(text).value_or(0); }

double NumberValueReal(QStringView text)
{
    bool ok = false;
    const double value = leadingNumber(text, true).toDouble(&ok);
    return ok ? value : 0.0;
}
