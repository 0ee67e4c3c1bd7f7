/*
 * Masks payment card numbers. MaskCardNumber keeps the first six and last four digits, and
 * MaskedTrack stars a whole track except for those digits of its card number.
 */
#include "common/card_mask.h"

namespace {

constexpr int kShownFirst = 6;
constexpr int kShownLast = 4;
constexpr int kShortestShown = kShownFirst + kShownLast + 1;
constexpr int kShortestCardNumber = 12;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

QString MaskCardNumber(QStringView digits)
{
    const qsizetype n = digits.size();
    // Under 11 characters nothing is shown; 16 digits give 6 shown, 6 stars and 4 shown.
    if (n < kShortestShown)
        return QString(n, u'*');
    return digits.left(kShownFirst).toString() + QString(n - kShownFirst - kShownLast, u'*') + digits.right(kShownLast).toString();
}

QString MaskedTrack(const QByteArray& track)
{
    // Starting from all stars keeps every byte outside the card number masked, and the whole track
    // when no run qualifies.
    QString out(track.size(), u'*');
    // The card number is the first run of digits long enough to be one (after "%B" or ";").
    for (qsizetype i = 0; i < track.size();) {
        if (!isDigit(track[i])) {
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < track.size() && isDigit(track[end]))
            ++end;
        // Shorter digit runs are skipped and stay starred.
        if (end - i >= kShortestCardNumber) {
            out.replace(i, end - i, MaskCardNumber(QString::fromLatin1(track.mid(i, end - i))));
            break;
        }
        i = end;
    }
    return out;
}
