/*
 * Builds the fixed-width plain text of a receipt's check value and enciphers it with the receipt
 * key.
 */
#include "booking/receipt_signature.h"

#include "cipher/receipt_value.h"
#include "common/fixed_text.h"

namespace {

// ZeroPadLong for the counter, which may outgrow 32 bits: same sign and cut rules.
QString zeroPadCounter(qint64 value, int width)
{
    // Values within 32 bits go straight to ZeroPadLong; only larger ones are padded here.
    if (value >= std::numeric_limits<qint32>::min() && value <= std::numeric_limits<qint32>::max())
        return ZeroPadLong(qint32(value), width);
    // Example: 98765432100 at width 10 has 11 digits, so the rightmost ten, 8765432100, are kept.
    // A negative value keeps one place for its sign.
    const QString digits = QString::number(value < 0 ? -value : value);
    const int room = value < 0 ? width - 1 : width;
    const QString padded = digits.size() >= room ? digits.right(room) : QString(room - digits.size(), u'0') + digits;
    return value < 0 ? u'-' + padded : padded;
}

}  // namespace

QString Signatur0Plain(const SignedFigures& f)
{
    return ZeroPadLong(0, 6) + ZeroPadLong(f.bunr, 8) + f.date.toString(QStringLiteral("yyyyMMdd"))
           + QString(f.timeText).remove(u':') + ZeroPadLong(f.sum1, 8) + ZeroPadLong(f.sum2, 8)
           + ZeroPadLong(f.sum3, 8) + ZeroPadLong(0, 8) + ZeroPadLong(f.sum0, 8) + zeroPadCounter(f.counter, 10)
           + PadRight(f.zahlart, 6);
}

CipherResult<QString> Signatur0Text(const SignedFigures& f, const CipherKey& key)
{
    return EncipherReceiptValue(Signatur0Plain(f), key);
}
