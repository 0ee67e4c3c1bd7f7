/*
 * Masks card data before anything from an exchange is kept. Request files are masked line by line
 * by key, and free text by every run of twelve or more digits. MaskCardNumber and MaskedTrack mask
 * each single value.
 */
#include "payment/card_data_masking.h"

#include "common/card_mask.h"
#include "platform/ansi_text.h"

#include <QRegularExpression>

namespace {

// Long enough to be a card number; receipt, trace and terminal numbers are shorter.
const QRegularExpression kLongDigitRun(QStringLiteral("\\d{12,}"));

}  // namespace

QByteArray MaskedRequestCopy(const QByteArray& request)
{
    // Each line is split on LF with a trailing CR stripped and put back later, so CRLF files keep
    // their line ends after the join.
    QList<QByteArray> lines = request.split('\n');
    for (QByteArray& l : lines) {
        const bool cr = l.endsWith('\r');
        const QByteArray bare = cr ? l.chopped(1) : l;
        const qsizetype colon = bare.indexOf(':');
        // A line without a colon, such as the empty piece after a final newline, passes unchanged.
        if (colon < 0)
            continue;
        const QByteArray key = bare.left(colon);
        const QByteArray value = bare.mid(colon + 1);
        QString masked;
        // Only the exact key PAN and keys starting with "Spur" are masked. The value is everything
        // after the first colon.
        if (key == "PAN")
            masked = MaskCardNumber(QString::fromLatin1(value));
        else if (key.startsWith("Spur"))
            masked = MaskedTrack(value);
        else
            continue;
        l = key + ':' + masked.toLatin1() + (cr ? "\r" : "");
    }
    return lines.join('\n');
}

QString ScrubbedText(const QString& text)
{
    QString out = text;
    QRegularExpressionMatchIterator it = kLongDigitRun.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        // Offsets come from the unchanged text, so they stay right in `out` only while each
        // replacement keeps its run's length: 16 digits become "411111******1111", also 16.
        out.replace(m.capturedStart(), m.capturedLength(), MaskCardNumber(m.capturedView()));
    }
    return out;
}

// Decodes from the ANSI bytes, scrubs, and encodes back.
QByteArray ScrubbedFile(const QByteArray& bytes) { return ToAnsi(ScrubbedText(FromAnsi(bytes))); }
